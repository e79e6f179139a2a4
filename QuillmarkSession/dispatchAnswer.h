// Pieces shared by the request dispatcher's steps: the request being processed,
// answering with a code, and owned heap texts.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>

struct QuillmarkJsonMap;

struct FreeDeleter {
    void operator()(void* input) const { free(input); }
};
// A heap text released with free() when it goes out of scope.
using HeapText = std::unique_ptr<char, FreeDeleter>;

// The request being processed. response is the map that will be answered; an
// answer with a code replaces it, and it is NULL when no memory was left.
struct DispatchState {
    uint32_t processId;
    QuillmarkJsonMap* request;
    const char* origin;
    QuillmarkJsonMap* response;
};

QuillmarkJsonMap* newEmptyJsonMap();
// Drops everything collected so far and answers only "result" (the code as
// decimal text, or the text itself). inputLine names the statement answering.
void answerWithCode(DispatchState& inputState, int32_t inputCode, int inputLine);
void answerWithText(DispatchState& inputState, const char* inputText, int inputLine);

// The decoded value of a request key, NULL when it is absent.
HeapText requestValue(const DispatchState& inputState, const char* inputKey);
// Whether a possibly absent text equals the name without regard to case.
bool sameName(const char* inputText, const char* inputName);
