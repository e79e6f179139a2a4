// Starting and stopping the daemons. A port that is in use on one address
// leaves that address without a daemon and start-up goes on with the others;
// the probe may miss a taken port (it reads netstat), and then the daemon's
// own bind fails and is logged as a failed launch.
#include "Quillmark/daemonTable.h"
#include "Quillmark/httpsFront.h"
#include "Quillmark/portList.h"
#include "Quillmark/tlsPriority.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/portProbe.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

MHD_Daemon* daemonsIPv4[portCount] = {};
MHD_Daemon* daemonsIPv6[portCount] = {};
int daemonCount = 0;
std::wstring probeFile;

}  // namespace

MHD_Daemon* StartDaemon(unsigned int inputFlags, const sockaddr* inputAddress, const char* inputCertificate,
                        const char* inputKey, const char* inputPriorities) {
    const int family = inputAddress ? inputAddress->sa_family : -1;
    if (family != AF_INET && family != AF_INET6) {
        logErrorInt("Unknow address family: ", family);
        return nullptr;
    }
    const bool ipv6 = family == AF_INET6;
    const uint16_t port = ntohs(ipv6 ? reinterpret_cast<const sockaddr_in6*>(inputAddress)->sin6_port
                                     : reinterpret_cast<const sockaddr_in*>(inputAddress)->sin_port);
    char state[64];
    snprintf(state, sizeof state, "Detect port %u state: ", static_cast<unsigned>(port));
    if (isPortInUse(port, ipv6, probeFile.c_str())) {
        logNormal(state, "In use, try next port");
        return nullptr;
    }
    logNormal(state, "Free");

    MHD_Daemon* daemon = MHD_start_daemon(
        inputFlags, port, ipv6 ? nullptr : AcceptLoopbackOnly, nullptr, AccessHandler, nullptr,
        MHD_OPTION_EXTERNAL_LOGGER, DaemonLogger, nullptr,
        MHD_OPTION_SOCK_ADDR, inputAddress,
        MHD_OPTION_HTTPS_MEM_CERT, inputCertificate,
        MHD_OPTION_HTTPS_MEM_KEY, inputKey,
        MHD_OPTION_HTTPS_PRIORITIES, inputPriorities,
        MHD_OPTION_NOTIFY_COMPLETED, RequestCompleted, nullptr,
        MHD_OPTION_END);

    char launch[96];
    snprintf(launch, sizeof launch, "VelmoraQuillmark at %s%u launch state: ", ipv6 ? "[::1]:" : "127.0.0.1:",
             static_cast<unsigned>(port));
    if (daemon) {
        logNormal(launch, "Success");
    } else {
        logWarning(launch, "Fail");
    }
    return daemon;
}

int startDaemons(const char* inputCertificate, const char* inputKey, const wchar_t* inputProbeFile) {
    probeFile = inputProbeFile ? inputProbeFile : L"";
    daemonCount = 0;
    char* priorities = buildPriorityText();

    sockaddr_in ipv4 = {};
    ipv4.sin_family = AF_INET;
    ipv4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in6 ipv6 = {};
    ipv6.sin6_family = AF_INET6;
    ipv6.sin6_addr.s6_addr[15] = 1;
    ipv6.sin6_flowinfo = 0;
    ipv6.sin6_scope_id = 0;

    for (int i = 0; i < portCount; ++i) {
        ipv4.sin_port = htons(daemonPorts[i]);
        daemonsIPv4[i] = StartDaemon(daemonFlagsIPv4, reinterpret_cast<const sockaddr*>(&ipv4), inputCertificate,
                                     inputKey, priorities);
        if (daemonsIPv4[i]) ++daemonCount;
        ipv6.sin6_port = htons(daemonPorts[i]);
        daemonsIPv6[i] = StartDaemon(daemonFlagsIPv6, reinterpret_cast<const sockaddr*>(&ipv6), inputCertificate,
                                     inputKey, priorities);
        if (daemonsIPv6[i]) ++daemonCount;
    }
    free(priorities);
    logNormal("HTTPS Mode", "");
    return daemonCount;
}

void stopDaemons() {
    for (int i = 0; i < portCount; ++i) {
        if (daemonsIPv4[i]) MHD_stop_daemon(daemonsIPv4[i]);
        daemonsIPv4[i] = nullptr;
        if (daemonsIPv6[i]) MHD_stop_daemon(daemonsIPv6[i]);
        daemonsIPv6[i] = nullptr;
        logNormalInt("Releasing port: ", daemonPorts[i]);
    }
    daemonCount = 0;
}
