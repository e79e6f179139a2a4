// The validity dates of the local HTTPS certificate, which the installation
// leaves in "certdate.txt" of the data folder: line 1 NotBefore, line 2
// NotAfter, each decimal seconds since 1970-01-01 00:00 UTC.
#pragma once
#include <cstddef>
#include <string>

constexpr size_t certDateRoom = 512;

// Reads the data folder's file into the two buffers (certDateRoom bytes each):
// 0, or -1 when it cannot be opened.
int getCertDate(char* outputNotBefore, char* outputNotAfter);
// The same from a given file; a missing line gives "".
int readCertFile(char* outputNotBefore, char* outputNotAfter, const wchar_t* inputPath);
// The seconds as a local date: "2024-05-20", or in debug mode
// "2024-05-20 11:00:37 (UTC+0800)".
std::string formatCertDate(const char* inputSeconds);
