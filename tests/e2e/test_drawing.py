"""The OpenGL drawing on a real window under Xvfb, read back pixel by pixel.

The drawing probe (zarn_draw_probe, built beside the program) draws one fixed scene of
edge cases every frame with the program's own drawing code: rectangles with negative
and empty sizes, truncated and out-of-range colours, a picture with opaque, translucent
and transparent pixels under two colours, text in a plain and a bordered font with a
code unit that has no glyph, and the colour a frame starts with. DrawProbe.cpp draws
what this file expects.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zarn_e2e  # noqa: E402
from zarn_e2e import Program, Display  # noqa: E402

BG = (10, 20, 30)
WHITE = (255, 255, 255)
RECT = (200, 100, 50)
YELLOW = (255, 255, 0)


def over_background(premultiplied_rgb, alpha):
    """A premultiplied colour blended (one, one minus source alpha) over the background."""
    return tuple(c + b * (1.0 - alpha / 255.0) for c, b in zip(premultiplied_rgb, BG))


# (what, x, y, expected colour); blended colours are compared within 1.
PIXELS = [
    ("background, corners", 0, 0, BG),
    ("background, far corner", 639, 474, BG),
    ("the fill before the clear is gone", 35, 15, BG),
    ("a frame starts white", 300, 10, WHITE),
    ("white rect, last pixel", 304, 14, WHITE),
    ("white rect ends at its width", 305, 10, BG),
    ("white rect ends at its height", 300, 15, BG),
    ("truncated colour, first pixel", 10, 10, RECT),
    ("truncated colour, last pixel", 29, 19, RECT),
    ("rect: left of x", 9, 10, BG),
    ("rect: right edge", 30, 10, BG),
    ("rect: above y", 10, 9, BG),
    ("rect: bottom edge", 10, 20, BG),
    ("negative size: left and up from its corner", 40, 30, RECT),
    ("negative size: last pixel", 59, 39, RECT),
    ("negative size: the corner itself is outside", 60, 40, BG),
    ("negative size: left edge", 39, 30, BG),
    ("negative size: top edge", 40, 29, BG),
    ("zero width draws nothing", 70, 10, BG),
    ("out-of-range colour clamps", 80, 10, (255, 0, 128)),
    ("out-of-range rect ends", 84, 10, BG),
    ("picture: opaque red", 100, 10, (255, 0, 0)),
    ("picture: opaque green", 101, 10, (0, 255, 0)),
    ("picture: half-transparent white", 102, 10, over_background((128, 128, 128), 128)),
    ("picture: transparent", 103, 10, BG),
    ("picture: blue", 100, 11, (0, 0, 255)),
    ("picture: white", 101, 11, WHITE),
    ("picture: black", 102, 11, (0, 0, 0)),
    ("picture: grey", 103, 11, (100, 100, 100)),
    ("picture: one pixel per pixel, right edge", 104, 10, BG),
    ("picture: bottom edge", 100, 12, BG),
    ("magenta picture: red stays", 100, 20, (255, 0, 0)),
    ("magenta picture: green goes black", 101, 20, (0, 0, 0)),
    ("magenta picture: translucent white", 102, 20, over_background((128, 0, 128), 128)),
    ("magenta picture: white", 101, 21, (255, 0, 255)),
    ("magenta picture: grey", 103, 21, (100, 0, 100)),
    ("no such frame draws nothing", 100, 30, BG),
    ("text: first glyph, 2 columns", 200, 10, WHITE),
    ("text: first glyph, column 2", 201, 13, WHITE),
    ("text: first glyph ends", 202, 10, BG),
    ("text: no glyph, no advance: next glyph at 203", 203, 10, WHITE),
    ("text: third glyph, 3 columns", 205, 13, WHITE),
    ("text: fourth glyph, 1 column at 206", 206, 10, WHITE),
    ("text: fourth glyph ends", 207, 10, BG),
    ("text: the blank draws nothing", 209, 10, BG),
    ("text: after the blank, pen at 212", 212, 10, WHITE),
    ("text: last glyph ends", 214, 10, BG),
    ("text: glyph height", 200, 14, BG),
    ("text: above the line", 200, 9, BG),
    ("bordered font: glyph in the colour", 200, 20, YELLOW),
    ("bordered font: glyph bottom row", 200, 23, YELLOW),
    ("bordered font: border left of it not drawn", 199, 20, BG),
    ("bordered font: border above not drawn", 200, 19, BG),
    ("bordered font: border below not drawn", 200, 24, BG),
    ("bordered font: after a 1-column glyph", 201, 20, BG),
    ("bordered font: advance by the glyph width", 203, 20, YELLOW),
    ("bordered font: second glyph ends", 205, 20, BG),
    ("the frame's last colour", 400, 10, (0, 0, 255)),
]


def probe_path():
    return os.path.join(os.path.dirname(zarn_e2e.binary_path()), "zarn_draw_probe")


class DrawingTest(unittest.TestCase):
    def test_scene_pixels(self):
        if not os.path.exists(probe_path()):
            self.skipTest("zarn_draw_probe is not built beside %s" % zarn_e2e.binary_path())
        with Display() as display:
            with Program(display, binary=probe_path()) as probe:
                probe.find_window()
                probe.wait_for_pixel(35, 15, BG, timeout=15)  # the scene is on screen
                image = probe.screenshot(os.environ.get("ZARN_E2E_ARTIFACTS") and
                                         os.path.join(os.environ["ZARN_E2E_ARTIFACTS"], "drawing.png"))
                for what, x, y, expected in PIXELS:
                    with self.subTest(what, x=x, y=y):
                        got = tuple(int(v) for v in image[y, x])
                        for g, e in zip(got, expected):
                            self.assertLessEqual(abs(g - e), 1, "%s: got %r, expected %r" % (what, got, expected))
                red = (image[:, :, 0] == 255) & (image[:, :, 1] == 0) & (image[:, :, 2] == 0)
                self.assertEqual(int(red[15:30, 190:230].sum()), 0, "no font border reaches the screen")
                probe.close_window()
                self.assertEqual(probe.wait_exit(timeout=5), 0)


if __name__ == "__main__":
    zarn_e2e.main()
