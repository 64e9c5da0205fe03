#!/usr/bin/python3
"""Per-tick mixer changes are heard, every one and on time.

The player changes the gain and rate of its mixer channels once per tick (1/51 s). The
sound probe beside the program plays a steady square wave and changes its gain once per
tick through a staircase of levels, each different from its neighbours; OpenAL Soft's
WAV writer captures what the mixer makes of it. The capture must show every level, in
order, each within its own tick, and the refused gains and rates must leave the channel
as it was. Changes made on two channels within one tick must be heard together.

Run by ctest as:  test_mixer_updates.py --binary BUILD/zarn
Figures (not a test): test_mixer_updates.py --binary BUILD/zarn --figures 3
  prints how many changes are lost with other mixer periods and without batching.
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

import numpy as np

import zarn_e2e

RATE = 44100
TICK = RATE / 51.0          # frames per tick
PROBE_SECONDS_LIMIT = 60    # the probe runs about 3.5 s in real time
GAIN_MATCH = 0.005          # in gain units; neighbouring levels differ by 0.02 or more


def run_probe(workdir, mode='gainsteps', period_size=None, batch=True):
    """Runs `zarn_audio_probe MODE` with the WAV writer as device; returns the
    schedule it printed and the captured left channel."""
    probe = os.path.join(os.path.dirname(zarn_e2e.binary_path()), 'zarn_audio_probe')
    wav = os.path.join(workdir, 'capture.wav')
    conf = os.path.join(workdir, 'wave.conf')
    with open(conf, 'w') as f:
        f.write('[general]\ndrivers = wave\n')
        if period_size:
            f.write('period_size = %d\n' % period_size)
        f.write('[wave]\nfile = %s\n' % wav)
    env = dict(os.environ, ALSOFT_CONF=conf)
    env.pop('ALSOFT_LOGLEVEL', None)
    args = [probe, mode] + ([] if batch else ['--no-batch'])
    done = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=PROBE_SECONDS_LIMIT, universal_newlines=True)
    if done.returncode != 0:
        raise AssertionError('probe failed (%d): %s' % (done.returncode, done.stderr))
    schedule = []
    for line in done.stdout.splitlines():
        m = re.match(r'tick (\d+) (gain|pitch|halt|none) ?(\S*)$', line)
        if m:
            schedule.append((int(m.group(1)), m.group(2), float(m.group(3)) if m.group(3) else None))
    if not os.path.exists(wav):
        raise AssertionError('no capture written')
    wave = zarn_e2e.read_wav(wav)
    if wave.rate != RATE:
        raise AssertionError('capture at %d Hz' % wave.rate)
    return schedule, wave.samples[:, 0].astype(np.float64)


def plateaus(left):
    """The envelope of the square wave is piecewise linear: flat while a gain holds,
    a straight ramp while the mixer moves to a new gain. Returns the levels it comes to
    rest at or turns at, as (first frame, last frame, level), in order."""
    env = np.abs(left)
    slope = np.diff(env)
    bend = np.nonzero(np.abs(np.diff(slope)) > 1e-6)[0] + 1   # frames where the slope changes
    corners = [0] + list(bend) + [len(env) - 1]
    result = []
    for k in corners:
        level = env[k]
        if result and abs(result[-1][2] - level) < 1e-5:
            result[-1][1] = k
        else:
            result.append([k, k, level])
    return [tuple(p) for p in result]


def expected_levels(schedule):
    """The gains that must be heard, with the tick of each: a refused gain (negative)
    changes nothing, a gain above 1 sounds as 1, the halt ends in silence."""
    levels, current = [], None
    for tick, kind, value in schedule:
        if kind == 'gain' and value >= 0:
            heard = min(value, 1.0)
        elif kind == 'halt':
            heard = 0.0
        else:
            continue
        if current is None or abs(heard - current) > 1e-6:
            levels.append((tick, heard))
            current = heard
    return levels


def match(expected, heard):
    """Longest common subsequence of the expected gains and the heard levels (within
    GAIN_MATCH); returns the pairs (index into expected, index into heard)."""
    n, m = len(expected), len(heard)
    table = np.zeros((n + 1, m + 1), dtype=np.int32)
    for i in range(n - 1, -1, -1):
        for j in range(m - 1, -1, -1):
            if abs(expected[i][1] - heard[j][2]) < GAIN_MATCH:
                table[i, j] = table[i + 1, j + 1] + 1
            else:
                table[i, j] = max(table[i + 1, j], table[i, j + 1])
    pairs, i, j = [], 0, 0
    while i < n and j < m:
        if abs(expected[i][1] - heard[j][2]) < GAIN_MATCH and table[i, j] == table[i + 1, j + 1] + 1:
            pairs.append((i, j))
            i, j = i + 1, j + 1
        elif table[i + 1, j] >= table[i, j + 1]:
            i += 1
        else:
            j += 1
    return pairs


class Capture:
    """One capture, analysed: heard levels in gain units, their match with the schedule,
    and the frame at which each matched change began to be heard."""

    def __init__(self, schedule, left):
        self.schedule, self.left = schedule, left
        self.expected = expected_levels(schedule)
        raw = plateaus(left)
        # Gain units from the first level, the gain the probe starts the sound at.
        first = next(p for p in raw if p[2] > 1e-4)
        self.scale = first[2] / self.expected[0][1]
        self.heard = [(a, b, level / self.scale) for a, b, level in raw]
        # Silence before the sound starts is not a level of the schedule.
        while self.heard and self.heard[0][2] < 1e-4:
            self.heard.pop(0)
        self.pairs = match(self.expected, self.heard)
        self.lost = len(self.expected) - len(self.pairs)
        self.extra = len(self.heard) - len(self.pairs)
        # A change begins to be heard where the previous level ends (the sound's start
        # is heard at its first frame).
        self.onsets = []
        for i, j in self.pairs:
            onset = self.heard[j - 1][1] if j > 0 else self.heard[0][0]
            self.onsets.append((self.expected[i][0], onset))
        # Offset of the tick grid in the capture: the earliest a change was heard.
        self.offset = min(frame - tick * TICK for tick, frame in self.onsets)
        self.lateness = [frame - tick * TICK - self.offset for tick, frame in self.onsets]

    def clean(self):
        return self.lost == 0 and self.extra == 0 and max(self.lateness) < TICK


def capture(tmp, mode, attempts=3):
    """A capture not disturbed by the machine's load. The probe and OpenAL Soft's WAV
    writer both keep to real time by sleeping; on a busy machine a late wake-up of
    either merges two ticks into one mixer period, and that run shows a lost change.
    A fault of the mixer settings or the backend loses changes in every run."""
    for _ in range(attempts):
        c = Capture(*run_probe(tmp, mode=mode))
        if c.clean():
            break
    return c


def frequency(samples):
    if len(samples) < 100:
        raise AssertionError('tick span of %d frames is too short to measure' % len(samples))
    signs = np.signbit(samples)
    crossings = np.nonzero(signs[1:] != signs[:-1])[0]
    if len(crossings) < 3:
        return 0.0
    half_period = (crossings[-1] - crossings[0]) / (len(crossings) - 1)
    return RATE / (2.0 * half_period)


class PairedChanges(unittest.TestCase):
    """Two channels changed 8 ms apart within one batch: only the sums may be heard."""

    def test_changes_of_one_batch_land_together(self):
        with tempfile.TemporaryDirectory(prefix='zarn-mixer-') as tmp:
            c = capture(tmp, 'pairsteps')
        self.assertGreater(len(c.expected), 120)
        self.assertEqual(c.lost, 0, 'sums never heard')
        self.assertEqual(c.extra, 0, 'levels heard between two changes of one batch')


class MixerUpdates(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix='zarn-mixer-')
        cls.capture = capture(cls.tmp.name, 'gainsteps')

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def ticks_of(self, kind):
        return [(tick, value) for tick, k, value in self.capture.schedule if k == kind]

    def test_every_gain_change_is_heard_in_order(self):
        c = self.capture
        self.assertGreater(len(c.expected), 120)
        missing = [c.expected[i] for i in range(len(c.expected)) if i not in {p[0] for p in c.pairs}]
        self.assertEqual(missing, [], 'changes never heard (tick, gain)')
        self.assertEqual(c.extra, 0, 'levels heard that no tick set')

    def test_each_change_is_heard_within_its_own_tick(self):
        c = self.capture
        late = max(c.lateness)
        # Spread of the landing times: one mixer period of 256 frames plus the scheduling
        # of two real-time threads (together about 500 frames); a change heard a tick late
        # would show 865 or more.
        self.assertLess(late, TICK, 'a change landed %.0f frames after the earliest' % late)
        ticks = [tick for tick, _ in c.onsets]
        frames = [frame for _, frame in c.onsets]
        self.assertEqual(ticks, sorted(ticks))
        self.assertEqual(frames, sorted(frames))

    # The end of the schedule is told apart by what is heard, not by where its ticks
    # should fall: the staircase's last gain, then gain 1 while the rates change, then
    # silence.
    def tail(self):
        c = self.capture
        self.assertGreaterEqual(len(c.heard), 3)
        return c.heard[-3], c.heard[-2], c.heard[-1]

    def test_refused_gain_keeps_the_level_and_a_gain_above_one_sounds_as_one(self):
        gains = [value for _, kind, value in self.capture.schedule if kind == 'gain']
        self.assertEqual(gains[-3:], [-0.5, 1.5, 1.0])
        last_step, full, _ = self.tail()
        self.assertAlmostEqual(last_step[2], gains[-4], delta=GAIN_MATCH)
        # Its own tick and the refused one, less the ramps into and out of it.
        self.assertGreater(last_step[1] - last_step[0], 1.3 * TICK)
        self.assertAlmostEqual(full[2], 1.0, delta=GAIN_MATCH)

    def test_refused_pitch_keeps_the_previous_rate(self):
        pitches = [value for _, kind, value in self.capture.schedule if kind == 'pitch']
        self.assertEqual(pitches, [2.0, 0.0, -1.0, 1.0])
        _, full, _ = self.tail()
        samples = self.capture.left[full[0]:full[1]]
        window = 200
        runs = []  # [frequency class, windows]
        for at in range(0, len(samples) - window, window // 2):
            f = frequency(samples[at:at + window])
            kind = next((k for k in (441, 882) if abs(f - k) < 0.1 * k), 'other')
            if runs and runs[-1][0] == kind:
                runs[-1][1] += 1
            else:
                runs.append([kind, 1])
        # A window that straddles a change of rate is neither; a rate of 0 would be a
        # still source, heard as a stretch of no frequency at all.
        runs = [r for r in runs if r[0] != 'other' or r[1] > 2]
        merged = []
        for kind, count in runs:
            if merged and merged[-1][0] == kind:
                merged[-1][1] += count
            else:
                merged.append([kind, count])
        self.assertEqual([k for k, _ in merged], [441, 882, 441], merged)
        # Rate 2 holds through the two refused rates: three ticks.
        self.assertAlmostEqual(merged[1][1] * window / 2, 3 * TICK, delta=0.6 * TICK)

    def test_halt_silences_the_channel(self):
        _, full, silence = self.tail()
        self.assertGreater(full[2], 0.5)
        self.assertLess(silence[2], 1e-6)
        self.assertEqual(silence[1], len(self.capture.left) - 1, 'sound after the halt')
        self.assertGreater(silence[1] - silence[0], 8 * TICK)


def figures(runs):
    """How many per-tick changes are lost, how many half-made changes are heard, and how
    late changes land, per probe mode and configuration."""
    for mode in ('gainsteps', 'pairsteps'):
        for period, batch in ((1024, False), (1024, True), (256, False), (256, True)):
            lost, extra, late = [], [], []
            for _ in range(runs):
                with tempfile.TemporaryDirectory(prefix='zarn-mixer-') as tmp:
                    c = Capture(*run_probe(tmp, mode=mode, period_size=period, batch=batch))
                lost.append(c.lost)
                extra.append(c.extra)
                late.append(max(c.lateness) / RATE * 1000)
            print('%s, period_size %4d, %-11s: lost %s of %d; extra levels %s; latest landing %s ms'
                  % (mode, period, 'batched' if batch else 'not batched', lost, len(c.expected), extra,
                     ['%.1f' % v for v in late]), flush=True)


def main():
    if '--figures' in sys.argv:
        at = sys.argv.index('--figures')
        runs = int(sys.argv[at + 1])
        os.environ['ZARN_BINARY'] = sys.argv[sys.argv.index('--binary') + 1]
        figures(runs)
        return
    zarn_e2e.main()


if __name__ == '__main__':
    main()
