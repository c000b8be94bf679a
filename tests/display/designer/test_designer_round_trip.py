"""Qt Designer itself, in a private X session (Xvfb, openbox) with the build tree's
plugin folder on QT_PLUGIN_PATH, opens the test form with its two segment displays
and saves it: the saved form must be byte for byte the committed IndicatorForm.ui,
which the QUiLoader and uic tests build. The copy that Designer opens names the
control's header in another form than Designer writes, so that an unchanged file
cannot pass for a saved one."""

import argparse
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import harness  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FORM = "IndicatorForm.ui"
COMPANIONS = ("designer_test.qrc", "material.png")
DESIGNER_HEADER = "<header>OrvikLiquidIndicator.h</header>"
OTHER_HEADER = '<header location="global">OrvikLiquidIndicator.h</header>'
ARGS = None


def read(path):
    with open(path, encoding="utf-8") as handle:
        return handle.read()


class DesignerRoundTrip(unittest.TestCase):

    def test_designer_saves_the_form_as_it_read_it(self):
        original = read(os.path.join(HERE, FORM))
        self.assertIn(DESIGNER_HEADER, original)
        with harness.Session("designer-round-trip", ARGS.artifacts) as session:
            work = os.path.join(session.root, "form")
            os.makedirs(work)
            for name in COMPANIONS:
                shutil.copy(os.path.join(HERE, name), work)
            form = os.path.join(work, FORM)
            with open(form, "w", encoding="utf-8") as handle:
                handle.write(original.replace(DESIGNER_HEADER, OTHER_HEADER))

            env = dict(session.env, QT_PLUGIN_PATH=ARGS.plugins)
            designer = session.spawn("designer", [ARGS.designer, form], env=env)

            def running():
                if designer.poll() is not None:
                    raise AssertionError(f"Designer ended with status {designer.returncode}")

            window = harness.wait_for(
                lambda: next((w for w in session.client_windows() if session.title(w) == "Qt Designer"), None),
                "Qt Designer's main window", timeout=60, guard=running)
            # Save with the keyboard (every two seconds) until the file is written: the
            # form may still be loading when the window appears.
            pressed = [0.0]

            def saved():
                if read(form) == original:
                    return True
                if time.monotonic() - pressed[0] > 2:
                    session.activate(window)
                    session.key("ctrl+s")
                    pressed[0] = time.monotonic()
                return False

            harness.wait_for(saved, "Designer to save the form", timeout=60, guard=running)
            running()
            self.assertEqual(read(form), original)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--designer", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--artifacts", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
