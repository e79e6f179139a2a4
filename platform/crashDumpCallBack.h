// CrashDumpCallBack: at a crash, writes a minidump of the process into a dump
// folder as <folder>\<prefix><seconds since 1970>.dmp, after removing the
// oldest dumps of its prefix so that the folder holds at most `maximum` of them
// once the new one is written. The folder is never created. Invoke never
// raises: any failure ends the attempt without a dump. Dbghelp stays loaded
// while the object lives.
#pragma once
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/forensicCallBacks.h"
#include "platform/libraryLoader.h"

namespace Orv::OS::Win32::Forensic {

class CrashDumpCallBack : public Detail::IExceptionCallBack {
public:
    // Loads the system folder's Dbghelp.dll and looks up MiniDumpWriteDump;
    // raises when either fails.
    CrashDumpCallBack(std::filesystem::path inputFolder, std::string inputPrefix, std::uint32_t inputMaximum);
    ~CrashDumpCallBack() override;
    CrashDumpCallBack(const CrashDumpCallBack&) = delete;
    CrashDumpCallBack& operator=(const CrashDumpCallBack&) = delete;
    void Invoke(EXCEPTION_POINTERS* inputPointers) override;

private:
    // Removes the dumps beyond the maximum, then names the new dump (UTF-8).
    std::string MakeDumpFileName();
    // A regular file whose name is the prefix, ten digits and ".dmp" exactly.
    bool IsDumpFile(const std::filesystem::path& inputPath) const;

    std::unique_ptr<Utility::LibraryLoader> dbghelp;
    FARPROC writeDump;
    // SymCleanup, set while the symbol handler this object prepared is open.
    BOOL(WINAPI* symbolsCleanup)(HANDLE);
    std::filesystem::path folder;
    std::string prefix;
    std::uint32_t maximum;
};

// What the service does first at its start: install the handler and register
// one CrashDumpCallBack for the folder, prefix and maximum. Raises on failure.
void InstallCrashDumpHandler(std::filesystem::path inputFolder, std::string inputPrefix,
                             std::uint32_t inputMaximum);

}  // namespace Orv::OS::Win32::Forensic
