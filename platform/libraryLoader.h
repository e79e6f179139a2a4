// Orv::OS::Utility::LibraryLoader owns one loaded library: loaded by the
// constructor (or it raises), freed by the destructor. Not copied; users hold
// it through a unique or a shared owner and look functions up by name while
// it lives.
#pragma once
#include <windows.h>

#include <cstdint>
#include <filesystem>

namespace Orv::OS::Utility {

class LibraryLoader {
public:
    // Raises "Failed to load library. Library = <path>, Error code = <code>".
    LibraryLoader(const std::filesystem::path& inputPath, std::uint32_t inputFlags);
    ~LibraryLoader();
    LibraryLoader(const LibraryLoader&) = delete;
    LibraryLoader& operator=(const LibraryLoader&) = delete;

    HMODULE Handle() const { return module; }

private:
    HMODULE module;
};

// The address of a function of the library; raises
// "Failed to load API. API = <name>, Error code = <code>".
FARPROC LookUpFunction(const LibraryLoader& inputLibrary, const char* inputName);

// The same, as the function pointer type F.
template <class F>
F LookUpFunctionAs(const LibraryLoader& inputLibrary, const char* inputName) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(LookUpFunction(inputLibrary, inputName)));
}

}  // namespace Orv::OS::Utility
