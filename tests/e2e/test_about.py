"""F1 opens the About dialog; its web link and the main window's web link reach the
desktop's opener (a recording xdg-open first on PATH)."""

import re
import unittest

import harness
import sorvo_app as app


class About(unittest.TestCase):

    def test_about_dialog_and_links(self):
        with harness.Session("about", app.ARTIFACTS) as session:
            opened = session.install_stand_in("xdg-open", "xdg-open.calls")
            with app.start(session) as program:
                window = app.wait_for_main_window(program)
                program.wait_for_title(window, re.escape(app.idle_title()))
                session.activate(window)

                # The main window's own link, in blue below the display.
                links = app.blue_text_spots(app.settled_picture(program, window))
                self.assertTrue(links, "no blue web link in the main window")
                session.click(window, *links[0])
                program.wait_until(lambda: app.MAKER_WEB in opened(), "the main window's link to be opened")

                session.activate(window)
                session.key("F1")
                about = app.wait_for_new_window(program, {window}, "the About dialog")
                self.assertEqual(session.title(about), "About...")
                picture = app.settled_picture(program, about, description="the About dialog to be painted")
                app.save_screenshot(session, about, "screenshot-about")

                # The web link comes first, above the e-mail link; both are blue.
                links = app.blue_text_spots(picture)
                self.assertGreaterEqual(len(links), 2, f"expected a web and an e-mail link, found {links}")
                session.click(about, *links[0])
                page = f"{app.MAKER_WEB}/sorvo-timer"
                program.wait_until(lambda: page in opened(), f"the About dialog's link to open {page}")

                # Escape closes the dialog; the main window is idle again and may be closed.
                session.activate(about)
                session.key("Escape")
                program.wait_until(lambda: about not in program.windows(), "the About dialog to close")
                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())
            self.assertEqual(opened(), [app.MAKER_WEB, page], "unexpected calls of the opener")


if __name__ == "__main__":
    app.main()
