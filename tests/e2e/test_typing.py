#!/usr/bin/python3
"""Typing a song with real key presses: notes heard, names saved.

A note key typed in standby is heard at once: the mix that OpenAL Soft's wave writer
captures holds one short burst per key, at the key's pitch (the samples are single
cycles of 64 frames at 16744 Hz, so rate 1, note "y" in the start-up octave, sounds at
261.63 Hz), fading out over about ten updates with the start-up instrument's envelope.
The German layout plays Z as note 21, the US layout swaps Y and Z.

A name typed into the file-name field with real key presses is the name the song is
saved under, once F11 and the confirmation box's OK (Return, its default) have run.

Run by ctest as:  test_typing.py --binary BUILD/zarn
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402

import zarn_e2e  # noqa: E402
from zarn_e2e import crop, fundamental, start_editor, type_file_name, wait_for  # noqa: E402

DEADLINE = 10.0
UPDATE = 1.0 / 51.0
RATE_ONE_HZ = 16744.0 / 64  # rate 1: one 64-frame cycle of a 16744 Hz sample
SEMITONE = 1.0594631433486938

LAYOUT_NAME = (597, 440, 620, 452)       # "DE" or "US" after "Layout "
LAYOUT_BUTTON = (543, 450)

# Keys typed, with the note number they play (octave digit 2: rate SEMITONE ** note).
GERMAN_KEYS = [("y", 0), ("c", 4), ("q", 12), ("z", 21)]
US_KEYS = [("z", 0), ("y", 21)]
GAP = 0.5  # seconds of capture between two keys: a burst lasts about 0.2 s


def frame_levels(samples, rate, window):
    """RMS of consecutive windows of ``window`` seconds."""
    n = max(1, int(rate * window))
    usable = len(samples) // n * n
    frames = samples[:usable].reshape(-1, n)
    return np.sqrt(np.mean(frames ** 2, axis=1)), n


def find_bursts(samples, rate):
    """(start, end) frame indices of the stretches of sound, in order."""
    levels, n = frame_levels(samples, rate, 0.005)
    if len(levels) == 0 or levels.max() == 0:
        return []
    loud = levels > levels.max() * 0.02
    bursts = []
    i = 0
    while i < len(loud):
        if loud[i]:
            j = i
            # A burst ends at the first 50 ms of quiet.
            while j < len(loud) and np.any(loud[j:j + 10]):
                j += 1
            bursts.append((i * n, j * n))
            i = j
        else:
            i += 1
    return bursts


class TypingTest(unittest.TestCase):
    def start(self, **args):
        return start_editor(self, timeout=DEADLINE, **args)

    def test_typed_notes_are_heard_at_their_pitches_on_both_layouts(self):
        s = self.start(capture_sound=True)
        app = s.app
        wave = app.wait_sound(0.3)
        self.assertEqual(wave.rate, 44100)

        def play(key):
            before = app.sound().seconds
            app.key(key)
            app.wait_sound(before + GAP)

        for key, _ in GERMAN_KEYS:
            play(key)
        layout_before = crop(app.screenshot(), LAYOUT_NAME)
        app.click(*LAYOUT_BUTTON)
        wait_for(lambda: not np.array_equal(crop(app.screenshot(), LAYOUT_NAME), layout_before),
                 timeout=DEADLINE, message="the layout line to read US")
        for key, _ in US_KEYS:
            play(key)

        sound = app.sound()
        mono = sound.mono()
        bursts = find_bursts(mono, sound.rate)
        expected = [note for _, note in GERMAN_KEYS + US_KEYS]
        self.assertEqual(len(bursts), len(expected),
                         "one burst per typed key, found %d at %s" % (
                             len(bursts), [round(b[0] / sound.rate, 3) for b in bursts]))

        base = None
        for (start, end), note, key in zip(bursts, expected, [k for k, _ in GERMAN_KEYS + US_KEYS]):
            # The first four updates, while the envelope is still loud.
            segment = mono[start:min(end, start + int(4 * UPDATE * sound.rate))]
            f = fundamental(segment, sound.rate)
            want = RATE_ONE_HZ * SEMITONE ** note
            self.assertAlmostEqual(f / want, 1.0, delta=0.01,
                                   msg="key %r: %.2f Hz, expected %.2f Hz" % (key, f, want))
            if note == 0:
                base = base or f
            else:
                self.assertAlmostEqual((f / base) / SEMITONE ** note, 1.0, delta=0.01,
                                       msg="key %r: ratio %.4f to the C" % (key, f / base))

            # ENV 1: the gain falls by a tenth every update and is gone after ten.
            length = (end - start) / float(sound.rate)
            self.assertGreater(length, 7 * UPDATE, "key %r sounds %.3f s" % (key, length))
            self.assertLess(length, 14 * UPDATE, "key %r sounds %.3f s" % (key, length))
            levels, _ = frame_levels(mono[start:end], sound.rate, UPDATE)
            self.assertGreater(levels[:3].mean(), 2.0 * levels[5:8].mean(), "key %r does not fade" % key)

    def test_a_typed_file_name_is_the_name_saved_under(self):
        s = self.start()
        app = s.app
        name = "tune1"
        type_file_name(app, name, timeout=DEADLINE)
        app.key("Return")
        app.key("F11")
        dialogs = wait_for(lambda: s.display.find_windows("File Operation", timeout=1.0),
                           timeout=DEADLINE, message="the save confirmation")
        s.display.focus(dialogs[0])
        s.display.xdotool("key", "Return")
        path = os.path.join(app.songs_dir, name)
        wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, timeout=DEADLINE,
                 message="the song file %s" % path)
        with open(path, "rb") as f:
            self.assertEqual(f.read(4), b"ZRN1")
        self.assertEqual(sorted(os.listdir(app.songs_dir)), [name])


if __name__ == "__main__":
    zarn_e2e.main()
