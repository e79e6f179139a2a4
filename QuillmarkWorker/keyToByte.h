// "-KeyToByte": a developer's conversion of a key file into the text of a C
// byte-array declaration, appended to "Cert.h" in the current folder.
#pragma once

// The "-KeyToByte" task for the worker's whole command line: the file name is
// the line with every "-KeyToByte " removed. The file is read as text, up to
// its first NUL; a file that cannot be read or whose text is empty appends
// nothing. A name containing "_RSA." gives "byte RSAKey[]", any other
// "byte ECKey[]".
void convertKeyToByte(const char* inputCommandLine);

// Appends the text to "Cert.h" in the current folder, with no line break
// before or after it; false for a null text or when the file cannot be opened.
bool appendCertHeader(const char* inputText);
