// Collecting the "Parameter" body within its limit.
#include "Quillmark/connectionState.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"

#include <cstring>
#include <new>

bool appendParameterPiece(ConnectionState& inputState, const char* inputData, size_t inputSize) {
    if (inputState.bodyRefused) return false;
    if (inputData == nullptr || inputSize == 0) return true;
    const size_t length = strnlen(inputData, inputSize);
    if (length > parameterBodyLimit - inputState.body.size()) {
        logWarning("Parameter too long, connection closed: ", "over 64 MiB");
        inputState.bodyRefused = true;
        std::string().swap(inputState.body);
        return false;
    }
    try {
        inputState.body.append(inputData, length);
    } catch (const std::bad_alloc&) {
        // Several large bodies at once can exhaust a 32-bit process.
        QM_ALLOC_FAIL();
        inputState.bodyRefused = true;
        std::string().swap(inputState.body);
        return false;
    }
    return true;
}
