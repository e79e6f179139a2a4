// Random bytes from the system generator (advapi32's SystemFunction036, looked
// up once and kept for the process) and the session ids made from them.
#include "QuillmarkUtil/core/randomId.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

namespace {
typedef BOOLEAN(WINAPI* RandomFunction)(PVOID, ULONG);
std::atomic<RandomFunction> systemRandom{nullptr};
}  // namespace

bool genRandom(void* output, unsigned long inputLength) {
    RandomFunction generate = systemRandom.load();
    if (!generate) {
        HMODULE library = LoadLibraryW(L"advapi32.dll");
        if (!library) {
            QM_ALLOC_FAIL();
            return false;
        }
        generate = reinterpret_cast<RandomFunction>(
            reinterpret_cast<void*>(GetProcAddress(library, "SystemFunction036")));
        if (!generate) return false;  // looked up again on the next call
        systemRandom.store(generate);
    }
    return generate(output, inputLength) != FALSE;
}

char* newSessionId() {
    static const char characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    unsigned char bytes[8] = {};
    // An id from zeroed bytes would be the same for every session: refuse instead.
    if (!genRandom(bytes, sizeof bytes)) {
        logError("newSessionId: ", "no random bytes");
        return nullptr;
    }
    char picked[9] = {};
    for (int i = 0; i < 8; ++i) picked[i] = characters[bytes[i] % 36];
    char id[512];
    snprintf(id, sizeof id, "%s_SID", picked);
    return dupString(id);
}
