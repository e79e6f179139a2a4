#!/usr/bin/env python3
"""Writes the program's stored key material as C++ source.

The AES key is not written as such: the key source (Quillmark/keySource.cpp)
rebuilds it from a table of 81 16-bit values and a 32-bit seed, and this script
chooses a random seed and a random table that yield the key. Both halves must
follow the same walk; keep them in step.
"""
import argparse
import secrets

TABLE_SIZE = 81
OLD_WINDOWS_SIZE = 3296   # RSA 4096, PKCS #8
CURRENT_WINDOWS_SIZE = 320  # EC P-384, SEC1


def next_state(state):
    state ^= (state << 13) & 0xFFFFFFFF
    state ^= state >> 17
    state ^= (state << 5) & 0xFFFFFFFF
    return state


def first_state(seed):
    state = seed ^ 0xA5C3E1F7
    return state if state else 0x6D2B79F5


def walk(seed):
    """The cell order and the 32 masks that the key source derives from the seed."""
    state = first_state(seed)
    order = list(range(TABLE_SIZE))
    for i in range(TABLE_SIZE - 1, 0, -1):
        state = next_state(state)
        j = state % (i + 1)
        order[i], order[j] = order[j], order[i]
    masks = []
    for _ in range(32):
        state = next_state(state)
        masks.append(state)
    return order, masks


def key_byte(a, b, mask):
    shift = (mask >> 29) & 7
    return ((((a ^ mask) & 0xFFFF) >> shift) & 0xFF) ^ ((b ^ (mask >> 16)) & 0xFF)


def make_table(key):
    seed = secrets.randbits(32)
    table = [secrets.randbits(16) for _ in range(TABLE_SIZE)]
    order, masks = walk(seed)
    for k, mask in enumerate(masks):
        a, b = order[2 * k], order[2 * k + 1]
        low = key[k] ^ key_byte(table[a], 0, mask)
        table[b] = (table[b] & 0xFF00) | low
    assert bytes(key_byte(table[order[2 * k]], table[order[2 * k + 1]], m) for k, m in enumerate(masks)) == key
    return seed, table


def byte_rows(data):
    text = ", ".join("0x%02X" % b for b in data)
    lines, line = [], ""
    for piece in text.split(", "):
        if len(line) + len(piece) > 90:
            lines.append(line.rstrip())
            line = ""
        line += piece + ", "
    lines.append(line.rstrip().rstrip(","))
    return "\n".join("    " + l for l in lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--key", required=True)
    parser.add_argument("--iv", required=True)
    parser.add_argument("--old-windows", required=True)
    parser.add_argument("--current-windows", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    key = bytes.fromhex(args.key)
    iv = bytes.fromhex(args.iv)
    assert len(key) == 32 and len(iv) == 16
    old = open(args.old_windows, "rb").read()
    current = open(args.current_windows, "rb").read()
    if len(old) != OLD_WINDOWS_SIZE or len(current) != CURRENT_WINDOWS_SIZE:
        raise SystemExit("unexpected enciphered key sizes %d and %d" % (len(old), len(current)))

    seed, table = make_table(key)
    cells = ",\n".join("    " + ", ".join("0x%04X" % v for v in table[r * 9:r * 9 + 9]) for r in range(9))
    with open(args.output, "w") as out:
        out.write("// Generated at build time by scripts/embed-server-key.py; never commit.\n")
        out.write('#include "Quillmark/serverKeyData.h"\n\n')
        out.write("const uint16_t keySourceTable[81] = {\n%s\n};\n" % cells)
        out.write("const uint32_t keySourceSeed = 0x%08X;\n\n" % seed)
        out.write("const unsigned char serverKeyIv[16] = {\n%s\n};\n\n" % byte_rows(iv))
        out.write("const unsigned char serverKeyOldWindows[%d] = {\n%s\n};\n" % (len(old), byte_rows(old)))
        out.write("const uint32_t serverKeyOldWindowsLength = %d;\n\n" % len(old))
        out.write("const unsigned char serverKeyCurrentWindows[%d] = {\n%s\n};\n" % (len(current), byte_rows(current)))
        out.write("const uint32_t serverKeyCurrentWindowsLength = %d;\n" % len(current))


if __name__ == "__main__":
    main()
