// The start-up line naming the OS (see osEnvironment.h).
#include "QuillmarkUtil/os/osEnvironment.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/os/osFlags.h"
#include "QuillmarkUtil/os/osVersion.h"

#include <cstdint>
#include <cstdlib>
#include <string>

void logEnvironment() {
    const uint32_t osFlags = getOSVersionFlags();
    if (osFlags == 0) return;
    char* name = getOSName(osFlags);
    std::string environment = name ? name : "";
    free(name);
    environment += (osFlags & os64Bit) ? " 64 bit" : " 32 bit";
    logNormal("Environment: ", environment.c_str());
}
