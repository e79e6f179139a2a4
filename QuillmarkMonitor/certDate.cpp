// The certificate dates of the About box (see certDate.h). The file is opened
// by its UTF-16 path, and the seconds are read as 64-bit, so dates after
// January 2038 show as themselves.
#include "QuillmarkMonitor/certDate.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/wideText.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
const wchar_t certDateFileName[] = L"\\certdate.txt";

// One line without its line end ("" at the end of the file).
std::string readLine(FILE* inputFile) {
    std::string line;
    for (int c = fgetc(inputFile); c != EOF && c != '\n'; c = fgetc(inputFile)) line += static_cast<char>(c);
    return line;
}

// The local time's distance from UTC at that moment, in seconds east. Worked
// out here because this runtime's strftime writes the zone's name for %z.
long long utcOffsetSeconds(const std::tm& inputLocal, __time64_t inputSeconds) {
    std::tm local = inputLocal;
    const __time64_t localAsUtc = _mkgmtime64(&local);
    return localAsUtc == -1 ? 0 : static_cast<long long>(localAsUtc - inputSeconds);
}
}  // namespace

int readCertFile(char* outputNotBefore, char* outputNotAfter, const wchar_t* inputPath) {
    if (!outputNotBefore || !outputNotAfter || !inputPath) {
        QM_NULL_PARAM(!outputNotBefore ? "outputNotBefore" : !outputNotAfter ? "outputNotAfter" : "inputPath");
        return -1;
    }
    FILE* file = _wfopen(inputPath, L"r");
    if (!file) {
        logNormal("QuillmarkMonitor readCertFile: ", "Failed");
        return -1;
    }
    copyString(outputNotBefore, certDateRoom, readLine(file).c_str());
    copyString(outputNotAfter, certDateRoom, readLine(file).c_str());
    logNormal("NotBefore: ", outputNotBefore);
    logNormal("NotAfter: ", outputNotAfter);
    fclose(file);
    return 0;
}

int getCertDate(char* outputNotBefore, char* outputNotAfter) {
    const std::wstring path = std::wstring(monitorDataFolder()) + certDateFileName;
    logNormal("QuillmarkMonitor getCertDate filepath: ", wideToUtf8(path.c_str()).c_str());
    if (readCertFile(outputNotBefore, outputNotAfter, path.c_str()) != 0) return -1;
    logNormal("cNotBefore: ", outputNotBefore);
    logNormal("cNotAfter: ", outputNotAfter);
    return 0;
}

std::string formatCertDate(const char* inputSeconds) {
    // Leading blanks skipped, reading stops at the first non-digit, no number is 0.
    // time_t is 32 bits wide here: the 64-bit form reaches the year 3000.
    const __time64_t seconds = inputSeconds ? strtoll(inputSeconds, nullptr, 10) : 0;
    std::tm local = {};
    if (_localtime64_s(&local, &seconds) != 0) {
        // Before 1970 or after 3000: the runtime has no local date for it.
        logWarning("Certificate date out of range: ", inputSeconds ? inputSeconds : "");
        return "null";
    }
    if (!debugModeOn.load()) return fmt::format("{:%F}", local);
    const long long offset = utcOffsetSeconds(local, seconds);
    const long long magnitude = offset < 0 ? -offset : offset;
    return fmt::format("{:%F %T} (UTC{}{:02}{:02})", local, offset < 0 ? '-' : '+', magnitude / 3600,
                       magnitude % 3600 / 60);
}
