"""An X display of a test's own, with a window manager, and a person's hands on it."""

import contextlib
import os
import subprocess
import time
from pathlib import Path

PATIENCE = 90  # Seconds, for any one thing to happen.


def wait_for(look, expected):
    """Call `look` until it answers `expected`."""
    deadline = time.monotonic() + PATIENCE
    while (seen := look()) != expected:
        if time.monotonic() > deadline:
            raise AssertionError(f"waited for {expected!r}, but still see {seen!r}")
        time.sleep(0.02)


class Display(contextlib.ExitStack):
    """Ends every program that it has started when it is left."""

    def __init__(self, home):
        super().__init__()
        self._home = home
        self._programs = []
        self._environment = {
            "PATH": os.environ["PATH"],
            "HOME": str(home),
            "VARNHOLT_HOME": str(home),
            "XDG_RUNTIME_DIR": str(home),
            "LC_ALL": "C.UTF-8",
        }

    def open(self):
        """Start the server on a free display, and its window manager."""
        # The usual scheduler's timer would keep it awake. A key must not repeat, however late its release is.
        command = "Xvfb -displayfd 1 -screen 0 1280x900x24 -nolisten tcp -noreset -dumbSched -r -ardelay 60000"
        server = self.start(*command.split(), stdout=subprocess.PIPE)
        self._environment["DISPLAY"] = f":{int(server.stdout.readline())}"
        self.start("openbox", "--sm-disable", "--startup", "touch managed", stdout=subprocess.DEVNULL)
        wait_for((self._home / "managed").exists, True)
        self._settle()

    def start(self, *command, **options):
        """Start a program in the home directory."""
        program = self.enter_context(subprocess.Popen(command, env=self._environment, cwd=self._home, **options))
        self.callback(program.terminate)
        self._programs.append(program)
        return program

    def expect_window(self, title):
        """Wait until the window of that title has the keyboard."""
        wait_for(lambda: self._ask("xdotool", "getwindowfocus", "getwindowname").strip(), title)
        self._settle()

    def press(self, *keys):
        """Press keys, named as in "ctrl+c", one after the other."""
        for key in keys:
            self._act("key", key)

    def enter(self, text):
        """Type a text and press Enter."""
        self._act("type", text)
        self.press("Return")

    def click(self, x, y):
        """Click at a point of the window that has the keyboard."""
        self._act("getwindowfocus", "mousemove", "--window", "%1", str(x), str(y), "click", "1")

    def clipboard(self, target=None):
        """The text that another program would paste, or what it would get under that target."""
        return self._ask("xclip", "-out", "-selection", "clipboard", *(["-target", target] if target else []))

    def offer(self, target, data):
        """Put bytes on the clipboard as another program does, under that target alone."""
        path = self._home / "offered"
        path.write_bytes(data)
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        self.start("xclip", "-quiet", "-in", "-selection", "clipboard", "-target", target, str(path), **quiet)
        wait_for(lambda: target in self.clipboard("TARGETS").splitlines(), True)

    def _ask(self, *command):
        return subprocess.run(
            command, env=self._environment, capture_output=True, text=True, timeout=PATIENCE, check=False
        ).stdout

    def _act(self, *words):
        subprocess.run(["xdotool", *words], env=self._environment, timeout=PATIENCE, check=True)
        self._settle()

    def _settle(self):
        """Wait until no event is under way, since a busy program drops its input.

        That is so when all threads sleep and none has run between two looks. A thread that only waits for a
        processor does not sleep, so this holds under any load.
        """

        def is_idle():
            before = self._threads()
            time.sleep(0.01)
            return before is not None and before == self._threads()

        wait_for(is_idle, True)

    def _threads(self):
        """How often each thread has run, or None unless all of them sleep."""
        switches = []
        for program in self._programs:
            if program.poll() is not None:
                continue
            try:
                for thread in Path(f"/proc/{program.pid}/task").iterdir():
                    lines = (thread / "status").read_text().splitlines()
                    if "State:\tS (sleeping)" not in lines:
                        return None
                    switches += [line for line in lines if "ctxt_switches" in line]
            except OSError:  # It has just ended.
                return None
        return switches
