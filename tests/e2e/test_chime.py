"""The chime at the end of a countdown as the desktop's sound server receives it, with
PulseAudio and with PipeWire (through pipewire-pulse): it plays once and to its end
while the notice stays up, and dismissing the notice cuts it off as the program ends."""

import array
import math
import os
import unittest
import wave

import harness
import sorvo_app as app

ARGUMENT = "0:01"
SAMPLE_RATE = 44100
BLOCK = SAMPLE_RATE // 100  # 10 ms
# The null sink's monitor records exact silence; the chime's blocks are far louder.
AUDIBLE_RMS = 100
CHIME_WAV = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "sound", "SOUND.wav")
SERVERS = (harness.PULSEAUDIO, harness.PIPEWIRE)


def audible_span(samples, rate):
    """(first, last) second of the 10 ms blocks louder than AUDIBLE_RMS, or None."""
    block = rate // 100
    loud = [start for start in range(0, len(samples) - block + 1, block)
            if math.sqrt(sum(s * s for s in samples[start:start + block]) / block) > AUDIBLE_RMS]
    return (loud[0] / rate, (loud[-1] + block) / rate) if loud else None


def recorded_samples(path):
    with open(path, "rb") as handle:
        data = handle.read()
    return array.array("h", data[:len(data) // 2 * 2])


def chime_seconds():
    """How long the chime in the WAV is audible."""
    with wave.open(CHIME_WAV) as chime:
        samples = array.array("h", chime.readframes(chime.getnframes()))
        first, last = audible_span(samples, chime.getframerate())
    return last - first


class Chime(unittest.TestCase):

    def start_alarm(self, session):
        """Starts the recorder and a one-second countdown; returns (program, recording) once
        the notice is up and active and the chime is heard."""
        recording = session.record_sound("sound.raw", SAMPLE_RATE)
        program = app.start(session, "/start", ARGUMENT)
        window = app.wait_for_main_window(program)
        notice = app.wait_for_new_window(program, {window}, "the alarm notice")
        program.wait_until(lambda: session.active_window() == notice, "the notice to be active")
        program.wait_until(lambda: audible_span(recorded_samples(recording), SAMPLE_RATE),
                           "the chime at the sound server")
        return program, notice, recording

    def test_the_chime_plays_once_to_its_end(self):
        expected = chime_seconds()
        for server in SERVERS:
            with self.subTest(server=server), \
                    harness.Session(f"chime-{server}", app.ARTIFACTS, sound=server) as session:
                program, notice, recording = self.start_alarm(session)
                with program:
                    # Heard to its end, and a second beyond it (a second start would be heard there).
                    def ended_a_second_ago():
                        samples = recorded_samples(recording)
                        first, last = audible_span(samples, SAMPLE_RATE)
                        return len(samples) / SAMPLE_RATE > max(last, first + expected) + 1.0
                    program.wait_until(ended_a_second_ago, "the chime to end")
                    self.assertIn(notice, program.windows(), "the notice went away")
                    first, last = audible_span(recorded_samples(recording), SAMPLE_RATE)
                    print(f"{server}: audible for {last - first:.2f} s, the WAV for {expected:.2f} s")
                    self.assertAlmostEqual(last - first, expected, delta=0.15)
                    session.key("Return")
                    self.assertEqual(program.wait_for_exit(), 0, program.errors())

    def test_dismissing_the_notice_cuts_the_chime_off(self):
        expected = chime_seconds()
        for server in SERVERS:
            with self.subTest(server=server), \
                    harness.Session(f"chime-cut-{server}", app.ARTIFACTS, sound=server) as session:
                program, _, recording = self.start_alarm(session)
                with program:
                    session.key("Return")
                    self.assertEqual(program.wait_for_exit(), 0, program.errors())
                # The recorder goes on: wait past where the chime would have ended.
                at_exit = len(recorded_samples(recording)) / SAMPLE_RATE
                harness.wait_for(lambda: len(recorded_samples(recording)) / SAMPLE_RATE > at_exit + expected,
                                 "the recording to go on past the chime's length")
                first, last = audible_span(recorded_samples(recording), SAMPLE_RATE)
                print(f"{server}: audible for {last - first:.2f} s after dismissing at once")
                self.assertLess(last - first, expected - 1.0, "the chime went on after the program ended")
                self.assertLess(last, at_exit + 0.5, "sound reached the server after the program ended")


if __name__ == "__main__":
    app.main()
