// Whether TCP ports on 127.0.0.1 are free, for tests that start a server on
// fixed ports: a port is taken while something accepts connections on it,
// even a listener that outlived its process.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>

// Waits until no port of the list accepts a connection; false after the
// time-out, with the first port still taken in outputTaken.
bool waitUntilPortsFree(std::initializer_list<unsigned short> inputPorts, DWORD inputTimeoutMs,
                        unsigned short& outputTaken);

// Waits up to a minute until the signing service's ports are free; a failure
// names the port still taken. A service started on taken ports fails its
// launch, and requests would go to whatever holds them.
::testing::AssertionResult servicePortsFree();
