// The request being processed. Process-wide and unguarded by itself: it is
// touched only while requestLock (QuillmarkSession/requestLock.h) is held, and
// between requests every one of these is NULL. The response map of the same
// request is responseJsonMap (QuillmarkUtil/json/jsonMap.h).
#pragma once

struct QuillmarkJsonMap;

extern QuillmarkJsonMap* requestJsonMap;
extern char* requestOrigin;   // heap text: the page's origin for the dispatcher and CORS
extern char* requestReferer;  // heap text, or NULL when the request had none
