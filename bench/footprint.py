#!/usr/bin/env python3
"""Footprint of sorvo-timer beside the Qt floor (bench/floor, qt-floor: one window with
one label refreshed by a 200 ms timer), each run in its own private X session of the
kind the end-to-end tests use (Xvfb, openbox, session bus, PulseAudio):

  start-up   from starting the process to the first window mapped on the screen
  peak RSS   the process's VmHWM at the end of the run
  CPU        CPU time used during the measured minute (the threads' scheduler run
             times in nanoseconds, not the 10 ms clock ticks)
  switches   voluntary context switches of all threads during that minute: each is
             a thread going to sleep to wait, so they count the wake-ups

Subjects: sorvo-timer counting (started with /start), sorvo-timer idle (its window
shown, no countdown), the plain floor, and the floor started with --count-in-title,
which also puts its time into its window title once a second, as a countdown must; the
window manager answers every new title with property changes of its own. The targets
are checked against the titled floor, which does what the counting program must show.

Five runs; in each, the subjects start one after another (in another order each run)
and then run side by side through the same minute, so that the shared machine's busy
spells fall on all of them alike. One unmeasured warm-up run comes first. Prints the
median, minimum and maximum and checks the targets: start-up within 1.3 times the
floor, memory within the floor plus 15 MB; counting: CPU at most 0.7 times and
voluntary context switches at most half of the titled floor's; idle: at most 30
wake-ups a minute and at most a quarter of the titled floor's CPU. It measures CPU, so
run it on a quiet machine:

    python3 bench/footprint.py [--program PATH] [--floor PATH] [--runs 5] [--seconds 60]
"""

import argparse
import contextlib
import os
import queue
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import harness  # noqa: E402  (the end-to-end tests' session harness)

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
STARTUP_RATIO, MEMORY_MARGIN_MB = 1.3, 15.0
COUNTING_CPU_RATIO, COUNTING_SWITCH_RATIO = 0.7, 0.5
IDLE_WAKEUPS_PER_MINUTE, IDLE_CPU_RATIO = 30, 0.25


