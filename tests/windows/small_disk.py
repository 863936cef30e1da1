"""A file system of a few pages of its own, mounted for one test, that a write fills up: a full
disk for real, which the Windows programs under Wine meet as Windows' own "disk full"."""

import contextlib
import os
import subprocess
import tempfile
import unittest
from pathlib import Path


@contextlib.contextmanager
def small_disk(kilobytes):
    """A folder on a tmpfs of that size while the block runs. Mounting needs root: elsewhere the
    test is skipped, and the tests of the native programs meet the full disk through a limit on
    the size of files instead."""
    if os.geteuid() != 0:
        raise unittest.SkipTest("mounting a small file system needs root")
    folder = Path(tempfile.mkdtemp(prefix="section3d-small-disk-"))
    try:
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={kilobytes}k", "tmpfs",
                                  str(folder)], capture_output=True)
        if mounted.returncode != 0:
            raise unittest.SkipTest("no tmpfs can be mounted here: " +
                                    mounted.stderr.decode("utf-8", "replace").strip())
        try:
            yield folder
        finally:
            # Lazily: Wine's server may still watch the folder for a moment.
            subprocess.run(["umount", "-l", str(folder)], check=True)
    finally:
        folder.rmdir()
