// Accept policy of the IPv4 daemons: a connection from anything but 127.0.0.1
// is refused and its address logged.
#include "Quillmark/httpsFront.h"
#include "QuillmarkUtil/core/log.h"

#include <cstdio>
#include <cstring>

MHD_Result AcceptLoopbackOnly(void* inputContext, const sockaddr* inputAddress, socklen_t inputLength) {
    if (inputAddress && inputAddress->sa_family == AF_INET &&
        inputLength >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(inputAddress);
        if (ntohl(ipv4->sin_addr.s_addr) == INADDR_LOOPBACK) return MHD_YES;
    }
    char text[512] = "";
    if (inputAddress) {
        for (int i = 0; i < 14; ++i) {
            char piece[8];
            snprintf(piece, sizeof piece, i == 0 ? "%d" : ".%d", static_cast<signed char>(inputAddress->sa_data[i]));
            strncat(text, piece, sizeof text - strlen(text) - 1);
        }
    }
    logWarning("Illegal connection ip: ", text);
    return MHD_NO;
}
