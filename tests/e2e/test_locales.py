"""The user's language: the captions of the buttons and the notice in English, German
and Russian, read from the accessibility tree that Qt exposes on the AT-SPI bus."""

import unittest

import harness
import sorvo_app as app

# locale, Start, Stop, the notice's message, its button
LANGUAGES = [
    ("C.UTF-8", "Start", "Stop", "Your tea is prepared", "OK"),
    ("de_DE.UTF-8", "Start", "Stopp", "Ihr Tee ist fertig", "OK"),
    ("ru_RU.UTF-8", "Старт", "Стоп", "Ваш чай готов", "OK"),
]


class Locales(unittest.TestCase):

    def test_captions_follow_the_locale(self):
        for locale, start, stop, message, ok in LANGUAGES:
            with self.subTest(locale=locale):
                self.check_captions(locale, {start, stop, ok}, message)

    def check_captions(self, locale, buttons, message):
        with harness.Session(f"locale-{locale.partition('.')[0]}", app.ARTIFACTS, accessibility=True,
                             environment={"LC_ALL": locale, "LANG": locale}) as session:
            tree = app.AccessibilityTree(session)
            with app.start(session, "/start", "0:01") as program:
                window = app.wait_for_main_window(program)
                notice = app.wait_for_new_window(program, {window}, "the alarm notice")
                found = []

                def shows_captions():
                    found[:] = tree.objects()
                    push_buttons = {name for role, name in found if role == "push button"}
                    labels = {name for role, name in found if role == "label"}
                    return buttons <= push_buttons and message in labels

                try:
                    program.wait_until(shows_captions, f"buttons {sorted(buttons)} and the message {message!r}"
                                                       " in the accessibility tree")
                except AssertionError as error:
                    raise AssertionError(f"{error}; the tree held {found}") from None
                self.assertEqual(session.title(notice), app.idle_title())
                program.wait_until(lambda: session.active_window() == notice, "the notice to be active")
                session.key("Return")
                self.assertEqual(program.wait_for_exit(), 0, program.errors())


if __name__ == "__main__":
    app.main()
