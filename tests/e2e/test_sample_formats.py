#!/usr/bin/python3
"""Samples of every PCM layout a WAV file can bring are heard as they were written.

The program's own samples are all 16-bit mono, but its WAV reader also takes 8-bit and
stereo files, and the mixer must hand each to OpenAL in the buffer format that matches
its bytes. A wrong format does not fail loudly: 8-bit bytes read as 16-bit samples (or
the other way round), or interleaved stereo frames read as mono, play as noise or at a
changed pitch. So each test writes a sample in one layout, has the sound probe beside
the program read it through the program's sample loader and play it looped at rate 1 on
a mixer channel, captures the mixer's output with OpenAL Soft's WAV writer, and finds
the written tones again: in a stereo sample a different tone on each side.

Run by ctest as:  test_sample_formats.py --binary BUILD/zarn
"""
import os
import sys
import tempfile
import unittest
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zarn_e2e  # noqa: E402

SAMPLE_RATE = 22050
FRAMES = 2100             # whole periods of both tones, so the loop has no seam
LEFT_HZ = 441.0           # 50 frames a period
RIGHT_HZ = 735.0          # 30 frames a period
AMPLITUDE = 0.5
PLAY_SECONDS = 1.0
PROBE_TIMEOUT = 30.0


def write_sample(path, channels, bits):
    """A WAV file of a 441 Hz sine (mono), or 441 Hz left and 735 Hz right (stereo)."""
    t = np.arange(FRAMES) / float(SAMPLE_RATE)
    tones = [np.sin(2 * np.pi * LEFT_HZ * t), np.sin(2 * np.pi * RIGHT_HZ * t)][:channels]
    frames = AMPLITUDE * np.stack(tones, axis=1)
    if bits == 8:
        data = np.round(128 + 127 * frames).astype(np.uint8).tobytes()   # unsigned
    else:
        data = np.round(32767 * frames).astype("<i2").tobytes()          # signed
    with wave.open(path, "wb") as f:
        f.setnchannels(channels)
        f.setsampwidth(bits // 8)
        f.setframerate(SAMPLE_RATE)
        f.writeframes(data)


def play_sample(channels, bits):
    """Plays a sample of that layout through the probe; returns the capture (frames,
    channels) and its frame rate."""
    with tempfile.TemporaryDirectory(prefix="zarn-sample-formats-") as work:
        data = os.path.join(work, "data")
        os.makedirs(data)
        write_sample(os.path.join(data, "tone.wav"), channels, bits)
        heard = zarn_e2e.run_audio_probe(["--data", data, "sample", "tone.wav", "--seconds", str(PLAY_SECONDS)],
                                         work, expect="sample: %d channels, %d bits" % (channels, bits),
                                         timeout=PROBE_TIMEOUT)
    if heard.channels != 2:
        raise AssertionError("captured %d channels" % heard.channels)
    return heard.samples.astype(np.float64), heard.rate


def steady_part(x, rate):
    """0.6 s of the looping sample, from 0.1 s after it is first heard."""
    loud = np.nonzero(np.abs(x).max(axis=1) > 0.01)[0]
    if len(loud) == 0:
        raise AssertionError("the capture is silent")
    start = int(loud[0] + 0.1 * rate)
    part = x[start:start + int(0.6 * rate)]
    if len(part) < int(0.6 * rate):
        raise AssertionError("the sample sounded for less than 0.7 s")
    return part


def tone_share(x, rate, tone_hz):
    """The share of the signal's energy that lies within 5 Hz of the tone."""
    spectrum = np.abs(np.fft.rfft(x * np.hanning(len(x)))) ** 2
    hz = np.fft.rfftfreq(len(x), 1.0 / rate)
    return spectrum[np.abs(hz - tone_hz) <= 5.0].sum() / spectrum.sum()


class SampleFormatTest(unittest.TestCase):

    def setUp(self):
        if not os.path.exists(zarn_e2e.audio_probe_path()):
            self.skipTest("zarn_audio_probe is not built beside the program (%s): "
                          "no way to play a sample through the real mixer" % zarn_e2e.audio_probe_path())

    def test_each_layout_sounds_its_tones(self):
        # Mono: the tone on both sides. Stereo: each side its own tone. A wrong buffer
        # format moves the pitch or turns the tone to noise, and either leaves the written
        # tone only a small share of what is heard.
        for channels in (1, 2):
            for bits in (8, 16):
                with self.subTest(channels=channels, bits=bits):
                    x, rate = play_sample(channels, bits)
                    part = steady_part(x, rate)
                    for side, tone in enumerate((LEFT_HZ, LEFT_HZ if channels == 1 else RIGHT_HZ)):
                        share = tone_share(part[:, side], rate, tone)
                        print("\n%d channels, %d bits, side %d: %.3f of the energy at %.0f Hz"
                              % (channels, bits, side, share, tone), file=sys.stderr)
                        self.assertGreater(share, 0.9, "side %d: the %.0f Hz tone" % (side, tone))


if __name__ == "__main__":
    zarn_e2e.main()
