#!/usr/bin/env python3
"""Checks that every .exe and .dll under the given folders is a 32-bit Windows
(PE32, i386) image, and that at least one of each kind given by --expect exists."""
import argparse
import os
import pathlib
import struct
import sys


def pe_kind(path):
    data = path.read_bytes()[:4096]
    if data[:2] != b"MZ" or len(data) < 0x40:
        return "not MZ"
    offset = struct.unpack_from("<I", data, 0x3C)[0]
    if data[offset:offset + 4] != b"PE\0\0":
        return "no PE header"
    machine = struct.unpack_from("<H", data, offset + 4)[0]
    magic = struct.unpack_from("<H", data, offset + 24)[0]
    if machine != 0x14C or magic != 0x10B:
        return "machine %#x magic %#x" % (machine, magic)
    return "PE32"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folders", nargs="+")
    parser.add_argument("--expect", action="append", default=[], help="a file name that must be present")
    args = parser.parse_args()
    images = []
    for folder in args.folders:
        for parent, folders, files in os.walk(folder):
            # Wine prefixes (each test's, the demo's, the benchmark's) hold Wine's own images.
            if "system.reg" in files:
                folders[:] = []
                continue
            images += [pathlib.Path(parent, name) for name in files
                       if pathlib.Path(name).suffix.lower() in (".exe", ".dll")]
    bad = [(p, kind) for p in images for kind in [pe_kind(p)] if kind != "PE32"]
    for p, kind in bad:
        print("not a PE32 image: %s (%s)" % (p, kind))
    names = {p.name for p in images}
    missing = [name for name in args.expect if name not in names]
    for name in missing:
        print("missing: %s" % name)
    print("%d images checked" % len(images))
    return 1 if bad or missing or not images else 0


if __name__ == "__main__":
    sys.exit(main())
