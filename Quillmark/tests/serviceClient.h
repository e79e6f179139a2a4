// A page's request to the real service, from a Windows test: one HTTPS POST
// with the form field "Parameter" (Base64 of the JSON) and an Origin header,
// through WinHTTP. The test certificate is not trusted by the prefix, so its
// checks are switched off; the service itself is what is under test.
#pragma once
#include <map>
#include <string>

struct ServiceAnswer {
    long status = 0;                            // 0 when no answer came
    std::map<std::string, std::string> values;  // Base64 already decoded
};

ServiceAnswer postToService(const std::string& inputJson, const std::wstring& inputOrigin,
                            int inputPort = 56446);
