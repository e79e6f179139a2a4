// Storage of the session layer's folders (see sessionFolders.h).
#include "QuillmarkSession/sessionFolders.h"

wchar_t copyPath[SESSION_PATH_SIZE];
wchar_t sessionDataFolder[SESSION_PATH_SIZE];
wchar_t sessionProgramFolder[SESSION_PATH_SIZE];
