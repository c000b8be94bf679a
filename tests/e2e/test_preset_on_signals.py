"""The preset the user stepped to is saved when the program is asked to end by a signal
(logout, the service manager stopping the session, the terminal closing, Ctrl+C), also
while it counts; a length from the command line is still not saved. A logout through
the X session manager is never refused, and ends the program also while it counts; the
session it saves restarts the program idle, without the arguments that started a countdown.
A damaged store or a leftover lock holds up neither the start nor the end, and a preset
stepped before a countdown is kept when the X server goes away during it, or hangs and
a second signal ends the program."""

import os
import re
import signal
import stat
import subprocess
import time
import unittest

import harness
import session_manager
import sorvo_app as app

# Page Up twice: 180 + 30 seconds.
STEP_KEYS = ["Prior", "Prior"]
STEPPED_PRESET = 210
STORED_BEFORE = 180

CASES = [
    # (name, signal, start counting before the signal)
    ("SIGTERM while idle", signal.SIGTERM, False),
    ("SIGHUP while idle", signal.SIGHUP, False),
    ("SIGINT while idle", signal.SIGINT, False),
    ("SIGTERM while counting", signal.SIGTERM, True),
]


def step_preset(session, program):
    """Steps the preset with the keys and waits until the display shows the change."""
    window = app.wait_for_main_window(program)
    program.wait_for_title(window, re.escape(app.idle_title()))
    session.activate(window)
    before = app.settled_picture(program, window, app.DISPLAY_AREA, "the display")
    session.key(*STEP_KEYS)
    program.wait_until(
        lambda: app.settled_picture(program, window, app.DISPLAY_AREA).pixels != before.pixels,
        "the display to show the stepped preset")
    return window


def count_stepped_preset(session, program):
    """Steps the preset, starts the countdown and waits until it counts; returns the
    session's X server."""
    window = step_preset(session, program)
    session.key("Return")
    program.wait_for_title(window, app.COUNTING_TITLE, "the counting title")
    return next(process for label, process in session.processes if label == "Xvfb")


class PresetOnSignals(unittest.TestCase):

    def test_stepped_preset_is_saved_on_each_signal(self):
        with harness.Session("preset-on-signals", app.ARTIFACTS) as session:
            for name, number, counting in CASES:
                with self.subTest(name):
                    app.store_preset(session, STORED_BEFORE)
                    with app.start(session, label=name.replace(" ", "-")) as program:
                        window = step_preset(session, program)
                        if counting:
                            session.key("Return")
                            program.wait_for_title(window, app.COUNTING_TITLE, "the counting title")
                        program.process.send_signal(number)
                        self.assertEqual(program.wait_for_exit(), 128 + number, program.errors())
                    self.assertEqual(app.stored_preset(session), STEPPED_PRESET,
                                     f"the stepped preset was not saved on {name}")

    def test_length_from_the_command_line_is_not_saved_on_a_signal(self):
        with harness.Session("argument-on-signal", app.ARTIFACTS) as session:
            app.store_preset(session, STORED_BEFORE)
            with app.start(session, "2:00") as program:
                step_preset(session, program)
                program.process.send_signal(signal.SIGTERM)
                self.assertEqual(program.wait_for_exit(), 128 + signal.SIGTERM, program.errors())
            self.assertEqual(app.stored_preset(session), STORED_BEFORE)

    def test_logout_through_the_session_manager_while_counting(self):
        manager = session_manager.shared()
        with harness.Session("logout-while-counting", app.ARTIFACTS) as session:
            app.store_preset(session, STORED_BEFORE)
            with app.start(session, environment={"SESSION_MANAGER": manager.address}) as program:
                client = manager.next_client()
                window = step_preset(session, program)
                session.key("Return")
                program.wait_for_title(window, app.COUNTING_TITLE, "the counting title")
                self.assertTrue(manager.log_out(client), "the program cancelled the logout")
                manager.wait_until(lambda: program.process.poll() is not None, 10,
                                   "the program to end after Die")
                self.assertEqual(program.wait_for_exit(), 0, program.errors())
            self.assertEqual(app.stored_preset(session), STEPPED_PRESET,
                             "the stepped preset was not saved at the logout")

    def test_a_saved_session_restarts_the_program_idle(self):
        # Started with /start, the program must not tell the session manager to
        # start a countdown again at the next login: Qt's restart command is the
        # program and its session pair, without the program's own arguments.
        manager = session_manager.shared()
        with harness.Session("restart-command", app.ARTIFACTS) as session:
            with app.start(session, "/start", "5:00",
                           environment={"SESSION_MANAGER": manager.address}) as program:
                client = manager.next_client()
                self.assertTrue(manager.log_out(client), "the program cancelled the logout")
                self.assertEqual(program.wait_for_exit(), 0, program.errors())
            command = [value.decode() for value in manager.properties[client]["RestartCommand"]]
            self.assertEqual(os.path.realpath(command[0]), os.path.realpath(app.PROGRAM))
            self.assertNotIn("/start", command)
            self.assertNotIn("5:00", command)
            self.assertEqual(command[1:2], ["-session"], command)



