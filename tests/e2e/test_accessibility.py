"""What a screen reader gets: the main window as a frame named by its title, its display
read as text and the step buttons by what they do, over AT-SPI on the accessibility bus, and
no nameless object for the divider line; then a countdown started with Enter and stopped
with Space, the display's text following it; the web link reached with Shift+Tab from Start
and opened with Space and Enter; the display's name-change
events, which come at most once a second however fast the text changes; the About links
named as links and opened from the keyboard; the alarm notice named by its message."""

import re
import subprocess
import threading
import time
import unittest

import harness
import sorvo_app as app

MORE = "15 seconds more"
LESS = "15 seconds less"
PRESET_TEXT = "03:00"
# The display's text a few seconds into a countdown of 03:00.
COUNTING_TEXT = re.compile(r"0[0-2]:[0-5]\d")
PRESET_SECONDS = 180
# Page Up twenty times, 50 ms apart: twenty changes of the text within about a second.
STEP_PRESSES = 20
# Shortest gap between two announcements, with room for the timing of the bus monitor.
ANNOUNCEMENT_GAP = 0.9
NAME_CHANGE = re.compile(r"signal time=([\d.]+) sender=(\S+) -> \S+ \S+ serial=\d+ path=(\S+); "
                         r"interface=org\.a11y\.atspi\.Event\.Object; member=PropertyChange\n"
                         r"\s+string \"accessible-name\"")


def accessible_name(session, destination, path):
    """The Name property of one AT-SPI object."""
    reply = session.run(["dbus-send", f"--bus={session.accessibility_address}", "--print-reply",
                         f"--dest={destination}", path, "org.freedesktop.DBus.Properties.Get",
                         "string:org.a11y.atspi.Accessible", "string:Name"]).stdout
    match = re.search(r'variant\s+string "(.*)"', reply)
    return match.group(1) if match else None


