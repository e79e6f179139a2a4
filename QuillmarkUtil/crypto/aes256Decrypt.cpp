// One AES-256 block, decryption side: the equivalent inverse cipher, which runs
// like encryption over an inverted schedule taken from the last round key down.
#include "QuillmarkUtil/crypto/aes256.h"
#include "QuillmarkUtil/crypto/aesTables.h"

using namespace aesTables;

void aesDecryptBlock(const uint32_t* schedule, uint32_t inputScheduleWords,
                     const unsigned char* input, unsigned char* output) {
    if (inputScheduleWords != 60) return;
    const uint32_t* roundKey = schedule + 56;
    uint32_t state[4], next[4];
    for (int c = 0; c < 4; ++c) state[c] = loadColumn(input + 4 * c) ^ roundKey[c];

    for (int round = 13; round >= 1; --round) {
        roundKey -= 4;
        for (int c = 0; c < 4; ++c) {
            // InvShiftRows: row r of column c comes from column c - r.
            next[c] = tables.decrypt[0][byteOf(state[c], 0)] ^
                      tables.decrypt[1][byteOf(state[(c + 3) % 4], 1)] ^
                      tables.decrypt[2][byteOf(state[(c + 2) % 4], 2)] ^
                      tables.decrypt[3][byteOf(state[(c + 1) % 4], 3)] ^ roundKey[c];
        }
        for (int c = 0; c < 4; ++c) state[c] = next[c];
    }

    roundKey -= 4;
    for (int c = 0; c < 4; ++c) {
        uint32_t last = column(tables.inverseSbox[byteOf(state[c], 0)],
                               tables.inverseSbox[byteOf(state[(c + 3) % 4], 1)],
                               tables.inverseSbox[byteOf(state[(c + 2) % 4], 2)],
                               tables.inverseSbox[byteOf(state[(c + 1) % 4], 3)]);
        storeColumn(last ^ roundKey[c], output + 4 * c);
    }
}
