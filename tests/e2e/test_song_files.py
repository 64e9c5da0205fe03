#!/usr/bin/python3
"""Saving and loading songs through the real GTK dialogs, answered like a person would.

A name typed into the file-name field and F11 bring up the "File Operation" box; Return
(OK, its default) writes the song into data/songs under that name, Escape or the Cancel
button writes nothing and leaves an existing file as it was. F12 brings up the file
chooser, which opens in data/songs: ctrl+l, a typed file name and Return load that song,
and saving it again under another name gives the same bytes. After each dialog the
program's window has the keyboard again.

Run by ctest as:  test_song_files.py --binary BUILD/zarn
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zarn_e2e  # noqa: E402
from zarn_e2e import start_editor, type_file_name, wait_for  # noqa: E402

DEADLINE = 15.0
CONFIRM_TITLE = "^File Operation$"
CHOOSER_TITLE = "Select a File from DATA/SONGS/ to Load"


def new_song_bytes():
    """The file of a new song after the first update (instrument 1's WAV and ENV are 1)."""
    params = bytes(1 if k in (8, 12) else 0 for k in range(249))
    return b"ZRN1\x01\x04\x01" + b"." * 128 + b"0" * 384 + bytes(256) + params + b" " * 651


def song_bytes():
    """A song such as the editor saves, with values the spinners leave as they are:
    three positions, speed 7, patterns 0 to 2 with notes, parameters above 127 (two
    bytes each) and descriptions of 21 characters."""
    n = 3
    cells = []
    for k in range(16):
        column = []
        for i in range(32 * n):
            if k < 4:
                column.append("ysxdcvgbhnjmq2w3er5t6z7ui9o0p.<+#-"[(i + k) % 34])
            elif k < 12:
                column.append("0123456789ABCDEF"[(i * 3 + k) % 16])
            else:
                column.append("0123"[(i + k) % 4])
        cells.append("".join(column))
    order = [0, 2, 1] + [0] * 253
    # Instrument 1 stays inside the spinner ranges; the others hold what a file may.
    params = [0] * 249
    params[8:16] = [3, 5, 2, 0x21, 200, 4, 7, 12]
    for k in range(16, 249):
        params[k] = (k * 11) % 256
    descriptions = "".join(("lead %d ü" % j).ljust(21) for j in range(1, 32))
    text = "ZRN1" + chr(3) + chr(7) + chr(n) + "".join(cells) + "".join(map(chr, order)) \
        + "".join(map(chr, params)) + descriptions
    assert len(text) == 1163 + 512 * n
    return text.encode("utf-8")


class SongFilesTest(unittest.TestCase):
    def start(self):
        return start_editor(self, timeout=DEADLINE)

    def type_name(self, app, text):
        """Types the name into the file-name field and ends with ENTER."""
        type_file_name(app, text, timeout=DEADLINE)
        app.key("Return")

    def dialog(self, s, title):
        """Waits for a dialog to show and to have the keyboard, and returns its id."""
        wids = wait_for(lambda: s.display.find_windows(title, timeout=1.0), timeout=DEADLINE,
                        message="the dialog %r" % title)
        # The dialog takes the keyboard itself (there is no window manager to give it).
        wait_for(lambda: s.display.focused_window() == wids[0], timeout=DEADLINE,
                 message="the dialog %r to have the keyboard" % title)
        return wids[0]

    def wait_dialog_gone(self, s, title):
        wait_for(lambda: not s.display.find_windows(title, timeout=0.2), timeout=DEADLINE,
                 message="the dialog %r to close" % title)

    def wait_main_focus(self, s):
        wait_for(lambda: s.display.focused_window() == s.app.wid, timeout=DEADLINE,
                 message="the main window to have the keyboard back")

    def save(self, s, answer_keys):
        s.app.key("F11")
        self.dialog(s, CONFIRM_TITLE)
        s.display.xdotool("key", "--delay", 50, *answer_keys)
        self.wait_dialog_gone(s, CONFIRM_TITLE)
        self.wait_main_focus(s)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def test_return_saves_and_escape_or_cancel_leaves_the_file(self):
        s = self.start()
        app = s.app
        kept = os.path.join(app.songs_dir, "keep.dat")
        with open(kept, "wb") as f:
            f.write(b"an older song")
        self.type_name(app, "keep.dat")

        # Escape is Cancel: nothing written, the old file as it was.
        self.save(s, ["Escape"])
        self.assertEqual(self.read(kept), b"an older song")

        # The Cancel button, clicked like a person does.
        app.key("F11")
        wid = self.dialog(s, CONFIRM_TITLE)
        cancel = self.cancel_button_position(s, wid)
        s.display.xdotool("mousemove", "--sync", cancel[0], cancel[1], "click", 1)
        self.wait_dialog_gone(s, CONFIRM_TITLE)
        self.wait_main_focus(s)
        self.assertEqual(self.read(kept), b"an older song")
        self.assertEqual(sorted(os.listdir(app.songs_dir)), ["keep.dat"])

        # Return is OK: the whole song replaces the old file.
        self.save(s, ["Return"])
        wait_for(lambda: self.read(kept) == new_song_bytes(), timeout=DEADLINE, message="the saved song")
        self.assertEqual(sorted(os.listdir(app.songs_dir)), ["keep.dat"])

    def cancel_button_position(self, s, wid):
        """The middle of the Cancel button: the box ends in one row of equal buttons
        across its width, Cancel on the left and OK on the right."""
        x, y, width, height = s.display.window_geometry(wid)
        return x + width // 4, y + height - 18

    def test_f12_loads_through_the_chooser_and_saves_back_the_same_bytes(self):
        s = self.start()
        app = s.app
        song = song_bytes()
        with open(os.path.join(app.songs_dir, "loadme.dat"), "wb") as f:
            f.write(song)

        app.key("F12")
        chooser = self.dialog(s, CHOOSER_TITLE)
        # Its natural size is larger than the screen; it is made to fit.
        x, y, width, height = s.display.window_geometry(chooser)
        self.assertTrue(0 <= x and 0 <= y and x + width <= zarn_e2e.SCREEN_SIZE[0]
                        and y + height <= zarn_e2e.SCREEN_SIZE[1], (x, y, width, height))
        # The chooser opens in data/songs: the bare name is enough.
        s.display.xdotool("key", "--delay", 100, "ctrl+l")
        s.display.xdotool("type", "--delay", 60, "loadme.dat")
        s.display.xdotool("key", "Return")
        self.wait_dialog_gone(s, CHOOSER_TITLE)
        self.wait_main_focus(s)

        # The loaded name is loadme.dat; one more letter makes it loadme.datx.
        self.type_name(app, "x")
        self.save(s, ["Return"])
        again = os.path.join(app.songs_dir, "loadme.datx")
        wait_for(lambda: os.path.exists(again) and os.path.getsize(again) == len(song), timeout=DEADLINE,
                 message="the song saved again")
        self.assertEqual(self.read(again), song)


if __name__ == "__main__":
    zarn_e2e.main()
