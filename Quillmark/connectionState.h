// Per-request state of the HTTPS front, kept in libmicrohttpd's per-request
// pointer from the access handler's first call to RequestCompleted. Touched
// only by the polling thread of the request's daemon.
#pragma once
#include <microhttpd.h>

#include <cstddef>
#include <cstdint>
#include <string>

enum ConnectionKind : int32_t {
    connectionBuilding = 0,
    connectionPost = 1,   // a POST with a post processor
    connectionOther = 2,  // any other method
};

// The joined "Parameter" values may not grow past this; a larger body closes
// the connection without an answer.
constexpr size_t parameterBodyLimit = size_t(64) << 20;

struct ConnectionState {
    int32_t kind = connectionBuilding;
    std::string body;  // the joined values of the form field "Parameter"
    MHD_PostProcessor* postProcessor = nullptr;
    bool bodyRefused = false;  // the body passed parameterBodyLimit
};

// Appends one piece of a "Parameter" value (up to its first NUL). Once the body
// would pass the limit it is dropped, the refusal logged, and this and every
// later call give false.
bool appendParameterPiece(ConnectionState& inputState, const char* inputData, size_t inputSize);
