// File helpers of the crash-dump retention: listing the matching entries
// directly inside a folder and removing one path.
#pragma once
#include <filesystem>
#include <functional>
#include <set>

namespace Orv::OS::Win32::Forensic {

// The paths directly inside inputFolder for which inputPredicate is true,
// ordered by path. A missing folder (or a path that is not a folder) gives the
// empty set; a failing walk raises std::filesystem::filesystem_error.
std::set<std::filesystem::path> CollectFiles(const std::filesystem::path& inputFolder,
                                             const std::function<bool(const std::filesystem::path&)>& inputPredicate);

// Removes the path (a non-empty folder with all its contents). True when no
// error was reported; a path that is already gone counts as removed.
bool RemoveFile(const std::filesystem::path& inputPath);

}  // namespace Orv::OS::Win32::Forensic
