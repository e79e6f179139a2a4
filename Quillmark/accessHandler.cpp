// libmicrohttpd's access handler, post-data iterator and request-completed
// callback: the life of a ConnectionState. The first call and the upload calls
// touch only their own state and may run on several daemons at once; the last
// call goes to postRequest.cpp, which takes the request lock.
#include "Quillmark/httpsFront.h"
#include "Quillmark/postRequest.h"

#include <cstring>
#include <new>

namespace {
constexpr size_t postBufferSize = 8192;
}

const char* requestHeader(MHD_Connection* inputConnection, const char* inputName) {
    return MHD_lookup_connection_value(inputConnection, MHD_HEADER_KIND, inputName);
}

MHD_Result PostDataIterator(void* inputContext, MHD_ValueKind inputKind, const char* inputKey,
                            const char* inputFileName, const char* inputContentType,
                            const char* inputTransferEncoding, const char* inputData, uint64_t inputOffset,
                            size_t inputSize) {
    auto* state = static_cast<ConnectionState*>(inputContext);
    if (state == nullptr || inputKey == nullptr || strcmp(inputKey, "Parameter") != 0) return MHD_YES;
    // Past the limit the post processor stops and the connection is closed.
    return appendParameterPiece(*state, inputData, inputSize) ? MHD_YES : MHD_NO;
}

MHD_Result AccessHandler(void* inputContext, MHD_Connection* inputConnection, const char* inputUrl,
                         const char* inputMethod, const char* inputVersion, const char* inputUploadData,
                         size_t* inputUploadDataSize, void** inputPerRequest) {
    if (*inputPerRequest == nullptr) {
        auto* state = new (std::nothrow) ConnectionState;
        if (state == nullptr) return MHD_NO;
        if (strcmp(inputMethod, "POST") == 0) {
            // Only form encodings get a post processor; anything else is closed.
            state->postProcessor =
                MHD_create_post_processor(inputConnection, postBufferSize, PostDataIterator, state);
            if (state->postProcessor == nullptr) {
                delete state;
                return MHD_NO;
            }
            state->kind = connectionPost;
        } else {
            state->kind = connectionOther;
        }
        *inputPerRequest = state;
        return MHD_YES;
    }

    auto* state = static_cast<ConnectionState*>(*inputPerRequest);
    if (state->kind == connectionPost) {
        if (*inputUploadDataSize != 0) {
            if (state->postProcessor) MHD_post_process(state->postProcessor, inputUploadData, *inputUploadDataSize);
            *inputUploadDataSize = 0;
            return state->bodyRefused ? MHD_NO : MHD_YES;
        }
        if (state->bodyRefused) return MHD_NO;
        return ProcessPost(inputConnection, *state);
    }
    return ProcessOtherMethod(inputConnection, inputMethod);
}

void RequestCompleted(void* inputContext, MHD_Connection* inputConnection, void** inputPerRequest,
                      MHD_RequestTerminationCode inputTermination) {
    auto* state = static_cast<ConnectionState*>(*inputPerRequest);
    if (state == nullptr) return;
    if (state->kind == connectionPost && state->postProcessor) MHD_destroy_post_processor(state->postProcessor);
    delete state;
    *inputPerRequest = nullptr;
}
