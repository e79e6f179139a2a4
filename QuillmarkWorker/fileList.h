// Collecting file paths below a folder for the uninstall detection. Windows only.
#pragma once
#include <string>
#include <vector>

// Empties the list, then walks the root depth first: each folder is searched
// with "<folder>\<pattern>"; folders found are searched in turn, every other
// entry is added as "<folder>\<name>". A search that finds nothing adds
// nothing; false (and a logged error) when a search cannot be made or does not
// run to its end.
bool listFiles(std::vector<std::wstring>& output, const wchar_t* inputPattern, const wchar_t* inputRoot);
// How many of the paths contain ".dll" (letter case exact).
size_t countLibraryPaths(const std::vector<std::wstring>& inputPaths);
