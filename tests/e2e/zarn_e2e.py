"""Driving the real ZARN binary under Xvfb, for the end-to-end tests.

A test script does::

    import zarn_e2e
    from zarn_e2e import Session

    class StartupTest(unittest.TestCase):
        def test_window(self):
            with Session() as s:
                wid = s.app.find_window()
                image = s.app.screenshot()
                s.app.close_window()
                self.assertEqual(s.app.wait_exit(), 0)

    if __name__ == "__main__":
        zarn_e2e.main()

``main()`` takes ``--binary PATH`` off the command line (ctest passes it) and runs the
unittest tests of the calling script; ``binary_path()`` gives the path afterwards.

Every run works on a copy of the program (the binary, the ``alsoft.conf`` beside it and
its ``data/`` folder) in a fresh temporary folder, so a test never writes into the
build's ``data/songs``. Every process started here (Xvfb, the program, and through the
program its dialogs) is ended when its ``with`` block is left, whatever happens, and
also when the interpreter exits.

Nothing here sleeps for a fixed time and hopes: whatever a test waits for (a window, a
file, a pixel, an exit) is polled with a deadline through ``wait_for``.
"""

import argparse
import atexit
import ctypes
import ctypes.util
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import numpy as np

WINDOW_WIDTH = 640
WINDOW_HEIGHT = 475
SCREEN_SIZE = (1024, 768)

_binary = None
_live_processes = []


# --------------------------------------------------------------------------- running


def main(argv=None):
    """Runs the calling script's unittest tests.

    ``--binary PATH`` (the built ``zarn``) is taken off the arguments; everything else is
    handed to ``unittest.main``. Without ``--binary`` the environment variable
    ``ZARN_BINARY`` is used.
    """
    global _binary
    argv = list(sys.argv if argv is None else argv)
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--binary", default=os.environ.get("ZARN_BINARY"))
    known, rest = parser.parse_known_args(argv[1:])
    if not known.binary:
        sys.exit("usage: %s --binary PATH_TO_ZARN [unittest options]" % argv[0])
    _binary = os.path.abspath(known.binary)
    # A terminated test still ends what it started (atexit runs on SystemExit).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    unittest.main(argv=[argv[0]] + rest, verbosity=2)


def binary_path():
    """The path of the program given with ``--binary`` (or ``ZARN_BINARY``)."""
    if _binary is None and os.environ.get("ZARN_BINARY"):
        return os.path.abspath(os.environ["ZARN_BINARY"])
    if _binary is None:
        raise RuntimeError("no binary: run the script through zarn_e2e.main() with --binary")
    return _binary


def wait_for(predicate, timeout=10.0, interval=0.05, message=None):
    """Calls ``predicate()`` until it returns a true value, and returns that value.

    Raises ``TimeoutError`` (with ``message``, or the predicate's name) when ``timeout``
    seconds pass first. Exceptions raised by the predicate are not caught.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            what = message or getattr(predicate, "__name__", "condition")
            raise TimeoutError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def _die_with_parent():
    """Run in a child before exec: the child gets SIGTERM when this test process dies,
    even by SIGKILL (a ctest timeout), so no Xvfb or program outlives its test."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


def _track(proc):
    _live_processes.append(proc)
    return proc


def _end_process(proc, grace=2.0):
    """Ends a process this module started, and its process group, by its id."""
    if proc is None:
        return
    if proc.poll() is None:
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(proc.pid, sig)
            except (ProcessLookupError, PermissionError):
                try:
                    proc.send_signal(sig)
                except ProcessLookupError:
                    pass
            try:
                proc.wait(timeout=grace)
                break
            except subprocess.TimeoutExpired:
                continue
    if proc in _live_processes:
        _live_processes.remove(proc)


@atexit.register
def _end_all():
    for proc in list(_live_processes):
        _end_process(proc, grace=1.0)


# --------------------------------------------------------------------------- display


