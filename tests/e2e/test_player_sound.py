#!/usr/bin/python3
"""The player as heard: songs played through the real OpenAL mixer, captured and measured.

Each test writes a song file, has the sound probe beside the program load it with the
real LoadSong and play it with the real PlayerTick in real time, captures the mixer's
output with OpenAL Soft's WAV writer, and measures it: the pitch of notes a semitone, an
octave and two octaves apart, the envelope of ENV 1, the start of every row, and the
beat of the detuned second voice.

The generated samples are single cycles of 64 frames at 16744 Hz, so rate 1 sounds at
261.625 Hz.

Run by ctest as:  test_player_sound.py --binary BUILD/zarn
"""
import os
import shutil
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zarn_e2e  # noqa: E402

TICKS_PER_SECOND = 51.0
BASE_HZ = 16744.0 / 64.0
SEMITONE = 1.0594631433486938
PROBE_TIMEOUT = 60.0


# --------------------------------------------------------------------------- song files


def song_file(cells, speed, instruments, length=1):
    """The bytes of a song file holding pattern 0 only.

    ``cells``: (channel, row, note, volume, instrument, octave) tuples of one-character
    strings; ``instruments``: {number: [eight slot values]}. Every number is one
    character, each written in UTF-8.
    """
    columns = [["."] * 32 for _ in range(4)] + [["0"] * 32 for _ in range(12)]
    for channel, row, note, volume, instrument, octave in cells:
        for block, value in enumerate((note, volume, instrument, octave)):
            columns[block * 4 + channel - 1][row] = value
    params = [0] * 249
    for number, slots in instruments.items():
        params[number * 8:number * 8 + 8] = slots
    text = "ZRN1" + chr(length) + chr(speed) + chr(1)
    text += "".join("".join(column) for column in columns)
    text += chr(0) * 256
    text += "".join(chr(v) for v in params)
    text += " " * (31 * 21)
    return text.encode("utf-8", "surrogatepass")


def instrument(wav=4, pwm=0, e2p=0, swp=0, amt=0, env=255, spd=0, arp1=0, arp2=0):
    return [wav, pwm, e2p, swp * 16 + amt, env, spd, arp1, arp2]


# --------------------------------------------------------------------------- playing


def play(song, seconds):
    """Plays the song bytes through the probe; returns the captured sound, mono, and its
    frame rate."""
    with tempfile.TemporaryDirectory(prefix="zarn-player-sound-") as work:
        data = os.path.join(work, "data")
        source = os.path.join(os.path.dirname(zarn_e2e.binary_path()), "data")
        os.makedirs(os.path.join(data, "songs"))
        for name in os.listdir(source):
            if name.endswith(".wav"):
                shutil.copy(os.path.join(source, name), data)
        with open(os.path.join(data, "songs", "tune.dat"), "wb") as f:
            f.write(song)
        wave = zarn_e2e.run_audio_probe(
            ["--data", data, "song", "C:\\zarn\\data\\songs\\tune.dat", "--seconds", str(seconds)], work,
            expect="load: File Loaded...", timeout=PROBE_TIMEOUT)
    return wave.mono().astype(np.float64), wave.rate


# --------------------------------------------------------------------------- measuring


def first_sound(x, threshold=0.01):
    loud = np.nonzero(np.abs(x) > threshold)[0]
    if len(loud) == 0:
        raise AssertionError("the capture is silent")
    return int(loud[0])


def zero_crossing_hz(x, rate):
    """Frequency from the rising zero crossings, each placed by linear interpolation."""
    x = x - x.mean()
    i = np.nonzero((x[:-1] < 0) & (x[1:] >= 0))[0]
    if len(i) < 3:
        raise AssertionError("too few zero crossings to measure a pitch")
    t = i + (-x[i]) / (x[i + 1] - x[i])
    return (len(t) - 1) * rate / (t[-1] - t[0])


def moving_rms(x, window):
    power = np.convolve(x * x, np.ones(window) / window, mode="same")
    return np.sqrt(np.maximum(power, 0))


def onsets(x, rate, min_gap_s):
    """Where the level jumps up: the frames at which a short-window RMS has risen by more
    than a fifth of the loudest level compared with 4 ms before, one per jump."""
    level = moving_rms(x, int(rate * 0.002))
    lag = int(rate * 0.004)
    rise = np.zeros_like(level)
    rise[lag:] = level[lag:] - level[:-lag]
    candidates = np.nonzero(rise > 0.2 * level.max())[0]
    found = []
    for i in candidates:
        if not found or i - found[-1] > min_gap_s * rate:
            found.append(int(i))
    return np.array(found)


def beat_hz(x, rate, carrier_hz, low_hz, high_hz):
    """The frequency at which the amplitude of the component near ``carrier_hz`` beats."""
    t = np.arange(len(x)) / rate
    z = x * np.exp(-2j * np.pi * carrier_hz * t)
    window = int(rate * 0.015)
    z = np.convolve(z, np.ones(window) / window, mode="valid")
    step = int(rate / 400)  # 400 amplitude values a second are plenty for a few hertz
    envelope = np.abs(z[::step])
    n = np.arange(len(envelope))
    envelope = envelope - np.polyval(np.polyfit(n, envelope, 1), n)
    spectrum = np.abs(np.fft.rfft(envelope * np.hanning(len(envelope)), 32 * len(envelope)))
    freqs = np.fft.rfftfreq(32 * len(envelope), step / rate)
    band = (freqs > low_hz) & (freqs < high_hz)
    return float(freqs[band][np.argmax(spectrum[band])])