class ScreenReader(unittest.TestCase):

    def test_display_text_and_step_buttons_over_atspi(self):
        with harness.Session("accessibility", app.ARTIFACTS, accessibility=True) as session:
            opened = session.install_stand_in("xdg-open", "xdg-open.calls")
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
                # The window is a frame named by its title; nothing in it is a nameless frame.
                frames = [name for role, name in seen if role == "frame"]
                self.assertIn(app.idle_title(), frames, f"the main window is no frame named by its title: {seen}")
                self.assertNotIn("", frames, f"a nameless frame (the divider line) in {seen}")

                # Keyboard only: Enter starts; the display's text follows the countdown.
                session.activate(window)
                session.key("Return")
                program.wait_for_title(window, app.COUNTING_TITLE, "the counting title")
                wait(shows(label_pattern=COUNTING_TEXT), "the remaining time as the display's text")
                self.assertNotIn(("label", PRESET_TEXT), seen, "the display still reads the preset")
                # The minimised window is named by its title, which carries the remaining time.
                self.assertTrue(any(role == "frame" and re.fullmatch(app.COUNTING_TITLE, name) for role, name in seen),
                                f"no window named by the counting title in {seen}")

                # Stop holds the focus while counting: Space in the restored window stops.
                program.wait_until(lambda: session.is_minimised(window), "the window to be minimised")
                session.activate(window)
                session.key("space")
                program.wait_for_title(window, re.escape(app.idle_title()), "the idle title after Space")
                wait(shows(labels={PRESET_TEXT}), "the preset as the display's text again")

                # Start has the focus again; the web link comes before it. Space and Enter
                # there open the link, and Enter starts no countdown.
                session.key("shift+Tab", "space")
                program.wait_until(lambda: opened().count(app.MAKER_WEB) == 1, "the web link opened by Space")
                session.key("Return")
                program.wait_until(lambda: opened().count(app.MAKER_WEB) == 2, "the web link opened by Enter")
                self.assertEqual(session.title(window), app.idle_title(), "Enter on the link started a countdown")

                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())

    def test_name_changes_are_announced_at_most_once_a_second(self):
        with harness.Session("accessibility-events", app.ARTIFACTS, accessibility=True) as session:
            tree = app.AccessibilityTree(session)
            bus = session.accessibility_address
            with app.start(session) as program:
                window = app.wait_for_main_window(program)
                program.wait_until(lambda: PRESET_TEXT in tree.names_with_role("label"),
                                   "the display in the accessibility tree")
                monitor = session.spawn("dbus-monitor", ["dbus-monitor", "--address", bus,
                                                         "type='signal',member='PropertyChange'"],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
                output = []
                reader = threading.Thread(target=lambda: output.extend(monitor.stdout), daemon=True)
                reader.start()

                def events():
                    return [(float(when), (sender, path))
                            for when, sender, path in NAME_CHANGE.findall("".join(output))]

                # A screen reader asks the registry for name changes; the program sends them from
                # then on. Ask and press Page Up until the first one arrives: a request that reaches
                # the program while it is still joining the bus can go unseen.
                session.activate(window)
                presses = 0

                def announced():
                    nonlocal presses
                    if events():
                        return True
                    session.run(["dbus-send", f"--bus={bus}", "--print-reply", "--dest=org.a11y.atspi.Registry",
                                 "/org/a11y/atspi/registry", "org.a11y.atspi.Registry.RegisterEvent",
                                 "string:object:property-change:accessible-name", "array:string:", "string:"])
                    session.key("Prior")
                    presses += 1
                    return False

                program.wait_until(announced, "a first name change on the accessibility bus")
                # The program's own interval in real time: nothing to poll for, since what is
                # awaited is that no further announcement comes; after two gaps any held-back
                # announcement is out.
                time.sleep(2 * ANNOUNCEMENT_GAP)
                first = len(events())
                session.key(*["Prior"] * STEP_PRESSES)
                seconds = PRESET_SECONDS + 15 * (presses + STEP_PRESSES)
                stepped = f"{seconds // 60:02d}:{seconds % 60:02d}"
                program.wait_until(lambda: stepped in tree.names_with_role("label"), f"the display at {stepped}")
                time.sleep(2 * ANNOUNCEMENT_GAP)  # as above: the held-back last announcement is out
                monitor.terminate()
                reader.join(timeout=10)
                burst = events()[first:]

                self.assertGreaterEqual(len(burst), 2, f"fewer announcements than expected: {burst}")
                self.assertEqual(len({path for _, path in burst}), 1, f"one object announces: {burst}")
                gaps = [later - earlier for (earlier, _), (later, _) in zip(burst, burst[1:])]
                self.assertTrue(all(gap >= ANNOUNCEMENT_GAP for gap in gaps),
                                f"{STEP_PRESSES} changes gave announcements {gaps} s apart")
                self.assertLessEqual(len(burst), 4, f"{len(burst)} announcements for about a second of changes")
                # What the announcing object reads now, as the screen reader asks after each event.
                self.assertEqual(accessible_name(session, *burst[-1][1]), stepped)

                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())

    def test_about_links_and_alarm_notice(self):
        with harness.Session("accessibility-dialogs", app.ARTIFACTS, accessibility=True) as session:
            opened = session.install_stand_in("xdg-open", "xdg-open.calls")
            tree = app.AccessibilityTree(session)
            page = f"{app.MAKER_WEB}/sorvo-timer"
            with app.start(session, label="about") as program:
                window = app.wait_for_main_window(program)
                session.activate(window)
                session.key("F1")
                about = app.wait_for_new_window(program, {window}, "the About dialog")
                labels = []

                def links_named():
                    labels[:] = tree.names_with_role("label")
                    return f"Web link: {page}" in labels and any(
                        re.fullmatch(r"E-mail link: \S+@\S+", name) for name in labels)

                try:
                    program.wait_until(links_named, "the About links named as links")
                except AssertionError as error:
                    raise AssertionError(f"{error}; the labels were {labels}") from None
                # From OK, Tab reaches the web link (Space opens it), then the e-mail link (Enter).
                session.activate(about)
                session.key("Tab", "space")
                program.wait_until(lambda: page in opened(), "the web link opened by Space")
                session.key("Tab", "Return")
                program.wait_until(lambda: any(call.startswith("mailto:") for call in opened()),
                                   "the e-mail link opened by Enter")
                session.key("Escape")
                program.wait_until(lambda: about not in program.windows(), "the About dialog to close")
                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())

            with app.start(session, "/start", "0:01", label="notice") as program:
                window = app.wait_for_main_window(program)
                notice = app.wait_for_new_window(program, {window}, "the alarm notice")
                program.wait_until(lambda: "Your tea is prepared" in tree.names_with_role("dialog"),
                                   "the notice named by its message")
                self.assertEqual(session.title(notice), app.idle_title(), "the caption stays the title")
                program.wait_until(lambda: session.active_window() == notice, "the notice to be active")
                session.key("Return")
                self.assertEqual(program.wait_for_exit(), 0, program.errors())


if __name__ == "__main__":
    app.main()
