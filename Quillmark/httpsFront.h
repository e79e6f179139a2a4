// The HTTPS front's libmicrohttpd callbacks. Every POST processing and every
// preflight answer runs under requestLock (QuillmarkSession/requestLock.h), so
// at most one request is between its checks and its answer across all daemons.
// "host", "origin" and "referer" are read from the request headers only, so a
// query argument, cookie or form field of that name is never taken for them.
#pragma once
#include <microhttpd.h>

#include <cstddef>
#include <cstdint>

MHD_Result AccessHandler(void* inputContext, MHD_Connection* inputConnection, const char* inputUrl,
                         const char* inputMethod, const char* inputVersion, const char* inputUploadData,
                         size_t* inputUploadDataSize, void** inputPerRequest);

MHD_Result PostDataIterator(void* inputContext, MHD_ValueKind inputKind, const char* inputKey,
                            const char* inputFileName, const char* inputContentType,
                            const char* inputTransferEncoding, const char* inputData, uint64_t inputOffset,
                            size_t inputSize);

void RequestCompleted(void* inputContext, MHD_Connection* inputConnection, void** inputPerRequest,
                      MHD_RequestTerminationCode inputTermination);

// preflight 0: the answer to a POST from responseJsonMap; 1: the CORS preflight.
MHD_Result SendResponse(MHD_Connection* inputConnection, int inputPreflight);

// Accept policy of the IPv4 daemons: 127.0.0.1 only.
MHD_Result AcceptLoopbackOnly(void* inputContext, const sockaddr* inputAddress, socklen_t inputLength);

// libmicrohttpd's messages as level-5 lines of the log.
void DaemonLogger(void* inputContext, const char* inputFormat, va_list inputArguments);

// A request header by name (case ignored), or NULL.
const char* requestHeader(MHD_Connection* inputConnection, const char* inputName);
