#!/usr/bin/python3
"""A musician's whole session with the real program, driven by key presses and clicks.

The program is started, an instrument is set up with its spinner arrows, a melody is
typed on channel 1 and a bass line with volume digits on channel 2, channel 1 is copied
to channel 3, a wrong last note is taken back with the undo button, the song is saved
under a typed name and played, the window is closed, and a second start in the same
folder loads the song through the file chooser and plays it again.

What is checked: every value the spinners reach, read off the instrument panel; the
saved file, cell by cell; the screen after loading against the screen before closing;
the two plays against each other and against the pitches the notes must have.

Hexadecimal digits are read off the screen by comparing them with the digits the program
itself draws in the position list (lines 10 to 1F show "1" and every digit 0 to F), so
nothing here depends on the font's shapes.

Run by ctest as:  test_session.py --binary BUILD/zarn
"""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402

import zarn_e2e  # noqa: E402
from zarn_e2e import Program, Session, crop, fundamental, wait_for  # noqa: E402

DEADLINE = 15.0
UPDATES_PER_SECOND = 51.0
SONG_SPEED = 4                       # a new song's speed, kept
ROW_SECONDS = SONG_SPEED / UPDATES_PER_SECOND
C2_HZ = 261.63                       # note "y" at octave digit 2 plays at rate 1
SEMITONE = 1.0594631

TEXT = (148, 144, 164)
DIMMED = (113, 110, 126)
CURSOR = (143, 31, 87)
CURSOR_BAR = (82, 72, 74)

PLAY_CAPTION = (520, 323, 564, 335)  # "play" or "stop"
STATUS = (473, 0, 640, 12)
PATTERN_VIEW = (0, 12, 303, 397)
POSITION_LIST = (305, 12, 382, 397)
INSTRUMENT_PANEL = (385, 140, 640, 265)
SONG_PANEL = (385, 356, 520, 397)    # OCT, SPD and Len with their arrows
LEVEL_BARS = (405, 276, 491, 350)
FILE_NAME_LINE = (0, 440, 385, 458)

FILE_NAME_FIELD = (100, 450)
UNDO_BUTTON = (597, 346)
CONFIRM_TITLE = "^File Operation$"
CHOOSER_TITLE = "Select a File from DATA/SONGS/ to Load"

# Spinners (x, y) and the x of the two digits their value is drawn with.
WAV, ENV, ARP1, ARP2, ARP_SPEED, AMT = (561, 168), (561, 204), (561, 228), (593, 228), (561, 240), (561, 252)
OCTAVE = (473, 360)
PANEL_DIGITS_X = 528
SONG_DIGITS_X = 440

# Note keys (German layout) and their note numbers.
NOTE_KEYS = "ysxdcvgbhnjmq2w3er5t6z7ui9o0p"

# The song typed, as {row: key} with the octave digit the octave spinner is set to.
MELODY = {0: "c", 2: "b", 4: "q", 6: "w", 8: "3", 10: "w", 12: "q", 14: "7", 16: "i"}
MELODY_OCTAVE = 2
WRONG_NOTE = (18, "p")               # typed last on channel 1, then undone
BASS = {0: "y", 8: "v", 16: "b", 24: "y"}
BASS_VOLUMES = {0: "6", 8: "4", 16: "a", 24: "5"}   # "a" is shown and stored as "A"
BASS_OCTAVE = 1
INSTRUMENT_1 = [4, 0, 0, 0, 11, 2, 3, 2]            # WAV PWM E2P SWP*16+AMT ENV SPD ARP1 ARP2
FILE_NAME = "mytune.dat"

PLAY_SECONDS = 3.2                   # a whole pass of the pattern (2.51 s) and the start of the next


def note_hz(key, octave):
    return C2_HZ * 2.0 ** ((NOTE_KEYS.index(key) - 24 + 12 * octave) / 12.0)


def semitones(hz):
    return 12.0 * np.log2(hz / C2_HZ)


# --------------------------------------------------------------------------- reading the screen


def glyph_mask(image, x, y):
    """The pixels of the character cell at (x, y) that a text colour covers exactly."""
    cell = image[y:y + 12, x:x + 11]
    return np.all(cell == TEXT, axis=2) | np.all(cell == DIMMED, axis=2)


