"""First start: the idle window, the step keys and the preset kept for the next start."""

import re
import unittest

import harness
import sorvo_app as app

# Page Up three times, keypad plus, Page Down, keypad minus: 180 + 45 + 15 - 15 - 15 seconds.
STEP_KEYS = ["Prior", "Prior", "Prior", "KP_Add", "Next", "KP_Subtract"]
STEPPED_PRESET = 210
STEPPED_ARGUMENT = "3:30"
# Largest distance of the window's centre from the screen's centre; the frame that the
# window manager adds is not always known when the program places its window.
CENTRE_TOLERANCE = 16


class FirstStart(unittest.TestCase):

    def test_idle_window_steps_and_keeps_the_preset(self):
        with harness.Session("first-start", app.ARTIFACTS) as session:
            self.assertIsNone(app.stored_preset(session), "a fresh session has no stored preset")

            # 1. First start with an empty store: the idle title, a fixed size, centred.
            with app.start(session, label="first-run") as program:
                window = app.wait_for_main_window(program)
                program.wait_for_title(window, re.escape(app.idle_title()))
                minimum, maximum = session.size_hints(window)
                self.assertIsNotNone(minimum, "WM_NORMAL_HINTS has no minimum size")
                self.assertEqual(minimum, maximum, "the window can be resized")
                geometry = session.geometry(window)
                self.assertEqual((geometry.width, geometry.height), app.MAIN_CLIENT_SIZE)
                self.assert_centred(geometry)
                # Docks match the window to the desktop entry by this (its StartupWMClass).
                self.assertRegex(session.xprop(window, "WM_CLASS"), r'WM_CLASS = "sorvo-timer", ')
                session.activate(window)
                first_display = app.settled_picture(program, window, app.DISPLAY_AREA, "the display")
                app.settled_picture(program, window)
                app.save_screenshot(session, window, "screenshot-main")

                session.key(*STEP_KEYS)
                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())
            self.assertEqual(app.stored_preset(session), STEPPED_PRESET,
                             "the stepped preset was not stored at the end of the run")

            # 2. The next start shows the stored preset; Enter starts a countdown of that length.
            with app.start(session, label="second-run") as program:
                window = app.wait_for_main_window(program)
                program.wait_for_title(window, re.escape(app.idle_title()))
                session.activate(window)
                stored_display = app.settled_picture(program, window, app.DISPLAY_AREA, "the display")
                session.key("Return")
                match = program.wait_for_title(window, app.COUNTING_TITLE, "the counting title")
                remaining = app.counting_seconds(match.group(0))
                self.assertLessEqual(remaining, STEPPED_PRESET)
                self.assertGreater(remaining, STEPPED_PRESET - 15, f"the countdown did not start at 03:30: {remaining}")
                # Stop, then close: the preset survives a started and stopped countdown.
                program.wait_until(lambda: session.is_minimised(window), "the window to be minimised")
                session.activate(window)
                session.click(window, *app.STOP_BUTTON)
                program.wait_for_title(window, re.escape(app.idle_title()), "the idle title after Stop")
                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())
            self.assertEqual(app.stored_preset(session), STEPPED_PRESET)

            # 3. The same length given on the command line looks the same on the display.
            with app.start(session, STEPPED_ARGUMENT, label="third-run") as program:
                window = app.wait_for_main_window(program)
                session.activate(window)
                argument_display = app.settled_picture(program, window, app.DISPLAY_AREA, "the display")
                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())

            self.assertLess(stored_display.difference(argument_display), 0.005,
                            "the stored 03:30 is shown differently from a 3:30 argument")
            self.assertGreater(stored_display.difference(first_display), 0.02,
                               "the display shows the same after stepping from 03:00 to 03:30")

    def assert_centred(self, geometry):
        screen_x, screen_y = harness.SCREEN_WIDTH / 2, harness.SCREEN_HEIGHT / 2
        outer_x, outer_y, outer_width, outer_height = geometry.outer
        candidates = [(geometry.x + geometry.width / 2, geometry.y + geometry.height / 2),
                      (outer_x + outer_width / 2, outer_y + outer_height / 2)]
        distance = min(max(abs(x - screen_x), abs(y - screen_y)) for x, y in candidates)
        self.assertLessEqual(distance, CENTRE_TOLERANCE,
                             f"window at {geometry.outer} is not centred on the {harness.SCREEN_WIDTH}x"
                             f"{harness.SCREEN_HEIGHT} screen")


if __name__ == "__main__":
    app.main()
