// Connection-free checks of a POST (see requestChecks.h).
#include "Quillmark/requestChecks.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"

#include <cstdio>
#include <cstring>

TlsVerdict classifyTlsProtocol(int inputProtocol, const char** outputName) {
    const char* name = nullptr;
    TlsVerdict verdict = TlsVerdict::accepted;
    switch (inputProtocol) {
    case 2: name = "TLS 1.0"; verdict = TlsVerdict::insecure; break;
    case 3: name = "TLS 1.1"; verdict = TlsVerdict::insecure; break;
    case 4: name = "TLS 1.2"; break;
    case 5: name = "TLS 1.3"; break;
    case 200: name = "DTLS 0.9"; break;
    case 201: name = "DTLS 1.0"; break;
    case 202: name = "DTLS 1.2"; break;
    default: verdict = TlsVerdict::unknown; break;
    }
    if (outputName) *outputName = name;
    return verdict;
}

bool hostIsLoopback(const char* inputHost) {
    if (inputHost == nullptr) return false;
    return startsWith("localhost:", inputHost) || startsWith("127.0.0.1:", inputHost);
}

bool originNeedsReferer(const char* inputOrigin) {
    return inputOrigin == nullptr || inputOrigin[0] == '\0' || strcmp(inputOrigin, "null") == 0;
}

char* originFromReferer(const char* inputReferer) {
    logWarning("Extract origin from referer: ", "Start");
    if (originNeedsReferer(inputReferer)) {
        logWarning("Empty Referer: ", inputReferer);
        logWarning("Extract origin from referer: ", "Fail");
        return nullptr;
    }
    char** pieces = splitText(inputReferer, "/");
    if (pieces == nullptr) {
        logWarning("Extract origin from referer: ", "Fail");
        return nullptr;
    }
    int count = 0;
    for (; pieces[count] != nullptr; ++count) {
        char label[512];
        snprintf(label, sizeof label, "UrlList[%d]: ", count);
        logNormal(label, pieces[count]);
    }
    if (count < 3) {
        logWarning("UrlList error: ", "");
        logWarning("Extract origin from referer: ", "Fail");
        freeTextArray(pieces);
        return nullptr;
    }
    const size_t size = strlen(pieces[0]) + strlen(pieces[1]) + strlen(pieces[2]) + 3;
    char* origin = static_cast<char*>(malloc(size));
    if (origin) {
        snprintf(origin, size, "%s/%s/%s", pieces[0], pieces[1], pieces[2]);
        logNormal("New Origin: ", origin);
    } else {
        QM_ALLOC_FAIL();
    }
    freeTextArray(pieces);
    return origin;
}
