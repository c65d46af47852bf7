"""Works with the host on a real display, by key and mouse events alone. Usage: desktop_test.py TESSARY"""

import shutil
import struct
import sys
import tempfile
import unittest
from pathlib import Path

import ezdxf

from display import PATIENCE, Display, wait_for

SOURCE = Path(__file__).resolve().parents[2]
SELECT_ALL_BUTTON = (12, 43)  # Where the row and column headings meet.
OFFICE_SYLK = 'application/x-openoffice-sylk;windows_formatname="Sylk"'


def excel_file(rows):
    """The bytes of an Excel 2 worksheet of texts and numbers."""
    bof, number, label, eof = 0x09, 0x03, 0x04, 0x0A
    records = [(bof, struct.pack("<HH", 2, 0x10))]
    for row, values in enumerate(rows):
        for column, value in enumerate(values):
            cell = struct.pack("<HH3x", row, column)
            if isinstance(value, str):
                records.append((label, cell + bytes([len(value)]) + value.encode()))
            else:
                records.append((number, cell + struct.pack("<d", value)))
    records.append((eof, b""))
    return b"".join(struct.pack("<HH", kind, len(body)) + body for kind, body in records)


class DesktopTest(unittest.TestCase):
    def setUp(self):
        self.home = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="varnholt-test-")))
        # It runs from a copy of the package, which it leaves as it was built.
        built = Path(sys.argv[1])
        self.built_profile = (built.parent / "TESSARY.INI").read_bytes()
        self.package = shutil.copytree(built.parent, self.home / "package")
        self.program = str(self.package / built.name)
        self.display = self.enterContext(Display(self.home))
        self.display.open()

    def test_from_a_workbook_to_an_exported_drawing(self):
        tessary = self.display.start(self.program)
        self.display.expect_window("Tessary - [Sheet1]")
        self.work_on_a_table()
        self.export_a_drawing()
        self.return_to_the_table_and_leave()
        self.assertEqual(tessary.wait(PATIENCE), 0)
        self.assertEqual(self.saved_lines(), ['"Elm",8,70', '"Ash",1,10', '"Oak",2,20'])
        # What the libraries remember goes to the user's own profile. The package is as its sources are.
        self.assertEqual(self.built_profile, (SOURCE / "package/TESSARY.INI").read_bytes())
        self.assertEqual((self.package / "TESSARY.INI").read_bytes(), self.built_profile)
        self.assertIn("DataFileType=", (self.home / "WINDOWS/TESSARY.INI").read_text())

    def test_cells_cross_to_and_from_an_office_suite(self):
        display = self.display
        tessary = display.start(self.program)
        display.expect_window("Tessary - [Sheet1]")
        office_block = b'ID;PCALCOOO32\r\nF;W1 1 20\r\nF;FF2R;C2\r\nC;X1;Y1;K"Elm"\r\nC;X2;K3\r\nE\r\n'
        display.offer(OFFICE_SYLK, office_block)
        display.press("ctrl+v")
        self.expect_table("Elm 3.00")
        # Widths and formats come in with the cells, and go out with them under the same name.
        copied = display.clipboard(OFFICE_SYLK).splitlines()
        self.assertEqual(copied[:4], ["ID;PWKS", "B;D0 0 0 1", "F;W1 1 20", "F;W2 2 9"])
        display.press("alt+f", "x")
        display.expect_window("TESSARY")
        display.press("alt+n")
        self.assertEqual(tessary.wait(PATIENCE), 0)

    def test_no_export_or_print_replaces_the_open_drawing(self):
        display, frame = self.display, "Tessary - [plate.dxf]"
        shutil.copy(SOURCE / "examples/plate.dxf", self.home)
        drawing = (self.home / "plate.dxf").read_bytes()
        tessary = display.start(self.program, "plate.dxf")
        display.expect_window("DXF Import Options - plate.dxf")
        display.press("Return")
        display.expect_window(frame)

        # Typed while the file list has the keyboard, the name jumps to the drawing's own file. Return answers
        # the question no, and a yes is refused; the dialog comes again until it is cancelled.
        display.press("ctrl+e")
        display.expect_window("Export")
        display.press("shift+Tab")
        display.enter("p.dxf")
        display.expect_window("Export")
        display.press("Return", "Return", "alt+y", "Return", "Escape")
        display.expect_window(frame)
        self.assertEqual((self.home / "plate.dxf").read_bytes(), drawing)

        # Print to File writes a PDF only under a name of .pdf, and asks before it replaces one.
        display.press("ctrl+p")
        self.answer("Print to File", "plate.dxf", "Print to File")
        display.press("Return", "ctrl+a")
        self.answer("Print to File", "plate", frame)
        printed = (self.home / "plate.pdf").read_bytes()
        self.assertTrue(printed.startswith(b"%PDF-"))
        display.press("ctrl+p", "ctrl+a")
        self.answer("Print to File", "plate", "Print to File")
        display.press("Return", "Escape")
        display.expect_window(frame)
        self.assertEqual((self.home / "plate.pdf").read_bytes(), printed)
        self.assertEqual((self.home / "plate.dxf").read_bytes(), drawing)
        self.assertEqual(sorted(path.name for path in self.home.glob("plate*")), ["plate.dxf", "plate.pdf"])

        display.press("alt+f", "x")
        self.assertEqual(tessary.wait(PATIENCE), 0)

    def work_on_a_table(self):
        display, frame = self.display, "Tessary - [trees.xls]"
        (self.home / "trees.xls").write_bytes(excel_file([("Elm", 3), ("Ash", 1), ("Oak", 2)]))
        display.press("ctrl+o")
        self.answer("Open Data", "trees.xls", frame)
        display.press("Right")
        display.enter("7")
        self.expect_table("Elm 7", "Ash 1", "Oak 2")

        display.press("alt+o", "w")
        self.answer("Column Width", "0", "Tessary")  # The dialog refuses it, and goes on when told.
        display.press("Return")
        self.answer("Column Width", "12", frame)

        display.press("alt+c", "t")
        self.answer("Transform", "C = B * 10", frame)
        self.expect_table("Elm 7 70", "Ash 1 10", "Oak 2 20")

        display.press("alt+o", "s")
        display.expect_window("Sort")
        display.press("alt+l")  # The last row; the key is the active column.
        self.answer("Sort", "3", frame)
        self.expect_table("Ash 1 10", "Oak 2 20", "Elm 7 70")
        display.press("ctrl+z")
        self.expect_table("Elm 7 70", "Ash 1 10", "Oak 2 20")

        display.press("ctrl+a")
        self.answer("Save As", "trees.dat", "Tessary - [trees.dat]")
        wait_for(self.saved_lines, ['"Elm",7,70', '"Ash",1,10', '"Oak",2,20'])

    def export_a_drawing(self):
        display, frame = self.display, "Tessary - [plate.dxf]"
        shutil.copy(SOURCE / "examples/plate.dxf", self.home)
        display.press("alt+w", "o")
        self.answer("Open", "plate.dxf", "DXF Import Options - plate.dxf")
        display.press("Return")
        display.expect_window(frame)
        display.press("ctrl+e")
        self.answer("Export", "out.dxf", "AutoCAD DXF Export - out.dxf")
        display.press("Return")
        display.expect_window(frame)
        wait_for((self.home / "out.dxf").exists, True)
        entities = ezdxf.readfile(self.home / "out.dxf").modelspace()
        self.assertIn("6 holes", [text.dxf.text for text in entities.query("TEXT")])
        self.assertGreater(len(entities.query("LINE POLYLINE CIRCLE")), 10)

    def return_to_the_table_and_leave(self):
        display = self.display
        display.press("alt+w", "1")
        display.expect_window("Tessary - [trees.dat]")
        display.enter("8")
        display.press("alt+f", "x")
        display.expect_window("TESSARY")  # It asks whether to save.
        display.press("alt+y")

    def answer(self, dialog, text, next_window):
        self.display.expect_window(dialog)
        self.display.enter(text)
        self.display.expect_window(next_window)

    def expect_table(self, *rows):
        """Mark the whole table, copy it, and see what another program gets."""
        self.display.click(*SELECT_ALL_BUTTON)
        self.display.press("ctrl+c")
        wait_for(self.display.clipboard, "".join(row.replace(" ", "\t") + "\n" for row in rows))

    def saved_lines(self):
        path = self.home / "trees.dat"
        return path.read_text().splitlines() if path.exists() else None


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
