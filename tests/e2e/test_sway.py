"""The program on sway 1.7 (headless, native Wayland), a compositor that draws the windows'
title bars itself (xdg-decoration), as KWin does: there the program's windows have the
compositor's title bar, as every other program's window has it, and no bar of the
program's own. The main window shows its 248 x 128 client area under sway's bar; it
tells the compositor that it has a fixed size (equal minimum and maximum), so sway
floats it and a desktop that draws buttons offers no maximise. The alarm notice has
sway's bar too, and closing it there ends the program.

sway runs as an unprivileged user (it refuses root); the test reads it with swaymsg and
what the program asked of it from the program's Wayland protocol log (WAYLAND_DEBUG).
A picture of the main window with sway's bar is left with the artifacts."""

import os
import re
import unittest

import harness
import sorvo_app as app

NOTICE_SECONDS = 2


def size_requests(protocol_log):
    """(minimum, maximum) sizes the program last asked of the compositor for each toplevel."""
    sizes = {}
    for toplevel, kind, width, height in re.findall(r"-> xdg_toplevel@(\d+)\.set_(min|max)_size\((\d+), (\d+)\)",
                                                    harness.read_text(protocol_log)):
        sizes.setdefault(toplevel, {})[kind] = (int(width), int(height))
    return sizes


class SwaySession(unittest.TestCase):

    def start_program(self, session, *arguments, label):
        # Nothing names a platform: the program chooses Wayland itself.
        return app.start(session, *arguments, label=label,
                         environment={"WAYLAND_DEBUG": "client", "QT_QPA_PLATFORM": None})

    def views_of(self, session, program):
        return [view for view in session.sway_views() if view["pid"] == program.pid]

    @staticmethod
    def decided(view):
        """Whether it is settled who draws the view's title bar: the program (csd) or sway,
        once sway has drawn it. Until the decoration is agreed, sway shows a window bare."""
        return view["geometry"]["width"] > 0 and (view["border"] == "csd" or view["deco_rect"]["height"] > 0)

    def test_windows_have_the_compositors_title_bar_only(self):
        with harness.Session("sway", app.ARTIFACTS, kind=harness.SWAY) as session:
            with self.start_program(session, label="sorvo-timer") as program:
                def shown():
                    views = self.views_of(session, program)
                    return len(views) == 1 and self.decided(views[0]) and views[0]
                view = program.wait_until(shown, "the main window on sway")
                self.assertIn("xdg_wm_base", harness.read_text(program.stderr_path),
                              "the program did not run natively on Wayland")
                self.assertTrue(view["name"].startswith(app.APPLICATION_TITLE), view)
                # The compositor's bar above the client area; the client area is the window's
                # own 248 x 128, with no bar or border drawn by the program.
                self.assertNotEqual(view["border"], "csd", f"the program decorates its own window: {view}")
                geometry = view["geometry"]
                self.assertEqual((geometry["width"], geometry["height"]), app.MAIN_CLIENT_SIZE, view)
                # A fixed size, as the compositor learns it: sway floats the window, and a
                # desktop that draws buttons offers no maximise.
                self.assertEqual(view["type"], "floating_con", view)
                self.assertIn({"min": app.MAIN_CLIENT_SIZE, "max": app.MAIN_CLIENT_SIZE},
                              size_requests(program.stderr_path).values())

                rect, deco = view["rect"], view["deco_rect"]
                picture = os.path.join(app.ARTIFACTS, "sway-main-window.png")
                os.makedirs(app.ARTIFACTS, exist_ok=True)
                session.run(["grim", "-g", f"{rect['x']},{rect['y'] - deco['height']} "
                                           f"{rect['width']}x{rect['height'] + deco['height']}", picture])

                session.run(["swaymsg", f"[pid={program.pid}] kill"])
                self.assertEqual(program.wait_for_exit(), 0, program.errors()[-2000:])

            with self.start_program(session, "/start", f"0:{NOTICE_SECONDS:02d}", label="notice") as program:
                def notice():
                    views = [view for view in self.views_of(session, program)
                             if app.counting_seconds(view["name"]) is None and self.decided(view)]
                    return len(self.views_of(session, program)) == 2 and len(views) == 1 and views[0]
                view = program.wait_until(notice, "the alarm notice on sway")
                self.assertNotEqual(view["border"], "csd", f"the notice decorates itself: {view}")
                # Closed by the compositor, as its close key does: the program ends.
                session.run(["swaymsg", f"[con_id={view['id']}] kill"])
                self.assertEqual(program.wait_for_exit(), 0, program.errors()[-2000:])


if __name__ == "__main__":
    app.main()