class HexReader:
    """Reads hexadecimal digits off the screen by the masks of the digits that the
    position list draws: with song position 0, line 16 + d reads "1" and digit d."""

    def __init__(self, image):
        self.masks = [glyph_mask(image, 319, 12 + 12 * (16 + d)) for d in range(16)]
        for a in range(16):
            for b in range(a):
                if np.array_equal(self.masks[a], self.masks[b]):
                    raise AssertionError("digits %X and %X look the same in the position list" % (a, b))

    def digit(self, image, x, y):
        mask = glyph_mask(image, x, y)
        for d, reference in enumerate(self.masks):
            if np.array_equal(mask, reference):
                return d
        return None

    def value(self, image, x, y):
        """The two-digit value drawn at (x, y), or None when a cell is no digit."""
        high, low = self.digit(image, x, y), self.digit(image, x + 11, y)
        return None if high is None or low is None else high * 16 + low

    def cell_digits(self, image, channel, row):
        """(volume, instrument) digits of a cell in the pattern view."""
        x = 44 + 66 * (channel - 1)
        y = 12 + 12 * row
        return self.digit(image, x + 33, y), self.digit(image, x + 44, y)


def cursor_row(image):
    """The cursor row 1 to 32 marked by the cursor-row bar (drawn only while editing)."""
    for row in range(1, 33):
        if tuple(image[12 * row + 8, 300]) == CURSOR_BAR:
            return row
    return None


def cursor_column(image, row):
    """The pattern column 1 to 8 whose first character holds the cursor's "[" on a row."""
    found = [column for column in range(1, 9)
             if np.any(np.all(crop(image, (33 * column + 11, 12 * row, 33 * column + 22, 12 * row + 12))
                              == CURSOR, axis=2))]
    return found[0] if len(found) == 1 else None


# --------------------------------------------------------------------------- the song file


def expected_columns():
    """The sixteen column blocks of pattern 0 as typed, undo and paste included."""
    notes = {1: dict(MELODY), 2: dict(BASS), 3: dict(MELODY), 4: {}}
    octaves = {1: MELODY_OCTAVE, 2: BASS_OCTAVE, 3: MELODY_OCTAVE}
    columns = []
    for channel in range(1, 5):
        columns.append("".join(notes[channel].get(r, ".") for r in range(32)))
    for channel in range(1, 5):
        volumes = {r: BASS_VOLUMES[r].upper() for r in BASS} if channel == 2 else \
            {r: "8" for r in notes[channel]}
        columns.append("".join(volumes.get(r, "0") for r in range(32)))
    for channel in range(1, 5):
        columns.append("".join("1" if r in notes[channel] else "0" for r in range(32)))
    for channel in range(1, 5):
        columns.append("".join(str(octaves[channel]) if r in notes[channel] else "0" for r in range(32)))
    return columns


def parse_song(data):
    text = data.decode("utf-8")
    n = ord(text[6])
    song = {"tag": text[0:4], "length": ord(text[4]), "speed": ord(text[5]), "patterns": n,
            "size": len(text)}
    song["columns"] = [text[7 + 32 * n * k:7 + 32 * n * (k + 1)] for k in range(16)]
    song["order"] = [ord(ch) for ch in text[7 + 512 * n:263 + 512 * n]]
    song["parameters"] = [ord(ch) for ch in text[263 + 512 * n:512 + 512 * n]]
    song["descriptions"] = text[512 + 512 * n:]
    return song


# --------------------------------------------------------------------------- the sound


def pitch_track(x, rate, low, high, window=2048, hop=256):
    """(frame centre times in s, nearest semitone above or below C-2 of the strongest
    peak between low and high Hz, frame level) for overlapping Hann windows."""
    hann = np.hanning(window)
    freqs = np.fft.rfftfreq(window * 4, 1.0 / rate)
    band = (freqs > low) & (freqs < high)
    times, notes, levels = [], [], []
    for start in range(0, len(x) - window, hop):
        frame = x[start:start + window]
        spectrum = np.abs(np.fft.rfft(frame * hann, window * 4))
        k = int(np.argmax(np.where(band, spectrum, 0)))
        times.append((start + window / 2.0) / rate)
        notes.append(int(round(semitones(freqs[k]))) if freqs[k] > 0 else None)
        levels.append(float(np.sqrt(np.mean(frame ** 2))))
    return np.array(times), notes, np.array(levels)


