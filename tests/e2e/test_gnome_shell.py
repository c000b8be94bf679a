"""The program on GNOME Shell 43 (headless, native Wayland), started as the desktop
starts it: through its installed desktop entry, whose command the shell finds on its
PATH. While counting the window is minimised; at zero the notice comes up above the
window of another program that had the focus, the shell lists the desktop notification
under the program's name, and closing the notice (as its close box does) ends the
program and withdraws the notification.

Qt's own title bar here would offer minimise and maximise whatever a window offers, so
the program draws its own: the test presses it with a pointer of the shell's own. The
notice's bar has the close box only, which ends the program; About's (opened by F1 on a
keyboard of the shell's own) has the close box only too; the main window's has
minimise and close, dragging the bar moves the window (through the compositor), and a
right click on it opens the shell's window menu.
With the desktop's dark preference (set as GNOME's settings do, read by the program
through the settings portal) the windows are dark, and turn light when it is taken back.
A maximise asked for by the shell is undone on the fixed-size main window. Should the
shell's virtual pointer never reach the program, the tests that press the bar are
skipped, saying so.

Everything is read and done inside the shell through org.gnome.Shell.Eval (the
session's extension opens it): the windows in stacking order, their states and frames,
the notification sources, closing a window, and the pointer."""

import contextlib
import os
import re
import unittest

import harness
import sorvo_app as app

SECONDS = 4
ARGUMENT = f"0:{SECONDS:02d}"
NOTICE = "Your tea is prepared"
# Another program's window that has the focus when the time is up.
OTHER_PROGRAM = "weston-simple-shm"
OTHER_TITLE = "simple-shm"
# The program's title bar with the session's default font: 28 pixels high, round buttons
# 20 wide and 4 apart inside a 1-pixel border, close rightmost, then minimise.
TITLE_BAR_MIDDLE = 14
CLOSE_FROM_RIGHT = 1 + 4 + 20 // 2
MINIMISE_FROM_RIGHT = 1 + 2 * 4 + 20 + 20 // 2
# Where Qt's own title bar had its maximise and minimise buttons: plain bar here.
QT_MAXIMISE_FROM_RIGHT = 8 + 18 + 5 + 18 // 2
QT_MINIMISE_FROM_RIGHT = 8 + 2 * (18 + 5) + 18 // 2
# Well below the notification banners at the top of the screen.
LOWER_PLACE = (100, 400)

WINDOWS = """
const Shell = imports.gi.Shell;
const tracker = Shell.WindowTracker.get_default();
global.display.sort_windows_by_stacking(global.display.list_all_windows()).map(w => {
    const r = w.get_frame_rect();
    const application = tracker.get_window_app(w);
    return {id: w.get_id(), title: w.get_title(), pid: w.get_pid(), minimized: w.minimized, focus: w.has_focus(),
            maximized: w.get_maximized(), frame: [r.x, r.y, r.width, r.height],
            application: application ? application.get_name() : null};
})"""

SOURCES = """
Main.messageTray.getSources().map(s => ({title: s.title,
    notifications: s.notifications.map(n => [n.title, n.bannerBodyText])}))"""


# A pointer device of the shell's own. The headless shell has none, and a program binds
# the pointer only when the seat offers one: it is made before the programs start.
POINTER = """
const Clutter = imports.gi.Clutter;
globalThis.sorvoPointer = Clutter.get_default_backend().get_default_seat()
    .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
true"""

# A keyboard device of the shell's own, made before the programs start for the same reason.
KEYBOARD = """
const Clutter = imports.gi.Clutter;
globalThis.sorvoKeyboard = Clutter.get_default_backend().get_default_seat()
    .create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
true"""


def key(name):
    """Presses and releases one key (a Clutter key name, e.g. F1) on the shell's keyboard."""
    return f"""
const Clutter = imports.gi.Clutter;
const GLib = imports.gi.GLib;
const keyboard = globalThis.sorvoKeyboard;
keyboard.notify_keyval(GLib.get_monotonic_time(), Clutter.KEY_{name}, Clutter.KeyState.PRESSED);
keyboard.notify_keyval(GLib.get_monotonic_time(), Clutter.KEY_{name}, Clutter.KeyState.RELEASED);
true"""


