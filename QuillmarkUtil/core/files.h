// File tests, reads and copies (Windows paths).
#pragma once
#include <string>
#include <utility>

bool fileExists(const wchar_t* inputFileName);
char* readTextFile(const wchar_t* inputPath);
bool copyFile(const wchar_t* inputSource, const wchar_t* inputDestination);
// Appends every line of the file without its line end; -1 when it cannot be opened.
int readFileToString(const wchar_t* inputPath, std::string& output);
std::pair<std::string, bool> QuillmarkParseCert(const wchar_t* inputPath);
