// Writing crash dumps with retention (see crashDumpCallBack.h).
#include "platform/crashDumpCallBack.h"

#include <dbghelp.h>

#include <chrono>
#include <exception>
#include <iterator>

#include "platform/dumpFiles.h"
#include "platform/exceptionHandler.h"
#include "platform/retryPolicy.h"
#include "platform/systemFolder.h"
#include "platform/textConversion.h"

namespace Orv::OS::Win32::Forensic {

namespace fs = std::filesystem;

namespace {

using MiniDumpWriteDumpFunction = BOOL(WINAPI*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE,
                                                PMINIDUMP_EXCEPTION_INFORMATION,
                                                PMINIDUMP_USER_STREAM_INFORMATION, PMINIDUMP_CALLBACK_INFORMATION);
using SymInitializeFunction = BOOL(WINAPI*)(HANDLE, PCSTR, BOOL);
using SymCleanupFunction = BOOL(WINAPI*)(HANDLE);

template <class F>
F functionOrNull(HMODULE inputLibrary, const char* inputName) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(inputLibrary, inputName)));
}

constexpr std::size_t dumpDigits = 10;
constexpr const char dumpExtension[] = ".dmp";

}  // namespace

CrashDumpCallBack::CrashDumpCallBack(fs::path inputFolder, std::string inputPrefix, std::uint32_t inputMaximum)
    : dbghelp(std::make_unique<Utility::LibraryLoader>(Utility::GetSystemFolder() / L"Dbghelp.dll",
                                                       LOAD_WITH_ALTERED_SEARCH_PATH)),
      writeDump(nullptr),
      symbolsCleanup(nullptr),
      folder(std::move(inputFolder)),
      prefix(std::move(inputPrefix)),
      maximum(inputMaximum) {
    writeDump = Utility::LookUpFunction(*dbghelp, "MiniDumpWriteDump");
    // The symbol handler for this process, without its modules' symbols: the
    // dump writer then finds the process known and writes at once. Only a
    // preparation; without it the dump is still written.
    auto initialize = functionOrNull<SymInitializeFunction>(dbghelp->Handle(), "SymInitialize");
    auto cleanup = functionOrNull<SymCleanupFunction>(dbghelp->Handle(), "SymCleanup");
    if (initialize != nullptr && cleanup != nullptr && initialize(GetCurrentProcess(), nullptr, FALSE)) {
        symbolsCleanup = cleanup;
    }
}

CrashDumpCallBack::~CrashDumpCallBack() {
    if (symbolsCleanup != nullptr) symbolsCleanup(GetCurrentProcess());
}

bool CrashDumpCallBack::IsDumpFile(const fs::path& inputPath) const {
    if (!fs::is_regular_file(fs::status(inputPath))) return false;
    const std::string name = inputPath.filename().u8string();
    const std::size_t extensionLength = sizeof dumpExtension - 1;
    if (name.size() != prefix.size() + dumpDigits + extensionLength) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + dumpDigits; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return name.compare(prefix.size() + dumpDigits, extensionLength, dumpExtension) == 0;
}

std::string CrashDumpCallBack::MakeDumpFileName() {
    std::set<fs::path> dumps = CollectFiles(folder, [this](const fs::path& path) { return IsDumpFile(path); });
    if (dumps.size() >= maximum) {
        // Leave maximum - 1 so the new dump makes maximum; a maximum of 0
        // removes every older dump and still writes the new one.
        std::size_t surplus = dumps.size() - (maximum > 0 ? maximum - 1 : 0);
        auto oldest = dumps.begin();
        for (std::size_t i = 0; i < surplus; ++i, ++oldest) {
            const fs::path& path = *oldest;
            Core::Pattern::RetryWithPolicy<Core::Pattern::Linear<2, 2>>([&path] { return RemoveFile(path); });
        }
    }
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    return (folder / fs::u8path(prefix)).u8string() + std::to_string(seconds) + dumpExtension;
}

void CrashDumpCallBack::Invoke(EXCEPTION_POINTERS* inputPointers) {
    try {
        const std::wstring name = Utility::Utf8ToWide(MakeDumpFileName());
        HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        MINIDUMP_EXCEPTION_INFORMATION information = {};
        information.ThreadId = GetCurrentThreadId();
        information.ExceptionPointers = inputPointers;
        information.ClientPointers = FALSE;
        auto write = reinterpret_cast<MiniDumpWriteDumpFunction>(reinterpret_cast<void*>(writeDump));
        write(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpWithHandleData,
              inputPointers != nullptr ? &information : nullptr, nullptr, nullptr);
        CloseHandle(file);
    } catch (const std::exception&) {
        // Nothing can be reported from inside a crash; the system goes on.
    }
}

void InstallCrashDumpHandler(fs::path inputFolder, std::string inputPrefix, std::uint32_t inputMaximum) {
    Detail::ExceptionHandler::Instance().Install();
    Detail::ExceptionHandler::Register(Detail::CallBackEntry(
        std::make_unique<CrashDumpCallBack>(std::move(inputFolder), std::move(inputPrefix), inputMaximum)));
}

}  // namespace Orv::OS::Win32::Forensic
