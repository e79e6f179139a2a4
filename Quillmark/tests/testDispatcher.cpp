// The front's test dispatcher (see testDispatcher.h).
#include "Quillmark/tests/testDispatcher.h"
#include "QuillmarkSession/requestDispatch.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonMap.h"

#include <windows.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

std::atomic<int> dispatchCount{0};
std::atomic<int> dispatchMaxInFlight{0};

namespace {

std::atomic<int> inFlight{0};

std::string valueOf(const QuillmarkJsonMap* map, const char* key) {
    char* value = BinarySearchQuillmarkJsonMap(map, 0, map->count - 1, key);
    std::string text = value ? value : "";
    free(value);
    return text;
}

}  // namespace

QuillmarkJsonMap* DispatchRequest(uint32_t inputProcessId, QuillmarkJsonMap* inputRequest, const char* inputOrigin) {
    if (inputRequest == nullptr || inputOrigin == nullptr) return nullptr;
    const int now = ++inFlight;
    int seen = dispatchMaxInFlight.load();
    while (now > seen && !dispatchMaxInFlight.compare_exchange_weak(seen, now)) {
    }
    const int count = ++dispatchCount;

    const int sleepMs = atoi(valueOf(inputRequest, "sleepMs").c_str());
    if (sleepMs > 0) Sleep(sleepMs);
    if (valueOf(inputRequest, "throw") == "true") {
        --inFlight;
        throw std::runtime_error("dispatch failed");
    }
    QuillmarkJsonMap* response = nullptr;
    if (valueOf(inputRequest, "noAnswer") != "true") {
        response = static_cast<QuillmarkJsonMap*>(allocZeroed(sizeof(QuillmarkJsonMap)));
        if (response) {
            setJsonResult(response, 0);
            setJsonValue(response, "echo", inputRequest->jsonText);
            setJsonValue(response, "origin", inputOrigin);
            setJsonValue(response, "processId", std::to_string(inputProcessId).c_str());
            setJsonValue(response, "inFlight", std::to_string(now).c_str());
            setJsonValue(response, "maxInFlight", std::to_string(dispatchMaxInFlight.load()).c_str());
            setJsonValue(response, "count", std::to_string(count).c_str());
        }
    }
    --inFlight;
    return response;
}
