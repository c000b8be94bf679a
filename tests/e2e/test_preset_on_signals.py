"""The preset the user stepped to is saved when the program is asked to end by a signal
(logout, the service manager stopping the session, the terminal closing, Ctrl+C), also
while it counts; a length from the command line is still not saved. A logout through
the X session manager is never refused, and ends the program also while it counts; the
session it saves restarts the program idle, without the arguments that started a countdown."""

import os
import re
import signal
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


class PresetOnSignals(unittest.TestCase):

    def test_stepped_preset_is_saved_on_each_signal(self):
        with harness.Session("preset-on-signals", app.ARTIFACTS) as session:
            for name, number, counting in CASES:
                with self.subTest(name):
                    app.store_preset(session, STORED_BEFORE)
                    with app.start(session, label=name.replace(" ", "-")) as program:
                        window = self.step_preset(session, program)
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
                self.step_preset(session, program)
                program.process.send_signal(signal.SIGTERM)
                self.assertEqual(program.wait_for_exit(), 128 + signal.SIGTERM, program.errors())
            self.assertEqual(app.stored_preset(session), STORED_BEFORE)

    def test_logout_through_the_session_manager_while_counting(self):
        manager = session_manager.shared()
        with harness.Session("logout-while-counting", app.ARTIFACTS) as session:
            app.store_preset(session, STORED_BEFORE)
            with app.start(session, environment={"SESSION_MANAGER": manager.address}) as program:
                client = manager.next_client()
                window = self.step_preset(session, program)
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

    def step_preset(self, session, program):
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


if __name__ == "__main__":
    app.main()
