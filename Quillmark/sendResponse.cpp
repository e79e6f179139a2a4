// Building and queueing the answer: the JSON answer to a POST, or the empty
// CORS preflight answer. Called with the request lock held.
#include "Quillmark/httpsFront.h"
#include "Quillmark/requestState.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/crypto/wipeMemory.h"
#include "QuillmarkUtil/json/jsonMap.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {
constexpr unsigned int statusOk = 200;
constexpr unsigned int statusNoContent = 204;
}

MHD_Result SendResponse(MHD_Connection* inputConnection, int inputPreflight) {
    MHD_Response* response = nullptr;
    if (inputPreflight == 0) {
        if (responseJsonMap == nullptr) return MHD_NO;
        char* text = serializeJsonMap();
        freeJsonMap(&responseJsonMap);
        if (text == nullptr) {
            QM_ALLOC_FAIL();
            return MHD_NO;
        }
        const size_t length = strlen(text);
        response = MHD_create_response_from_buffer(length, text, MHD_RESPMEM_MUST_COPY);
        wipeMemory(text, length);
        free(text);
    } else {
        response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
        free(requestOrigin);
        requestOrigin = dupString(requestHeader(inputConnection, "origin"));
    }
    if (response == nullptr) {
        if (inputPreflight) {
            free(requestOrigin);
            requestOrigin = nullptr;
        }
        return MHD_NO;
    }

    if (requestOrigin && startsWith("http", requestOrigin))
        MHD_add_response_header(response, "Access-Control-Allow-Origin", requestOrigin);
    const char* connectionHeader = requestHeader(inputConnection, "Connection");
    if (connectionHeader && strcasecmp(connectionHeader, "keep-alive") == 0)
        MHD_add_response_header(response, "Keep-Alive", "timeout=15, max=100");

    unsigned int status = statusOk;
    if (inputPreflight) {
        free(requestOrigin);
        requestOrigin = nullptr;
        MHD_add_response_header(response, "Access-Control-Allow-Methods", "POST");
        MHD_add_response_header(response, "Access-Control-Allow-Private-Network", "true");
        MHD_add_response_header(response, "Access-Control-Max-Age", "30");
        status = statusNoContent;
    } else {
        MHD_add_response_header(response, "X-XSS-Protection", "1; mode=block");
    }
    const MHD_Result queued = MHD_queue_response(inputConnection, status, response);
    MHD_destroy_response(response);
    return queued;
}
