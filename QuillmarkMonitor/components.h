// The installed components: folders below the data folder holding
// "DisplayName.txt" and "Version.txt" (Big5 texts), listed one line each for
// the About box. Window thread only.
#pragma once
#include <cstddef>

constexpr size_t componentListRoom = 1024;
constexpr size_t componentTextRoom = 512;

// "<name> <version label><version> \n" per component; cut at its end.
extern wchar_t componentList[componentListRoom];
// The version of the component read last ("" when it had none).
extern char componentVersion[componentTextRoom];

// Walks the folder and its subfolders for "DisplayName.txt" files; returns at
// once when the list already holds a component.
void scanComponents(const wchar_t* dirn);
// Appends the line of the component whose "DisplayName.txt" this is.
void readComponentInfo(const wchar_t* inputPath);
// Whether the path ends with "DisplayName.txt", case included.
bool isDisplayNameFile(const wchar_t* inputPath);
