// The service's ports: the built-in list text and the three ports read from it.
// Written by start-up before the daemons start, read-only afterwards.
#pragma once
#include <cstdint>

constexpr int portCount = 3;
extern const char portListText[];        // "port=56446 56546 56646"
extern uint16_t daemonPorts[portCount];  // in list order; 0 when not read

// Reads "port=%hu %hu %hu" from the text (the built-in one by default) into
// daemonPorts and logs "Support port: " with them.
void readPortList(const char* inputText = portListText);
