"""A short countdown to its end: the window icon's bar turning from green through yellow
to red, the launcher progress on the session bus, the main window restored at 00:00, the
notice on top and active over another program's window, the chime at the sound server,
and Enter ending the program."""

import array
import colorsys
import math
import os
import re
import unittest

import harness
import sorvo_app as app

# Twelve seconds: green while more than ten remain, yellow for the next five, red for the last five.
ARGUMENT = "0:12"
BAR_COLOURS = ("green", "yellow", "red")
# The null sink's monitor records exact silence; the chime is far louder than this RMS.
CHIME_RMS = 300
SAMPLE_RATE = 44100
RMS_WINDOW = SAMPLE_RATE // 10


def bar_colour(idle_icon, icon):
    """The colour of what was drawn into the icon since it was idle: the hue held by most
    of the strongly coloured pixels that changed, or None when nothing coloured changed."""
    counts = dict.fromkeys(BAR_COLOURS, 0)
    for before, after in zip(idle_icon, icon):
        if before == after or (after >> 24) < 128:
            continue
        red, green, blue = ((after >> 16) & 0xFF) / 255, ((after >> 8) & 0xFF) / 255, (after & 0xFF) / 255
        hue, saturation, value = colorsys.rgb_to_hsv(red, green, blue)
        if saturation < 0.4 or value < 0.3:
            continue
        degrees = hue * 360
        if degrees < 25 or degrees > 335:
            counts["red"] += 1
        elif 40 <= degrees <= 70:
            counts["yellow"] += 1
        elif 85 <= degrees <= 160:
            counts["green"] += 1
    colour, count = max(counts.items(), key=lambda item: item[1])
    return colour if count >= 3 else None


def loudest_rms(path):
    """The largest RMS over 0.1 s windows of a raw mono s16le recording."""
    with open(path, "rb") as handle:
        data = handle.read()
    samples = array.array("h", data[:len(data) // 2 * 2])
    loudest = 0.0
    for start in range(0, len(samples), RMS_WINDOW):
        window = samples[start:start + RMS_WINDOW]
        if window:
            loudest = max(loudest, math.sqrt(sum(s * s for s in window) / len(window)))
    return loudest


class CountdownEnd(unittest.TestCase):

    def test_countdown_runs_to_the_alarm(self):
        with harness.Session("countdown-end", app.ARTIFACTS, sound=harness.PULSEAUDIO) as session:
            monitor_log = os.path.join(session.logs, "dbus-monitor.log")
            session.spawn("dbus-monitor", ["dbus-monitor", "--session"])
            harness.wait_for(lambda: "member=NameLost" in harness.read_text(monitor_log),
                             "dbus-monitor to listen")
            recording = session.record_sound("sound.raw", SAMPLE_RATE)
            # Another program that the user works in while the tea steeps.
            session.spawn("xlogo", ["xlogo"])
            other = harness.wait_for(lambda: next(iter(session.client_windows()), None), "the xlogo window")

            with app.start(session, ARGUMENT) as program:
                window = app.wait_for_main_window(program)
                program.wait_for_title(window, re.escape(app.idle_title()))
                idle_icons = program.wait_until(lambda: session.icons(window), "a window icon")
                self.assertGreaterEqual(max(idle_icons)[0], 32, f"the window icon has only {list(idle_icons)}")

                session.activate(window)
                session.key("Return")
                program.wait_for_title(window, app.COUNTING_TITLE, "the counting title")
                program.wait_until(lambda: session.is_minimised(window), "the window to be minimised")
                session.activate(other)

                colours = []

                def watch_icon_until_alarm():
                    # The program may set fewer sizes while counting: compare the largest both have.
                    icons = session.icons(window)
                    common = [size for size in icons if size in idle_icons]
                    colour = bar_colour(idle_icons[max(common)], icons[max(common)]) if common else None
                    if colour and (not colours or colours[-1] != colour):
                        colours.append(colour)
                    return session.title(window) == f"{app.APPLICATION_TITLE} [00:00]"

                program.wait_until(watch_icon_until_alarm, "the title Sorvo Timer [00:00]", timeout=90)
                program.wait_until(lambda: not session.is_minimised(window) and session.is_viewable(window),
                                   "the main window to be restored")

                notice = app.wait_for_new_window(program, {window}, "the alarm notice")
                program.wait_until(lambda: session.active_window() == notice, "the notice to be active")
                program.wait_until(lambda: session.client_windows(stacking=True)[-1] == notice,
                                   "the notice to be on top of the other windows")
                self.assertIn("_NET_WM_STATE_ABOVE", session.window_states(notice), "the notice is not kept above")
                self.assertEqual(session.title(notice), app.idle_title())
                app.settled_picture(program, notice, description="the notice to be painted")
                app.save_screenshot(session, notice, "screenshot-notice")

                program.wait_until(lambda: loudest_rms(recording) > CHIME_RMS, "the chime at the sound server")

                self.assertEqual([c for c in colours if c != "green"], ["yellow", "red"],
                                 f"the icon's bar went through {colours}")
                self.assertIn(colours[0], ("green", "yellow"))
                self.assert_launcher_progress(app.launcher_updates(monitor_log))

                session.key("Return")
                self.assertEqual(program.wait_for_exit(), 0, program.errors())

    def assert_launcher_progress(self, updates):
        """The progress shown on the launcher grows from near zero to a full bar."""
        expected_uri = f"application://{app.APP_ID}.desktop"
        self.assertTrue(updates, "no launcher update signal on the session bus")
        self.assertTrue(all(uri == expected_uri for uri, _ in updates), f"launcher updates for {updates}")
        shown = [properties["progress"] for _, properties in updates
                 if properties.get("progress-visible") and "progress" in properties]
        self.assertGreaterEqual(len(set(shown)), 3, f"too few progress steps shown: {updates}")
        self.assertEqual(shown, sorted(shown), f"the progress went backwards: {shown}")
        self.assertTrue(any(0.0 < value < 0.2 for value in shown), f"the progress did not start near zero: {shown}")
        self.assertAlmostEqual(shown[-1], 1.0, places=6, msg=f"the bar was not filled at the end: {shown}")

if __name__ == "__main__":
    app.main()
