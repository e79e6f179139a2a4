// The IPC salt (see ipcSalt.h). Printable characters only, so it is a plain text.
#include "QuillmarkUtil/ipc/ipcSalt.h"

#define IPC_SALT_TEXT "GP^$K3-nO=Mgb&el^dje~BkG&;,E*U*T0pmUgfv)%_?qbv?j}jU{KJ$2e(.qnTchje~mcn+"
static_assert(sizeof(IPC_SALT_TEXT) == IPC_SALT_LENGTH + 1, "the salt is exactly 71 characters");

const char ipcSalt[IPC_SALT_LENGTH + 1] = IPC_SALT_TEXT;