class StoreFaults(unittest.TestCase):

    def test_a_fifo_in_place_of_a_store_holds_up_nothing(self):
        # A FIFO would block an open for reading until a writer comes: at the
        # program's own store it counts as unreadable (180 s) and stays a FIFO;
        # the organisation-wide file beside it is never opened.
        for name, fifo, stored, saved in [
                ("own store", lambda session: app.preset_file(session), None, None),
                ("organisation-wide file",
                 lambda session: os.path.join(session.config, "Kelvane.conf"), 270, 300)]:
            with self.subTest(name), harness.Session("fifo-store", app.ARTIFACTS) as session:
                if stored is not None:
                    app.store_preset(session, stored)
                path = fifo(session)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                os.mkfifo(path)
                with app.start(session) as program:
                    window = step_preset(session, program)
                    session.request_close(window)
                    self.assertEqual(program.wait_for_exit(), 0, program.errors())
                self.assertTrue(stat.S_ISFIFO(os.lstat(path).st_mode), "the FIFO was replaced")
                if saved is not None:
                    self.assertEqual(app.stored_preset(session), saved)

    def test_a_lock_left_in_place_holds_up_no_save(self):
        # What a writer killed in a read-only folder may leave: a lock that can
        # never be taken. The save at the end neither waits for it nor fails.
        with harness.Session("lock-folder", app.ARTIFACTS) as session:
            app.store_preset(session, STORED_BEFORE)
            os.mkdir(app.preset_file(session) + ".lock")
            with app.start(session) as program:
                window = step_preset(session, program)
                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())
            self.assertEqual(app.stored_preset(session), STEPPED_PRESET)

    def test_the_stepped_preset_survives_the_x_server_dying_during_a_count(self):
        with harness.Session("x-server-dies", app.ARTIFACTS) as session:
            app.store_preset(session, STORED_BEFORE)
            with app.start(session) as program:
                x_server = count_stepped_preset(session, program)
                x_server.kill()
                # Qt ends a program whose X connection broke with status 1.
                self.assertEqual(program.wait_for_exit(), 1, program.errors())
            self.assertEqual(app.stored_preset(session), STEPPED_PRESET)

    def test_a_second_signal_ends_the_program_that_a_hung_x_server_holds(self):
        # Stopped, the X server reads nothing more: once the X socket is full the
        # program's main thread waits in an X call for ever and never reads the
        # first signal's request. A second signal, of any kind, ends it at once
        # with the first one's status; the preset stepped before the countdown
        # was saved when it started.
        for first, second in ((signal.SIGTERM, signal.SIGTERM), (signal.SIGHUP, signal.SIGINT)):
            with self.subTest(first=first.name, second=second.name), \
                    harness.Session(f"x-server-hangs-{first.name}", app.ARTIFACTS) as session:
                app.store_preset(session, STORED_BEFORE)
                with app.start(session) as program:
                    x_server = count_stepped_preset(session, program)
                    x_server.send_signal(signal.SIGSTOP)
                    try:
                        program.wait_until(held_by_x_server(program.process.pid),
                                           "the program to wait for the stopped X server")
                        program.process.send_signal(first)
                        with self.assertRaises(subprocess.TimeoutExpired, msg="the X server holds it"):
                            program.process.wait(timeout=1)
                        program.process.send_signal(second)
                        status = program.wait_for_exit(timeout=5)
                    finally:
                        x_server.send_signal(signal.SIGCONT)
                    self.assertEqual(status, 128 + first, program.errors())
                self.assertEqual(app.stored_preset(session), STEPPED_PRESET)


def held_by_x_server(pid):
    """A predicate: whether the program's main thread has been waiting without a time
    limit for a second now. Its X calls wait so, on a lock that the thread writing to
    the X socket holds while the socket is full; the event loop waits with a time
    limit, and only for the next event or timer."""
    since = None

    def held():
        nonlocal since
        try:
            with open(f"/proc/{pid}/syscall") as handle:
                fields = handle.read().split()
        except OSError:
            fields = []
        # futex (202 on x86-64): number, address, operation, value, time limit
        waiting = len(fields) >= 5 and fields[0] == "202" and fields[4] == "0x0"
        now = time.monotonic()
        since = (since or now) if waiting else None
        return since is not None and now - since >= 1

    return held


if __name__ == "__main__":
    app.main()
