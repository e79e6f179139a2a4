// Self-deletion of the worker (see selfDelete.h).
#include "QuillmarkWorker/selfDelete.h"
#include "QuillmarkUtil/core/process.h"

#include <windows.h>

#include <string>

namespace {
std::wstring selfDeleteCommand(const wchar_t* inputOwnPath) {
    return std::wstring(L"cmd.exe /C ping 127.0.0.1 -n 3 -w 2000 > Nul & Del \"") + inputOwnPath + L"\"";
}
}  // namespace

void selfDelete() {
    wchar_t ownPath[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, ownPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    hideNOWaitCommand(selfDeleteCommand(ownPath).c_str());
}
