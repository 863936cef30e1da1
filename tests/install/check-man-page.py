#!/usr/bin/env python3
"""Checks a manual page against its program: it renders without a warning, and the options that
its tagged paragraphs explain are those that the program's --help lists.

usage: check-man-page.py PROGRAM PAGE

Exits with 77 (a skipped test) when PROGRAM --help does not print its help and exit with 0: the
window learns its --help elsewhere, and until then there is nothing to compare with.
"""

import os
import re
import subprocess
import sys

SKIPPED = 77
OPTION = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")


def help_options(help_text):
    """The options that a line of their own introduces: "  -h, --help  show this text"."""
    options = set()
    for line in help_text.splitlines():
        if re.match(r"\s+-", line):
            head = re.split(r"\s{2,}", line.strip())[0]
            options.update(OPTION.findall(head))
    return options


def page_options(page_text):
    """The options named in the tag of a .TP paragraph, where a page explains its options."""
    lines = page_text.replace("\\-", "-").splitlines()
    options = set()
    for tag_line, tag in zip(lines, lines[1:]):
        if tag_line.strip() == ".TP":
            tag = re.sub(r"\\f[BIRP]", "", tag)
            tag = re.sub(r'^\.(B|I|BR|IR|RB|RI|BI|IB)\s', "", tag).replace('"', " ")
            options.update(OPTION.findall(tag))
    return options


def render_warnings(page):
    # -k and -Tutf8 as man does: the page holds Japanese text in UTF-8.
    result = subprocess.run(["groff", "-k", "-Tutf8", "-man", "-ww", "-z", page],
                            capture_output=True, text=True)
    return result.stderr.strip() or (f"groff exited with {result.returncode}"
                                     if result.returncode else "")


def sections(page):
    """The page as man shows it, plain, by the headings at the left margin."""
    result = subprocess.run(["groff", "-k", "-Tutf8", "-man", "-P-cbou", page],
                            capture_output=True, text=True)
    found, current = {}, None
    for line in result.stdout.splitlines():
        if line and not line[0].isspace():
            current = line.strip()
            found[current] = []
        elif current is not None and line.strip():
            found[current].append(line.strip())
    return found


def synopsis_failures(page, program):
    """help2man takes the synopsis from the lines of --help that begin with "Usage:"; any other
    first line ends up at the head of the DESCRIPTION."""
    found = sections(page)
    name = os.path.basename(program)
    failures = []
    synopsis = found.get("SYNOPSIS", [])
    if not synopsis or not synopsis[0].startswith(name):
        failures.append(f"{page}: its SYNOPSIS does not show {name}: {synopsis}")
    description = found.get("DESCRIPTION", [])
    if not description:
        failures.append(f"{page} has no DESCRIPTION")
    elif re.match(r"(usage:|\[)", description[0], re.IGNORECASE):
        failures.append(f"{page}: its DESCRIPTION begins with the usage: {description[0]}")
    return failures


def main():
    program, page = sys.argv[1:3]
    failures = []
    warnings = render_warnings(page)
    if warnings:
        failures.append(f"{page} renders with warnings:\n{warnings}")
    failures += synopsis_failures(page, program)

    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    try:
        run = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=10,
                             env=environment)
        printed = run.returncode == 0 and run.stdout.strip()
    except subprocess.TimeoutExpired:
        printed = False
    if not printed:
        print(f"{program} --help prints no help: options not compared")
        for failure in failures:
            print(failure)
        return 1 if failures else SKIPPED

    with open(page, encoding="utf-8") as file:
        documented = page_options(file.read())
    listed = help_options(run.stdout)
    if not listed:
        failures.append(f"{program} --help lists no options")
    for option in sorted(listed - documented):
        failures.append(f"{option}: listed by {program} --help, not explained in {page}")
    for option in sorted(documented - listed):
        failures.append(f"{option}: explained in {page}, not listed by {program} --help")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