# The shell may bring its overview back after the session has left it at start; over the
# windows it takes the pointer and keeps them from moving and taking the focus. Every step
# that moves, activates or points first leaves it again.
LEAVE_OVERVIEW = "Main.overview.hide();"


def point(x, y):
    """Moves the shell's pointer to (x, y) on the screen."""
    return LEAVE_OVERVIEW + f"""
globalThis.sorvoPointer.notify_absolute_motion(imports.gi.GLib.get_monotonic_time(), {x}, {y});
true"""


def button(state, which="PRIMARY"):
    return f"""
const Clutter = imports.gi.Clutter;
globalThis.sorvoPointer.notify_button(imports.gi.GLib.get_monotonic_time(), Clutter.BUTTON_{which},
                                      Clutter.ButtonState.{state});
true"""


PRESS, RELEASE = button("PRESSED"), button("RELEASED")
RIGHT_PRESS, RIGHT_RELEASE = button("PRESSED", "SECONDARY"), button("RELEASED", "SECONDARY")

# The labels of the shell's window menu (Always on Top, Move to Workspace ...) while it is
# open, else null.
WINDOW_MENU = """
const menu = Main.wm._windowMenuManager._manager.activeMenu;
menu && menu.isOpen ? menu._getMenuItems().filter(item => item.label).map(item => item.label.text) : null"""
CLOSE_WINDOW_MENU = "Main.wm._windowMenuManager._manager.activeMenu.close(); true"


def screenshot(path, x, y, width, height):
    """Writes a PNG of that part of the screen, as the shell's screenshot tool does."""
    return f"""
const Gio = imports.gi.Gio;
const stream = Gio.File.new_for_path({path!r}).replace(null, false, Gio.FileCreateFlags.NONE, null);
new imports.gi.Shell.Screenshot().screenshot_area({x}, {y}, {width}, {height}, stream, (shooter, result) => {{
    shooter.screenshot_area_finish(result);
    stream.close(null);
    globalThis.sorvoScreenshot = {path!r};
}});
true"""

POINTER_ATTEMPTS, POINTER_WAIT = 5, 3
POINTER_EVENT = re.compile(r"wl_pointer@\d+\.(?:enter|motion)\(")


def reach(session, program, x, y):
    """Moves the pointer to (x, y) and waits until the program has seen it arrive there
    (read from its Wayland protocol log): a press before it would go to whatever lay
    there before. False when the pointer never reached the program."""
    seen = len(POINTER_EVENT.findall(harness.read_text(program.stderr_path)))
    # Should the pointer not arrive (a device of the shell's that moves nothing), another
    # device is made and moved again, a few times.
    for attempt in range(POINTER_ATTEMPTS):
        if attempt > 0:
            session.shell_eval(POINTER)
        session.shell_eval(point(x + attempt % 2, y))
        try:
            program.wait_until(lambda: len(POINTER_EVENT.findall(harness.read_text(program.stderr_path))) > seen,
                               f"the pointer to reach the program at {x}, {y}", timeout=POINTER_WAIT)
            break
        except AssertionError:
            if attempt == POINTER_ATTEMPTS - 1:
                return False
    session.shell_eval(point(x, y))
    return True


def click(session, program, x, y):
    """A left click at (x, y) once the pointer has reached the program there; False, and
    no click, when it never did."""
    if not reach(session, program, x, y):
        return False
    session.shell_eval(PRESS)
    session.shell_eval(RELEASE)
    return True


MOVE_REQUEST = re.compile(r"xdg_toplevel@\d+\.move\(")


def press_bar(session, program, x, y):
    """Presses the left button on the program's title bar at (x, y) and holds it until the
    program has handed the move to the compositor, as a user's press lasts. False, and
    no press, when the pointer never reached the program."""
    if not reach(session, program, x, y):
        return False
    moves = len(MOVE_REQUEST.findall(harness.read_text(program.stderr_path)))
    session.shell_eval(PRESS)
    program.wait_until(lambda: len(MOVE_REQUEST.findall(harness.read_text(program.stderr_path))) > moves,
                       "the bar to hand the move to the compositor")
    return True


def click_bar(session, program, x, y):
    """A click on the title bar away from its buttons, as press_bar and a release."""
    if not press_bar(session, program, x, y):
        return False
    session.shell_eval(RELEASE)
    return True


