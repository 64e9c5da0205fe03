#!/usr/bin/python3
"""The transport worked with real keys and clicks, read back from the window.

SPACE and the edit button switch between standby and editing, F1, F2 and the play button
start and stop play, F5 to F8 and the channel labels switch channels off and on. The
state is read from the screen: the cursor-row bar shows only while editing, the play
button's caption reads "stop home" only while playing, and a channel label reads "off "
while its channel is off. Captions are compared with what the same place showed in a
known state, so nothing here depends on the font's exact pixels.

Run by ctest as:  test_transport.py --binary BUILD/zarn
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402

import zarn_e2e  # noqa: E402
from zarn_e2e import CAPTION_TEXT, PLAY_CAPTION, Session, crop, wait_for  # noqa: E402

CURSOR_BAR = (82, 72, 74)
DEADLINE = 10.0

# Regions of the window as (x0, y0, x1, y1), ends exclusive.
BAR = (0, 14, 303, 26)               # the cursor-row bar on row 1
STATUS = (473, 0, 640, 12)           # the message after "Status: "


def label_region(channel):
    x = 44 + 66 * (channel - 1)
    return (x, 408, x + 44, 420)


# Points inside the click areas.
PLAY_BUTTON = (543, 328)
EDIT_BUTTON = (543, 346)


def label_point(channel):
    return (71 + 66 * (channel - 1), 418)


class TransportOnScreen(unittest.TestCase):
    def setUp(self):
        self.session = Session().__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
        self.app = self.session.app
        self.app.find_window()
        # The first frames: wait until the play button's caption is drawn.
        try:
            first = wait_for(self._caption_drawn, timeout=DEADLINE, message="the play button's caption")[0]
        except TimeoutError:
            self.skipTest("the editor screen draws no captions yet (no font or no screen)")
        # Standby with every channel on, as the program starts: the references.
        self.standby = first
        self.editing_status = None
        self.last_click = None
        self.assertFalse(self.editing(first), "the cursor bar shows in standby")

    def _caption_drawn(self):
        image = self.app.screenshot()
        caption = crop(image, PLAY_CAPTION)
        return [image] if np.any(np.all(caption == CAPTION_TEXT, axis=2)) else None

    def click(self, point):
        # The pointer is never sent to where it already is: xdotool's synchronous move
        # would wait for a motion that never comes.
        x, y = point
        if (x, y) == self.last_click:
            x += 1
        self.last_click = (x, y)
        self.app.click(x, y)

    # -- reading the state off the screen

    @staticmethod
    def editing(image):
        bar = crop(image, BAR)
        return int(np.count_nonzero(np.all(bar == CURSOR_BAR, axis=2))) > (BAR[2] - BAR[0]) * 6

    def same_as_standby(self, image, region):
        return np.array_equal(crop(image, region), crop(self.standby, region))

    def wait_screen(self, predicate, what):
        """Waits for a screenshot that shows what the predicate looks for, and returns it."""
        def shown():
            image = self.app.screenshot()
            return [image] if predicate(image) else None  # a list: an array has no truth value
        return wait_for(shown, timeout=DEADLINE, message=what)[0]

    def wait_editing(self):
        # The status follows in the same update as the bar; "Editing..." is not "Standby...".
        image = self.wait_screen(lambda im: self.editing(im) and self.same_as_standby(im, PLAY_CAPTION)
                                 and not self.same_as_standby(im, STATUS), "editing (cursor bar, play caption)")
        self.editing_status = crop(image, STATUS)
        return image

    def wait_standby(self):
        return self.wait_screen(lambda im: not self.editing(im) and self.same_as_standby(im, PLAY_CAPTION)
                                and self.same_as_standby(im, STATUS), "standby (no bar, play caption, status)")

    def wait_playing(self):
        # "Playing..." is written by the update after the one that starts play.
        def playing(im):
            status = crop(im, STATUS)
            return (not self.editing(im) and not self.same_as_standby(im, PLAY_CAPTION)
                    and not self.same_as_standby(im, STATUS)
                    and (self.editing_status is None or not np.array_equal(status, self.editing_status)))
        return self.wait_screen(playing, "playing (no bar, stop caption, status)")

    # -- the tests

    def test_space_and_the_edit_button_switch_editing(self):
        self.app.key("space")
        editing = self.wait_editing()
        self.app.key("space")
        self.wait_standby()
        self.click(EDIT_BUTTON)
        again = self.wait_editing()
        self.assertTrue(np.array_equal(crop(again, STATUS), crop(editing, STATUS)), "both read \"Editing...\"")
        self.click(EDIT_BUTTON)
        self.wait_standby()

    def test_play_keys_and_button_start_and_stop_play(self):
        self.app.key("F2")
        self.wait_playing()
        self.app.key("F2")
        self.wait_standby()
        self.click(PLAY_BUTTON)
        self.wait_playing()
        self.app.key("F1")
        self.wait_standby()
        # From editing, play starts as well, and stopping it leads to standby.
        self.app.key("space")
        self.wait_editing()
        self.app.key("F1")
        self.wait_playing()
        self.click(PLAY_BUTTON)
        self.wait_standby()

    def test_space_stops_play_into_standby(self):
        self.app.key("F2")
        self.wait_playing()
        self.app.key("space")
        self.wait_standby()

    def test_channel_keys_and_labels_switch_channels(self):
        def wait_labels(off):
            def shows(image):
                return all(self.same_as_standby(image, label_region(c)) == (c not in off) for c in range(1, 5))
            return self.wait_screen(shows, "channels %s off" % sorted(off))

        self.app.key("F5")
        first_off = wait_labels({1})
        self.click(label_point(3))
        third_off = wait_labels({1, 3})
        # "off " looks the same under every label.
        self.assertTrue(np.array_equal(crop(first_off, label_region(1)), crop(third_off, label_region(3))))
        self.click(label_point(1))
        wait_labels({3})
        self.app.key("F7", "F8")
        wait_labels({4})
        # The switches work while playing too.
        self.app.key("F2")
        self.wait_playing()
        self.click(label_point(4))
        wait_labels(set())
        self.app.key("F6")
        wait_labels({2})


if __name__ == "__main__":
    zarn_e2e.main()
