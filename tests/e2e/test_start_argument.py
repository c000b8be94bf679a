"""/start with a time argument: counting at once, minimised, closing refused, Stop,
and the stored preset left alone by runs that are given a length."""

import os
import re
import unittest

import harness
import sorvo_app as app

STORED_PRESET = 200
ARGUMENT, ARGUMENT_SECONDS = "2:30", 150


class StartArgument(unittest.TestCase):

    def test_counting_minimised_close_refused_and_stop(self):
        with harness.Session("start-argument", app.ARTIFACTS) as session:
            app.store_preset(session, STORED_PRESET)
            with open(app.preset_file(session), "rb") as handle:
                stored_bytes = handle.read()

            with app.start(session, "/start", ARGUMENT) as program:
                window = app.wait_for_main_window(program)
                match = program.wait_for_title(window, app.COUNTING_TITLE, "the counting title")
                remaining = app.counting_seconds(match.group(0))
                self.assertLessEqual(remaining, ARGUMENT_SECONDS)
                self.assertGreater(remaining, ARGUMENT_SECONDS - 30, f"not a 2:30 countdown: {remaining}")
                program.wait_until(lambda: session.is_minimised(window), "the window to be minimised")

                # Closing is refused while counting: the window stays and goes on counting.
                at_close = app.counting_seconds(session.title(window))
                session.request_close(window)
                program.wait_until(
                    lambda: (app.counting_seconds(session.title(window)) or at_close) <= at_close - 2,
                    "the countdown to go on for two seconds after the close request")
                self.assertIn(window, program.windows(), "the window went away after a close request")

                # Restore it from the taskbar, look at it counting, and press Stop.
                session.activate(window)
                program.wait_until(lambda: not session.is_minimised(window), "the window to be restored")
                app.settled_picture(program, window)
                app.save_screenshot(session, window, "screenshot-counting")
                session.click(window, *app.STOP_BUTTON)
                program.wait_for_title(window, re.escape(app.idle_title()), "the idle title after Stop")
                self.assertFalse(session.is_minimised(window), "Stop changed the window's state")

                # Idle again, so closing is allowed and ends the program normally.
                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())

            with open(app.preset_file(session), "rb") as handle:
                self.assertEqual(handle.read(), stored_bytes, "a run with a time argument changed the store")

    def test_time_argument_creates_no_store(self):
        with harness.Session("argument-no-store", app.ARTIFACTS) as session:
            with app.start(session, "1:15") as program:
                window = app.wait_for_main_window(program)
                program.wait_for_title(window, re.escape(app.idle_title()))
                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())
            self.assertFalse(os.path.exists(app.preset_file(session)),
                             "a run with a time argument created the preset store")


if __name__ == "__main__":
    app.main()