class MapWatcher:
    """Reports the moment the first window is mapped on the root window, from xev's
    SubstructureNotify events read as they arrive (line-buffered through stdbuf)."""

    def __init__(self, session):
        self.events = queue.Queue()
        self.process = session.spawn("xev", ["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE)
        threading.Thread(target=self._read, daemon=True).start()
        # xev listens once it reports the map of a probe window; until then, probe again.
        for attempt in range(20):
            since = time.monotonic()
            probe = session.spawn("probe", ["xlogo", "-geometry", "10x10+0+0"])
            try:
                self.wait_for_map(since, 2.0)
                break
            except AssertionError:
                continue
            finally:
                probe.terminate()
                probe.wait()
        else:
            raise AssertionError("xev reports no map events")
        self.drain()

    def _read(self):
        for line in self.process.stdout:
            if line.startswith(b"MapNotify event"):
                self.events.put(time.monotonic())

    def drain(self):
        while not self.events.empty():
            self.events.get_nowait()

    def wait_for_map(self, since, timeout):
        deadline = since + timeout
        while True:
            try:
                moment = self.events.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise AssertionError("no window was mapped") from None
            if moment >= since:
                return moment


def cpu_ticks_seconds(pid):
    """User and system time of all threads of a process, ended threads included, in
    clock ticks (10 ms on most systems)."""
    with open(f"/proc/{pid}/stat") as handle:
        fields = handle.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def per_thread(pid, name, parse):
    """parse() of each live thread's /proc/<pid>/task/<tid>/<name>, by thread id."""
    values = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/{name}") as handle:
                values[tid] = parse(handle.read())
        except OSError:
            continue  # the thread ended meanwhile
    return values


def thread_run_times(pid):
    """Nanoseconds each live thread has run (schedstat), by thread id."""
    return per_thread(pid, "schedstat", lambda text: int(text.split()[0]))


def thread_switches(pid):
    """Voluntary context switches of each live thread, by thread id."""
    return per_thread(pid, "status",
                      lambda text: int(re.search(r"voluntary_ctxt_switches:\s+(\d+)", text).group(1)))


class CpuMeter:
    """CPU time and voluntary context switches of a process from start() to stop():
    the threads' scheduler run times to the nanosecond; when a thread of the start has
    ended by the stop (its time would be lost), the clock ticks of the whole process
    instead. The switches of a thread that ended meanwhile are lost (no thread of the
    subjects ends while they run)."""

    def __init__(self, pid):
        self.pid = pid

    def start(self):
        self.ticks = cpu_ticks_seconds(self.pid)
        self.threads = thread_run_times(self.pid)
        self.switches = thread_switches(self.pid)

    def stop(self):
        """(CPU seconds, voluntary context switches)."""
        threads = thread_run_times(self.pid)
        switches = thread_switches(self.pid)
        ticks = cpu_ticks_seconds(self.pid) - self.ticks
        switched = sum(count - self.switches.get(tid, 0) for tid, count in switches.items())
        if not set(self.threads) <= set(threads):
            return ticks, switched
        return sum(threads[tid] - self.threads.get(tid, 0) for tid in threads) / 1e9, switched


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as handle:
        return int(re.search(r"VmHWM:\s+(\d+) kB", handle.read()).group(1)) / 1024


def measure_together(subjects, seconds):
    """One run of every subject, {name: (start-up s, peak RSS MB, CPU s per `seconds`,
    voluntary context switches per `seconds`)}.
    The subjects start one after another, each in its own session, so that no start-up
    competes with another; then all of them run through the same interval, so that
    a busy spell of the shared machine falls on all of them alike."""
    with contextlib.ExitStack() as stack:
        running = {}
        for position, (name, (command, running_title)) in enumerate(subjects.items()):
            artifacts = stack.enter_context(tempfile.TemporaryDirectory())
            session = stack.enter_context(harness.Session(f"footprint{position}", artifacts, sound=harness.PULSEAUDIO))
            watcher = MapWatcher(session)
            started = time.monotonic()
            program = stack.enter_context(harness.Program(session, command))
            mapped = watcher.wait_for_map(started, harness.DEFAULT_TIMEOUT)
            program.wait_for_title(program.wait_for_window(), running_title, f"{name} running")
            running[name] = (program, mapped - started)
        meters = {name: CpuMeter(program.pid) for name, (program, _) in running.items()}
        for meter in meters.values():
            meter.start()
        time.sleep(seconds)
        figures = {}
        for name, (program, startup) in running.items():
            program.check_running()
            figures[name] = (startup, peak_rss_mb(program.pid), *meters[name].stop())
        return figures


def summary(values):
    return statistics.median(values), min(values), max(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "ci", "app", "sorvo-timer"))
    parser.add_argument("--floor", default=os.path.join(ROOT, "build", "ci", "bench", "floor", "qt-floor"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=60.0, help="length of the counting interval")
    options = parser.parse_args()

    # The countdown is longer than the measured minute, so the program counts throughout.
    minutes = int(options.seconds // 60) + 2
    # Each subject's command and the title that shows it running.
    subjects = {
        "sorvo-timer": ([options.program, "/start", f"{minutes}:00"], r"Sorvo Timer \[\d\d:\d\d\]"),
        "sorvo idle": ([options.program], r"Sorvo Timer [^\[]*"),
        "Qt floor": ([options.floor], "Qt floor"),
        "floor+title": ([options.floor, "--count-in-title"], r"Qt floor \[\d\d:\d\d\]"),
    }
    per_minute = 60.0 / options.seconds
    print(f"load before: {os.getloadavg()[0]:.2f}; {options.runs} runs of {options.seconds:.0f} s each", flush=True)
    measure_together(subjects, 1.0)  # warm-up: file caches, font cache
    results = {name: [] for name in subjects}
    names = list(subjects)
    for run in range(options.runs):
        # Each run starts the subjects in another order, so none always starts first.
        order = names[run % len(names):] + names[:run % len(names)]
        figures = measure_together({name: subjects[name] for name in order}, options.seconds)
        for name in names:
            startup, rss, cpu, switches = figures[name]
            results[name].append((startup, rss, cpu * per_minute, switches * per_minute))
            print(f"run {run + 1} {name:12} start-up {startup * 1000:7.1f} ms  peak RSS {rss:6.1f} MB"
                  f"  CPU {cpu:6.3f} s  switches {switches:6d}", flush=True)
    print(f"load after: {os.getloadavg()[0]:.2f}")

    print(f"\n{'':12} {'start-up ms (median min max)':>30} {'peak RSS MB':>24} "
          f"{'CPU s per minute':>24} {'switches per minute':>24}")
    medians = {}
    for name, runs in results.items():
        columns = [summary([run[i] for run in runs]) for i in range(4)]
        medians[name] = [column[0] for column in columns]
        startup, rss, cpu, switches = columns
        print(f"{name:12} {startup[0] * 1000:10.1f} {startup[1] * 1000:9.1f} {startup[2] * 1000:9.1f}"
              f" {rss[0]:8.1f} {rss[1]:7.1f} {rss[2]:7.1f} {cpu[0]:8.3f} {cpu[1]:7.3f} {cpu[2]:7.3f}"
              f" {switches[0]:8.0f} {switches[1]:7.0f} {switches[2]:7.0f}")

    program, idle = medians["sorvo-timer"], medians["sorvo idle"]
    floor, titled = medians["Qt floor"], medians["floor+title"]
    checks = [
        (f"start-up within {STARTUP_RATIO} x the floor", program[0] <= STARTUP_RATIO * floor[0],
         f"{program[0] / floor[0]:.2f} x"),
        (f"memory within the floor + {MEMORY_MARGIN_MB:.0f} MB",
         max(program[1], idle[1]) <= floor[1] + MEMORY_MARGIN_MB,
         f"+{program[1] - floor[1]:.1f} MB counting, +{idle[1] - floor[1]:.1f} MB idle"),
        (f"counting: CPU per minute at most {COUNTING_CPU_RATIO} x the titled floor's",
         program[2] <= COUNTING_CPU_RATIO * titled[2],
         f"{program[2]:.3f} s vs {titled[2]:.3f} s ({program[2] / titled[2]:.2f} x)"),
        (f"counting: voluntary context switches at most {COUNTING_SWITCH_RATIO} x the titled floor's",
         program[3] <= COUNTING_SWITCH_RATIO * titled[3],
         f"{program[3]:.0f} vs {titled[3]:.0f} per minute ({program[3] / titled[3]:.2f} x)"),
        (f"idle: at most {IDLE_WAKEUPS_PER_MINUTE} wake-ups a minute", idle[3] <= IDLE_WAKEUPS_PER_MINUTE,
         f"{idle[3]:.0f}"),
        (f"idle: CPU per minute at most {IDLE_CPU_RATIO} x the titled floor's",
         idle[2] <= IDLE_CPU_RATIO * titled[2],
         f"{idle[2]:.3f} s vs {titled[2]:.3f} s ({idle[2] / titled[2]:.2f} x)"),
    ]
    print()
    for description, met, figure in checks:
        print(f"{'met    ' if met else 'MISSED '} {description}: {figure}")
    print(f"        beside the plain floor: counting CPU {program[2]:.3f} s vs {floor[2]:.3f} s, "
          f"the title alone costing the floor {titled[2] - floor[2]:+.3f} s")
    return 0 if all(met for _, met, _ in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
