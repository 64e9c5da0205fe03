"""Start-up and stopping of the real program under Xvfb."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zarn_e2e  # noqa: E402
from zarn_e2e import Display, Session, run_to_exit  # noqa: E402

# A driver list that names no OpenAL Soft backend, so that no sound device opens even on
# a machine that has a sound card.
NO_SOUND_DEVICE = {"ALSOFT_DRIVERS": "no-such-driver"}


def artifact_path(name):
    """Where a test leaves a picture for a person to look at (ZARN_E2E_ARTIFACTS), or None."""
    folder = os.environ.get("ZARN_E2E_ARTIFACTS")
    if not folder:
        return None
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name)


def audio_backend_is_placeholder():
    with open(zarn_e2e.binary_path(), "rb") as f:
        return b"OpenAl error" not in f.read()


class WindowLifecycleTest(unittest.TestCase):
    def test_window_opens_centred_and_a_close_request_ends_with_status_0(self):
        with Session(capture_sound=True) as s:
            wid = s.app.find_window()
            self.assertRegex(s.app.title(), r"^ZARN \S+$")
            x, y, width, height = s.display.window_geometry(wid)
            screen_w, screen_h = zarn_e2e.SCREEN_SIZE
            self.assertEqual((x, y), ((screen_w - width) // 2, (screen_h - height) // 2))
            self.assertEqual(s.display.focused_window(), wid, "a new window has the focus")

            image = s.app.screenshot(artifact_path("startup.png"))
            self.assertEqual(image.shape, (zarn_e2e.WINDOW_HEIGHT, zarn_e2e.WINDOW_WIDTH, 3))
            self.assertTrue(s.app.running())

            s.app.close_window()
            self.assertEqual(s.app.wait_exit(timeout=5), 0)
            # A sound device opened, so nothing was written at start-up or at the end.
            self.assertEqual(s.app.output_lines(), [])

    def test_without_a_sound_device_it_reports_once_and_runs_silent(self):
        if audio_backend_is_placeholder():
            self.skipTest("the OpenAL backend is still a placeholder: no audio-device message to check")
        with Session(env=NO_SOUND_DEVICE) as s:
            s.app.find_window()
            self.assertEqual(s.app.output_lines(), ["OpenAl error: alcOpenDevice failed"])
            # Still running: some updates and frames later it is alive and has said nothing more.
            s.app.screenshot()
            self.assertTrue(s.app.running())
            s.app.close_window()
            self.assertEqual(s.app.wait_exit(timeout=5), 0)
            self.assertEqual(s.app.output_lines(), ["OpenAl error: alcOpenDevice failed"])


class NoDisplayTest(unittest.TestCase):
    def test_without_a_display_glfw_init_fails_with_status_255(self):
        # A display number that no server answers: a stopped Xvfb's.
        with Display() as d:
            dead = d.name
        cases = [
            ("DISPLAY unset", None,
             ["GLFW Error: err=65544, msg=X11: The DISPLAY environment variable is missing", "glfwInit failed"]),
            ("DISPLAY names no server", dead,
             ["GLFW Error: err=65544, msg=X11: Failed to open display %s" % dead, "glfwInit failed"]),
        ]
        for label, display, expected in cases:
            with self.subTest(label):
                rc, lines, _ = run_to_exit(display, timeout=10)
                self.assertEqual(rc, 255)
                self.assertEqual(lines, expected)


if __name__ == "__main__":
    zarn_e2e.main()
