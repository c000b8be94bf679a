"""The program in a Wayland session (headless weston, with XWayland offering an X display
too): it runs natively on Wayland, /start minimises the window once the compositor has
shown it, the countdown reaches the launcher and the accessibility tree, and at zero the
notice comes up with the desktop notification and the launcher entry marked urgent until
a screen reader presses OK, which ends the program.

There is no xdotool or xprop on Wayland: the program is read and driven over AT-SPI, the
session bus is watched with dbus-monitor, and what the program asked of the compositor is
read from its own Wayland protocol log (WAYLAND_DEBUG)."""

import os
import re
import unittest

import harness
import sorvo_app as app

# Long enough for a few counting titles to be read over AT-SPI before the end.
SECONDS = 6
ARGUMENT = f"0:{SECONDS:02d}"
NOTICE = "Your tea is prepared"
# Further quick starts that only check when the minimise is asked for: whether the
# compositor has configured the window before the request is a race that one start
# alone may win by chance.
EXTRA_STARTS = 4
REQUEST = re.compile(r"^\[\s*[\d.]+\]\s+-> (\w+)@(\d+)\.(\w+)\(", re.MULTILINE)


def requests(protocol_log):
    """(interface, object id, request) of every request the program sent the compositor."""
    return [match.groups() for match in REQUEST.finditer(harness.read_text(protocol_log))]


def minimise_follows_first_frame(protocol_log):
    """None until the program has asked to be minimised; then whether it asked only after
    it had acknowledged a configure and committed a buffer (the compositor ignores a
    minimise of a window it has not shown yet)."""
    sent = requests(protocol_log)
    names = [(interface, request) for interface, _, request in sent]
    if ("xdg_toplevel", "set_minimized") not in names:
        return None
    minimise = names.index(("xdg_toplevel", "set_minimized"))
    shown = [("xdg_surface", "ack_configure"), ("wl_surface", "attach"), ("wl_surface", "commit")]
    return all(step in names[:minimise] for step in shown)


def notify_calls(monitor_log):
    """The text blocks of every Notify call seen on the session bus."""
    blocks = re.split(r"\n(?=signal |method |error )", harness.read_text(monitor_log))
    return [block for block in blocks
            if "interface=org.freedesktop.Notifications; member=Notify" in block.partition("\n")[0]]


class WaylandSession(unittest.TestCase):

    def start_program(self, session, *arguments, label):
        # Nothing names a platform: the program chooses between Wayland and XWayland itself.
        return app.start(session, *arguments, label=label,
                         environment={"WAYLAND_DEBUG": "client", "QT_QPA_PLATFORM": None})

    def test_native_start_count_and_notice(self):
        with harness.Session("wayland", app.ARTIFACTS, accessibility=True, kind="wayland") as session:
            self.assertTrue(session.env.get("DISPLAY"), "XWayland offers no X display")
            monitor_log = os.path.join(session.logs, "dbus-monitor.log")
            session.spawn("dbus-monitor", ["dbus-monitor", "--session"])
            harness.wait_for(lambda: "member=NameLost" in harness.read_text(monitor_log), "dbus-monitor to listen")
            tree = app.AccessibilityTree(session)

            with self.start_program(session, "/start", ARGUMENT, label="sorvo-timer") as program:
                protocol_log = program.stderr_path
                program.wait_until(lambda: minimise_follows_first_frame(protocol_log) is not None,
                                   "the program to ask to be minimised")
                self.assertTrue(minimise_follows_first_frame(protocol_log),
                                "the minimise was asked for before the window was shown: "
                                f"{requests(protocol_log)[:40]}")
                self.assertIn("xdg_wm_base", {interface for interface, _, _ in requests(protocol_log)},
                              "the program did not run natively on Wayland")

                # The countdown as a screen reader reads it: the main window, a frame, named by
                # its counting title.
                seen = set()

                def counting_down():
                    for role, name in tree.objects(max_depth=2):
                        seconds = app.counting_seconds(name)
                        if role == "frame" and seconds is not None:
                            seen.add(seconds)
                    return len(seen) >= 2 and min(seen) < max(seen)

                program.wait_until(counting_down, "two counting titles over AT-SPI")
                self.assertLessEqual(max(seen), SECONDS, f"counting titles {sorted(seen)}")

                # At zero: the notice, named by its message, and its OK button.
                ok_button = program.wait_until(lambda: tree.find("dialog", NOTICE) and tree.find("push button", "OK"),
                                               "the notice and its OK button over AT-SPI")
                program.wait_until(lambda: notify_calls(monitor_log), "the desktop notification")
                self.assertIn(NOTICE, notify_calls(monitor_log)[0])
                urgent = [properties["urgent"] for _, properties in app.launcher_updates(monitor_log)
                          if "urgent" in properties]
                self.assertEqual(urgent, [True], "the launcher entry is not marked urgent while the notice is up")
                progress = [properties["progress"] for _, properties in app.launcher_updates(monitor_log)
                            if properties.get("progress-visible") and "progress" in properties]
                self.assertGreaterEqual(len(progress), 2, "too few launcher progress updates")
                self.assertEqual(progress, sorted(progress), f"the progress went backwards: {progress}")
                self.assertAlmostEqual(progress[-1], 1.0, msg=f"the bar was not filled at the end: {progress}")

                # The notice stands alone: a compositor hides the dialogs of a minimised window with it.
                self.assertNotIn(("xdg_toplevel", "set_parent"),
                                 {(interface, request) for interface, _, request in requests(protocol_log)},
                                 "the notice was made a dialog of the minimised main window")

                # A screen reader presses OK: the program ends and the launcher entry is calm again.
                self.assertTrue(tree.do_action(ok_button), "OK did not take the press")
                self.assertEqual(program.wait_for_exit(), 0, program.errors()[-2000:])
                urgent = [properties["urgent"] for _, properties in app.launcher_updates(monitor_log)
                          if "urgent" in properties]
                self.assertEqual(urgent, [True, False], "the urgent mark was not taken back")

            for start in range(EXTRA_STARTS):
                with self.start_program(session, "/start", label=f"minimise-{start}") as program:
                    program.wait_until(lambda: minimise_follows_first_frame(program.stderr_path) is not None,
                                       "the program to ask to be minimised")
                    self.assertTrue(minimise_follows_first_frame(program.stderr_path),
                                    f"start {start + 2}: the minimise was asked for before the window was shown")


if __name__ == "__main__":
    app.main()