def melody_onsets(x, rate):
    """[(time, semitone)] where the strongest tone of the melody's range changes to a
    new one that holds for at least 40 ms; the first entry is the first note heard."""
    times, notes, levels = pitch_track(x, rate, 290.0, 1400.0)
    loud = levels > 0.05 * levels.max()
    hold = int(np.ceil(0.04 / (times[1] - times[0])))
    found = []
    i = 0
    while i < len(notes):
        if loud[i] and notes[i] is not None and (not found or notes[i] != found[-1][1]) \
                and all(loud[i:i + hold]) and all(n == notes[i] for n in notes[i:i + hold]):
            found.append((times[i], notes[i]))
            i += hold
        else:
            i += 1
    return found


def first_sound(x, rate):
    loud = np.nonzero(np.abs(x) > 0.02)[0]
    if len(loud) == 0:
        raise AssertionError("the play is silent")
    return loud[0] / float(rate)


class Play:
    """One captured play: the mono sound from the play key on, its first sound, the
    melody's note changes and the pitch of every note of the song."""

    def __init__(self, wave, start_s, end_s):
        self.rate = wave.rate
        self.x = wave.mono()[int(start_s * wave.rate):int(end_s * wave.rate)].astype(np.float64)
        self.start = first_sound(self.x, self.rate)
        self.onsets = [(t - self.start, n) for t, n in melody_onsets(self.x, self.rate)]

    def pitch(self, from_row, to_row, low, high):
        """The strongest frequency between low and high Hz over a stretch of rows, less
        30 ms at either end (rows are counted from the first sound)."""
        a = self.start + from_row * ROW_SECONDS + 0.03
        b = self.start + to_row * ROW_SECONDS - 0.03
        return fundamental(self.x[int(a * self.rate):int(b * self.rate)], self.rate, low, high)


# --------------------------------------------------------------------------- the test


