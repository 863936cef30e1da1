#!/usr/bin/env python3
"""Checks that the committed pictures and icons are what resources/draw-pictures.py draws now:
a drawing changed without running the script again, or a picture edited by hand, shows here.
PNG files are compared by their pixels, so that another zlib may pack them differently.

usage: check-pictures.py RESOURCES_DIR
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib


def pixels(path):
    with open(path, "rb") as file:
        data = file.read()
    position, header, packed = 8, None, b""
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            packed += body
        position += 12 + length
    return header, zlib.decompress(packed)


def same(drawn, committed):
    if drawn.endswith(".png"):
        return pixels(drawn) == pixels(committed)
    with open(drawn, "rb") as a, open(committed, "rb") as b:
        return a.read() == b.read()


def files_below(root, folders):
    return {os.path.relpath(os.path.join(folder, name), root)
            for top in folders for folder, _, names in os.walk(os.path.join(root, top))
            for name in names}


def main():
    resources = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as drawn:
        subprocess.run([sys.executable, os.path.join(resources, "draw-pictures.py"), drawn],
                       check=True)
        expected = files_below(drawn, ["pictures", "icons"])
        committed = files_below(resources, ["pictures", "icons"])
        for path in sorted(committed - expected):
            failures.append(f"{path} is committed but not drawn by draw-pictures.py")
        for path in sorted(expected):
            if path not in committed:
                failures.append(f"{path} is drawn but not committed")
            elif not same(os.path.join(drawn, path), os.path.join(resources, path)):
                failures.append(f"{path} differs from what draw-pictures.py draws")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
