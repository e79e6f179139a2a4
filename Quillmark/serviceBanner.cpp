// The service's first log lines (see serviceBanner.h). The commit time of the
// sources comes from the build configuration (QUILLMARK_GIT_TIME).
#include "Quillmark/serviceBanner.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/orvLog.h"
#include "QuillmarkUtil/os/osEnvironment.h"
#include "platform/machineUuid.h"

#include <cstdlib>
#include <cstring>
#include <string>

#ifndef QUILLMARK_GIT_TIME
#define QUILLMARK_GIT_TIME "unknown"
#endif

namespace {
const size_t counterRoom = 64;
}  // namespace

bool isCrashRestart(const char* inputCommandLine) {
    if (!inputCommandLine) return false;
    const std::string counter(inputCommandLine, strnlen(inputCommandLine, counterRoom));
    return !counter.empty() && counter != "0";
}

void logSeparatorLine() {
    if (isLogEnabled()) writeLog(5, "%s", std::string(79, '=').c_str());
}

void logServiceBanner(const char* inputCommandLine) {
    // Its result is not looked at: without WMI the identity is logged empty.
    std::string machineUuid;
    Orv::OS::Win32::Com::Wmi::GetMachineUuid(machineUuid);
    logNormal("*************************************Quillmark*********************************", "");
    logNormal("Quillmark uuid: ", machineUuid.c_str());
    logNormal("Execute setting: ", "Velmora");
    logNormal("Compile time: ", __DATE__ " " __TIME__);
    logNormal("Git time: ", QUILLMARK_GIT_TIME);

    if (isCrashRestart(inputCommandLine)) {
        logSeparatorLine();
        logWarning("Detected Quillmark crash", "");
        logSeparatorLine();
    }

    logEnvironment();
}
