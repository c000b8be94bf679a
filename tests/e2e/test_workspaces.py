"""Workspaces: a countdown started on one workspace while the user has moved on to
another ends where the user is: the notice maps there and is active, the main window
is restored there, and the user is not taken back to the first workspace."""

import unittest

import harness
import sorvo_app as app

# Long enough to switch workspaces while it counts.
ARGUMENT = "0:04"
DESKTOPS = 2


class Workspaces(unittest.TestCase):

    def test_notice_comes_up_on_the_current_workspace(self):
        with harness.Session("workspaces", app.ARTIFACTS, desktops=DESKTOPS) as session:
            harness.wait_for(lambda: session.current_desktop() == 0, "openbox to publish its workspaces")
            self.assertIn(f"= {DESKTOPS}", session.xprop_root("_NET_NUMBER_OF_DESKTOPS"))
            with app.start(session, "/start", ARGUMENT) as program:
                window = app.wait_for_main_window(program)
                program.wait_for_title(window, app.COUNTING_TITLE, "the counting title")
                self.assertEqual(session.desktop_of(window), 0, "the main window did not start on workspace 0")
                session.switch_desktop(1)

                notice = app.wait_for_new_window(program, {window}, "the alarm notice on the current workspace")
                self.assertEqual(session.desktop_of(notice), 1, "the notice is not on the current workspace")
                program.wait_until(lambda: session.active_window() == notice, "the notice to be active")
                program.wait_until(lambda: session.desktop_of(window) == 1 and session.is_viewable(window),
                                   "the main window to be restored on the current workspace")
                self.assertEqual(session.current_desktop(), 1, "the user was taken to another workspace")

                session.key("Return")
                self.assertEqual(program.wait_for_exit(), 0, program.errors())


if __name__ == "__main__":
    app.main()