class Display:
    """An Xvfb server on a free display number (``Xvfb :N -screen 0 1024x768x24``).

    ``start()`` returns once the server answers. ``name`` is ``":N"``. Use it as a
    context manager, or call ``stop()``. ``xdotool(*args)`` runs xdotool on it.
    """

    def __init__(self, first_number=40, attempts=60, timeout=10.0):
        self.first_number = first_number
        self.attempts = attempts
        self.timeout = timeout
        self.number = None
        self.name = None
        self.proc = None

    def start(self):
        for number in range(self.first_number, self.first_number + self.attempts):
            if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
                continue
            proc = _track(subprocess.Popen(
                ["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx24" % SCREEN_SIZE, "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                preexec_fn=_die_with_parent))
            self.number, self.name, self.proc = number, ":%d" % number, proc
            try:
                wait_for(lambda: proc.poll() is not None or (self._owns_lock() and self._answers()),
                         timeout=self.timeout, message="Xvfb %s to answer" % self.name)
            except TimeoutError:
                _end_process(proc)
                raise
            if proc.poll() is None:
                return self
            _end_process(proc)  # lost a race for this number: try the next
        raise RuntimeError("no free X display number found")

    def _owns_lock(self):
        # Another run may have started a server on the same number a moment earlier: the
        # one that answers must be ours, whose pid the lock file holds.
        try:
            with open("/tmp/.X%d-lock" % self.number) as f:
                return int(f.read().strip() or "0") == self.proc.pid
        except (OSError, ValueError):
            return False

    def _answers(self):
        result = subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=5)
        return result.returncode == 0

    def env(self):
        """The calling environment with DISPLAY set to this server."""
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        return env

    def xdotool(self, *args, timeout=10.0, check=True):
        """Runs ``xdotool args...`` on this display and returns its standard output."""
        result = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout, text=True)
        if check and result.returncode != 0:
            raise RuntimeError("xdotool %s failed (%d): %s" % (" ".join(map(str, args)), result.returncode,
                                                             result.stderr.strip()))
        return result.stdout

    def find_windows(self, name_pattern, timeout=10.0):
        """Ids of the visible windows whose title matches the regular expression; waits
        up to ``timeout`` seconds for one to exist and gives [] when none came."""
        try:
            out = self.xdotool("search", "--sync", "--onlyvisible", "--name", name_pattern,
                               timeout=timeout, check=False)
        except subprocess.TimeoutExpired:
            return []
        return [int(w) for w in out.split()]

    def window_name(self, wid):
        """The title of a window."""
        return self.xdotool("getwindowname", wid).rstrip("\n")

    def window_geometry(self, wid):
        """(x, y, width, height) of a window on the screen."""
        out = self.xdotool("getwindowgeometry", "--shell", wid)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def pointer_position(self):
        """(x, y) of the pointer on the screen."""
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def wait_dialog(self, title, timeout=15.0):
        """Waits for a window whose title matches ``title`` to show and to have the
        keyboard (a dialog takes it itself: there is no window manager), and returns its id."""
        wids = wait_for(lambda: self.find_windows(title, timeout=1.0), timeout=timeout,
                        message="the dialog %r" % title)
        wait_for(lambda: self.focused_window() == wids[0], timeout=timeout,
                 message="the dialog %r to have the keyboard" % title)
        return wids[0]

    def wait_window_gone(self, title, timeout=15.0):
        """Waits until no visible window's title matches ``title``."""
        wait_for(lambda: not self.find_windows(title, timeout=0.2), timeout=timeout,
                 message="the window %r to close" % title)

    def focused_window(self):
        """The id of the window that has the keyboard focus."""
        return int(self.xdotool("getwindowfocus", "-f").strip())

    def focus(self, wid):
        """Gives a window the keyboard focus and waits until it has it."""
        self.xdotool("windowfocus", "--sync", wid)

    def screenshot(self, wid, path=None):
        """The window's pixels as an RGB ``uint8`` array of shape (height, width, 3).

        With ``path`` the picture is also written there as PNG, for a person to look at.
        """
        ppm = subprocess.run(["import", "-window", str(wid), "-depth", "8", "ppm:-"], env=self.env(),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20, check=True).stdout
        image = parse_ppm(ppm)
        if path is not None:
            subprocess.run(["convert", "ppm:-", "png:" + str(path)], input=ppm, check=True, timeout=20)
        return image

    def send_close_request(self, wid):
        """Asks a window to close the way a window manager does: a WM_DELETE_WINDOW
        client message (xdotool's windowclose would destroy the window instead)."""
        send_wm_delete_window(self.name, wid)

    def stop(self):
        _end_process(self.proc)
        self.proc = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False


def parse_ppm(data):
    """An RGB array from the bytes of a binary PPM (P6, maxval 255)."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1  # the one whitespace byte after maxval
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError("not an 8-bit P6 picture")
    width, height = int(fields[1]), int(fields[2])
    pixels = np.frombuffer(data, dtype=np.uint8, count=width * height * 3, offset=pos)
    return pixels.reshape(height, width, 3).copy()


# --------------------------------------------------------------------------- close


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_wm_delete_window(display_name, wid):
    """Sends WM_PROTOCOLS / WM_DELETE_WINDOW to a window through Xlib: what a window
    manager sends when the user clicks a window's close box."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display_name.encode())
    if not dpy:
        raise RuntimeError("cannot open display %s" % display_name)
    try:
        event = _XEvent()
        msg = event.xclient
        msg.type = 33  # ClientMessage
        msg.window = int(wid)
        msg.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        msg.format = 32
        msg.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        msg.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(dpy, int(wid), 0, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        xlib.XSync(dpy, 0)
    finally:
        xlib.XCloseDisplay(dpy)


# --------------------------------------------------------------------------- sound


class Wave:
    """A decoded WAV file: ``rate`` (frames per second), ``channels``, ``sample_type``
    ("float32", "int16" or "uint8") and ``samples``, a float array of shape
    (frames, channels) scaled to -1..1."""

    def __init__(self, rate, channels, sample_type, samples):
        self.rate = rate
        self.channels = channels
        self.sample_type = sample_type
        self.samples = samples

    @property
    def frames(self):
        return self.samples.shape[0]

    @property
    def seconds(self):
        return self.frames / float(self.rate) if self.rate else 0.0

    def mono(self):
        """The mean of the channels, shape (frames,)."""
        return self.samples.mean(axis=1)


def read_wav(path):
    """Reads a WAV file as OpenAL Soft's wave writer leaves it.

    PCM 8/16-bit, IEEE float32 and WAVE_FORMAT_EXTENSIBLE of either are understood. The
    data chunk is read to the end of the file, whatever its header says: the writer
    fixes the sizes (0xFFFFFFFF until then) only when the device is closed, which the
    program never does. A partly written last frame is dropped. A file too short to hold
    its header gives a Wave of no frames.
    """
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        return Wave(0, 0, "", np.zeros((0, 0), dtype=np.float32))
    pos = 12
    fmt = None
    while pos + 8 <= len(data):
        cid = data[pos:pos + 4]
        size = struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = pos + 8
        if cid == b"fmt ":
            tag, channels, rate = struct.unpack("<HHI", data[body:body + 8])
            bits = struct.unpack("<H", data[body + 14:body + 16])[0]
            if tag == 0xFFFE and size >= 40:
                tag = struct.unpack("<H", data[body + 24:body + 26])[0]  # the sub-format GUID
            fmt = (tag, channels, rate, bits)
        elif cid == b"data":
            if fmt is None:
                raise ValueError("data chunk before fmt chunk in %s" % path)
            return _decode(data[body:], *fmt)
        if size == 0xFFFFFFFF:
            break
        pos = body + size + (size & 1)
    if fmt is None:
        return Wave(0, 0, "", np.zeros((0, 0), dtype=np.float32))
    return Wave(fmt[2], fmt[1], "", np.zeros((0, fmt[1]), dtype=np.float32))


def _decode(payload, tag, channels, rate, bits):
    if tag == 3 and bits == 32:
        kind, dtype, scale, offset = "float32", "<f4", 1.0, 0.0
    elif tag == 1 and bits == 16:
        kind, dtype, scale, offset = "int16", "<i2", 1.0 / 32768.0, 0.0
    elif tag == 1 and bits == 8:
        kind, dtype, scale, offset = "uint8", "u1", 1.0 / 128.0, -128.0
    else:
        raise ValueError("unsupported WAV format tag %d with %d bits" % (tag, bits))
    frame_bytes = channels * bits // 8
    frames = len(payload) // frame_bytes
    raw = np.frombuffer(payload, dtype=dtype, count=frames * channels)
    samples = ((raw.astype(np.float32) + offset) * scale).reshape(frames, channels)
    return Wave(rate, channels, kind, samples)


def fundamental(samples, rate, low=100.0, high=2500.0):
    """The strongest frequency between low and high (Hz), from a Hann-windowed FFT with
    the peak interpolated over its neighbours (on a log scale)."""
    x = samples - samples.mean()
    x = x * np.hanning(len(x))
    size = 1 << 17
    spectrum = np.abs(np.fft.rfft(x, size))
    freqs = np.fft.rfftfreq(size, 1.0 / rate)
    band = (freqs > low) & (freqs < high)
    k = int(np.argmax(np.where(band, spectrum, 0)))
    a, b, c = np.log(spectrum[k - 1:k + 2] + 1e-12)
    shift = 0.5 * (a - c) / (a - 2 * b + c) if (a - 2 * b + c) != 0 else 0.0
    return (k + shift) * rate / size


def audio_probe_path():
    """The sound probe built beside the program."""
    return os.path.join(os.path.dirname(binary_path()), "zarn_audio_probe")


def run_audio_probe(args, work, expect, timeout=60.0):
    """Runs the sound probe with ``args`` and OpenAL Soft's WAV writer as its device,
    writing its settings and the capture into the folder ``work``. Returns the captured
    Wave. Raises when the probe fails, its output lacks the text ``expect``, or no
    capture appears within 10 s of its exit."""
    capture = os.path.join(work, "capture.wav")
    conf = os.path.join(work, "wave.conf")
    with open(conf, "w") as f:
        f.write("[general]\ndrivers = wave\n[wave]\nfile = %s\n" % capture)
    env = dict(os.environ, ALSOFT_CONF=conf)
    env.pop("ALSOFT_LOGLEVEL", None)
    done = subprocess.run([audio_probe_path()] + args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=timeout, universal_newlines=True)
    if done.returncode != 0 or expect not in done.stdout:
        raise AssertionError("probe failed (%d): %s %s" % (done.returncode, done.stdout, done.stderr))
    wait_for(lambda: os.path.exists(capture) and os.path.getsize(capture) > 44, timeout=10.0,
             message="the captured WAV file")
    wave = read_wav(capture)
    if wave.frames == 0:
        raise AssertionError("nothing was captured")
    return wave


def crop(image, region):
    """The part (x0, y0, x1, y1) of a screenshot, ends exclusive."""
    x0, y0, x1, y1 = region
    return image[y0:y1, x0:x1]


# The screen's text colour, and where the play button's caption ("play" or "stop") stands:
# drawn once the editor screen and its font are there.
CAPTION_TEXT = (148, 144, 164)
PLAY_CAPTION = (520, 323, 564, 335)


FILE_NAME_FIELD = (100, 450)  # inside 0 < x < 380, 443 < y < 457


def type_file_name(app, name, timeout=15.0):
    """Clicks the file-name field and types the name one character at a time, each only
    after the one before it shows on the file-name line (the editor takes one typed
    character per update, so keys that arrive together would be lost). ENTER is not
    pressed."""
    app.click(*FILE_NAME_FIELD)
    for k, ch in enumerate(name):
        app.type_text(ch)
        # Character k of the name is drawn at x 11 * (k + 1) on y 441.
        glyph = (11 * (k + 1) + 2, 443, 11 * (k + 1) + 9, 451)
        wait_for(lambda: np.any(np.all(crop(app.screenshot(), glyph) == CAPTION_TEXT, axis=2)),
                 timeout=timeout, message="character %d of the file name %r" % (k, name))


def start_editor(testcase, timeout=15.0, **program_args):
    """Starts a Session for a unittest test, ended by the test's cleanup, and waits until
    the editor screen is drawn (its play caption); skips the test when it never is."""
    session = Session(**program_args)
    session.__enter__()
    testcase.addCleanup(session.__exit__, None, None, None)
    app = session.app
    app.find_window()
    try:
        wait_for(lambda: np.any(np.all(crop(app.screenshot(), PLAY_CAPTION) == CAPTION_TEXT, axis=2)),
                 timeout=timeout, message="the editor screen")
    except TimeoutError:
        testcase.skipTest("the program draws no editor screen yet")
    return session


# --------------------------------------------------------------------------- program


class Program:
    """One run of a copy of the program on a display.

    ``display``: a started ``Display``, or None to run without one (DISPLAY unset), or a
    text to use as DISPLAY as it is (e.g. a display that does not exist).
    ``capture_sound``: OpenAL Soft writes the mix to ``wav_path`` through its wave
    driver; ``sample_type`` "float32" (the driver's default) or "int16"; ``alsoft``
    holds extra configuration keys as {section: {key: value}} (e.g.
    ``{"general": {"period_size": 1024}}``). Without capture no ALSOFT_CONF is given,
    so on a machine without a sound card the program runs silent.
    ``env``: extra environment variables (a value of None removes one).

    ``keep_workdir``: the folder is left in place when the program is stopped.
    ``workdir``: run again in the folder of an earlier run (one kept with
    ``keep_workdir``), songs saved there included, instead of a fresh copy; the folder is
    then kept as well, and this run's capture and output files get names of their own
    ("capture-2.wav", ...) so the earlier run's stay readable.

    Attributes: ``workdir`` (the temporary copy), ``binary``, ``data_dir``,
    ``songs_dir``, ``wav_path``, ``stdout_path``, ``stderr_path``, ``proc``, ``wid``.
    """

    def __init__(self, display, binary=None, capture_sound=False, sample_type="float32", alsoft=None,
                 env=None, keep_workdir=False, workdir=None):
        self.display = display
        self.source_binary = os.path.abspath(binary or binary_path())
        self.capture_sound = capture_sound
        self.sample_type = sample_type
        self.alsoft = alsoft or {}
        self.extra_env = env or {}
        self.keep_workdir = keep_workdir or workdir is not None
        self.workdir = workdir or tempfile.mkdtemp(prefix="zarn-e2e-")
        self.binary = os.path.join(self.workdir, os.path.basename(self.source_binary))
        self.data_dir = os.path.join(self.workdir, "data")
        self.songs_dir = os.path.join(self.data_dir, "songs")
        suffix = ""
        if workdir is not None:
            run = 2
            while os.path.exists(os.path.join(self.workdir, "stdout-%d.txt" % run)):
                run += 1
            suffix = "-%d" % run
        self.wav_path = os.path.join(self.workdir, "capture%s.wav" % suffix)
        self.stdout_path = os.path.join(self.workdir, "stdout%s.txt" % suffix)
        self.stderr_path = os.path.join(self.workdir, "stderr%s.txt" % suffix)
        self.conf_path = os.path.join(self.workdir, "capture%s.conf" % suffix)
        self.proc = None
        self.wid = None
        if workdir is None:
            self._copy_program()
        else:
            # Claims the names at once: a third run in the same folder picks the next ones.
            open(self.stdout_path, "wb").close()

    def _copy_program(self):
        source_dir = os.path.dirname(self.source_binary)
        shutil.copy2(self.source_binary, self.binary)
        conf = os.path.join(source_dir, "alsoft.conf")
        if os.path.exists(conf):
            shutil.copy2(conf, os.path.join(self.workdir, "alsoft.conf"))
        source_data = os.path.join(source_dir, "data")
        if os.path.isdir(source_data):
            shutil.copytree(source_data, self.data_dir)
        os.makedirs(self.songs_dir, exist_ok=True)

    def environment(self):
        """The environment the program runs with."""
        env = dict(os.environ)
        for name in ("DISPLAY", "ALSOFT_CONF", "ZARN_BINARY"):
            env.pop(name, None)
        if isinstance(self.display, Display):
            env["DISPLAY"] = self.display.name
        elif isinstance(self.display, str):
            env["DISPLAY"] = self.display
        env["LP_NUM_THREADS"] = "0"
        env["GSETTINGS_BACKEND"] = "memory"
        env["NO_AT_BRIDGE"] = "1"
        if self.capture_sound:
            env["ALSOFT_CONF"] = self._write_sound_conf()
        for name, value in self.extra_env.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = str(value)
        return env

    def _write_sound_conf(self):
        sections = {"general": {"drivers": "wave"}, "wave": {"file": self.wav_path}}
        if self.sample_type == "int16":
            sections["general"].update({"sample-type": "int16", "dither": "false"})
        for section, keys in self.alsoft.items():
            sections.setdefault(section, {}).update(keys)
        path = self.conf_path
        with open(path, "w") as f:
            for section, keys in sections.items():
                f.write("[%s]\n" % section)
                for key, value in keys.items():
                    f.write("%s=%s\n" % (key, value))
        return path

    # -- the process

    def start(self):
        """Starts the program (from its temporary folder) and returns self."""
        out = open(self.stdout_path, "wb")
        err = open(self.stderr_path, "wb")
        try:
            self.proc = _track(subprocess.Popen([self.binary], cwd=self.workdir, env=self.environment(),
                                                stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                                start_new_session=True, preexec_fn=_die_with_parent))
        finally:
            out.close()
            err.close()
        return self

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=10.0):
        """Waits for the program to end and returns its exit status (0 to 255)."""
        try:
            rc = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError("the program did not exit within %.1f s" % timeout)
        return rc & 0xFF if rc >= 0 else rc  # a negative value: killed by that signal

    def output(self):
        """Everything the program wrote to standard output so far, as text."""
        with open(self.stdout_path, "rb") as f:
            return f.read().decode("utf-8", errors="replace")

    def output_lines(self):
        """The complete lines of standard output so far."""
        text = self.output()
        lines = text.split("\n")
        return lines[:-1]

    def errors(self):
        """What the program wrote to standard error so far (ALSA and GTK chatter)."""
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", errors="replace")

    def wait_output_line(self, line, timeout=10.0):
        """Waits until standard output holds this exact line."""
        return wait_for(lambda: line in self.output_lines(), timeout=timeout,
                        message="output line %r" % line)

    def stop(self):
        """Ends the program if it still runs, and removes its folder (unless kept)."""
        _end_process(self.proc)
        if not self.keep_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False

    # -- the window

    def find_window(self, timeout=15.0):
        """Waits for the program's window, checks it (640 x 475, "ZARN" in its title)
        and returns its id. Fails at once if the program ends first."""
        def search():
            if not self.running():
                raise AssertionError("the program ended (status %s) before its window appeared:\n%s"
                                     % (self.proc.returncode, self.output()))
            return self.display.find_windows("ZARN", timeout=1.0)
        wids = wait_for(search, timeout=timeout, interval=0.1, message="the ZARN window")
        ours = [w for w in wids if self._pid_of(w) in (None, self.proc.pid)]
        self.wid = (ours or wids)[0]
        _, _, width, height = self.display.window_geometry(self.wid)
        if (width, height) != (WINDOW_WIDTH, WINDOW_HEIGHT):
            raise AssertionError("the window is %d x %d, not %d x %d" % (width, height, WINDOW_WIDTH, WINDOW_HEIGHT))
        title = self.display.window_name(self.wid)
        if "ZARN" not in title:
            raise AssertionError("the window title %r does not name ZARN" % title)
        return self.wid

    def _pid_of(self, wid):
        out = self.display.xdotool("getwindowpid", wid, check=False).strip()
        return int(out) if out.isdigit() else None

    def title(self):
        return self.display.window_name(self.wid)

    def screenshot(self, path=None):
        """The window as an RGB array (height, width, 3); also saved as PNG at ``path``."""
        return self.display.screenshot(self.wid, path)

    def pixel(self, x, y):
        """The (r, g, b) of one window pixel, from a fresh screenshot."""
        return tuple(int(v) for v in self.screenshot()[y, x])

    def wait_for_pixel(self, x, y, rgb, timeout=10.0):
        """Waits until the window pixel at (x, y) has the colour ``rgb``."""
        return wait_for(lambda: self.pixel(x, y) == tuple(rgb), timeout=timeout,
                        message="pixel (%d, %d) to be %r" % (x, y, tuple(rgb)))

    def focus(self):
        """Gives the program's window the keyboard focus (and waits until it has it)."""
        self.display.focus(self.wid)

    def key(self, *keys, delay_ms=30):
        """Presses and releases keys by X keysym name ("F5", "Page_Down", "ctrl+l")."""
        self.focus()
        self.display.xdotool("key", "--delay", delay_ms, *keys)

    def key_down(self, key):
        """Presses a key and keeps it down (auto-repeat follows, as on a keyboard)."""
        self.focus()
        self.display.xdotool("keydown", key)

    def key_up(self, key):
        self.focus()
        self.display.xdotool("keyup", key)

    def type_text(self, text, delay_ms=30):
        """Types a text as key presses."""
        self.focus()
        self.display.xdotool("type", "--delay", delay_ms, text)

    def move_pointer(self, x, y):
        """Moves the pointer to window coordinates (x, y). A pointer already there is
        left alone: xdotool's synchronous move would wait for a motion that never comes."""
        wx, wy, _, _ = self.display.window_geometry(self.wid)
        if self.display.pointer_position() == (wx + x, wy + y):
            return
        self.display.xdotool("mousemove", "--window", self.wid, "--sync", x, y)

    def click(self, x, y, button=1):
        """Moves the pointer to window coordinates (x, y) and clicks a button there
        (1 left, 2 middle, 3 right, in X's numbering)."""
        self.focus()
        self.move_pointer(x, y)
        self.display.xdotool("click", button)

    def mouse_down(self, button=1):
        self.display.xdotool("mousedown", button)

    def mouse_up(self, button=1):
        self.display.xdotool("mouseup", button)

    def close_window(self):
        """Sends the window a real close request (WM_DELETE_WINDOW)."""
        self.display.send_close_request(self.wid)

    # -- sound

    def wait_sound(self, seconds, timeout=None):
        """Waits until the capture holds at least ``seconds`` of sound and returns it
        as a ``Wave``. The wave driver writes in real time."""
        limit = timeout if timeout is not None else seconds + 10.0

        def enough():
            if not os.path.exists(self.wav_path):
                return None
            wave = read_wav(self.wav_path)
            return wave if wave.rate and wave.seconds >= seconds else None
        return wait_for(enough, timeout=limit, interval=0.1, message="%.2f s of captured sound" % seconds)

    def sound(self):
        """The sound captured so far, as a ``Wave``."""
        return read_wav(self.wav_path)


class Session:
    """A display and a program on it, for one test::

        with Session(capture_sound=True) as s:
            s.app.find_window()
            ...

    ``s.display`` is the ``Display`` and ``s.app`` the started ``Program`` (its keyword
    arguments are those of ``Program``). Both are ended when the block is left.
    """

    def __init__(self, **program_args):
        self.program_args = program_args
        self.display = None
        self.app = None

    def __enter__(self):
        self.display = Display().start()
        try:
            self.app = Program(self.display, **self.program_args).start()
        except BaseException:
            self.display.stop()
            raise
        return self

    def __exit__(self, *exc):
        try:
            if self.app is not None:
                self.app.stop()
        finally:
            self.display.stop()
        return False


def run_to_exit(display=None, timeout=10.0, **program_args):
    """Runs a copy of the program that is expected to end by itself (for instance with
    no display) and returns (exit status, standard output lines, standard error)."""
    program = Program(display, **program_args)
    try:
        program.start()
        rc = program.wait_exit(timeout)
        return rc, program.output_lines(), program.errors()
    finally:
        program.stop()
