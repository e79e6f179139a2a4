// One AES-256 block, encryption side, from the constant round tables.
#include "QuillmarkUtil/crypto/aes256.h"
#include "QuillmarkUtil/crypto/aesTables.h"

using namespace aesTables;

void aesEncryptBlock(const uint32_t* schedule, uint32_t inputScheduleWords,
                     const unsigned char* input, unsigned char* output) {
    if (inputScheduleWords != 60) return;
    const uint32_t* roundKey = schedule;
    uint32_t state[4], next[4];
    for (int c = 0; c < 4; ++c) state[c] = loadColumn(input + 4 * c) ^ roundKey[c];

    for (int round = 1; round < 14; ++round) {
        roundKey += 4;
        for (int c = 0; c < 4; ++c) {
            // ShiftRows: row r of column c comes from column c + r.
            next[c] = tables.encrypt[0][byteOf(state[c], 0)] ^
                      tables.encrypt[1][byteOf(state[(c + 1) % 4], 1)] ^
                      tables.encrypt[2][byteOf(state[(c + 2) % 4], 2)] ^
                      tables.encrypt[3][byteOf(state[(c + 3) % 4], 3)] ^ roundKey[c];
        }
        for (int c = 0; c < 4; ++c) state[c] = next[c];
    }

    roundKey += 4;
    for (int c = 0; c < 4; ++c) {
        uint32_t last = column(tables.sbox[byteOf(state[c], 0)], tables.sbox[byteOf(state[(c + 1) % 4], 1)],
                               tables.sbox[byteOf(state[(c + 2) % 4], 2)],
                               tables.sbox[byteOf(state[(c + 3) % 4], 3)]);
        storeColumn(last ^ roundKey[c], output + 4 * c);
    }
}
