// Processing the last call of a request, under the request lock: the TLS,
// Host and origin checks of a POST, its decoding and dispatch, and the
// preflight. The request state (requestState.h) lives only inside one call.
#include "Quillmark/postRequest.h"
#include "Quillmark/httpsFront.h"
#include "Quillmark/requestChecks.h"
#include "Quillmark/requestState.h"
#include "QuillmarkSession/requestDispatch.h"
#include "QuillmarkSession/requestLock.h"
#include "QuillmarkUtil/core/base64.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/orvLog.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/crypto/wipeMemory.h"
#include "QuillmarkUtil/json/jsonMap.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

namespace {

constexpr int hostBufferSize = 64;
const char separatorLine[] = "===============================================================================";
static_assert(sizeof separatorLine == 80, "79 characters");

void answerResult(int32_t inputResult) {
    if (responseJsonMap == nullptr)
        responseJsonMap = static_cast<QuillmarkJsonMap*>(allocZeroed(sizeof(QuillmarkJsonMap)));
    if (responseJsonMap) setJsonResult(responseJsonMap, inputResult);
}

// The request's body may carry a PIN: overwrite it before it goes.
void dropBody(std::string& body) {
    if (!body.empty()) wipeMemory(&body[0], body.size());
    std::string().swap(body);
}

// The checks, the decoding and the dispatch. Whatever responseJsonMap holds
// afterwards is the answer; when it is NULL nothing is sent.
void checkAndDispatch(MHD_Connection* connection, ConnectionState& state, char*& decoded) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_PROTOCOL);
    if (info == nullptr) {
        logWarning("Get connection information error", "");
        answerResult(61001);
        return;
    }
    const char* protocolName = nullptr;
    switch (classifyTlsProtocol(info->protocol, &protocolName)) {
    case TlsVerdict::accepted:
        logNormal("TLS version: ", protocolName);
        break;
    case TlsVerdict::insecure:
        logWarning("Insecure connection: ", protocolName);
        freeJsonMap(&responseJsonMap);
        return;
    case TlsVerdict::unknown:
        logWarning("Insecure connection: ", "Unknow connection protocol");
        logWarningInt("", info->protocol);
        freeJsonMap(&responseJsonMap);
        return;
    }

    char host[hostBufferSize] = "";
    copyString(host, sizeof host, requestHeader(connection, "host"));
    logNormal("Host: ", host);
    if (!hostIsLoopback(host)) {
        logWarning("This connection is NOT from localhost", "");
        answerResult(61904);
        return;
    }

    decoded = base64DecodeEscaped(state.body.c_str());
    dropBody(state.body);
    if (decoded) requestJsonMap = parseJsonMap(decoded);
    if (decoded == nullptr || requestJsonMap == nullptr) {
        QM_ALLOC_FAIL();
        freeJsonMap(&responseJsonMap);
        return;
    }

    requestReferer = dupString(requestHeader(connection, "referer"));
    logNormal("Referer: ", requestReferer);
    const char* origin = requestHeader(connection, "origin");
    requestOrigin = dupString(origin ? origin : "");
    logNormal("Origin: ", requestOrigin);
    if (originNeedsReferer(requestOrigin)) {
        logWarning("Empty origin: ", requestOrigin);
        char* rebuilt = originFromReferer(requestReferer);
        if (rebuilt == nullptr) {
            answerResult(61012);
            return;
        }
        free(requestOrigin);
        requestOrigin = rebuilt;
    }

    freeJsonMap(&responseJsonMap);
    responseJsonMap = DispatchRequest(static_cast<uint32_t>(GetCurrentProcessId()), requestJsonMap, requestOrigin);
}

}  // namespace

MHD_Result ProcessPost(MHD_Connection* inputConnection, ConnectionState& inputState) {
    std::lock_guard<std::recursive_mutex> lock(requestLock);
    logNormal("Release Mode", "");
    char* decoded = nullptr;
    // No exception may unwind into libmicrohttpd's C frames; the request state
    // is cleaned up below whatever happened.
    try {
        checkAndDispatch(inputConnection, inputState, decoded);
    } catch (const std::exception& error) {
        logError("Exception: ", error.what());
        freeJsonMap(&responseJsonMap);
    } catch (...) {
        logError("Exception: ", "unknown");
        freeJsonMap(&responseJsonMap);
    }

    const MHD_Result result = SendResponse(inputConnection, 0);
    free(requestOrigin);
    requestOrigin = nullptr;
    free(requestReferer);
    requestReferer = nullptr;
    if (decoded) {
        wipeMemory(decoded, strlen(decoded));
        free(decoded);
    }
    freeJsonMap(&requestJsonMap);
    dropBody(inputState.body);
    if (isLogEnabled()) writeLog(5, "%s", separatorLine);
    return result;
}

MHD_Result ProcessOtherMethod(MHD_Connection* inputConnection, const char* inputMethod) {
    const char* requestMethod = requestHeader(inputConnection, "Access-Control-Request-Method");
    const char* privateNetwork = requestHeader(inputConnection, "Access-Control-Request-Private-Network");
    if (strcmp(inputMethod, "OPTIONS") == 0 && requestMethod && strcmp(requestMethod, "POST") == 0 &&
        privateNetwork && strcmp(privateNetwork, "true") == 0) {
        std::lock_guard<std::recursive_mutex> lock(requestLock);
        return SendResponse(inputConnection, 1);
    }
    logError("Request method error: ", inputMethod);
    return MHD_NO;
}
