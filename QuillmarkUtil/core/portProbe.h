// Whether a loopback port is in use, from the system's connection list.
#pragma once

// Runs netstat through the interpreter into the probe file and reads it back.
bool isPortInUse(int inputPort, bool inputIPv6, const wchar_t* inputProbeFile);
// The parsing half: whether a LISTENING or ESTABLISHED line names the address
// "127.0.0.1:<port>" or "[::1]:<port>" as its local or foreign end.
bool probeTextShowsAddress(const char* inputProbeText, const char* inputAddress);
