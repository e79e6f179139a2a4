// Shared dispatcher pieces (see dispatchAnswer.h).
#include "QuillmarkSession/dispatchAnswer.h"

#include <strings.h>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonMap.h"
#include "QuillmarkUtil/json/jsonValue.h"

QuillmarkJsonMap* newEmptyJsonMap() {
    // allocZeroed reports its own failure.
    return static_cast<QuillmarkJsonMap*>(allocZeroed(sizeof(QuillmarkJsonMap)));
}

namespace {
bool resetResponse(DispatchState& inputState, int inputLine) {
    logNormal("reset Quillmark Json at file: ", "QuillmarkSession");
    logNormalInt("reset Quillmark Json at line: ", inputLine);
    freeJsonMap(&inputState.response);
    inputState.response = newEmptyJsonMap();
    return inputState.response != nullptr;
}
}  // namespace

void answerWithCode(DispatchState& inputState, int32_t inputCode, int inputLine) {
    if (resetResponse(inputState, inputLine)) setJsonResult(inputState.response, inputCode);
}

void answerWithText(DispatchState& inputState, const char* inputText, int inputLine) {
    if (resetResponse(inputState, inputLine)) setJsonValue(inputState.response, "result", inputText);
}

HeapText requestValue(const DispatchState& inputState, const char* inputKey) {
    return HeapText(getJsonValue(inputState.request, inputKey));
}

bool sameName(const char* inputText, const char* inputName) {
    return strcasecmp(inputText ? inputText : "", inputName) == 0;
}
