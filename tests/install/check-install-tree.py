#!/usr/bin/env python3
"""Installs a build into a temporary DESTDIR, as a package build does, and checks what lands
there: exactly the expected files, icons of the size their folder says, and a desktop entry,
a MIME type and AppStream data that their validators accept.

usage: check-install-tree.py BUILD_DIR WINDOW   (WINDOW: 1 when the window is built, else 0)
"""

import os
import struct
import subprocess
import sys
import tempfile

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
METAINFO = "usr/share/metainfo/org.example.section3d.metainfo.xml"

CONVERTER_FILES = [
    "usr/bin/section3d-convert",
    "usr/share/man/man1/section3d-convert.1",
    "usr/share/doc/section3d/LICENSE",
    "usr/share/doc/section3d/examples/embankment.dtr",
    "usr/share/doc/section3d/examples/wedges.dtr",
    "usr/share/locale/ja/LC_MESSAGES/section3d.mo",
]
WINDOW_FILES = [
    "usr/bin/section3d",
    "usr/share/man/man1/section3d.1",
    "usr/share/applications/section3d.desktop",
    "usr/share/mime/packages/section3d.xml",
    METAINFO,
    "usr/share/icons/hicolor/scalable/apps/section3d.svg",
] + [f"usr/share/icons/hicolor/{size}x{size}/apps/section3d.png" for size in ICON_SIZES]


def installed_files(root):
    return {os.path.relpath(os.path.join(folder, name), root)
            for folder, _, names in os.walk(root) for name in names}


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def run(command, failures, env=None):
    result = subprocess.run(command, capture_output=True, text=True, env=env)
    output = (result.stdout + result.stderr).strip()
    if result.returncode != 0:
        failures.append(f"{' '.join(command)} exited with {result.returncode}:\n{output}")
    return output


def check_window_files(root, failures):
    for size in ICON_SIZES:
        icon = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/section3d.png")
        if png_size(icon) != (size, size):
            failures.append(f"{icon} is not a {size} by {size} PNG picture")
    desktop = os.path.join(root, "usr/share/applications/section3d.desktop")
    if run(["desktop-file-validate", desktop], failures):
        failures.append(f"desktop-file-validate has remarks on {desktop}")
    run(["appstreamcli", "validate", "--no-net", "--pedantic", os.path.join(root, METAINFO)],
        failures)

    # The MIME database built from the installed package names the plane-data files.
    mime = os.path.join(root, "usr/share/mime")
    run(["update-mime-database", mime], failures)
    globs = os.path.join(mime, "globs2")
    with open(globs, encoding="utf-8") as file:
        if ":application/x-section3d-dtr:*.dtr" not in file.read():
            failures.append(f"{globs} does not give *.dtr the type application/x-section3d-dtr")


def main():
    build, window = sys.argv[1], sys.argv[2] == "1"
    failures = []
    with tempfile.TemporaryDirectory() as root:
        env = dict(os.environ, DESTDIR=root)
        run(["cmake", "--install", build, "--prefix", "/usr"], failures, env)
        if failures:
            print(failures[0])
            return 1
        expected = set(CONVERTER_FILES + (WINDOW_FILES if window else []))
        found = installed_files(root)
        for path in sorted(expected - found):
            failures.append(f"not installed: {path}")
        for path in sorted(found - expected):
            failures.append(f"installed but not expected: {path}")
        for program in ("usr/bin/section3d-convert", "usr/bin/section3d"):
            path = os.path.join(root, program)
            if os.path.exists(path) and not os.access(path, os.X_OK):
                failures.append(f"{program} is not executable")
        if window and not failures:
            check_window_files(root, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