# --------------------------------------------------------------------------- tests


class PlayerSoundTest(unittest.TestCase):

    def setUp(self):
        if not os.path.exists(zarn_e2e.audio_probe_path()):
            self.skipTest("zarn_audio_probe is not built beside the program (%s): "
                          "no way to play a song through the real mixer" % zarn_e2e.audio_probe_path())

    def test_pitch_of_semitone_octave_and_two_octaves(self):
        # Four notes of 32 ticks each on the triangle: C-2, C#2, C-3 and C-4 (note 24 of
        # octave 2). Every row names the instrument, so the octave is latched with it.
        notes = [("y", "2", 1.0), ("s", "2", SEMITONE), ("y", "3", SEMITONE ** 12), ("i", "2", SEMITONE ** 24)]
        cells = [(1, 8 * k, note, "8", "1", octave) for k, (note, octave, _) in enumerate(notes)]
        x, rate = play(song_file(cells, 4, {1: instrument(wav=4, env=255)}), 3.6)
        start = first_sound(x)
        note_frames = 32 * rate / TICKS_PER_SECOND
        measured = []
        for k in range(len(notes)):
            a = int(start + k * note_frames + 0.1 * rate)
            b = int(start + (k + 1) * note_frames - 0.1 * rate)
            measured.append(zero_crossing_hz(x[a:b], rate))
        print("\npitches (Hz): %s" % ", ".join("%.2f" % f for f in measured), file=sys.stderr)
        for (note, octave, ratio), hz in zip(notes, measured):
            with self.subTest(note=note, octave=octave):
                self.assertAlmostEqual(hz / measured[0], ratio, delta=ratio * 0.002)
                self.assertAlmostEqual(hz, BASE_HZ * ratio, delta=BASE_HZ * ratio * 0.005)

    def test_envelope_of_one_dies_after_about_ten_ticks(self):
        # ENV 1: gains 0.9, 0.8, ... 0.1 on the note's first nine ticks, then 0.
        x, rate = play(song_file([(1, 0, "y", "8", "1", "3")], 16, {1: instrument(wav=4, env=1)}), 1.5)
        start = first_sound(x)
        tick = rate / TICKS_PER_SECOND
        rms = np.array([np.sqrt(np.mean(x[int(start + k * tick):int(start + (k + 1) * tick)] ** 2))
                        for k in range(30)])
        relative = rms / rms[0]
        print("\nENV 1 level per tick: %s" % " ".join("%.2f" % r for r in relative[:13]), file=sys.stderr)
        audible = int(np.sum(relative > 0.05))
        self.assertIn(audible, (8, 9, 10), "ticks with sound")
        self.assertTrue(np.all(np.diff(rms[:8]) < 0), "the level falls on every tick")
        for k in range(8):
            self.assertAlmostEqual(relative[k], (9 - k) / 9.0, delta=0.1, msg="tick %d" % k)
        self.assertTrue(np.all(relative[11:] < 0.01), "silent from the eleventh tick on")

    def test_rows_start_every_speed_ticks(self):
        # A note on every row with ENV 1: the level jumps up at the start of each row.
        for speed in (4, 12):
            with self.subTest(speed=speed):
                cells = [(1, row, "y", "8", "1", "3") for row in range(32)]
                x, rate = play(song_file(cells, speed, {1: instrument(wav=4, env=1)}), 4.0)
                found = onsets(x, rate, min_gap_s=0.5 * speed / TICKS_PER_SECOND)
                self.assertGreater(len(found), 10, "row onsets found")
                intervals = np.diff(found) / rate
                expected = speed / TICKS_PER_SECOND
                print("\nspeed %d: %d rows, interval mean %.2f ms, spread (sd) %.2f ms, min %.2f, max %.2f ms;"
                      " expected %.2f ms" % (speed, len(found), 1000 * intervals.mean(), 1000 * intervals.std(),
                                             1000 * intervals.min(), 1000 * intervals.max(), 1000 * expected),
                      file=sys.stderr)
                # Loose on purpose: the figures above are the measurement; this only says
                # that every row was heard, one per row.
                self.assertAlmostEqual(intervals.mean(), expected, delta=0.05 * expected)
                self.assertTrue(np.all(np.abs(intervals - expected) < 0.5 * expected))

    def test_second_voice_beats_at_the_rate_pwm_predicts(self):
        # Ramp and saw on one note: the second voice runs at rate 1 + PWM / 800, so the
        # pair beats at 261.625 * PWM / 800 Hz (SWP 0 keeps the detune upwards).
        for pwm in (15, 8):
            with self.subTest(pwm=pwm):
                x, rate = play(song_file([(1, 0, "y", "8", "1", "2")], 16, {1: instrument(wav=1, pwm=pwm)}), 5.0)
                start = first_sound(x)
                segment = x[start + int(0.2 * rate):start + int(4.6 * rate)]
                expected = BASE_HZ * pwm / 800.0
                measured = beat_hz(segment, rate, BASE_HZ, 0.5, 20.0)
                print("\nPWM %d: beat %.3f Hz, expected %.3f Hz" % (pwm, measured, expected), file=sys.stderr)
                self.assertAlmostEqual(measured, expected, delta=0.05 * expected)


if __name__ == "__main__":
    zarn_e2e.main()
