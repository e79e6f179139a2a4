// The key source's walk. A xorshift generator started from the seed shuffles
// the 81 cells and yields 32 masks; key byte k comes from the cells at places
// 2k and 2k+1 of the shuffle under mask k. The generator script picks random
// cells and solves the second cell of each pair, so the table holds no key
// byte and the key exists only while this runs.
#include "Quillmark/keySource.h"
#include "QuillmarkUtil/crypto/wipeMemory.h"

#include <cstdlib>
#include <cstring>

void (*keyWipeObserver)(const char* inputWiped, size_t inputLength) = nullptr;

namespace {

constexpr int cellCount = keySourceRowCount * keySourceRowCount;
constexpr int keyLength = 32;

uint32_t nextState(uint32_t state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

uint8_t keyByte(uint16_t first, uint16_t second, uint32_t mask) {
    const unsigned shift = (mask >> 29) & 7;
    const uint8_t fromFirst = static_cast<uint8_t>((static_cast<uint16_t>(first ^ mask)) >> shift);
    const uint8_t fromSecond = static_cast<uint8_t>(second ^ (mask >> 16));
    return fromFirst ^ fromSecond;
}

}  // namespace

char* deriveKeyHex(const uint16_t* const* inputRows, int inputRowCount, uint32_t inputSeed) {
    if (inputRows == nullptr || inputRowCount != keySourceRowCount) return nullptr;
    for (int row = 0; row < keySourceRowCount; ++row) {
        if (inputRows[row] == nullptr) return nullptr;
    }
    char* hex = static_cast<char*>(malloc(2 * keyLength + 1));
    if (hex == nullptr) return nullptr;

    uint32_t state = inputSeed ^ 0xA5C3E1F7u;
    if (state == 0) state = 0x6D2B79F5u;
    int order[cellCount];
    for (int i = 0; i < cellCount; ++i) order[i] = i;
    for (int i = cellCount - 1; i > 0; --i) {
        state = nextState(state);
        const int j = static_cast<int>(state % static_cast<uint32_t>(i + 1));
        const int kept = order[i];
        order[i] = order[j];
        order[j] = kept;
    }
    static const char digits[] = "0123456789ABCDEF";
    for (int k = 0; k < keyLength; ++k) {
        state = nextState(state);
        const int a = order[2 * k], b = order[2 * k + 1];
        const uint8_t value = keyByte(inputRows[a / keySourceRowCount][a % keySourceRowCount],
                                      inputRows[b / keySourceRowCount][b % keySourceRowCount], state);
        hex[2 * k] = digits[value >> 4];
        hex[2 * k + 1] = digits[value & 0xF];
    }
    hex[2 * keyLength] = '\0';
    wipeMemory(&state, sizeof state);
    return hex;
}

void wipeKeyText(char** inputText) {
    if (inputText == nullptr || *inputText == nullptr) return;
    const size_t length = strlen(*inputText);
    wipeMemory(*inputText, length);
    if (keyWipeObserver) keyWipeObserver(*inputText, length);
}
