"""What the end-to-end tests know about Sorvo Timer: its command line for the tests,
its titles, where its controls sit, where it keeps the preset, and the accessibility
tree reader. Test scripts call main() to read their arguments and run.
"""

import argparse
import configparser
import os
import re
import sys
import unittest

import harness

APPLICATION_TITLE = "Sorvo Timer"
COUNTING_TITLE = r"Sorvo Timer \[(\d\d):(\d\d)\]"

# Centres of controls in client pixels, from the fixed window layouts.
MAIN_CLIENT_SIZE = (248, 128)
START_BUTTON = (8 + 113 // 2, 88 + 33 // 2)
STOP_BUTTON = (128 + 113 // 2, 88 + 33 // 2)
DISPLAY_AREA = (8, 8, 193, 65)  # x, y, width, height

# Filled in by main() from the command line.
PROGRAM = None
VERSION = None
APP_ID = None
MAKER_WEB = None
ARTIFACTS = None
SCREENSHOTS = None
SILENT_NOTIFICATIONS = None


def idle_title():
    return f"{APPLICATION_TITLE} {harness.short_version(VERSION)}"


def preset_file(session):
    """The per-user settings file that holds the preset."""
    return os.path.join(session.config, "Kelvane", "Sorvo.conf")


def stored_preset(session):
    """The stored preset in seconds, or None when nothing is stored."""
    path = preset_file(session)
    if not os.path.exists(path):
        return None
    parser = configparser.ConfigParser()
    parser.read(path)
    value = parser.get("General", "Preset", fallback=None)
    return int(value) if value is not None else None


def store_preset(session, seconds):
    path = preset_file(session)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as handle:
        handle.write(f"[General]\nPreset={seconds}\n")


def counting_seconds(title):
    """The remaining seconds that a counting title shows, or None for any other title."""
    match = re.fullmatch(COUNTING_TITLE, title or "")
    return int(match.group(1)) * 60 + int(match.group(2)) if match else None


def start(session, *arguments, environment=None, label="sorvo-timer"):
    return harness.Program(session, [PROGRAM, *arguments], environment=environment, label=label)


def wait_for_main_window(program):
    """The main window: the program's first mapped window, titled Sorvo Timer."""
    return program.wait_for_window(
        lambda window: (program.session.title(window) or "").startswith(APPLICATION_TITLE),
        "the main window")


def wait_for_new_window(program, known, description):
    """A window of the program that is not among `known`, once it is mapped."""
    return program.wait_for_window(lambda window: window not in known and program.session.is_viewable(window),
                                   description)


def save_screenshot(session, window, name):
    """Saves a window with its frame as <SCREENSHOTS>/<name>.png for the README and the metainfo."""
    session.save_screenshot(window, os.path.join(SCREENSHOTS, f"{name}.png"))


def blue_text_spots(image):
    """Rows of pure-blue text (link labels) in a picture, top to bottom, as
    (x centre, y centre) of each band of rows that holds blue pixels."""
    rows = {}
    for y in range(image.height):
        for x in range(image.width):
            red, green, blue = image.pixel(x, y)
            if blue > 150 and red < 110 and green < 110:
                rows.setdefault(y, []).append(x)
    spots = []
    band = []
    for y in sorted(rows):
        if band and y > band[-1] + 2:
            spots.append(band)
            band = []
        band.append(y)
    if band:
        spots.append(band)
    result = []
    for band in spots:
        xs = [x for y in band for x in rows[y]]
        result.append(((min(xs) + max(xs)) // 2, (band[0] + band[-1]) // 2))
    return result


def launcher_updates(monitor_log):
    """(application uri, {property: value}) of every LauncherEntry.Update signal seen."""
    text = harness.read_text(monitor_log)
    updates = []
    for block in re.split(r"\n(?=signal |method |error )", text):
        if "interface=com.canonical.Unity.LauncherEntry; member=Update" not in block.partition("\n")[0]:
            continue
        uri = re.search(r'string "([^"]*)"', block)
        properties = {}
        for name, kind, value in re.findall(r'string "([\w-]+)"\s+variant\s+(double|boolean|int64|uint32|int32) (\S+)',
                                            block):
            properties[name] = float(value) if kind == "double" else (value == "true" if kind == "boolean" else int(value))
        updates.append((uri.group(1) if uri else None, properties))
    return updates


class AccessibilityTree:
    """Reads the accessibility (AT-SPI) objects of the running programs over the
    accessibility bus with dbus-send: role names and names, depth first."""

    REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")

    def __init__(self, session):
        self.session = session

    def _call(self, destination, path, method, *arguments):
        result = self.session.run(["dbus-send", f"--bus={self.session.accessibility_address}", "--print-reply",
                                   f"--dest={destination}", path, method, *arguments], check=False)
        return result.stdout if result.returncode == 0 else ""

    def _children(self, destination, path):
        reply = self._call(destination, path, "org.a11y.atspi.Accessible.GetChildren")
        return re.findall(r'string "([^"]+)"\s+object path "([^"]+)"', reply)

    def _name(self, destination, path):
        reply = self._call(destination, path, "org.freedesktop.DBus.Properties.Get",
                           "string:org.a11y.atspi.Accessible", "string:Name")
        match = re.search(r'variant\s+string "(.*)"', reply)
        return match.group(1) if match else ""

    def _role(self, destination, path):
        match = re.search(r'string "(.*)"', self._call(destination, path, "org.a11y.atspi.Accessible.GetRoleName"))
        return match.group(1) if match else ""

    def objects(self, max_depth=8, addresses=False):
        """[(role name, name)] of every object below the registry's root; with
        addresses=True [(role name, name, (bus name, object path))]."""
        found = []
        pending = [(child, 1) for child in self._children(*self.REGISTRY)]
        while pending:
            (destination, path), depth = pending.pop(0)
            found.append((self._role(destination, path), self._name(destination, path))
                         + (((destination, path),) if addresses else ()))
            if depth < max_depth:
                pending.extend((child, depth + 1) for child in self._children(destination, path))
        return found

    def find(self, role, name):
        """(bus name, object path) of the first object with that role and name, or None."""
        return next((address for role_name, object_name, address in self.objects(addresses=True)
                     if role_name == role and object_name == name), None)

    def do_action(self, address, index=0):
        """Carries out an object's action (for a button, action 0 presses it) as a screen
        reader does; returns whether the object reported it done."""
        return "boolean true" in self._call(*address, "org.a11y.atspi.Action.DoAction", f"int32:{index}")

    def names_with_role(self, role):
        return [name for role_name, name in self.objects() if role_name == role]



def settled_picture(program, window, area=None, description="the window to be painted"):
    """A picture of a window's client area (or of area = x, y, width, height within it)
    once it has been painted: two grabs in a row agree and show more than two colours."""
    session = program.session

    def grab():
        geometry = session.geometry(window)
        x, y, width, height = area or (0, 0, geometry.width, geometry.height)
        return session.grab(geometry.x + x, geometry.y + y, width, height)

    def settled():
        first, second = grab(), grab()
        return second if first.pixels == second.pixels and len(second.colours()) > 2 else None

    return program.wait_until(settled, description)


# The status of a script one of whose cases was skipped; ctest's SKIP_RETURN_CODE.
SKIP_STATUS = 77


def main():
    """Reads --program, --version, --app-id, --maker-web, --artifacts, --screenshots and
    --silent-notifications, then runs the unittest cases of the calling script; the
    remaining arguments go to unittest."""
    global PROGRAM, VERSION, APP_ID, MAKER_WEB, ARTIFACTS, SCREENSHOTS, SILENT_NOTIFICATIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the sorvo-timer executable")
    parser.add_argument("--version", required=True, help="its four-part version, e.g. 1.0.0.0")
    parser.add_argument("--app-id", required=True, help="the desktop application id")
    parser.add_argument("--maker-web", required=True, help="the maker's web address the program links to")
    parser.add_argument("--artifacts", required=True, help="where failure screenshots and logs go")
    parser.add_argument("--screenshots", help="where the README and metainfo screenshots go")
    parser.add_argument("--silent-notifications", help="a notification service that never answers")
    options, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(options.program)
    VERSION = options.version
    APP_ID = options.app_id
    MAKER_WEB = options.maker_web
    ARTIFACTS = os.path.abspath(options.artifacts)
    SCREENSHOTS = os.path.abspath(options.screenshots or os.path.join(options.artifacts, "screenshots"))
    SILENT_NOTIFICATIONS = options.silent_notifications and os.path.abspath(options.silent_notifications)
    if not os.access(PROGRAM, os.X_OK):
        sys.exit(f"not an executable program: {PROGRAM}")
    outcome = unittest.main(module="__main__", argv=[sys.argv[0], "-v", *rest], exit=False).result
    if not outcome.wasSuccessful():
        sys.exit(1)
    if outcome.skipped:
        # ctest shows the script as skipped (SKIP_RETURN_CODE), so that a case that
        # could not run never passes for one that ran.
        for case, reason in outcome.skipped:
            print(f"SKIPPED {case.id()}: {reason}")
        sys.exit(SKIP_STATUS)
    sys.exit(0)