# Said when a test that needs the pointer cannot have it.
NO_POINTER = "the shell's virtual pointer never reached the program; the title bar cannot be pressed"


def move_window(window_id, x, y):
    return LEAVE_OVERVIEW + f"""
const w = global.display.list_all_windows().find(w => w.get_id() === {window_id});
if (w) w.move_frame(true, {x}, {y});
!!w"""


def activate_window(window_id):
    return LEAVE_OVERVIEW + f"""
const w = global.display.list_all_windows().find(w => w.get_id() === {window_id});
if (w) w.activate(global.get_current_time());
!!w"""


def close_window(window_id):
    """Asks the window to close, as its close box or Alt+F4 does."""
    return f"""
const w = global.display.list_all_windows().find(w => w.get_id() === {window_id});
if (w) w.delete(global.get_current_time());
!!w"""


def maximise_window(window_id):
    """Maximises the window as the shell's own key or menu does."""
    return LEAVE_OVERVIEW + f"""
const w = global.display.list_all_windows().find(w => w.get_id() === {window_id});
if (w) w.maximize(imports.gi.Meta.MaximizeFlags.BOTH);
!!w"""


def activate(title):
    return LEAVE_OVERVIEW + f"""
const w = global.display.list_all_windows().find(w => w.get_title() === {title!r});
if (w) w.activate(global.get_current_time());
!!w"""


