// WinHTTP client of the service tests (see serviceClient.h).
#include "Quillmark/tests/serviceClient.h"
#include "QuillmarkUtil/core/base64.h"
#include "QuillmarkUtil/json/jsonMap.h"

#include <windows.h>
#include <winhttp.h>

#include <cstdlib>
#include <memory>

namespace {
struct InternetCloser {
    void operator()(HINTERNET inputHandle) const { WinHttpCloseHandle(inputHandle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

// The form encoding of a Base64 text, as a page's URLSearchParams writes it.
std::string formEscape(const std::string& inputText) {
    std::string escaped;
    for (char c : inputText) {
        if (c == '+') escaped += "%2B";
        else if (c == '/') escaped += "%2F";
        else if (c == '=') escaped += "%3D";
        else escaped += c;
    }
    return escaped;
}

std::map<std::string, std::string> decodeAnswer(const std::string& inputBody) {
    std::map<std::string, std::string> values;
    QuillmarkJsonMap* map = parseJsonMap(inputBody.c_str());
    if (!map) return values;
    for (int i = 0; i < map->count; ++i) {
        const JsonMapEntry& entry = map->entries[i];
        if (!entry.key || !entry.value) continue;
        char* decoded = base64DecodeEscaped(entry.value);
        values[entry.key] = decoded ? decoded : "";
        free(decoded);
    }
    freeJsonMap(&map);
    return values;
}
}  // namespace

ServiceAnswer postToService(const std::string& inputJson, const std::wstring& inputOrigin, int inputPort) {
    ServiceAnswer answer;
    char* encoded = base64Encode(inputJson.c_str());
    if (!encoded) return answer;
    const std::string body = "Parameter=" + formEscape(encoded);
    free(encoded);

    Internet session(WinHttpOpen(L"serviceTest", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                 WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return answer;
    WinHttpSetTimeouts(session.get(), 5000, 5000, 15000, 15000);
    Internet connection(WinHttpConnect(session.get(), L"127.0.0.1", static_cast<INTERNET_PORT>(inputPort), 0));
    if (!connection) return answer;
    Internet request(WinHttpOpenRequest(connection.get(), L"POST", L"/", nullptr, WINHTTP_NO_REFERER,
                                        WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
    if (!request) return answer;
    DWORD ignore = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_CN_INVALID |
                   SECURITY_FLAG_IGNORE_CERT_DATE_INVALID | SECURITY_FLAG_IGNORE_CERT_WRONG_USAGE;
    WinHttpSetOption(request.get(), WINHTTP_OPTION_SECURITY_FLAGS, &ignore, sizeof ignore);
    const std::wstring headers =
        L"Content-Type: application/x-www-form-urlencoded\r\nOrigin: " + inputOrigin + L"\r\n";
    if (!WinHttpSendRequest(request.get(), headers.c_str(), static_cast<DWORD>(-1L),
                            const_cast<char*>(body.data()), static_cast<DWORD>(body.size()),
                            static_cast<DWORD>(body.size()), 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr)) {
        return answer;
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
    std::string text;
    for (;;) {
        char buffer[4096];
        DWORD read = 0;
        if (!WinHttpReadData(request.get(), buffer, sizeof buffer, &read) || read == 0) break;
        text.append(buffer, read);
    }
    answer.status = static_cast<long>(status);
    answer.values = decodeAnswer(text);
    return answer;
}
