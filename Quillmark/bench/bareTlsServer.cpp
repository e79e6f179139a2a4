// bareTlsServer.exe: the baseline of scripts/benchmark.sh (not a deliverable).
// A libmicrohttpd TLS daemon set up as the service sets up its own (same
// library build, flags and priority text) that answers every request with one
// fixed body, so the benchmark can tell the service's own cost from the cost
// of TLS and HTTP under Wine.
//   bareTlsServer <port> <certificate PEM file> <key PEM file>
// Serves on 127.0.0.1 until a file "stop" appears beside the certificate, or
// for at most 10 minutes; exit code 0, or 1 when it cannot serve.
#include "Quillmark/daemonTable.h"
#include "Quillmark/tlsPriority.h"

#include <microhttpd.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {
const char fixedBody[] = "{\"result\": \"MA==\"}";

std::string readWhole(const char* inputPath) {
    std::ifstream in(inputPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

MHD_Result answer(void*, MHD_Connection* inputConnection, const char*, const char*, const char*, const char*,
                  size_t* inputUploadDataSize, void** inputPerRequest) {
    static int seen;
    if (*inputPerRequest == nullptr) {
        *inputPerRequest = &seen;
        return MHD_YES;
    }
    if (*inputUploadDataSize != 0) {
        *inputUploadDataSize = 0;
        return MHD_YES;
    }
    MHD_Response* response = MHD_create_response_from_buffer(strlen(fixedBody), const_cast<char*>(fixedBody),
                                                             MHD_RESPMEM_PERSISTENT);
    const MHD_Result queued = MHD_queue_response(inputConnection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return queued;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: bareTlsServer <port> <certificate> <key>\n");
        return 1;
    }
    const std::string certificate = readWhole(argv[2]);
    const std::string key = readWhole(argv[3]);
    char* priorities = buildPriorityText();
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(atoi(argv[1])));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    MHD_Daemon* daemon = MHD_start_daemon(daemonFlagsIPv4, 0, nullptr, nullptr, answer, nullptr,
                                          MHD_OPTION_SOCK_ADDR, &address,
                                          MHD_OPTION_HTTPS_MEM_CERT, certificate.c_str(),
                                          MHD_OPTION_HTTPS_MEM_KEY, key.c_str(),
                                          MHD_OPTION_HTTPS_PRIORITIES, priorities,
                                          MHD_OPTION_END);
    free(priorities);
    if (!daemon) return 1;

    std::string stopFile = argv[2];
    const size_t separator = stopFile.find_last_of("\\/");
    stopFile = (separator == std::string::npos ? std::string() : stopFile.substr(0, separator + 1)) + "stop";
    for (int waited = 0; waited < 6000 && GetFileAttributesA(stopFile.c_str()) == INVALID_FILE_ATTRIBUTES; ++waited)
        Sleep(100);
    MHD_stop_daemon(daemon);
    return 0;
}
