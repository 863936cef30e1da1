#!/usr/bin/env python3
"""section3d.exe under Wine, driven as a user drives it by window-driver.exe: the section drawn
on the same pixels as the Linux window's, "変換" writing what the converter writes, the boxes
with their texts, the save dialog, and the refusals before any box.

    WindowUnderWine.py --windows build/windows --native build/debug

Run it on a display (xvfb-run). WINEPREFIX, when set, is a prefix that the run shares with the
converter's tests; otherwise one is made for this run alone.
"""

import argparse
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(ROOT / "tests" / "windows"), str(ROOT / "resources")]
import png_pixels  # noqa: E402  (the PNG reader of the build's Windows pictures)
from small_disk import small_disk  # noqa: E402
from wine_prefix import WinePrefix, language, windows_path  # noqa: E402

ARGUMENTS = None  # set by main
WINE = None  # set by setUpModule

EDIT_FILE_NAME, EDIT_INC, EDIT_PITCH = "100", "101", "102"
CONVERT, PLOT = "201", "202"
LABEL_PITCH = "403"
APPLICATION_TITLE = "断面データを立体的にコピーする"
SQUARE = b"NODES\r\n1,0,0\r\n2,10,0\r\n3,10,5\r\n4,0,5\r\nELEMENTS\r\n1,1,2,3,4\r\n"
NO_FILE_CHOSEN = ("平面データのファイルが選ばれていません。先に［参照…］（またはファイル名欄のダブル"
                  "クリック）でファイルを選んでください。")
NOT_WRITTEN = " は書き込まれていません。同じ名前のファイルが以前からあれば、そのまま残っています"


class Wine(WinePrefix):
    """The prefix with the window's font, and section3d.exe driven by window-driver.exe."""

    def __init__(self, windows_folder):
        super().__init__(windows_folder)
        # The window asks for "ＭＳ Ｐゴシック", as on a Japanese Windows; the Linux window draws
        # with IPA P Gothic in its place, and so does Wine here.
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v",
                        "ＭＳ Ｐゴシック", "/t", "REG_SZ", "/d", "IPAPGothic", "/f"],
                       env=self.env, check=True, capture_output=True)

    def drive(self, folder, *steps, japanese=True):
        """Starts section3d.exe and runs the driver's steps: what the driver printed, as lines
        of tab-separated fields. The window is closed at the end."""
        command = ["wine", str(self.programs / "window-driver.exe"), "start",
                   str(self.programs / "section3d.exe"), *steps, "close"]
        result = subprocess.run(command, cwd=folder, env={**self.env, **language(japanese)},
                                capture_output=True, timeout=120)
        lines = result.stdout.decode("utf-8").splitlines()
        if result.returncode != 0:
            raise AssertionError("window-driver failed: " + "\n".join(lines) +
                                 result.stderr.decode("utf-8", "replace"))
        return [line.split("\t") for line in lines]


def read_bmp(path):
    """Rows of (r, g, b) of a 24-bit BMP file."""
    data = Path(path).read_bytes()
    offset = struct.unpack("<I", data[10:14])[0]
    width, height = struct.unpack("<ii", data[18:26])
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        row = data[offset + y * stride:offset + y * stride + width * 3]
        rows.append([(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]) for x in range(width)])
    return rows[::-1] if height > 0 else rows


def read_png(path):
    """Rows of (r, g, b) of a PNG file, as Qt saves one."""
    return [[pixel[:3] for pixel in row] for row in png_pixels.read_png(path)]


def black(rows, left=0, top=0, width=634, height=377):
    return {(x, y) for y in range(height) for x in range(width)
            if rows[top + y][left + x] == (0, 0, 0)}


def native(name):
    return str(Path(ARGUMENTS.native) / name)


