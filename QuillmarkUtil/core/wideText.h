// UTF-16 text tools and code-page conversions (Windows).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Code page of the BSTR conversions and replaceAllWide; 65001 unless the
// monitor switches it while it reads component texts.
extern int32_t conversionCodePage;

void copyWideString(wchar_t* output, size_t inputRoom, const wchar_t* inputSource);
void copyAndFreeWideString(wchar_t* output, size_t inputRoom, wchar_t* inputSource);
void appendWideString(wchar_t* output, const wchar_t* inputSource);  // output holds 512
wchar_t* dupWideString(const wchar_t* input);
wchar_t* replaceAllWide(const wchar_t* input, const wchar_t* inputToken, const wchar_t* inputReplacement);

// Plain UTF-8 <-> UTF-16 for paths and log values ("" for NULL).
std::wstring utf8ToWide(const char* input);
std::string wideToUtf8(const wchar_t* input);
// Narrow form in the given code page, or in conversionCodePage (the form of
// wide log values); "" for NULL, "" or a failed conversion.
std::string wideToCodePage(unsigned inputCodePage, const wchar_t* input);
std::string wideToCurrentCodePage(const wchar_t* input);
