// libFuzzer target of the allow-list with page-controlled patterns: the input
// up to its first line feed is a "domain_list" text for setUnlockURL, the rest
// the page's origin for unlock. The rest is also offered as a host of valid
// form ("https://" and its letters, digits, dots and hyphens), so the pattern
// matching is reached without the fuzzer having to learn the origin form.
// Checked beyond "no crash": a new list locks, unlocked stays unlocked, and no
// unlock takes longer than its bounds allow.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/url/urlAllowList.h"
#include "testsupport/nativeLogCapture.h"

namespace {

const auto slowestUnlock = std::chrono::seconds(2);

std::string hostFormOf(const std::string& inputText) {
    std::string host = "https://";
    for (char c : inputText) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-')
            host += c;
    }
    return host;
}

void timedUnlock(const std::string& inputOrigin) {
    const auto started = std::chrono::steady_clock::now();
    unlock(inputOrigin.c_str());
    if (std::chrono::steady_clock::now() - started > slowestUnlock) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clearCapturedLog();  // the in-memory log would otherwise grow without end
    setLog("fuzz");
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string list = input.substr(0, split).c_str();  // up to a NUL as well
    const std::string origin = split == std::string::npos ? "" : input.substr(split + 1).c_str();

    urlUnlocked = true;
    setUnlockURL(list.c_str());
    if (!list.empty() && urlUnlocked) __builtin_trap();

    timedUnlock(origin);
    timedUnlock(hostFormOf(origin));
    if (urlUnlocked) {
        timedUnlock(origin + "#");
        if (!urlUnlocked) __builtin_trap();
    }
    urlCheckList.clear();
    return 0;
}
