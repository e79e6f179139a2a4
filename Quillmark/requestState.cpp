// Storage of the request state (see requestState.h).
#include "Quillmark/requestState.h"

QuillmarkJsonMap* requestJsonMap = nullptr;
char* requestOrigin = nullptr;
char* requestReferer = nullptr;