class WindowUnderWine(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="section3d-window-"))

    def tearDown(self):
        for path in self.folder.rglob("*"):
            path.chmod(0o755 if path.is_dir() else 0o644)
        shutil.rmtree(self.folder, ignore_errors=True)

    def write(self, name, data):
        (self.folder / name).write_bytes(data)
        return windows_path(self.folder / name)

    def converted(self, section, *options):
        """What the native converter writes for the section, in a folder of its own."""
        folder = self.folder / "native"
        folder.mkdir(exist_ok=True)
        (folder / "section.dtr").write_bytes(section)
        subprocess.run([native("section3d-convert"), *options, "--plot",
                        str(folder / "section.PLT"), str(folder / "section.dtr")], check=True,
                       capture_output=True)
        return (folder / "section.TXT").read_bytes(), (folder / "section.PLT").read_bytes()

    def test_the_section_is_drawn_on_the_linux_windows_line_pixels(self):
        section = (ROOT / "examples" / "embankment.dtr").read_bytes()
        file = self.write("embankment.dtr", section)
        shown = WINE.drive(self.folder, file, "text", EDIT_FILE_NAME, "picture",
                           windows_path(self.folder / "wine.bmp"))
        self.assertEqual(shown, [["text", file]])
        subprocess.run([native("section3d-screenshot"), str(self.folder / "embankment.dtr"),
                        str(self.folder / "linux.png")], check=True, capture_output=True,
                       env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        wine, linux = read_bmp(self.folder / "wine.bmp"), read_png(self.folder / "linux.png")
        self.assertEqual((len(wine[0]), len(wine)), (634, 377))
        # Image1 lies in the scroll box at (-1, 50), inside its two-pixel border.
        drawn, expected = black(wine), black(linux, 1, 52)
        self.assertGreater(len(drawn), 2000)
        self.assertEqual(wine[0][0], (255, 255, 255))
        # Both skins set a line's pixels by the core's one rule.
        self.assertEqual(sorted(drawn ^ expected), [])

    def test_double_click_opens_the_dialog_and_convert_writes_what_the_converter_writes(self):
        section = (ROOT / "examples" / "embankment.dtr").read_bytes()
        file = self.write("embankment.dtr", section)
        shown = WINE.drive(self.folder, "dblclick", EDIT_FILE_NAME, "choose", file,
                           "set", EDIT_INC, "3", "set", EDIT_PITCH, "0.5", "click", CONVERT,
                           "quiet", "click", PLOT, "choose", "mesh", "quiet", "text",
                           EDIT_FILE_NAME)
        self.assertEqual([line[:3] for line in shown[:1]],
                         [["dialog", shown[0][1], "平面データ(*.dtr)"]])
        # The save dialog opens beside the section, where a bare name lands with ".PLT".
        self.assertEqual(shown[1][2], "プロットデータ(*.PLT)")
        self.assertEqual(shown[2], ["text", file])
        solver, plot = self.converted(section, "--layers", "3", "--pitch", "0.5")
        self.assertEqual((self.folder / "embankment.TXT").read_bytes(), solver)
        # Windows appends the default extension as given; Wine appends it in small letters,
        # which its drive Z: keeps.
        saved = [path for path in self.folder.iterdir() if path.name.lower() == "mesh.plt"]
        self.assertEqual([path.read_bytes() for path in saved], [plot])

    def test_boxes_show_the_described_texts(self):
        unreadable = self.write("unreadable.dtr",
                                b"NODES\r\n1,0,0\r\n2,abc,0\r\n3,10,5\r\n4,0,5\r\nELEMENTS\r\n"
                                b"1,1,2,3,4\r\n")
        square = self.write("square.dtr", SQUARE)
        # A target that cannot be written: read-only for a user, and for root (who writes
        # read-only files all the same) a folder of that name.
        if os.geteuid() == 0:
            (self.folder / "square.TXT").mkdir()
        else:
            (self.folder / "square.TXT").write_bytes(b"kept")
            (self.folder / "square.TXT").chmod(stat.S_IRUSR)
        shown = WINE.drive(self.folder, unreadable, "box", "quiet", "set", EDIT_FILE_NAME, square,
                           "click", CONVERT, "box", "quiet")
        self.assertEqual(shown[0], ["box", "情報", "information", "OK", "Ｘ座標が読めません"])
        title, icon, buttons, text = shown[1][1:]
        self.assertEqual((title, icon, buttons), (APPLICATION_TITLE, "stop", "OK"))
        target = windows_path(self.folder / "square.TXT")
        # The system's own text for the cause, in its language, without its full stop; then
        # the box's full stop.
        start, end = f'ファイル "{target}". ', " を作成できません."
        self.assertTrue(text.startswith(start) and text.endswith(end), text)
        cause = text[len(start):-len(end)]
        self.assertTrue(cause and not cause.endswith((".", "。", " ")), cause)
        if os.geteuid() != 0:
            self.assertEqual((self.folder / "square.TXT").read_bytes(), b"kept")

    def test_the_file_just_read_is_refused_before_any_box(self):
        square = self.write("square.dtr", SQUARE)
        solver, _ = self.converted(SQUARE)
        # Read as plane data, a solver file would give a box for nearly every line.
        solver_file = self.write("solver.TXT", solver)
        shown = WINE.drive(self.folder, "set", EDIT_FILE_NAME, solver_file, "click", CONVERT,
                           "box", "quiet", "set", EDIT_FILE_NAME, square, "click", CONVERT,
                           "quiet", "click", PLOT, "choose", square, "box", "quiet")
        refusal = 'ファイル "{}" は読み込んだファイルなので上書きできません.'
        self.assertEqual(shown[0], ["box", APPLICATION_TITLE, "stop", "OK",
                                    refusal.format(solver_file)])
        self.assertEqual(shown[2], ["box", APPLICATION_TITLE, "stop", "OK",
                                    refusal.format(square)])
        self.assertEqual((self.folder / "solver.TXT").read_bytes(), solver)
        self.assertEqual((self.folder / "square.dtr").read_bytes(), SQUARE)

    def test_convert_with_an_empty_box_is_refused_and_writes_nothing(self):
        # The open dialog's cancel empties the box; "変換" would layer the last conversion's
        # layers again into ".TXT" in the current folder.
        square = self.write("square.dtr", SQUARE)
        shown = WINE.drive(self.folder, "dblclick", EDIT_FILE_NAME, "choose", square,
                           "set", EDIT_INC, "2", "click", CONVERT, "quiet",
                           "dblclick", EDIT_FILE_NAME, "cancel", "text", EDIT_FILE_NAME,
                           "click", CONVERT, "box", "quiet")
        self.assertEqual(shown[2:], [["text", ""],
                                     ["box", APPLICATION_TITLE, "stop", "OK", NO_FILE_CHOSEN]])
        self.assertEqual(sorted(path.name for path in self.folder.iterdir()),
                         ["square.TXT", "square.dtr"])
        solver, _ = self.converted(SQUARE, "--layers", "2")
        self.assertEqual((self.folder / "square.TXT").read_bytes(), solver)

    def test_labels_fit_in_a_proportional_gothic_where_the_windows_face_is_missing(self):
        # Without the prefix's stand-in for "ＭＳ Ｐゴシック", Wine's own choice for a missing
        # face was a fixed-pitch Gothic, whose "ピッチ" reached under the pitch box. A label
        # sizes itself to its text, so where it ends tells the face's width.
        replacements = r"HKCU\Software\Wine\Fonts\Replacements"

        def replace_face_with(face):
            command = ["wine", "reg", "delete", replacements, "/v", "ＭＳ Ｐゴシック", "/f"]
            if face:
                command = ["wine", "reg", "add", replacements, "/v", "ＭＳ Ｐゴシック", "/t",
                           "REG_SZ", "/d", face, "/f"]
            subprocess.run(command, env=WINE.env, check=True, capture_output=True)

        def pitch_label_end(japanese):
            shown = WINE.drive(self.folder, "place", LABEL_PITCH, "place", EDIT_PITCH,
                               japanese=japanese)
            return int(shown[0][3]), int(shown[1][1])

        try:
            replace_face_with(None)
            for japanese in (True, False):
                end, box = pitch_label_end(japanese)
                self.assertLessEqual(end, box, f"ピッチ ends under the pitch box ({japanese=})")
            # A fixed-pitch Gothic in the face's place is what the window met before.
            replace_face_with("IPAGothic")
            end, box = pitch_label_end(True)
            self.assertGreater(end, box, "a fixed-pitch face is wider")
        finally:
            replace_face_with("IPAPGothic")

    def test_a_full_disk_keeps_the_earlier_files_and_the_box_names_the_file(self):
        section = (ROOT / "examples" / "embankment.dtr").read_bytes()
        old = b"what was here before\r\n"
        solver, _ = self.converted(section, "--layers", "3")
        # On 64 kB: ten layers' solver file does not fit; three layers' does, their plot data not.
        with small_disk(64) as disk:
            (disk / "embankment.dtr").write_bytes(section)
            for name in ("embankment.TXT", "plot.PLT"):
                (disk / name).write_bytes(old)
            shown = WINE.drive(disk, "set", EDIT_FILE_NAME, windows_path(disk / "embankment.dtr"),
                               "set", EDIT_INC, "10", "click", CONVERT, "box",
                               "set", EDIT_INC, "3", "click", CONVERT, "quiet",
                               "click", PLOT, "choose", windows_path(disk / "plot.PLT"), "box",
                               "quiet")
            self.assertEqual(shown[0], ["box", APPLICATION_TITLE, "stop", "OK",
                                        "ストリームへの書き込みエラー.\\n" +
                                        windows_path(disk / "embankment.TXT") + NOT_WRITTEN])
            plot_box = shown[2]
            self.assertEqual(plot_box[:4], ["box", APPLICATION_TITLE, "stop", "OK"])
            self.assertTrue(plot_box[4].startswith("ストリームへの書き込みエラー.\\n" +
                                                   windows_path(disk)), plot_box[4])
            self.assertTrue(plot_box[4].lower().endswith("plot.plt" + NOT_WRITTEN), plot_box[4])
            self.assertEqual(sorted(path.name for path in disk.iterdir()),
                             ["embankment.TXT", "embankment.dtr", "plot.PLT"])
            self.assertEqual((disk / "embankment.TXT").read_bytes(), solver)
            self.assertEqual((disk / "plot.PLT").read_bytes(), old)


def setUpModule():
    global WINE
    WINE = Wine(ARGUMENTS.windows)


def tearDownModule():
    WINE.close()


def main():
    global ARGUMENTS
    parser = argparse.ArgumentParser()
    parser.add_argument("--windows", required=True, help="the folder of section3d.exe")
    parser.add_argument("--native", required=True, help="the folder of the Linux programs")
    ARGUMENTS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


main()
