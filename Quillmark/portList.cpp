// The port list of the service.
#include "Quillmark/portList.h"
#include "QuillmarkUtil/core/log.h"

#include <cstdio>

const char portListText[] = "port=56446 56546 56646";
uint16_t daemonPorts[portCount] = {};

void readPortList(const char* inputText) {
    for (uint16_t& port : daemonPorts) port = 0;
    if (inputText) sscanf(inputText, "port=%hu %hu %hu", &daemonPorts[0], &daemonPorts[1], &daemonPorts[2]);
    char ports[32];
    snprintf(ports, sizeof ports, "%hu %hu %hu", daemonPorts[0], daemonPorts[1], daemonPorts[2]);
    logNormal("Support port: ", ports);
}
