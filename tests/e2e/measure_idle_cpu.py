"""Measures what the real program costs while idle under Xvfb: CPU time (user + system)
as a share of one core, read from /proc. A figure to report, not a test.

    /usr/bin/python3 tests/e2e/measure_idle_cpu.py --binary build/zarn [--seconds 10]
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zarn_e2e  # noqa: E402


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime, stime


def threads(pid):
    return len(os.listdir("/proc/%d/task" % pid))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--sound", action="store_true", help="capture sound through the wave driver")
    args = parser.parse_args()
    with zarn_e2e.Session(binary=args.binary, capture_sound=args.sound) as s:
        s.app.find_window()
        time.sleep(2.0)  # let start-up settle before the measured span
        pid = s.app.proc.pid
        c0, t0 = cpu_seconds(pid), time.monotonic()
        time.sleep(args.seconds)
        c1, t1 = cpu_seconds(pid), time.monotonic()
        print("idle CPU: %.1f %% of one core over %.1f s (%d threads, sound %s)"
              % (100.0 * (c1 - c0) / (t1 - t0), t1 - t0, threads(pid), "captured" if args.sound else "off"))


if __name__ == "__main__":
    main()
