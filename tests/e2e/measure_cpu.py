"""CPU time of the real program under Xvfb, beside a bare GLFW loop that only clears and
swaps at 51 frames a second. A measurement to read, not a test: it prints figures.

    /usr/bin/python3 tests/e2e/measure_cpu.py --binary build/zarn [--seconds 10]

Each run: the window is found, the state is set (Standby as started; Playing after a few
notes are typed and F2 is pressed), one second is let pass, and then the process's user
and system time over the given seconds is read from /proc. The bare loop is compiled
here from bare_loop/BareLoop.cpp with the system's GLFW.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import zarn_e2e  # noqa: E402
from zarn_e2e import Display, Program, wait_for  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system time of a process and its finished children, from /proc."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # Fields after the name: state is [0]; utime, stime, cutime, cstime are [11]..[14].
    return sum(int(v) for v in fields[11:15]) / TICKS


def measure(pid, seconds):
    time.sleep(1.0)  # let start-up work pass
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = cpu_seconds(pid), time.monotonic()
    return (c1 - c0) / (t1 - t0)


def build_bare_loop(folder):
    out = os.path.join(folder, "bare_loop")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "glfw3", "gl"], check=True,
                           stdout=subprocess.PIPE, text=True).stdout.split()
    subprocess.run(["g++", "-O2", "-o", out, os.path.join(HERE, "bare_loop", "BareLoop.cpp")] + flags, check=True)
    return out


def program_share(display, state, seconds):
    with Program(display) as app:
        app.find_window()
        app.wait_for_pixel(600, 300, (86, 60, 106), timeout=15)
        if state == "Playing":
            app.key("space")
            app.wait_for_pixel(104, 20, (82, 72, 74))
            app.type_text("ycbnmq")
            app.key("F2")
            app.wait_for_pixel(104, 20, (0, 0, 0))
        return measure(app.proc.pid, seconds)


def bare_share(display, binary, seconds):
    env = dict(os.environ, DISPLAY=display.name, LP_NUM_THREADS="0")
    proc = subprocess.Popen([binary, str(seconds + 5)], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        wait_for(lambda: display.find_windows("bare loop", timeout=1.0), timeout=15, message="the bare loop window")
        return measure(proc.pid, seconds)
    finally:
        zarn_e2e._end_process(proc)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    os.environ["ZARN_BINARY"] = os.path.abspath(args.binary)
    with tempfile.TemporaryDirectory() as folder:
        bare = build_bare_loop(folder)
        with Display() as display:
            figures = [
                ("bare GLFW loop", bare_share(display, bare, args.seconds)),
                ("ZARN in Standby", program_share(display, "Standby", args.seconds)),
                ("ZARN in Playing", program_share(display, "Playing", args.seconds)),
            ]
    base = figures[0][1]
    print("CPU over %.0f s under Xvfb (LP_NUM_THREADS=0), share of one core:" % args.seconds)
    for name, share in figures:
        ratio = share / base if base > 0 else float("nan")
        print("  %-16s %6.1f %%   %5.2f x the bare loop" % (name, 100 * share, ratio))


if __name__ == "__main__":
    main()
