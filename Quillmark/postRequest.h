// The last call of a request: a POST is checked, decoded, dispatched and
// answered; any other method is answered only as a CORS preflight.
#pragma once
#include "Quillmark/connectionState.h"

MHD_Result ProcessPost(MHD_Connection* inputConnection, ConnectionState& inputState);
MHD_Result ProcessOtherMethod(MHD_Connection* inputConnection, const char* inputMethod);
