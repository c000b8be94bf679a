"""The real sorvo-timer in a desktop that lacks a service: no session bus, no sound
server and no notification service, no window manager, and all of them missing at
once. Each time a short countdown runs to its alarm, Enter dismisses the notice, the
program ends with exit code 0, and the stored preset is read and saved whole.

Uses the end-to-end harness (tests/e2e) with some of its services left out.
"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import harness  # noqa: E402
import sorvo_app as app  # noqa: E402

# A stored preset outside the stepping range is shown and counted unchanged: three
# seconds keep each run short, and the program saves it again at its end.
STORED_SECONDS = 3
NOTIFICATIONS = "org.freedesktop.Notifications"


class PartialSession(harness.Session):
    """A harness session without a session bus and/or without a window manager. The
    sound server is never started; its address points nowhere."""

    def __init__(self, name, bus, window_manager):
        super().__init__(name, app.ARTIFACTS)
        self.want_bus = bus
        self.want_window_manager = window_manager

    def _start(self):
        super()._start()
        self.env["PULSE_SERVER"] = "unix:" + os.path.join(self.runtime, "no-sound-server")

    def _start_bus(self):
        if self.want_bus:
            super()._start_bus()
        else:
            # An address that nobody listens on: Qt must not launch a bus of its own.
            self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.runtime, "no-bus")

    def _start_window_manager(self):
        if self.want_window_manager:
            super()._start_window_manager()

    def program_windows(self, pid, visible):
        """The program's titled windows (only the mapped ones with visible), found without a
        window manager's lists."""
        command = ["xdotool", "search", *(["--onlyvisible"] if visible else []), "--pid", str(pid), "--name", "."]
        return [int(line) for line in self.run(command, check=False).stdout.split()]


class EnvironmentFaults(unittest.TestCase):

    def run_countdown(self, name, bus, window_manager):
        with PartialSession(name, bus=bus, window_manager=window_manager) as session:
            if bus:
                owner = session.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                     f"string:{NOTIFICATIONS}"])
                self.assertIn("boolean false", owner.stdout, "a notification service is running")
            app.store_preset(session, STORED_SECONDS)
            with app.start(session, "/start") as program:
                def counting_window():
                    for window in session.program_windows(program.pid, visible=False):
                        if re.fullmatch(app.COUNTING_TITLE, session.title(window) or ""):
                            return window
                    return None

                def notice():
                    for window in session.program_windows(program.pid, visible=True):
                        if window != main and session.title(window) == app.idle_title():
                            return window
                    return None

                main = program.wait_until(counting_window, "the main window to count")
                window = program.wait_until(notice, "the alarm notice", timeout=60)
                # Without a window manager nothing hands out the focus: give it as a click would.
                session.run(["xdotool", "windowfocus", "--sync", str(window)])
                session.key("Return")
                self.assertEqual(program.wait_for_exit(), 0, program.errors())
            self.assertEqual(app.stored_preset(session), STORED_SECONDS)
            with open(app.preset_file(session)) as handle:
                self.assertRegex(handle.read(), r"^\[General\]\nPreset=\d+\n$")

    def test_no_session_bus(self):
        self.run_countdown("no-bus", bus=False, window_manager=True)

    def test_no_sound_server_and_no_notification_service(self):
        self.run_countdown("no-sound", bus=True, window_manager=True)

    def test_no_window_manager(self):
        self.run_countdown("no-wm", bus=True, window_manager=False)

    def test_none_of_them(self):
        self.run_countdown("bare", bus=False, window_manager=False)


if __name__ == "__main__":
    app.main()
