#!/usr/bin/env python3
"""section3d-convert.exe under Wine against the native converter: the same files, messages and
exit statuses, byte for byte, on the examples, the fuzz seeds, the fixtures, the number texts and
random sections; names in Japanese and names too short for the name rule; the sharing of the
files and the system's texts; the console.

    ConverterUnderWine.py --windows build/windows --native build/debug/section3d-convert

Wine runs on the display of xvfb-run (its console is a window). WINEPREFIX, when set, is the
prefix that the run shares with the window's tests; otherwise one is made for this run alone.
"""

import argparse
import importlib.machinery
import importlib.util
import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from small_disk import small_disk
from wine_prefix import WinePrefix, language, windows_path

ROOT = Path(__file__).resolve().parents[2]
ARGUMENTS = None  # set by main


def load_random_section():
    """The random sections of tools/compare-converters, one generator for both comparisons."""
    loader = importlib.machinery.SourceFileLoader("compare_converters",
                                                  str(ROOT / "tools" / "compare-converters"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module.random_section


class Wine(WinePrefix):
    """The prefix, and the converter run many times from one batch file."""

    def run_batch(self, runs, folder, japanese=True):
        """Runs the converter once for each (cwd, arguments) of runs, all from one batch file:
        one Wine start for all of them. Gives (status, stdout, stderr) for each."""
        converter = windows_path(self.programs / "section3d-convert.exe")
        lines = ["@echo off"]
        for index, (cwd, arguments) in enumerate(runs):
            for argument in arguments:
                assert argument.isascii() and not set('"%\r\n') & set(argument), argument
            quoted = " ".join(f'"{argument}"' for argument in arguments)
            log = windows_path(folder / f"run{index}")
            lines += [f'cd /d "{windows_path(cwd)}"',
                      f'"{converter}" {quoted} > "{log}.out" 2> "{log}.err"',
                      # A digit just before ">" would name the stream that it redirects.
                      f'echo %ERRORLEVEL% > "{log}.status"']
        script = folder / "runs.bat"
        script.write_bytes(("\r\n".join(lines) + "\r\n").encode())
        # The batch's own status is that of its last line; each run's is in its file.
        command = ["wine", "cmd", "/c", windows_path(script)]
        env = {**self.env, **language(japanese)}
        self.start(command, folder, env, timeout=1200)
        # Wine now and then ends a program before it runs (see WinePrefix.run): a batch that
        # ran not even its first line has changed nothing, and is started again.
        if not (folder / "run0.status").exists():
            print("Wine ran no line of the batch; starting it again", file=sys.stderr)
            self.start(command, folder, env, timeout=1200)
        results = []
        for index in range(len(runs)):
            log = folder / f"run{index}"
            results.append((int((log.with_suffix(".status")).read_text().strip()),
                            log.with_suffix(".out").read_bytes(),
                            log.with_suffix(".err").read_bytes()))
        return results


WINE = None


def as_windows_writes(text):
    """The bytes of a UTF-8 text as a Windows console program writes them to a file or a pipe:
    CP932, a character that it lacks as "?"."""
    if isinstance(text, bytes):
        text = text.decode("utf-8")
    return text.encode("cp932", errors="replace")


def run_native(arguments, cwd, japanese=True):
    """The native converter's run, its texts as the Windows converter writes them."""
    result = subprocess.run([ARGUMENTS.native, *arguments], cwd=cwd, capture_output=True,
                            env={**os.environ, **language(japanese)}, timeout=120)
    return (result.returncode, as_windows_writes(result.stdout),
            as_windows_writes(result.stderr))


def written_files(folder, section):
    return {item.name: item.read_bytes() for item in sorted(folder.iterdir())
            if item.name != section}


# Layer and pitch texts that reach every outcome: numbers, texts that are none, an empty text,
# a layered mesh beyond the store.
LAYER_TEXTS = ["1", "2", "5", "", "0", "-3", "$A", "x", "46", " 3"]
PITCH_TEXTS = ["1.0", "0.5", "", "0", "-2.5", "1e308", ".", "abc", "1,5", "3 "]
HEIGHTS = ["0.5*4,1*2,5", "1", "0.5*0", "2*3,x"]
EXPORTS = ["--plot", "out.PLT", "--vtu", "out.vtu", "--msh", "out.msh", "--groups", "out.groups"]


def conversion_cases():
    """(name, section bytes, options) for every comparison."""
    rng = random.Random(20261216)
    cases = []
    for path in sorted((ROOT / "examples").glob("*.dtr")):
        data = path.read_bytes()
        cases += [(path.name, data, ["--layers", "5", "--pitch", "0.5", *EXPORTS]),
                  (path.name, data, ["--heights", "0.5*4,1*2,5", *EXPORTS]),
                  (path.name, data, ["--capacity", "100", "--layers", "5", *EXPORTS]),
                  (path.name, data, ["--precise", "--layers", "3", "--pitch", "0.25",
                                     "--nodes", "out.csv", *EXPORTS])]
    for path in sorted((ROOT / "tests" / "fixtures").rglob("*.dtr")):
        cases.append(("fixture-" + path.name, path.read_bytes(), ["--layers", "2", *EXPORTS]))
    # The fuzz seeds: a first byte 0 gives the capacity in the next; the conversion's seeds then
    # hold the layer and the pitch text in a line each.
    for target in ("ConversionFuzzer", "PlaneDataFuzzer"):
        for path in sorted((ROOT / "fuzz" / "corpus" / target).iterdir()):
            data = path.read_bytes()
            options = []
            if data[:1] == b"\0" and len(data) >= 2:
                options += ["--capacity", str(1 + data[1] % 64)]
                data = data[2:]
            if target == "ConversionFuzzer":
                layers, pitch, data = (data.split(b"\n", 2) + [b"", b""])[:3]
                options += [f"--layers={layers.decode()}", f"--pitch={pitch.decode()}"]
            cases.append((f"{target}-{path.name}.dtr", data, options + EXPORTS))
    random_section = load_random_section()
    for index in range(ARGUMENTS.sections):
        data = random_section(rng)
        if rng.random() < 0.25:
            options = [f"--heights={rng.choice(HEIGHTS)}"]
        else:
            options = [f"--layers={rng.choice(LAYER_TEXTS)}", f"--pitch={rng.choice(PITCH_TEXTS)}"]
        if rng.random() < 0.25:
            options += ["--capacity", str(rng.choice([10, 64, 500, 100000]))]
        cases.append((f"random{index}.dtr", data, options + EXPORTS))
    return cases


# Halfway between two extended values, the lower even: its double is 1, and a digit 1 after a
# million zeros makes it the next double.
EXTENDED_TIE = "1.0000000000000001110765125711399292640635394491255283355712890625"


def number_text_cases():
    """Each text of tests/fixtures/numbers as the pitch, as the heights and as a coordinate, and
    coordinates of a million digits whose last one decides their double."""
    texts = (ROOT / "tests" / "fixtures" / "numbers" / "texts.txt").read_text().split()
    embankment = (ROOT / "examples" / "embankment.dtr").read_bytes()
    square = "NODES\r\n1,0,0\r\n2,{},0\r\n3,1,1\r\n4,0,{}\r\nELEMENTS\r\n1,1,2,3,4\r\n"
    long_ones = [EXTENDED_TIE + "0" * 1_000_000, EXTENDED_TIE + "0" * 1_000_000 + "1"]
    cases = []
    for index, text in enumerate(texts):
        cases += [(f"pitch{index}.dtr", embankment,
                   ["--layers", "2", f"--pitch={text}", "--vtu", "out.vtu"]),
                  (f"heights{index}.dtr", embankment, [f"--heights={text}*2", "--vtu", "out.vtu"]),
                  (f"coordinate{index}.dtr", square.format(text, text).encode(),
                   ["--vtu", "out.vtu"])]
    for index, text in enumerate(long_ones):
        cases.append((f"long{index}.dtr", square.format(text, "1").encode(), ["--vtu", "out.vtu"]))
    return cases


class ConverterAgainstNative(unittest.TestCase):
    """The same conversions by both converters, their results compared whole."""

    def compare(self, cases, japanese):
        with tempfile.TemporaryDirectory() as temporary:
            temporary = Path(temporary)
            runs = []
            for index, (name, data, options) in enumerate(cases):
                for side in ("native", "windows"):
                    folder = temporary / side / str(index)
                    folder.mkdir(parents=True)
                    (folder / name).write_bytes(data)
                runs.append((temporary / "windows" / str(index), [*options, name]))
            windows = WINE.run_batch(runs, temporary, japanese)
            for index, (name, data, options) in enumerate(cases):
                native_folder = temporary / "native" / str(index)
                windows_folder = temporary / "windows" / str(index)
                native = run_native([*options, name], native_folder, japanese)
                status, out, err = windows[index]
                # A failure names its file by its full path, which is the folder's own.
                err = err.replace(as_windows_writes(windows_path(windows_folder) + "\\"),
                                  as_windows_writes(str(native_folder) + "/"))
                with self.subTest(section=name, options=options):
                    self.assertEqual((status, out, err), native)
                    self.assertEqual(written_files(windows_folder, name),
                                     written_files(native_folder, name))

    def test_examples_seeds_fixtures_and_random_sections_in_japanese(self):
        self.compare(conversion_cases(), japanese=True)

    def test_number_texts_read_to_the_same_values(self):
        self.compare(number_text_cases(), japanese=True)

    def test_some_in_english(self):
        self.compare(conversion_cases()[:6], japanese=False)

    def test_command_line(self):
        with tempfile.TemporaryDirectory() as folder:
            for arguments in (["--help"], ["--version"], [], [""], ["--layers"],
                              ["--bogus", "a.dtr"], ["a.dtr", "b.dtr"],
                              ["--capacity", "0", "a.dtr"]):
                for japanese in (True, False):
                    with self.subTest(arguments=arguments, japanese=japanese):
                        self.assertEqual(WINE.run(["section3d-convert.exe", *arguments], folder,
                                                  japanese),
                                         run_native(arguments, folder, japanese))


class Names(unittest.TestCase):
    """Names as a Windows user gives them: Japanese folders, short names, characters that the
    name rule's CP932 lacks, the section named by its full path from elsewhere."""

    SECTION = (ROOT / "examples" / "embankment.dtr").read_bytes()

    def test_solver_file_named_by_the_cp932_rule(self):
        # The name and the solver file that the rule gives: the last four bytes of the name's
        # CP932 form go, a character that CP932 lacks counting as two.
        cases = [("盛土.dtr", "盛土.TXT"), ("ab", ".TXT"), ("a", ".TXT"), ("断面", ".TXT"),
                 ("abc断", "a.TXT"), ("𠮷田.dtr", "𠮷田.TXT"), ("abc𠮷", "a.TXT"),
                 ("ﾃﾞｰﾀ.dtr", "ﾃﾞｰﾀ.TXT"), ("a한b", ".TXT")]
        with tempfile.TemporaryDirectory() as temporary:
            for name, solver in cases:
                with self.subTest(name=name):
                    results = []
                    for side in ("native", "windows"):
                        folder = Path(temporary) / side / "断面 データ" / name.replace(".", "_")
                        folder.mkdir(parents=True)
                        (folder / name).write_bytes(self.SECTION)
                        run = run_native if side == "native" else (
                            lambda arguments, cwd: WINE.run(["section3d-convert.exe", *arguments],
                                                            cwd))
                        results.append((run(["--layers", "3", "--plot", "p", name], folder),
                                        written_files(folder, name)))
                    self.assertEqual(results[0], results[1])
                    self.assertEqual(sorted(results[1][1]), sorted([solver, "p.PLT"]))

    def test_full_path_from_another_folder_writes_beside_the_section(self):
        with tempfile.TemporaryDirectory() as temporary:
            folder = Path(temporary) / "解析" / "断面"
            folder.mkdir(parents=True)
            (folder / "embankment.dtr").write_bytes(self.SECTION)
            status, out, err = WINE.run(
                ["section3d-convert.exe", windows_path(folder / "embankment.dtr")], temporary)
            self.assertEqual((status, out, err), (0, b"", b""))
            native = Path(temporary) / "native"
            native.mkdir()
            (native / "embankment.dtr").write_bytes(self.SECTION)
            run_native(["embankment.dtr"], native)
            self.assertEqual((folder / "embankment.TXT").read_bytes(),
                             (native / "embankment.TXT").read_bytes())

    def test_solver_file_that_is_the_section_in_another_case_is_refused(self):
        # Windows finds a name in any case: the solver file of sec.txt is sec.txt itself.
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "sec.txt").write_bytes(self.SECTION)
            solver = windows_path(Path(folder) / "sec.TXT")
            self.assertEqual(
                WINE.run(["section3d-convert.exe", "sec.txt"], folder),
                (1, b"", as_windows_writes(f'section3d-convert: ファイル "{solver}" は読み込んだ'
                                           f'ファイルなので上書きできません.\n')))
            self.assertEqual((Path(folder) / "sec.txt").read_bytes(), self.SECTION)


class Sharing(unittest.TestCase):
    """Files that the system refuses: the message quotes its own text for the cause, and a file
    that could not be replaced keeps what it held."""

    def setUp(self):
        self.temporary = tempfile.TemporaryDirectory()
        self.folder = Path(self.temporary.name) / "断面"
        self.folder.mkdir()
        shutil.copy(ROOT / "examples" / "embankment.dtr", self.folder)
        self.old = b"what was here before\r\n"

    def tearDown(self):
        self.temporary.cleanup()

    def convert(self, *arguments, japanese=True, holding=None):
        command = ["section3d-convert.exe", *arguments, "embankment.dtr"]
        if holding:
            mode, name = holding
            command = ["wine-test-helper.exe", "hold", mode, name, "--",
                       WINE.program("section3d-convert.exe"), *command[1:]]
        return WINE.run(command, self.folder, japanese)

    def failure(self, name, cause, verb="を作成できません"):
        text = f'section3d-convert: ファイル "{windows_path(self.folder / name)}". {cause} {verb}.\n'
        return (1, b"", as_windows_writes(text))

    def test_a_file_held_open_elsewhere_is_refused_and_kept(self):
        (self.folder / "embankment.TXT").write_bytes(self.old)
        self.assertEqual(self.convert(holding=("read", "embankment.TXT")),
                         self.failure("embankment.TXT", "共有違反です"))
        self.assertEqual((self.folder / "embankment.TXT").read_bytes(), self.old)

    def test_the_section_is_read_beside_readers_not_writers(self):
        self.assertEqual(self.convert(holding=("write", "embankment.dtr")),
                         self.failure("embankment.dtr", "共有違反です", "は開けません"))
        self.assertFalse((self.folder / "embankment.TXT").exists())
        self.assertEqual(self.convert(holding=("read", "embankment.dtr")), (0, b"", b""))
        self.assertTrue((self.folder / "embankment.TXT").exists())

    def test_system_texts_for_the_cause(self):
        # Wine as root writes a file whose mode forbids it: a folder in the file's place is a
        # target that the system refuses for every user.
        (self.folder / "plot.PLT").mkdir()
        cases = [(["--plot", "plot"], "plot.PLT", "アクセスが拒否されました"),
                 (["--plot", "nothere\\plot"], "nothere\\plot.PLT", "パスが見つかりません")]
        if os.geteuid() != 0:
            (self.folder / "readonly.PLT").write_bytes(self.old)
            (self.folder / "readonly.PLT").chmod(0o444)
            cases.append((["--plot", "readonly"], "readonly.PLT", "アクセスが拒否されました"))
        for arguments, name, cause in cases:
            with self.subTest(arguments=arguments):
                self.assertEqual(self.convert(*arguments), self.failure(name, cause))
        if os.geteuid() != 0:
            self.assertEqual((self.folder / "readonly.PLT").read_bytes(), self.old)

    def test_system_texts_in_the_users_language(self):
        self.assertEqual(self.convert("--plot", "nothere\\plot", japanese=False),
                         self.failure("nothere\\plot.PLT", "Path not found"))


class FullDisk(unittest.TestCase):
    """A disk that fills up while a file is written: the earlier files stay as they were, no
    file is left beside them, and the second line names the file not written, in the words of
    the native converter on the same disk."""

    SECTION = (ROOT / "examples" / "embankment.dtr").read_bytes()
    OLD = b"what was here before\r\n"

    def test_a_full_disk_keeps_the_earlier_files(self):
        # On 64 kB: ten layers' solver file does not fit; three layers' does, their plot data not.
        cases = [(["--layers", "10", "--plot", "plot"], set()),
                 (["--layers", "3", "--plot", "plot"], {"embankment.TXT"})]
        for options, replaced in cases:
            with self.subTest(options=options):
                results = []
                for side in ("native", "windows"):
                    with small_disk(64) as folder:
                        (folder / "embankment.dtr").write_bytes(self.SECTION)
                        for name in ("embankment.TXT", "plot.PLT"):
                            (folder / name).write_bytes(self.OLD)
                        arguments = [*options, "embankment.dtr"]
                        results.append(
                            run_native(arguments, folder) if side == "native" else
                            WINE.run(["section3d-convert.exe", *arguments], folder))
                        self.assertEqual(sorted(path.name for path in folder.iterdir()),
                                         ["embankment.TXT", "embankment.dtr", "plot.PLT"])
                        self.assertEqual((folder / "plot.PLT").read_bytes(), self.OLD)
                        kept = (folder / "embankment.TXT").read_bytes() == self.OLD
                        self.assertEqual(kept, "embankment.TXT" not in replaced)
                self.assertEqual(results[1], results[0])
                status, out, err = results[1]
                self.assertEqual((status, out), (1, b""))
                self.assertTrue(err.startswith(as_windows_writes(
                    "section3d-convert: ストリームへの書き込みエラー.\nsection3d-convert: ")), err)


class Console(unittest.TestCase):
    """On a console the texts are characters that it shows, not UTF-8 bytes read as CP932."""

    def test_help_and_failures_readable_on_a_console(self):
        with tempfile.TemporaryDirectory() as folder:
            shown = Path(folder) / "shown.txt"
            for arguments, status, expected in (
                    (["--help"], 0, "使い方: section3d-convert [OPTION]... [--] FILE"),
                    (["nothere.dtr"], 1, "ファイルが見つかりません は開けません.")):
                with self.subTest(arguments=arguments):
                    result = WINE.run(["wine-test-helper.exe", "console", windows_path(shown), "--",
                                       WINE.program("section3d-convert.exe"), *arguments], folder)
                    self.assertEqual(result[0], status)
                    self.assertIn(expected, shown.read_text(encoding="utf-8"))


def main():
    global ARGUMENTS, WINE
    parser = argparse.ArgumentParser()
    parser.add_argument("--windows", required=True, help="the folder of the Windows programs")
    parser.add_argument("--native", required=True, help="the native section3d-convert")
    parser.add_argument("--sections", type=int, default=40, help="random sections compared")
    ARGUMENTS, rest = parser.parse_known_args()
    ARGUMENTS.native = str(Path(ARGUMENTS.native).resolve())
    WINE = Wine(ARGUMENTS.windows)
    try:
        program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    finally:
        WINE.close()
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
