// AES-256 key expansion and its conversion for the equivalent inverse cipher.
#include "QuillmarkUtil/crypto/aes256.h"
#include "QuillmarkUtil/crypto/aesTables.h"

using namespace aesTables;

namespace {

uint32_t substituteWord(uint32_t word) {
    return column(tables.sbox[byteOf(word, 0)], tables.sbox[byteOf(word, 1)],
                  tables.sbox[byteOf(word, 2)], tables.sbox[byteOf(word, 3)]);
}

uint32_t inverseMixColumn(uint32_t word) {
    uint8_t a0 = byteOf(word, 0), a1 = byteOf(word, 1), a2 = byteOf(word, 2), a3 = byteOf(word, 3);
    return column(multiply(a0, 14) ^ multiply(a1, 11) ^ multiply(a2, 13) ^ multiply(a3, 9),
                  multiply(a0, 9) ^ multiply(a1, 14) ^ multiply(a2, 11) ^ multiply(a3, 13),
                  multiply(a0, 13) ^ multiply(a1, 9) ^ multiply(a2, 14) ^ multiply(a3, 11),
                  multiply(a0, 11) ^ multiply(a1, 13) ^ multiply(a2, 9) ^ multiply(a3, 14));
}

}  // namespace

void aesExpandKey256(uint32_t* schedule, uint32_t* scheduleWords, const unsigned char* inputKey) {
    for (int index = 0; index < 8; ++index) schedule[index] = loadColumn(inputKey + 4 * index);
    uint8_t roundConstant = 1;
    for (int index = 8; index < 60; ++index) {
        uint32_t word = schedule[index - 1];
        if (index % 8 == 0) {
            word = substituteWord(rotateRight(word, 24)) ^ (uint32_t(roundConstant) << 24);
            roundConstant = multiplyByTwo(roundConstant);
        } else if (index % 8 == 4) {
            word = substituteWord(word);
        }
        schedule[index] = schedule[index - 8] ^ word;
    }
    *scheduleWords = 60;
}

void aesInvertSchedule(uint32_t* schedule) {
    for (int index = 4; index < 56; ++index) schedule[index] = inverseMixColumn(schedule[index]);
}
