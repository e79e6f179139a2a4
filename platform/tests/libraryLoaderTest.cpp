// LibraryLoader: loads by full path, frees on destruction, reports the path
// and the system error code when loading or a look-up fails.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "platform/libraryLoader.h"
#include "platform/systemFolder.h"

using Orv::OS::Utility::GetSystemFolder;
using Orv::OS::Utility::LibraryLoader;
using Orv::OS::Utility::LookUpFunction;
using Orv::OS::Utility::LookUpFunctionAs;

TEST(LibraryLoader, MissingFileRaisesWithPathAndCode) {
    try {
        LibraryLoader loader(L"C:\\no such folder\\missing.dll", LOAD_WITH_ALTERED_SEARCH_PATH);
        FAIL() << "loaded a missing library";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Failed to load library. Library = C:\\no such folder\\missing.dll, Error code = 126");
    }
}

TEST(LibraryLoader, KeepsTheLibraryLoadedWhileItLives) {
    ASSERT_EQ(GetModuleHandleW(L"dbghelp.dll"), nullptr) << "the test needs a library nobody else loaded";
    {
        LibraryLoader loader(GetSystemFolder() / L"Dbghelp.dll", LOAD_WITH_ALTERED_SEARCH_PATH);
        EXPECT_EQ(GetModuleHandleW(L"dbghelp.dll"), loader.Handle());
        EXPECT_NE(LookUpFunction(loader, "MiniDumpWriteDump"), nullptr);
    }
    EXPECT_EQ(GetModuleHandleW(L"dbghelp.dll"), nullptr);
}

TEST(LibraryLoader, LooksUpFunctionsByName) {
    LibraryLoader kernel32(GetSystemFolder() / L"kernel32.dll", LOAD_WITH_ALTERED_SEARCH_PATH);
    auto currentProcessId = LookUpFunctionAs<DWORD(WINAPI*)()>(kernel32, "GetCurrentProcessId");
    EXPECT_EQ(currentProcessId(), GetCurrentProcessId());
    try {
        LookUpFunction(kernel32, "NoSuchFunction");
        FAIL() << "found a missing function";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to load API. API = NoSuchFunction, Error code = 127");
    }
}
