// The HTTPS daemons: one per port of daemonPorts and loopback address, started
// and stopped by the service's start-up and shutdown on one thread.
#pragma once
#include <microhttpd.h>

// libmicrohttpd start flags: error log, TLS, internal polling thread; and IPv6.
constexpr unsigned int daemonFlagsIPv4 = MHD_USE_ERROR_LOG | MHD_USE_TLS | MHD_USE_INTERNAL_POLLING_THREAD;
constexpr unsigned int daemonFlagsIPv6 = daemonFlagsIPv4 | MHD_USE_IPv6;

// One daemon for the address unless its port is in use there; NULL otherwise.
MHD_Daemon* StartDaemon(unsigned int inputFlags, const sockaddr* inputAddress, const char* inputCertificate,
                        const char* inputKey, const char* inputPriorities);

// Starts every daemon of daemonPorts on 127.0.0.1 and ::1 with the PEM texts;
// the port probe writes into inputProbeFile. Returns how many started.
int startDaemons(const char* inputCertificate, const char* inputKey, const wchar_t* inputProbeFile);
// Stops every started daemon, port by port, IPv4 before IPv6.
void stopDaemons();
