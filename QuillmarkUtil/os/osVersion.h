// The running Windows as an OS flag word (see osFlags.h). Windows only.
#pragma once
#include <cstdint>

#include "QuillmarkUtil/os/osFlags.h"

// The version the system reports to the program is not trusted: the product
// version of the system folder's kernel32.dll takes its place when it can be
// read. 0 when the release is not recognised or the version cannot be read.
uint32_t getOSVersionFlags();
