// SysFreeString recorder patched into the adapter's import address table.
#include "AdapterProject/tests/bstrFreeWatch.h"

#include <oleauto.h>

namespace {

std::vector<FreedBstr> freed;

void WINAPI recordingSysFreeString(BSTR inputText)
{
    if (inputText != nullptr) {
        FreedBstr record = {inputText, SysStringByteLen(inputText), true};
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(inputText);
        for (unsigned int i = 0; i < record.byteLength; ++i) {
            if (bytes[i] != 0) {
                record.allZero = false;
                break;
            }
        }
        freed.push_back(record);
    }
    SysFreeString(inputText);
}

}  // namespace

bool watchBstrFrees(HMODULE inputModule)
{
    FARPROC real = GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), "SysFreeString");
    if (inputModule == nullptr || real == nullptr) {
        return false;
    }
    BYTE* base = reinterpret_cast<BYTE*>(inputModule);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return false;
    }
    bool patched = false;
    for (auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        for (auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
             thunk->u1.Function != 0; ++thunk) {
            if (thunk->u1.Function != reinterpret_cast<DWORD_PTR>(real)) {
                continue;
            }
            DWORD oldProtection = 0;
            VirtualProtect(&thunk->u1.Function, sizeof(thunk->u1.Function), PAGE_READWRITE, &oldProtection);
            thunk->u1.Function = reinterpret_cast<DWORD_PTR>(&recordingSysFreeString);
            VirtualProtect(&thunk->u1.Function, sizeof(thunk->u1.Function), oldProtection, &oldProtection);
            patched = true;
        }
    }
    return patched;
}

std::vector<FreedBstr> freedBstrs()
{
    return freed;
}

void clearFreedBstrs()
{
    freed.clear();
}

const FreedBstr* findFreedBstr(const std::vector<FreedBstr>& inputFreed, const void* inputPointer)
{
    for (const FreedBstr& record : inputFreed) {
        if (record.pointer == inputPointer) {
            return &record;
        }
    }
    return nullptr;
}