class MusicianSession(unittest.TestCase):

    # -- driving and waiting

    def wait_screen(self, predicate, what, app=None):
        """Waits for a screenshot that satisfies the predicate and returns it."""
        app = app or self.app

        def shown():
            image = app.screenshot()
            return [image] if predicate(image) else None
        return wait_for(shown, timeout=DEADLINE, message=what)[0]

    def key(self, key, predicate, what, typed=False):
        """Presses a key (by keysym, or ``typed`` as a character) and waits for the screen
        to show its effect, so every key lands in an update of its own."""
        if typed:
            self.app.type_text(key)
        else:
            self.app.key(key)
        return self.wait_screen(predicate, "%s after %s" % (what, key))

    def at(self, row, column=None):
        return lambda im: cursor_row(im) == row and (column is None or cursor_column(im, row) == column)

    def move_to_row(self, row):
        """Presses DOWN (wrapping from row 32 to row 1) until the cursor is on a row."""
        current = cursor_row(self.app.screenshot())
        while current != row:
            current = current % 32 + 1
            self.key("Down", self.at(current), "the cursor on row %d" % current)

    def spin(self, spinner, arrow, digits_x, expected):
        """Clicks a spinner's arrow and waits for the value beside it to read ``expected``."""
        x, y = spinner
        self.app.click(x + (8 if arrow == "left" else 24), y + 8)
        return self.wait_screen(lambda im: self.hex.value(im, digits_x, y) == expected,
                                "the value at y %d to read %02X" % (y, expected))

    def type_note(self, channel, row, key, volume=8):
        self.key(key, lambda im: cursor_row(im) == row + 2 and self.hex.cell_digits(im, channel, row) == (volume, 1),
                 "note %r on channel %d row %d" % (key, channel, row))

    def wait_editor(self, app):
        """Waits for the first complete editor screen (its play caption drawn) and returns it."""
        app.find_window()
        return self.wait_screen(lambda im: np.any(np.all(crop(im, PLAY_CAPTION) == TEXT, axis=2)),
                                "the editor screen", app)

    def dialog(self, title):
        return self.display.wait_dialog(title, timeout=DEADLINE)

    def close_dialog(self, title, app):
        self.display.wait_window_gone(title, timeout=DEADLINE)
        wait_for(lambda: self.display.focused_window() == app.wid, timeout=DEADLINE,
                 message="the main window to have the keyboard back")

    def play(self, app, standby):
        """F1, a whole pass of the song captured, F1 again and silence after it; returns
        the captured play."""
        before = app.sound().seconds
        app.key("F1")
        self.wait_screen(lambda im: not np.array_equal(crop(im, PLAY_CAPTION), crop(standby, PLAY_CAPTION)),
                         "the play button to read stop", app)
        app.wait_sound(before + PLAY_SECONDS + 0.3, timeout=PLAY_SECONDS + DEADLINE)
        stop = app.sound().seconds
        app.key("F1")
        self.wait_screen(lambda im: np.array_equal(crop(im, PLAY_CAPTION), crop(standby, PLAY_CAPTION)),
                         "the play button to read play again", app)
        # The frame that shows "play" again comes after the update that halted every
        # voice: from there on (less what the writer may still hold back) all is silent.
        stopped = app.sound().seconds
        wave = app.wait_sound(stopped + 0.5)
        after = wave.mono()[int((stopped + 0.1) * wave.rate):int((stopped + 0.5) * wave.rate)]
        self.assertLess(float(np.abs(after).max()), 1e-4, "sound goes on after play was stopped")
        return Play(wave, before, stop)

    # -- the session

    def test_type_save_play_close_and_load_again(self):
        started = time.monotonic()
        session = Session(capture_sound=True, keep_workdir=True)
        session.__enter__()
        self.addCleanup(shutil.rmtree, session.app.workdir, True)
        self.addCleanup(session.__exit__, None, None, None)
        self.display, self.app = session.display, session.app
        app = self.app

        standby = self.wait_editor(app)
        self.hex = HexReader(standby)

        # 1. Editing.
        editing = self.key("space", self.at(1, 1), "editing with the cursor on row 1")
        self.assertFalse(np.array_equal(crop(editing, STATUS), crop(standby, STATUS)))

        # 2. The instrument: every click one step, read back from the panel. A new song's
        # WAV and ENV start at their minimum, 1.
        image = app.screenshot()
        self.assertEqual([self.hex.value(image, PANEL_DIGITS_X, y) for y in (168, 204, 228, 240, 252)],
                         [1, 1, 0, 0, 0])
        for value in (2, 3, 4):
            self.spin(WAV, "right", PANEL_DIGITS_X, value)
        for value in range(2, 12):
            self.spin(ENV, "right", PANEL_DIGITS_X, value)
        for value in (1, 2, 3):
            self.spin(ARP1, "right", PANEL_DIGITS_X, value * 16)
        for value in (1, 2):
            self.spin(ARP2, "right", PANEL_DIGITS_X, 0x30 + value)
        for value in (1, 2):
            self.spin(ARP_SPEED, "right", PANEL_DIGITS_X, value)
        # AMT up and back to 0: no arpeggio, so every note keeps its pitch.
        for arrow, value in (("right", 1), ("right", 2), ("left", 1), ("left", 0)):
            self.spin(AMT, arrow, PANEL_DIGITS_X, value)
        self.spin(OCTAVE, "left", SONG_DIGITS_X, BASS_OCTAVE)

        # 3. The bass line on channel 2, then its volume digits.
        self.key("Tab", self.at(1, 3), "the cursor on channel 2")
        for row, key in sorted(BASS.items()):
            self.move_to_row(row + 1)
            self.type_note(2, row, key)
        self.key("Right", self.at(max(BASS) + 2, 4), "the cursor on channel 2's volumes")
        for row, digit in sorted(BASS_VOLUMES.items()):
            self.move_to_row(row + 1)
            value = int(digit, 16)
            self.key(digit, lambda im, r=row, v=value: cursor_row(im) == r + 2
                     and self.hex.cell_digits(im, 2, r) == (v, 1), "volume %s on row %d" % (digit, row))

        # The melody on channel 1, one octave up, and a wrong note after it.
        self.spin(OCTAVE, "right", SONG_DIGITS_X, MELODY_OCTAVE)
        row_now = max(BASS_VOLUMES) + 2
        for column in (3, 2, 1):
            self.key("Left", self.at(row_now, column), "the cursor in column %d" % column)
        for row, key in sorted(MELODY.items()) + [WRONG_NOTE]:
            self.move_to_row(row + 1)
            self.type_note(1, row, key)

        # 4. Channel 1 copied and pasted into channel 3. RIGHT stays on channel 1 (its
        # volume column), so the copy is done whichever update it lands in.
        def copy_channel_1_to_channel_3(notes):
            row = WRONG_NOTE[0] + 2
            app.key("F9")
            self.key("Right", self.at(row, 2), "the cursor on channel 1's volumes")
            self.key("Tab", self.at(row, 4), "the cursor on channel 2's volumes")
            self.key("Tab", self.at(row, 6), "the cursor on channel 3's volumes")
            return self.key("F10", lambda im: all(self.hex.cell_digits(im, 3, r) == (8, 1) for r in notes)
                            and self.hex.cell_digits(im, 3, 1) == (0, 0), "channel 3 pasted")

        pasted = copy_channel_1_to_channel_3(list(MELODY) + [WRONG_NOTE[0]])
        for row in range(32):
            self.assertEqual(self.hex.cell_digits(pasted, 3, row), self.hex.cell_digits(pasted, 1, row), row)

        # 5. Undo: back to the snapshot of the melody's last good note. It takes back the
        # wrong note and the paste after it, but keeps the bass volumes typed before.
        app.click(*UNDO_BUTTON)
        undone = self.wait_screen(
            lambda im: self.hex.cell_digits(im, 1, WRONG_NOTE[0]) == (0, 0)
            and self.hex.cell_digits(im, 3, 0) == (0, 0), "the wrong note and the paste undone")
        self.assertEqual(self.hex.cell_digits(undone, 1, max(MELODY)), (8, 1))
        for row, digit in BASS_VOLUMES.items():
            self.assertEqual(self.hex.cell_digits(undone, 2, row), (int(digit, 16), 1), row)
        # The clipboard still holds the wrong note: copy again, then paste.
        self.key("Tab", self.at(WRONG_NOTE[0] + 2, 8), "the cursor on channel 4's volumes")
        self.key("Tab", self.at(WRONG_NOTE[0] + 2, 1), "the cursor back on channel 1")
        pasted = copy_channel_1_to_channel_3(list(MELODY))
        for row in range(32):
            self.assertEqual(self.hex.cell_digits(pasted, 3, row), self.hex.cell_digits(pasted, 1, row), row)
        # The cursor home to channel 1, where the next start puts it.
        self.key("Tab", self.at(WRONG_NOTE[0] + 2, 8), "the cursor on channel 4's volumes")
        self.key("Tab", self.at(WRONG_NOTE[0] + 2, 1), "the cursor back on channel 1")

        # 6. The file name, typed into its field, and the save with its confirmation box.
        app.click(*FILE_NAME_FIELD)
        for count, letter in enumerate(FILE_NAME, 1):
            self.key(letter, lambda im, n=count: np.any(np.all(crop(im, (11 * n + 11, 441, 11 * n + 22, 453))
                                                                == CURSOR, axis=2)),
                     "the text cursor after %d characters" % count, typed=True)
        self.key("Return", lambda im: cursor_column(im, WRONG_NOTE[0] + 2) == 1, "the pattern cursor back")
        app.key("F11")
        self.dialog(CONFIRM_TITLE)
        self.display.xdotool("key", "Return")
        self.close_dialog(CONFIRM_TITLE, app)
        path = os.path.join(app.songs_dir, FILE_NAME)
        wait_for(lambda: os.path.exists(path) and os.path.getsize(path) == 1675, timeout=DEADLINE,
                 message="the song file %s" % path)
        with open(path, "rb") as f:
            saved = f.read()

        # 7. Play, capture, stop.
        first_play = self.play(app, standby)
        before_close = self.wait_screen(
            lambda im: np.array_equal(crop(im, LEVEL_BARS), crop(standby, LEVEL_BARS)), "the level bars at rest")

        # 8. A real close request; the program ends well.
        app.close_window()
        self.assertEqual(app.wait_exit(DEADLINE), 0)

        # 9. A second start in the same folder, the song loaded through the file chooser.
        second = Program(self.display, capture_sound=True, workdir=app.workdir)
        self.addCleanup(second.stop)
        second.start()
        self.app = second
        fresh = self.wait_editor(second)
        second.key("F12")
        self.dialog(CHOOSER_TITLE)
        self.display.xdotool("key", "--delay", 100, "ctrl+l")
        self.display.xdotool("type", "--delay", 60, FILE_NAME)
        self.display.xdotool("key", "Return")
        self.close_dialog(CHOOSER_TITLE, second)
        loaded = self.wait_screen(lambda im: np.array_equal(crop(im, PATTERN_VIEW), crop(before_close, PATTERN_VIEW)),
                                  "the loaded song in the pattern view")
        second_play = self.play(second, fresh)
        second.close_window()
        self.assertEqual(second.wait_exit(DEADLINE), 0)

        self.check_file(saved)
        self.check_screens(before_close, loaded)
        self.check_plays(first_play, second_play)
        print("\nsession: %.1f s" % (time.monotonic() - started), file=sys.stderr)

    # -- the checks

    def check_file(self, data):
        song = parse_song(data)
        self.assertEqual((song["tag"], song["length"], song["speed"], song["patterns"], song["size"]),
                         ("ZRN1", 1, SONG_SPEED, 1, 1675))
        names = ["%s %d" % (kind, c) for kind in ("notes", "volumes", "instruments", "octaves") for c in range(1, 5)]
        for name, got, want in zip(names, song["columns"], expected_columns()):
            self.assertEqual(got, want, "%s of pattern 0" % name)
        self.assertEqual(song["columns"][2], song["columns"][0])
        self.assertEqual(song["columns"][0][WRONG_NOTE[0]], ".", "the undone note")
        self.assertEqual(song["order"], [0] * 256)
        self.assertEqual(song["parameters"][8:16], INSTRUMENT_1)
        self.assertEqual(song["parameters"][:8] + song["parameters"][16:], [0] * 241)
        self.assertEqual(song["descriptions"], " " * 651)

    def check_screens(self, before_close, loaded):
        for name, region in (("pattern view", PATTERN_VIEW), ("position list", POSITION_LIST),
                             ("instrument panel", INSTRUMENT_PANEL), ("octave, speed and length", SONG_PANEL),
                             ("file name", FILE_NAME_LINE)):
            self.assertTrue(np.array_equal(crop(loaded, region), crop(before_close, region)),
                            "the %s differs after loading" % name)
        self.assertFalse(np.array_equal(crop(loaded, STATUS), crop(before_close, STATUS)),
                         "the status line should read File Loaded...")
        rest = (loaded != before_close).any(axis=2)
        rest[STATUS[1]:STATUS[3], STATUS[0]:STATUS[2]] = False
        ys, xs = np.nonzero(rest)
        self.assertEqual(len(ys), 0, "pixels differ outside the status line, e.g. at %s"
                         % list(zip(xs[:5].tolist(), ys[:5].tolist())))

    def check_plays(self, first, second):
        rows = sorted(MELODY)
        expected = [(r * ROW_SECONDS, int(round(semitones(note_hz(MELODY[r], MELODY_OCTAVE))))) for r in rows]
        # After row 31 the song starts again from row 0.
        expected.append((32 * ROW_SECONDS, expected[0][1]))
        summary = []
        heard_in = {}
        for name, play in (("first", first), ("second", second)):
            heard = heard_in[name] = [(t, n) for t, n in play.onsets if t < 32 * ROW_SECONDS + 0.1]
            summary.append("%s play: %s" % (name, " ".join("%+d@%.3f" % (n, t) for t, n in heard)))
            self.assertEqual([n for _, n in heard], [n for _, n in expected], "%s play: notes in order" % name)
            for (t, _), (want, _) in zip(heard, expected):
                self.assertAlmostEqual(t, want, delta=0.04, msg="%s play: onset %.3f s, expected %.3f s" % (name, t, want))
            errors = []
            for k, row in enumerate(rows):
                end = rows[k + 1] if k + 1 < len(rows) else 24
                hz = play.pitch(row, end, 290.0, 1400.0)
                want = note_hz(MELODY[row], MELODY_OCTAVE)
                errors.append(hz / want - 1.0)
                self.assertAlmostEqual(hz / want, 1.0, delta=0.01,
                                       msg="%s play: melody row %d, %.2f Hz for %.2f Hz" % (name, row, hz, want))
            for row in sorted(BASS):
                hz = play.pitch(row, row + 8, 100.0, 270.0)
                want = note_hz(BASS[row], BASS_OCTAVE)
                errors.append(hz / want - 1.0)
                self.assertAlmostEqual(hz / want, 1.0, delta=0.01,
                                       msg="%s play: bass row %d, %.2f Hz for %.2f Hz" % (name, row, hz, want))
            onset_errors = [t - want for (t, _), (want, _) in zip(heard, expected)]
            summary[-1] += "; pitch error at most %.3f %%, onset error %+.1f to %+.1f ms" % (
                100 * max(abs(e) for e in errors), 1000 * min(onset_errors), 1000 * max(onset_errors))
        print("\n" + "\n".join(summary), file=sys.stderr)
        # Both plays alike: the same notes at the same times after their first sound.
        for (t1, n1), (t2, n2) in zip(heard_in["first"], heard_in["second"]):
            self.assertEqual(n1, n2)
            self.assertAlmostEqual(t1, t2, delta=0.04, msg="note %+d heard at %.3f s and %.3f s" % (n1, t1, t2))


if __name__ == "__main__":
    zarn_e2e.main()
