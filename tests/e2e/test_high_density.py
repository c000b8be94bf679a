"""The main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2): the display is
drawn in device pixels, as sharp as the text beside it, and not the scale-1 picture blown up."""

import os
import re
import unittest

import harness
import sorvo_app as app

RATIO = 2
# The main window's display as its layout sets it up, showing the default preset.
MAIN_DISPLAY = ["SignNumber=5", "IndicatorWidth=193", "IndicatorHeight=65", "IndicatorGap=4",
                "IndicatorKind=ik9segment", "OuterBevelWidth=1", "BevelColor=0xFF00000F",
                "BackColor=0xFF00000F", "NumberForeColor=0xFF000008", "NumberBackColor=0xFF00000F",
                "Indicatorstring=03:00"]
# Share of pixels that may differ from lcd-render's picture (theme shades of the system colours).
PICTURE_TOLERANCE = 0.01


def mixed_blocks(image):
    """Aligned 2 x 2 pixel blocks that hold more than one colour: a scale-1 picture blown up
    to twice its size has none."""
    mixed = 0
    for y in range(0, image.height - 1, 2):
        for x in range(0, image.width - 1, 2):
            first = image.pixel(x, y)
            if image.pixel(x + 1, y) != first or image.pixel(x, y + 1) != first or image.pixel(x + 1, y + 1) != first:
                mixed += 1
    return mixed


class HighDensityScreen(unittest.TestCase):

    def test_display_is_drawn_in_device_pixels(self):
        renderer = os.environ.get("SORVO_LCD_RENDER")
        self.assertTrue(renderer and os.access(renderer, os.X_OK), "SORVO_LCD_RENDER names no lcd-render")
        with harness.Session("high-density", app.ARTIFACTS, environment={"QT_SCALE_FACTOR": str(RATIO)}) as session:
            with app.start(session) as program:
                window = app.wait_for_main_window(program)
                program.wait_for_title(window, re.escape(app.idle_title()))
                geometry = session.geometry(window)
                self.assertEqual((geometry.width, geometry.height),
                                 tuple(RATIO * side for side in app.MAIN_CLIENT_SIZE),
                                 "the window is not laid out at ratio 2")
                session.activate(window)
                area = tuple(RATIO * value for value in app.DISPLAY_AREA)
                display = app.settled_picture(program, window, area, "the display")

                expected_path = os.path.join(session.root, "display-2x.png")
                session.run([renderer, "--scale", str(RATIO), "--png", expected_path, *MAIN_DISPLAY])
                expected = harness.parse_ppm(session.run(["convert", expected_path, "-depth", "8", "ppm:-"],
                                                         binary=True).stdout)
                self.assertEqual((expected.width, expected.height), (display.width, display.height))
                self.assertLess(display.difference(expected), PICTURE_TOLERANCE,
                                "the display is not lcd-render's picture at ratio 2")
                # Sharp: the slanted ends of the segments have steps of one device pixel.
                self.assertGreater(mixed_blocks(display), 100, "the display is the scale-1 picture blown up")

                session.request_close(window)
                self.assertEqual(program.wait_for_exit(), 0, program.errors())


if __name__ == "__main__":
    app.main()
