// The server's private key: deciphered from the copy the program carries, held
// by start-up only until the daemons have their own copies, then wiped.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Quillmark/keySource.h"

// The PEM private key that matches the certificate the installation leaves on
// this Windows, as a new heap text; NULL on failure. Wipe it with wipeKeyText.
char* getKey();
// The same for a given OS flag word: the RSA copy for XP (0x1) and for an
// unidentified Windows (0), the EC copy otherwise.
char* decipherServerKey(uint32_t inputOsFlags);

// The key-text holder: whenever it lets go of a text (reset, destruction,
// an exception leaving the scope) it wipes and releases it.
struct KeyTextRelease {
    void operator()(char* inputText) const {
        wipeKeyText(&inputText);
        free(inputText);
    }
};
using KeyTextHolder = std::unique_ptr<char, KeyTextRelease>;
