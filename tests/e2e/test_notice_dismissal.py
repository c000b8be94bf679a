"""Dismissing the notice ends the program at once, also while the desktop's
notification service hangs: a stand-in owns org.freedesktop.Notifications on the
session bus and never answers (or answers Notify but never CloseNotification). Each
way of dismissing is tried on a countdown of its own, and the time from the user's
action to the end of the process is measured."""

import os
import re
import subprocess
import sys
import time
import unittest

import harness
import sorvo_app as app

# The longest that the program may take from the dismissal to its exit.
EXIT_WITHIN_S = 0.5
OK_BUTTON = (144 + 89 // 2, 64 + 33 // 2)  # centre of the notice's OK button, before centring


class SilentNotifications:
    """The notification stand-in running in a session, and the calls it has received."""

    def __init__(self, session, answer_notify):
        self.answer_notify = answer_notify
        arguments = ["--answer-notify"] if answer_notify else []
        name = "notifications-answering-notify" if answer_notify else "notifications-silent"
        self.log = os.path.join(session.logs, f"{name}.log")
        self.process = session.spawn(name, [app.SILENT_NOTIFICATIONS, *arguments],
                                     stdout=session.open_log(f"{name}.log"), stderr=subprocess.STDOUT)
        harness.wait_for(lambda: "ready" in self.calls(), "the notification stand-in to own its name")

    def calls(self):
        return harness.read_text(self.log).splitlines()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class NoticeDismissal(unittest.TestCase):

    def test_dismissal_ends_the_program_at_once_while_notifications_hang(self):
        self.assertTrue(app.SILENT_NOTIFICATIONS, "--silent-notifications was not given")
        rows = [
            # (the service answers Notify, how the notice is dismissed)
            (False, "Enter"),
            (False, "Space"),
            (False, "OK button"),
            (False, "close box"),
            (True, "Enter"),
        ]
        with harness.Session("notice-dismissal", app.ARTIFACTS) as session:
            service = None
            for number, (answer_notify, dismissal) in enumerate(rows):
                with self.subTest(answer_notify=answer_notify, dismissal=dismissal):
                    if service is None or service.answer_notify != answer_notify:
                        if service is not None:
                            service.stop()
                        service = SilentNotifications(session, answer_notify)
                    posted_before = service.calls().count("Notify")

                    with app.start(session, "0:01", "-start", label=f"sorvo-timer-{number}") as program:
                        window = app.wait_for_main_window(program)
                        notice = app.wait_for_new_window(program, {window}, "the alarm notice")
                        program.wait_until(lambda: session.active_window() == notice, "the notice to be active")
                        program.wait_until(lambda: service.calls().count("Notify") > posted_before,
                                           "the notification to be posted")
                        app.settled_picture(program, notice, description="the notice to be painted")
                        elapsed = self.dismiss(session, notice, dismissal, program)
                        print(f"{dismissal}, service answering {'Notify' if answer_notify else 'nothing'}:"
                              f" ended {elapsed:.3f} s after the dismissal", file=sys.stderr)
                        self.assertEqual(program.process.returncode, 0, program.errors())
                        self.assertLessEqual(elapsed, EXIT_WITHIN_S,
                                             f"the program took {elapsed:.2f} s to end after {dismissal}")
            if service is not None:
                service.stop()

    def dismiss(self, session, notice, dismissal, program):
        """Dismisses the notice and returns the seconds from the action to the program's exit.
        Everything the action needs is looked up first, so that the clock covers only the
        action itself and the program's reaction."""
        if dismissal == "OK button":
            geometry = session.settled_geometry(notice)
            x = geometry.x + geometry.width // 2
            y = geometry.y + OK_BUTTON[1]
            command = ["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"]
        elif dismissal == "close box":
            command = ["wmctrl", "-i", "-c", hex(notice)]
        else:
            command = ["xdotool", "key", {"Enter": "Return", "Space": "space"}[dismissal]]
        started = time.monotonic()
        session.run(command)
        program.wait_for_exit(timeout=10)
        return time.monotonic() - started


if __name__ == "__main__":
    app.main()
