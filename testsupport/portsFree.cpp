// Winsock before windows.h.
#include <winsock2.h>

#include "testsupport/portsFree.h"

namespace {
// A connection is accepted by the system for any listener, whether or not a
// program still takes it; a refusal or no answer within a second means free.
bool accepts(unsigned short inputPort) {
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (probe == INVALID_SOCKET) return false;
    u_long nonBlocking = 1;
    ioctlsocket(probe, FIONBIO, &nonBlocking);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(inputPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (!connected && WSAGetLastError() == WSAEWOULDBLOCK) {
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(probe, &writable);
        FD_SET(probe, &failed);
        timeval wait = {1, 0};
        connected = select(0, nullptr, &writable, &failed, &wait) > 0 && FD_ISSET(probe, &writable);
    }
    closesocket(probe);
    return connected;
}
}  // namespace

bool waitUntilPortsFree(std::initializer_list<unsigned short> inputPorts, DWORD inputTimeoutMs,
                        unsigned short& outputTaken) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
    const ULONGLONG end = GetTickCount64() + inputTimeoutMs;
    bool free = false;
    for (;;) {
        free = true;
        for (unsigned short port : inputPorts) {
            if (accepts(port)) {
                free = false;
                outputTaken = port;
                break;
            }
        }
        if (free || GetTickCount64() >= end) break;
        Sleep(200);
    }
    WSACleanup();
    return free;
}

::testing::AssertionResult servicePortsFree() {
    unsigned short taken = 0;
    if (waitUntilPortsFree({56446, 56546, 56646}, 60000, taken)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "port " << taken << " on 127.0.0.1 still accepts connections: a "
                                         << "listener of an earlier service (or another program) holds it";
}
