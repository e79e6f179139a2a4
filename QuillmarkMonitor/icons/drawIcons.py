#!/usr/bin/env python3
"""Draws the monitor's three tray icons as .ico files (one 48x48 image, 32 bits
per pixel, with alpha) at build time: a round badge whose colour and sign say
what the monitor shows.

    drawIcons.py <output folder>

writes monitor.ico (101), running.ico (104) and stopped.ico (105)."""
import math
import struct
import sys
from pathlib import Path

SIZE = 48
SAMPLES = 4  # per axis, for smooth edges


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_ring(x, y, cx, cy, outer, inner):
    d = (x - cx) ** 2 + (y - cy) ** 2
    return inner * inner <= d <= outer * outer


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def in_segment(x, y, a, b, half_width):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width


# The monitor's own sign: a ring with a quill stroke across it.
def monitor_sign(x, y):
    return in_ring(x, y, 24, 24, 12, 8) or in_segment(x, y, (27, 27), (36, 36), 2.2)


# Running: a play triangle.
def running_sign(x, y):
    return in_triangle(x, y, (19, 14), (19, 34), (35, 24))


# Stopped: a square.
def stopped_sign(x, y):
    return 16 <= x <= 32 and 16 <= y <= 32


ICONS = {
    "monitor.ico": ((0x2A, 0x5C, 0xAA), monitor_sign),
    "running.ico": ((0x2E, 0x9E, 0x4F), running_sign),
    "stopped.ico": ((0xC0, 0x39, 0x2B), stopped_sign),
}


def pixel(x, y, badge, sign):
    """Straight (not premultiplied) BGRA of one pixel."""
    badge_hits = sign_hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES
            py = y + (sy + 0.5) / SAMPLES
            if in_circle(px, py, 24, 24, 22):
                badge_hits += 1
                if sign(px, py):
                    sign_hits += 1
    total = SAMPLES * SAMPLES
    if badge_hits == 0:
        return (0, 0, 0, 0)
    white = sign_hits / badge_hits
    r, g, b = (round(c * (1 - white) + 255 * white) for c in badge)
    return (b, g, r, round(255 * badge_hits / total))


def ico_bytes(badge, sign):
    rows = []
    # Bottom-up rows of BGRA.
    for y in reversed(range(SIZE)):
        rows.append(b"".join(struct.pack("4B", *pixel(x, y, badge, sign)) for x in range(SIZE)))
    xor = b"".join(rows)
    mask_row = math.ceil(SIZE / 32) * 4  # 1 bit per pixel, rows padded to 4 bytes
    and_mask = bytes(mask_row * SIZE)  # alpha decides; the mask stays clear
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + image


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, (badge, sign) in ICONS.items():
        (out / name).write_bytes(ico_bytes(badge, sign))


if __name__ == "__main__":
    main()
