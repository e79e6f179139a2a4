// The GnuTLS priority text (see tlsPriority.h).
#include "Quillmark/tlsPriority.h"
#include "QuillmarkUtil/core/textTools.h"

#include <string>

char* buildPriorityText() {
    std::string text = "NORMAL:!VERS-TLS-ALL:!SHA1";
    text += ":+VERS-TLS1.2";
    text += ":+VERS-TLS1.3";
    return dupString(text.c_str());
}
