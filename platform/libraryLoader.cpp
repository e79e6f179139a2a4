// Loading a library by full path and looking up its functions by name.
#include "platform/libraryLoader.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Orv::OS::Utility {

LibraryLoader::LibraryLoader(const std::filesystem::path& inputPath, std::uint32_t inputFlags)
    : module(LoadLibraryExW(inputPath.c_str(), nullptr, inputFlags)) {
    if (module == nullptr) {
        DWORD error = GetLastError();
        throw std::runtime_error(
            fmt::format("Failed to load library. Library = {}, Error code = {}", inputPath.u8string(), error));
    }
}

LibraryLoader::~LibraryLoader() { FreeLibrary(module); }

FARPROC LookUpFunction(const LibraryLoader& inputLibrary, const char* inputName) {
    FARPROC function = GetProcAddress(inputLibrary.Handle(), inputName);
    if (function == nullptr) {
        DWORD error = GetLastError();
        throw std::runtime_error(fmt::format("Failed to load API. API = {}, Error code = {}", inputName, error));
    }
    return function;
}

}  // namespace Orv::OS::Utility
