"""What a screen reader gets: the main window's display read as text and the step buttons
by what they do, over AT-SPI on the accessibility bus; then a countdown started with Enter
and stopped with Space, the display's text following it."""

import re
import unittest

import harness
import sorvo_app as app

MORE = "15 seconds more"
LESS = "15 seconds less"
PRESET_TEXT = "03:00"
# The display's text a few seconds into a countdown of 03:00.
COUNTING_TEXT = re.compile(r"0[0-2]:[0-5]\d")


class ScreenReader(unittest.TestCase):

    def test_display_text_and_step_buttons_over_atspi(self):
        with harness.Session("accessibility", app.ARTIFACTS, accessibility=True) as session:
            tree = app.AccessibilityTree(session)
            with app.start(session) as program:
                window = app.wait_for_main_window(program)
                program.wait_for_title(window, re.escape(app.idle_title()))
                seen = []

                def shows(labels=(), buttons=(), label_pattern=None):
                    def check():
                        seen[:] = tree.objects()
                        label_names = {name for role, name in seen if role == "label"}
                        button_names = {name for role, name in seen if role == "push button"}
                        if label_pattern and not any(label_pattern.fullmatch(name) for name in label_names):
                            return False
                        return set(labels) <= label_names and set(buttons) <= button_names
                    return check

                def wait(condition, description):
                    try:
                        program.wait_until(condition, description)
                    except AssertionError as error:
                        raise AssertionError(f"{error}; the tree held {seen}") from None

                # Idle: the preset as the display's text, the buttons by what they do, the link as a link.
                wait(shows(labels={PRESET_TEXT, f"Web link: {app.MAKER_WEB}"}, buttons={MORE, LESS, "Start", "Stop"}),
                     "the display, the step buttons and the web link in the accessibility tree")

                # Keyboard only: Enter starts; the display's text follows the countdown.
                session.activate(window)
                session.key("Return")
                program.wait_for_title(window, app.COUNTING_TITLE, "the counting title")
                wait(shows(label_pattern=COUNTING_TEXT), "the remaining time as the display's text")
                self.assertNotIn(("label", PRESET_TEXT), seen, "the display still reads the preset")

                # Stop holds the focus while counting: Space in the restored window stops.
                program.wait_until(lambda: session.is_minimised(window), "the window to be minimised")
                session.activate(window)
                session.key("space")
                program.wait_for_title(window, re.escape(app.idle_title()), "the idle title after Space")
                wait(shows(labels={PRESET_TEXT}), "the preset as the display's text again")

                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())


if __name__ == "__main__":
    app.main()
