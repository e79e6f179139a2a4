// Cleaning of folder and file names that a page sends.
#pragma once
#include <cstddef>

// Drops every character of < > : " / \ | ? * ; & $ ` ' from the text in place
// (reading at most inputSize characters), fills the rest of the buffer up to
// inputSize with zero bytes, and empties a result that is exactly "..".
void SanitizeName(char* inputBuffer, size_t inputSize);