class GnomeShellSession(unittest.TestCase):

    @contextlib.contextmanager
    def session(self, name, keyboard=False):
        entry = os.environ.get("SORVO_DESKTOP_ENTRY", "")
        if not os.path.isfile(entry):
            self.fail(f"no desktop entry at SORVO_DESKTOP_ENTRY={entry!r}")
        with harness.Session(name, app.ARTIFACTS, kind=harness.GNOME_SHELL,
                             applications={f"{app.APP_ID}.desktop": entry},
                             commands={"sorvo-timer": app.PROGRAM}) as session:
            self.assertTrue(session.shell_eval(POINTER))
            if keyboard:
                self.assertTrue(session.shell_eval(KEYBOARD))
            yield session

    def start_from_entry(self, session, *arguments, label):
        # The entry's command as the shell runs it: by name, found on the session's PATH.
        # Its requests to the compositor are logged (WAYLAND_DEBUG) to its error output.
        return harness.Program(session, ["sorvo-timer", *arguments], label=label,
                               environment={"QT_QPA_PLATFORM": None, "WAYLAND_DEBUG": "client"})

    def windows_of(self, session, program):
        return [window for window in session.shell_eval(WINDOWS) if window["pid"] == program.process.pid]

    def placed(self, session, program, window_id, description):
        """The program's window of that id once the shell has placed it: its frame is not
        empty and the same in two readings in a row."""
        last = []

        def settled():
            found = [w for w in self.windows_of(session, program) if w["id"] == window_id]
            frame = found[0]["frame"] if found else None
            steady = frame is not None and frame[2] > 0 and frame[3] > 0 and last == [frame]
            last[:] = [frame]
            return steady and found[0]

        return program.wait_until(settled, description)

    def test_countdown_notice_notification_and_close(self):
        with self.session("gnome-shell") as session:
            session.spawn(OTHER_PROGRAM, [OTHER_PROGRAM])
            harness.wait_for(lambda: session.shell_eval(activate(OTHER_TITLE))
                             and any(w["title"] == OTHER_TITLE and w["focus"] for w in session.shell_eval(WINDOWS)),
                             "the other program's window with the focus")

            with self.start_from_entry(session, "/start", ARGUMENT, label="sorvo-timer") as program:
                # While counting: minimised, its title counting down, and known to the shell by its entry.
                def counting():
                    windows = self.windows_of(session, program)
                    return (len(windows) == 1 and windows[0]["minimized"]
                            and app.counting_seconds(windows[0]["title"]) is not None and windows[0])

                main_window = program.wait_until(counting, "the minimised counting window")
                self.assertEqual(main_window["application"], app.APPLICATION_TITLE,
                                 "the shell did not match the window with the desktop entry")
                program.check_running()

                # At zero: the notice on top of the other program's window. (Its focus is not
                # required: where the shell has brought its overview back, the overview holds it.)
                def notice_on_top():
                    windows = session.shell_eval(WINDOWS)
                    top = windows[-1] if windows else None
                    return (top and top["pid"] == program.process.pid and not top["minimized"]
                            and top["title"].startswith(app.APPLICATION_TITLE)
                            and app.counting_seconds(top["title"]) is None and windows)

                windows = program.wait_until(notice_on_top, "the notice on top")
                titles = [window["title"] for window in windows]
                self.assertIn(OTHER_TITLE, titles[:-1], f"stacking {titles}")
                self.assertEqual(windows[-1]["application"], app.APPLICATION_TITLE)

                # The notification, listed under the program's name (from its desktop entry).
                def notification():
                    return [source for source in session.shell_eval(SOURCES)
                            if any(NOTICE in " ".join(n) for n in source["notifications"])]

                sources = program.wait_until(notification, "the desktop notification in the shell")
                self.assertEqual([source["title"] for source in sources], [app.APPLICATION_TITLE])

                # Closed as by its close box (the shell asks the window to close): the program
                # ends, and the notification goes with it.
                self.assertTrue(session.shell_eval(close_window(windows[-1]["id"])))
                self.assertEqual(program.wait_for_exit(), 0, program.errors()[-2000:])
                harness.wait_for(lambda: not notification(), "the notification to be withdrawn")

    def shown_idle_window(self, session, program):
        def shown():
            windows = self.windows_of(session, program)
            return len(windows) == 1 and not windows[0]["minimized"] and windows[0]

        window = program.wait_until(shown, "the idle window")
        return self.placed(session, program, window["id"], "the idle window to be placed")

    def test_notice_title_bar_has_the_close_box_only(self):
        with self.session("gnome-shell-notice-bar") as session:
            with self.start_from_entry(session, "/start", "0:01", label="sorvo-timer-notice-bar") as program:
                # The notice beside the main window, which stays minimised (Wayland has no
                # restore); before the count the main window alone is shown.
                def notice():
                    windows = self.windows_of(session, program)
                    shown = [w for w in windows
                             if not w["minimized"] and app.counting_seconds(w["title"]) is None]
                    return len(windows) == 2 and len(shown) == 1 and shown[0]

                notice_id = program.wait_until(notice, "the notice")["id"]
                # The shell shows the critical notification as a banner at the top of the screen
                # until it is dismissed, over the notice's title bar: the notice is moved down
                # out of its way first, as a user would drag it, and activated, as a user does
                # by clicking it.
                program.wait_until(
                    lambda: session.shell_eval(move_window(notice_id, *LOWER_PLACE))
                    and session.shell_eval(activate_window(notice_id))
                    and [w for w in self.windows_of(session, program)
                         if w["id"] == notice_id and w["focus"] and w["frame"][:2] == list(LOWER_PLACE)],
                    "the notice below the banner with the focus")
                x, y, width, _ = self.placed(session, program, notice_id, "the notice to be placed")["frame"]
                minimised = harness.read_text(program.stderr_path).count(".set_minimized()")
                # Where Qt's bar had minimise and maximise there is only the bar.
                for from_right in (QT_MINIMISE_FROM_RIGHT, QT_MAXIMISE_FROM_RIGHT):
                    if not click_bar(session, program, x + width - from_right, y + TITLE_BAR_MIDDLE):
                        self.skipTest(NO_POINTER)
                [still] = [w for w in self.windows_of(session, program) if w["id"] == notice_id]
                self.assertFalse(still["minimized"] or still["maximized"], still)
                program.check_running()

                # Its close box ends the program.
                if not click(session, program, x + width - CLOSE_FROM_RIGHT, y + TITLE_BAR_MIDDLE):
                    self.skipTest(NO_POINTER)
                self.assertEqual(program.wait_for_exit(), 0, program.errors()[-2000:])
                # Handled before the close, the clicks on the bar asked for nothing.
                log = harness.read_text(program.stderr_path)
                self.assertEqual(log.count(".set_minimized()"), minimised, "the notice was minimised")
                self.assertNotIn(".set_maximized()", log, "the notice was maximised")

    def test_main_window_title_bar_moves_and_minimises_the_window(self):
        with self.session("gnome-shell-main-bar") as session:
            with self.start_from_entry(session, label="sorvo-timer-main-bar") as program:
                before = self.shown_idle_window(session, program)
                x, y, width, height = before["frame"]
                # The client area with the bar above it and the border round it, and nothing
                # of Qt's own title bar.
                self.assertEqual(width, 248 + 2, before)
                self.assertIn(height - 128 - 1, range(TITLE_BAR_MIDDLE * 2, 41), before)

                # Dragged by its bar: the compositor moves it (the program cannot on Wayland).
                grip = (x + 60, y + TITLE_BAR_MIDDLE)
                step = (90, 70)
                if not press_bar(session, program, *grip):
                    self.skipTest(NO_POINTER)
                for fraction in (1, 2, 3):
                    session.shell_eval(point(grip[0] + step[0] * fraction // 3, grip[1] + step[1] * fraction // 3))
                session.shell_eval(RELEASE)
                moved = self.placed(session, program, before["id"], "the window to settle after the drag")
                self.assertEqual(moved["frame"], [x + step[0], y + step[1], width, height])

                # Its minimise box (where Qt's bar had maximise) minimises it, and only that.
                x, y = x + step[0], y + step[1]
                if not click(session, program, x + width - MINIMISE_FROM_RIGHT, y + TITLE_BAR_MIDDLE):
                    self.skipTest(NO_POINTER)
                program.wait_until(lambda: self.windows_of(session, program)[0]["minimized"],
                                   "the window minimised by its bar")
                self.assertNotIn(".set_maximized()", harness.read_text(program.stderr_path))
                program.check_running()

    def test_right_click_on_the_bar_opens_the_shells_window_menu(self):
        with self.session("gnome-shell-window-menu") as session:
            with self.start_from_entry(session, label="sorvo-timer-window-menu") as program:
                window = self.shown_idle_window(session, program)
                x, y, width, height = window["frame"]
                # A right press on the bar opens the shell's window menu, as on the bars the
                # shell draws for other programs.
                if not reach(session, program, x + 60, y + TITLE_BAR_MIDDLE):
                    self.skipTest(NO_POINTER)
                session.shell_eval(RIGHT_PRESS)
                items = program.wait_until(lambda: session.shell_eval(WINDOW_MENU), "the shell's window menu")
                session.shell_eval(RIGHT_RELEASE)
                self.assertIn("Always on Top", items)
                self.assertIn(".show_window_menu(", harness.read_text(program.stderr_path))

                # A picture of the bar with the menu open, left with the artifacts.
                picture = os.path.join(app.ARTIFACTS, "gnome-shell-window-menu.png")
                os.makedirs(app.ARTIFACTS, exist_ok=True)
                session.shell_eval(screenshot(picture, x, y, width + 200, height + 250))
                harness.wait_for(lambda: session.shell_eval("globalThis.sorvoScreenshot || null") == picture,
                                 "the screenshot to be written")

                session.shell_eval(CLOSE_WINDOW_MENU)
                [still] = self.windows_of(session, program)
                self.assertFalse(still["minimized"] or still["maximized"], still)
                program.check_running()

    def test_about_title_bar_has_the_close_box_only(self):
        with self.session("gnome-shell-about-bar", keyboard=True) as session:
            with self.start_from_entry(session, label="sorvo-timer-about-bar") as program:
                main_window = self.shown_idle_window(session, program)

                # F1 in the focused main window opens About, with a bar of the program's own.
                def about():
                    shown = [w for w in self.windows_of(session, program) if w["id"] != main_window["id"]]
                    return len(shown) == 1 and shown[0]

                def open_about():
                    if not about():
                        session.shell_eval(activate_window(main_window["id"]))
                        session.shell_eval(key("F1"))
                    return about()

                about_id = program.wait_until(open_about, "the About dialog after F1")["id"]
                self.assertEqual(about()["title"], "About...")
                program.wait_until(lambda: session.shell_eval(move_window(about_id, *LOWER_PLACE))
                                   and about()["frame"][:2] == list(LOWER_PLACE),
                                   "About below the banners")
                x, y, width, _ = self.placed(session, program, about_id, "About to be placed")["frame"]
                if not click_bar(session, program, x + width - QT_MINIMISE_FROM_RIGHT, y + TITLE_BAR_MIDDLE):
                    self.skipTest(NO_POINTER)
                if not click(session, program, x + width - CLOSE_FROM_RIGHT, y + TITLE_BAR_MIDDLE):
                    self.skipTest(NO_POINTER)
                program.wait_until(lambda: not about(), "About to close by its close box")
                # Handled before the close box, the click where Qt's minimise was asked for nothing.
                self.assertNotIn(".set_minimized()", harness.read_text(program.stderr_path))
                program.check_running()

    def test_fixed_size_main_window_does_not_stay_maximised(self):
        with self.session("gnome-shell-maximise") as session:
            with self.start_from_entry(session, label="sorvo-timer-idle") as program:
                before = self.shown_idle_window(session, program)
                # The shell maximises it, as its own key (Super+Up) would: the program undoes it,
                # and the window keeps its size and place.
                self.assertTrue(session.shell_eval(maximise_window(before["id"])))
                program.wait_until(lambda: "xdg_toplevel" in harness.read_text(program.stderr_path)
                                   and ".unset_maximized()" in harness.read_text(program.stderr_path),
                                   "the program to undo the maximise")
                program.wait_until(lambda: self.windows_of(session, program)[0]["frame"] == before["frame"]
                                   and not self.windows_of(session, program)[0]["maximized"],
                                   "the window in its own size and place")
                program.check_running()

    def picture(self, session, window, name):
        """A screenshot of the window's frame, left with the artifacts, as an image."""
        x, y, width, height = window["frame"]
        path = os.path.join(app.ARTIFACTS, f"{name}.png")
        os.makedirs(app.ARTIFACTS, exist_ok=True)
        harness.wait_for(lambda: session.shell_eval(LEAVE_OVERVIEW + "Main.overview.visible") is False,
                         "the shell to leave the overview")
        session.shell_eval("globalThis.sorvoScreenshot = null; true")
        session.shell_eval(screenshot(path, x, y, width, height))
        harness.wait_for(lambda: session.shell_eval("globalThis.sorvoScreenshot || null") == path,
                         "the screenshot to be written")
        return harness.parse_ppm(session.run(["convert", path, "-depth", "8", "ppm:-"], binary=True).stdout)

    def test_windows_follow_the_desktops_dark_preference(self):
        with self.session("gnome-shell-dark") as session:
            # The settings portal with GNOME's backend, as a GNOME session runs them; the
            # portal takes the backend only when that is on the bus before it starts.
            portal_environment = dict(session.env, XDG_CURRENT_DESKTOP="GNOME")
            session.spawn("xdg-desktop-portal-gnome", ["/usr/libexec/xdg-desktop-portal-gnome"],
                          env=portal_environment)
            harness.wait_for(lambda: "true" in session.run(
                ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                 "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner",
                 "org.freedesktop.impl.portal.desktop.gnome"], check=False).stdout,
                "GNOME's portal backend on the bus")
            session.spawn("xdg-desktop-portal", ["/usr/libexec/xdg-desktop-portal", "-r"],
                          env=portal_environment)

            def set_preference(value, scheme):
                session.run(["gsettings", "set", "org.gnome.desktop.interface", "color-scheme", value])
                harness.wait_for(lambda: portal_color_scheme(session) == scheme,
                                 f"the portal to give color-scheme {scheme}")

            set_preference("prefer-dark", 1)
            with self.start_from_entry(session, label="sorvo-timer-dark") as program:
                window = self.shown_idle_window(session, program)
                # The window's own ground: below the buttons, inside its border.
                ground_x, ground_y = 4, window["frame"][3] - 3

                dark = self.picture(session, window, "gnome-shell-dark")
                self.assertLess(max(dark.pixel(ground_x, ground_y)), 100, "the dark window's ground")

                # Back to no preference while it runs: the window turns light.
                set_preference("default", 0)
                program.wait_until(lambda: min(self.picture(session, window, "gnome-shell-light")
                                               .pixel(ground_x, ground_y)) > 200,
                                   "the window to turn light")
                program.check_running()


def portal_color_scheme(session):
    """The color-scheme that the settings portal gives on the session bus, or None."""
    result = session.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop",
                          "--object-path", "/org/freedesktop/portal/desktop",
                          "--method", "org.freedesktop.portal.Settings.Read",
                          "org.freedesktop.appearance", "color-scheme"], check=False)
    match = re.search(r"uint32 (\d+)", result.stdout)
    return int(match.group(1)) if result.returncode == 0 and match else None


if __name__ == "__main__":
    app.main()
