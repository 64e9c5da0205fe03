"""The editor screen of the real program under Xvfb: geometry and palette of the first
frame, the cursor-row bar while editing, and a level bar rising while a typed song plays.

Set ZARN_E2E_SHOTS to a folder to keep every screenshot there as PNG for a person to look
at.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zarn_e2e  # noqa: E402
from zarn_e2e import Session, wait_for  # noqa: E402

BACKGROUND = (86, 60, 106)
TOP_BAR = (38, 38, 38)
BLACK = (0, 0, 0)
HIGHLIGHT = (71, 53, 85)
TEXT = (148, 144, 164)
CURSOR = (143, 31, 87)
CURSOR_ROW_BAR = (82, 72, 74)
LEVEL_REST = (81, 93, 149)
LEVEL_BAR_X = (407, 429, 451, 473)

# The logo's lit cells, "#" for a block, five lines of 15 characters from (425, 40).
LOGO = (
    "###  #  ##  # #",
    "  # # # # # ###",
    " #  ### ##  ###",
    "#   # # # # # #",
    "### # # # # # #",
)


def shot_path(name):
    folder = os.environ.get("ZARN_E2E_SHOTS")
    if not folder:
        return None
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name + ".png")


def rgb(image, x, y):
    return tuple(int(v) for v in image[y, x])


def font_present():
    data = os.path.join(os.path.dirname(zarn_e2e.binary_path()), "data")
    return os.path.exists(os.path.join(data, "tavofont.png"))


class ScreenTest(unittest.TestCase):
    def start(self, s):
        s.app.find_window()
        # The first frames may still be the empty window: wait for the background.
        s.app.wait_for_pixel(600, 300, BACKGROUND, timeout=15)

    def assertPixels(self, image, expected, what):
        wrong = [(xy, rgb(image, *xy), colour) for xy, colour in expected if rgb(image, *xy) != colour]
        self.assertEqual(wrong, [], "%s: (x, y), seen, expected" % what)

    def test_first_frame_geometry_and_palette(self):
        with Session() as s:
            self.start(s)
            image = s.app.screenshot(shot_path("first_frame"))
            self.assertEqual(image.shape, (475, 640, 3))
            self.assertPixels(image, [
                ((600, 300), BACKGROUND), ((386, 300), BACKGROUND), ((1, 470), BACKGROUND),
                ((630, 6), TOP_BAR), ((600, 1), TOP_BAR),
                # Pattern area, where the blank between channels leaves it uncovered.
                ((104, 200), BLACK), ((170, 300), BLACK), ((302, 200), BLACK),
                ((303, 200), BACKGROUND), ((304, 200), BACKGROUND), ((306, 200), BLACK),
                ((303, 398), BACKGROUND), ((381, 398), BLACK), ((382, 200), BACKGROUND),
                # The highlight band behind the first position line, around its texts.
                ((305, 14), HIGHLIGHT), ((306, 20), HIGHLIGHT), ((346, 20), HIGHLIGHT),
                ((381, 25), HIGHLIGHT), ((378, 14), HIGHLIGHT), ((306, 26), BLACK),
                # Description box and file-name box, both empty.
                ((394, 122), BLACK), ((629, 139), BLACK), ((500, 130), BLACK), ((393, 130), BACKGROUND),
                ((200, 450), BLACK), ((388, 457), BLACK), ((4, 440), BLACK), ((3, 450), BACKGROUND),
                # No cursor-row bar in Standby.
                ((104, 20), BLACK),
            ], "first frame")
            for x in LEVEL_BAR_X:
                self.assertPixels(image, [
                    ((x, 346), LEVEL_REST), ((x + 15, 347), LEVEL_REST),
                    ((x, 345), BACKGROUND), ((x, 348), BACKGROUND), ((x + 16, 346), BACKGROUND),
                ], "level bar at %d at rest" % x)

    def test_first_frame_texts(self):
        if not font_present():
            self.skipTest("the screen font (data/tavofont.png) is not generated yet")
        with Session() as s:
            self.start(s)
            image = s.app.screenshot(shot_path("first_frame_texts"))
            # Each logo cell's centre: the block of "[" in the text colour, else background.
            for line, cells in enumerate(LOGO):
                for k, cell in enumerate(cells):
                    x, y = 425 + 11 * k + 5, 40 + 12 * line + 6
                    want = TEXT if cell == "#" else BACKGROUND
                    self.assertEqual(rgb(image, x, y), want, "logo line %d character %d" % (line, k))
            # The pattern cursor's "[" on the note name of channel 1, line 0.
            cell = [rgb(image, x, y) for x in range(44, 55) for y in range(12, 24)]
            self.assertIn(CURSOR, cell, "the pattern cursor at x 44, y 12")
            # The header and the status message are drawn on the top bar.
            header = {rgb(image, x, y) for x in range(0, 470) for y in range(0, 12)}
            self.assertTrue(any(c[0] > 100 and c[0] == c[1] for c in header), "grey header text")
            status = {rgb(image, x, y) for x in range(473, 583) for y in range(0, 12)}
            self.assertIn((171, 37, 104), status, "the status message after the header")

    def test_cursor_row_bar_while_editing(self):
        with Session() as s:
            self.start(s)
            s.app.key("space")
            s.app.wait_for_pixel(104, 20, CURSOR_ROW_BAR)
            image = s.app.screenshot(shot_path("editing"))
            self.assertPixels(image, [
                ((104, 14), CURSOR_ROW_BAR), ((170, 25), CURSOR_ROW_BAR), ((298, 20), CURSOR_ROW_BAR),
                ((104, 13), TOP_BAR), ((104, 26), BLACK), ((303, 20), BACKGROUND),
            ], "cursor-row bar on line 0")
            s.app.key("space")
            s.app.wait_for_pixel(104, 20, BLACK)

    def test_level_bar_rises_while_a_typed_song_plays(self):
        with Session() as s:
            self.start(s)
            s.app.key("space")
            s.app.wait_for_pixel(104, 20, CURSOR_ROW_BAR)
            # One key at a time, each seen on screen before the next: the editor takes
            # one typed character per update, and a loaded machine may bunch keys.
            for row, key in enumerate("ycb", start=2):
                s.app.type_text(key)
                s.app.wait_for_pixel(104, 12 * row + 2 + 5, CURSOR_ROW_BAR)
            s.app.screenshot(shot_path("typed"))
            s.app.key("F2")

            def raised():
                image = s.app.screenshot(shot_path("playing"))
                # Volume "8" lifts channel 1's bar 62 pixels up from y 348.
                return [image] if rgb(image, 414, 300) != BACKGROUND else None
            image = wait_for(raised, timeout=15, interval=0.02, message="channel 1's level bar to rise")[0]
            r, g, b = rgb(image, 414, 300)
            # A bar of height h before its fall is drawn in (h + 77, 97 - h, 153 - h).
            self.assertEqual((r + g, b - g), (174, 56), "level bar colour (%d, %d, %d)" % (r, g, b))
            self.assertEqual(rgb(image, 414, 347), (r, g, b), "the bar stands on y 347")
            for x in LEVEL_BAR_X[1:]:
                self.assertEqual(rgb(image, x + 7, 300), BACKGROUND, "no note on channel at %d" % x)
            self.assertEqual(rgb(image, 104, 20), BLACK, "no cursor-row bar while playing")


if __name__ == "__main__":
    zarn_e2e.main()
