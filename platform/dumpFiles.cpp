// Listing and removing files for the crash-dump retention (see dumpFiles.h).
#include "platform/dumpFiles.h"

#include <windows.h>

#include <system_error>

namespace Orv::OS::Win32::Forensic {

namespace fs = std::filesystem;

std::set<fs::path> CollectFiles(const fs::path& inputFolder,
                                const std::function<bool(const fs::path&)>& inputPredicate) {
    std::set<fs::path> found;
    if (!fs::exists(inputFolder) || !fs::is_directory(inputFolder)) return found;
    // Only entries directly inside the folder can count, so subfolders are not
    // entered: one that cannot be read must not cost the dump.
    for (const fs::directory_entry& entry : fs::directory_iterator(inputFolder)) {
        if (inputPredicate(entry.path())) found.insert(entry.path());
    }
    return found;
}

bool RemoveFile(const fs::path& inputPath) {
    std::error_code error;
    fs::remove(inputPath, error);
    if (error && (error.value() == ERROR_DIR_NOT_EMPTY || error == std::errc::directory_not_empty)) {
        error.clear();
        fs::remove_all(inputPath, error);
    }
    return !error;
}

}  // namespace Orv::OS::Win32::Forensic
