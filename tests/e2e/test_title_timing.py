"""The counting title changes when the shown second does: each new title within 50 ms of
the whole second after the start, timed by the X server's own timestamps of the title
property's changes, so that how fast this test gets to see them does not count."""

import queue
import re
import subprocess
import threading
import time
import unittest

import harness
import sorvo_app as app

PRESET = 8
TOLERANCE_MS = 50
PROBE_PROPERTY = "_SORVO_TEST_PROBE"


class TitleChanges:
    """The server times (ms) of the changes of a window's _NET_WM_NAME, from xev reading
    the window's property events line by line as they arrive."""

    EVENT = re.compile(r"atom 0x[0-9a-f]+ \((\w+)\), time (\d+)")

    def __init__(self, session, window):
        self.session, self.window = session, window
        self.events = queue.Queue()
        self.process = session.spawn("xev-title", ["stdbuf", "-oL", "xev", "-id", str(window), "-event",
                                                   "property"], stdout=subprocess.PIPE)
        threading.Thread(target=self._read, daemon=True).start()
        # xev listens once it reports a change of a probe property; until then, probe again,
        # each probe awaited for at most two seconds (a bounded wait for the event, not a sleep).
        for attempt in range(20):
            session.run(["xprop", "-id", str(window), "-f", PROBE_PROPERTY, "8s", "-set", PROBE_PROPERTY,
                         str(attempt)])
            if self._wait_for(PROBE_PROPERTY, 2.0):
                break
        else:
            raise AssertionError("xev reports no property changes")
        self.times = []

    def _read(self):
        for line in self.process.stdout:
            match = self.EVENT.search(line.decode(errors="replace"))
            if match:
                self.events.put((match.group(1), int(match.group(2))))

    def _wait_for(self, atom, timeout):
        deadline = time.monotonic() + timeout
        while True:
            try:
                name, _ = self.events.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return False
            if name == atom:
                return True

    def collect(self):
        """The title changes reported so far, in server milliseconds."""
        while not self.events.empty():
            name, stamp = self.events.get_nowait()
            if name == "_NET_WM_NAME":
                self.times.append(stamp)
        return self.times


class TitleTiming(unittest.TestCase):

    def test_each_second_shows_within_50_ms_of_its_boundary(self):
        with harness.Session("title-timing", app.ARTIFACTS) as session:
            app.store_preset(session, PRESET)
            with app.start(session) as program:
                window = app.wait_for_main_window(program)
                program.wait_for_title(window, re.escape(app.idle_title()), "the idle title")
                changes = TitleChanges(session, window)
                session.activate(window)
                session.key("Return")
                program.wait_until(lambda: session.title(window) == "Sorvo Timer [00:00]",
                                   "the end of the countdown", timeout=PRESET + harness.DEFAULT_TIMEOUT)
                program.wait_until(lambda: len(changes.collect()) > PRESET, "xev to report every title",
                                   timeout=5)
                times = changes.collect()

            # From the start title 00:08 down to 00:00 at the end: one change a second.
            self.assertEqual(len(times), PRESET + 1, f"title changes at {times}")
            start = times[0]
            offsets = [stamp - start - 1000 * second for second, stamp in enumerate(times)]
            print(f"title changes, ms off their second boundaries: {offsets}")
            late = [(second, offset) for second, offset in enumerate(offsets) if abs(offset) > TOLERANCE_MS]
            self.assertEqual(late, [], f"(second, ms off its boundary) of {offsets}")


if __name__ == "__main__":
    app.main()
