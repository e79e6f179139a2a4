// The adapter's three system functions, reached by the indices -1, -2 and -3
// or by name: the version, the unlock against the built-in allow-list, and the
// release of the instance.
#pragma once

struct QuillmarkJsonMap;

#define ADAPTER_VERSION "1,0,24,205"

void Quillmark_GetVersion(QuillmarkJsonMap* inputQuillmarkJson);
// Answers "0" once the page's "url" matched the allow-list (sticky until the
// next set-up), else "61908".
void Quillmark_Unlock(QuillmarkJsonMap* inputQuillmarkJson);
// Frees the tables, the answer and the allow-list, releases the component and
// leaves the apartment; the next call sets the instance up again, locked.
void Quillmark_Release(QuillmarkJsonMap* inputQuillmarkJson);
