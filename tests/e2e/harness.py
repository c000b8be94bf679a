"""A private desktop session for the end-to-end tests, and what a user sees in it.

Session starts, per test, an X server (Xvfb -displayfd) and the openbox window manager,
or for kind="wayland" a headless weston compositor with XWayland (for kind=SWAY headless
sway, which draws the windows' title bars itself), then a private D-Bus
session bus and, on request, a sound server with a null sink (PulseAudio, or PipeWire
with WirePlumber and pipewire-pulse) and the accessibility bus, all in private runtime,
home and configuration directories, and
stops every one of them at the end, also when the test fails. Program runs the
program under test inside it. The helpers read the screen with the standard X tools
(xprop, xwininfo, wmctrl, xdotool, import). Every wait of the harness polls for what it
waits for, with a generous time-out that SORVO_E2E_TIMEOUT_SCALE stretches on a slow
machine. Two tests also depend on real time on purpose: test_accessibility lets the
program's one-second announcement interval pass before it counts announcements, and
test_title_timing measures how close to each second the title changes, which a machine
too busy to keep the program's timer on time fails.
"""

import contextlib
import ctypes
import json
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.parse

# Time-outs are generous because the machine is shared; SORVO_E2E_TIMEOUT_SCALE stretches them.
TIMEOUT_SCALE = float(os.environ.get("SORVO_E2E_TIMEOUT_SCALE", "1"))
DEFAULT_TIMEOUT = 30.0
POLL_INTERVAL = 0.1
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
NULL_SINK = "sorvo_test_sink"
# The sound servers a session can start; both serve the PulseAudio protocol.
PULSEAUDIO, PIPEWIRE = "pulseaudio", "pipewire"
OPENBOX_SYSTEM_CONFIG = "/etc/xdg/openbox/rc.xml"
# The session kind that runs GNOME Shell as the compositor.
GNOME_SHELL = "gnome-shell"
# The session kind that runs sway, which draws the windows' title bars itself, as the compositor.
SWAY = "sway"
# sway refuses to run as root: it runs as this unprivileged user (nobody).
_SWAY_USER = 65534
# GNOME Shell's extension of the tests: no overview at start, and Eval open to the test.
_SHELL_EXTENSION_UUID = "sorvo-e2e@tests.invalid"
_SHELL_EXTENSION_METADATA = json.dumps({"uuid": _SHELL_EXTENSION_UUID, "name": "Sorvo end-to-end tests",
                                        "description": "Lets the tests read the shell", "shell-version": ["43"]})
_SHELL_EXTENSION_SCRIPT = """const Main = imports.ui.main;
function init() {
    return {
        enable() {
            Main.layoutManager.startInOverview = false;
            global.context.unsafe_mode = true;
        },
        disable() {},
    };
}
"""

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    """Runs in each child before exec: it gets SIGTERM when the test process dies, so a
    test killed by ctest's time-out leaves no X server or bus behind."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def wait_for(condition, description, timeout=DEFAULT_TIMEOUT, guard=None):
    """Polls condition() until it returns a true value and returns that value.
    guard() is called on every round and may raise to stop early (a crashed program)."""
    deadline = time.monotonic() + timeout * TIMEOUT_SCALE
    last = None
    while True:
        if guard is not None:
            guard()
        last = condition()
        if last:
            return last
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout * TIMEOUT_SCALE:.0f} s waiting for {description}"
                                 f" (last seen: {last!r})")
        time.sleep(POLL_INTERVAL)


def _read_line(descriptor, what):
    """Reads up to the first newline from a pipe, with the default time-out, so that a
    helper that hangs before telling its address fails the test instead of blocking it."""
    text = b""
    deadline = time.monotonic() + DEFAULT_TIMEOUT * TIMEOUT_SCALE
    while not text.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([descriptor], [], [], remaining)[0]:
            raise AssertionError(f"timed out waiting for {what}")
        chunk = os.read(descriptor, 256)
        if not chunk:
            break
        text += chunk
    return text


def read_text(path):
    """The text of a file that another process is writing, or "" while it does not exist."""
    if not os.path.exists(path):
        return ""
    with open(path, errors="replace") as handle:
        return handle.read()


def short_version(version):
    """major.minor of a four-part version: the text before the second '.'."""
    parts = version.split(".")
    return ".".join(parts[:2]) if len(parts) > 2 else version


class Image:
    """An RGB picture grabbed from the screen."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def crop(self, x, y, width, height):
        rows = [self.pixels[3 * ((y + row) * self.width + x):3 * ((y + row) * self.width + x + width)]
                for row in range(height)]
        return Image(width, height, b"".join(rows))

    def difference(self, other):
        """The share of pixels (0..1) that differ between two pictures of the same size."""
        assert (self.width, self.height) == (other.width, other.height), "pictures differ in size"
        differing = sum(1 for i in range(0, len(self.pixels), 3) if self.pixels[i:i + 3] != other.pixels[i:i + 3])
        return differing / (self.width * self.height)

    def colours(self):
        return {self.pixels[i:i + 3] for i in range(0, len(self.pixels), 3)}


def parse_ppm(data):
    """Decodes a binary PPM (P6, 8 bits) as written by ImageMagick."""
    fields = []
    position = 0
    while len(fields) < 4:
        match = re.compile(rb"\s*(#[^\n]*\n\s*)*(\S+)").match(data, position)
        fields.append(match.group(2))
        position = match.end()
    assert fields[0] == b"P6" and fields[3] == b"255", f"not an 8-bit PPM: {fields}"
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:position + 1 + 3 * width * height]
    return Image(width, height, pixels)


class Window:
    """Geometry of a client window and of its frame, in root coordinates."""

    def __init__(self, x, y, width, height, frame):
        self.x, self.y, self.width, self.height = x, y, width, height
        self.left, self.right, self.top, self.bottom = frame

    @property
    def outer(self):
        return (self.x - self.left, self.y - self.top,
                self.width + self.left + self.right, self.height + self.top + self.bottom)


class Session:
    """One private desktop session. Use as a context manager."""

    def __init__(self, name, artifacts, sound=None, accessibility=False, environment=None, kind="x11",
                 desktops=None, applications=None, commands=None):
        """sound: None, PULSEAUDIO or PIPEWIRE; kind: "x11", "wayland" or GNOME_SHELL; desktops: the
        number of workspaces openbox offers, its system configuration's when None; applications:
        desktop entries by file name to copy into the session's applications folder, and
        commands: programs by name to put on the session's PATH, both before the desktop starts
        (GNOME Shell reads its applications only then)."""
        assert kind in ("x11", "wayland", GNOME_SHELL, SWAY), f"no session of kind {kind}"
        self.name = name
        self.kind = kind
        self.desktops = desktops
        self.applications = applications or {}
        self.commands = commands or {}
        self.artifacts = artifacts
        self.sound_server = sound
        self.want_accessibility = accessibility
        self.extra_environment = environment or {}
        self.processes = []  # (label, Popen), stopped in reverse order
        self.root = None
        self.logs = None
        self.env = None

    # ----- life cycle -------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self._save_failure_artifacts()
            self.stop()
            raise
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            self._save_failure_artifacts()
        self.stop()
        return False

    def _start(self):
        self.root = tempfile.mkdtemp(prefix=f"sorvo-e2e-{self.name}-")
        self.runtime = self._directory("runtime", 0o700)
        self.home = self._directory("home")
        self.config = self._directory("config")
        self.bin = self._directory("bin")
        self.logs = self._directory("logs")
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "XDG_", "WAYLAND_", "PULSE_", "QT_", "LC_", "DISPLAY",
                                      "XAUTHORITY", "SESSION_MANAGER", "LANGUAGE"))}
        env.update({
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": self._directory("data"),
            "XDG_CACHE_HOME": self._directory("cache"),
            "XDG_SESSION_TYPE": "x11" if self.kind == "x11" else "wayland",
            "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8",
            "NO_AT_BRIDGE": "1",
            # The recording stand-ins (xdg-open) come first on PATH.
            "PATH": self.bin + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
        })
        if self.kind == "x11":
            env["QT_QPA_PLATFORM"] = "xcb"
        env.update(self.extra_environment)
        self.env = env
        applications = os.path.join(env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications)
        for file_name, source in self.applications.items():
            shutil.copyfile(source, os.path.join(applications, file_name))
        for command, target in self.commands.items():
            os.symlink(target, os.path.join(self.bin, command))
        if self.kind == GNOME_SHELL:
            self._start_bus()
            self._start_gnome_shell()
        elif self.kind == "wayland":
            self._start_compositor()
            self._start_bus()
        elif self.kind == SWAY:
            self._start_sway()
            self._start_bus()
        else:
            self._start_x_server()
            self._start_bus()
            self._start_window_manager()
        if self.sound_server == PULSEAUDIO:
            self._start_pulseaudio()
        elif self.sound_server == PIPEWIRE:
            self._start_pipewire()
        elif self.sound_server is not None:
            raise ValueError(f"unknown sound server {self.sound_server!r}")
        if self.want_accessibility:
            self._start_accessibility_bus()

    def stop(self):
        for label, process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=10)
            # Closed only after the process has ended: a thread may still be reading it.
            if process.stdout is not None:
                process.stdout.close()
        self.processes.clear()
        for handle in getattr(self, "_open_files", []):
            handle.close()
        if self.root and os.environ.get("SORVO_E2E_KEEP") != "1":
            shutil.rmtree(self.root, ignore_errors=True)

    def _directory(self, name, mode=0o755):
        path = os.path.join(self.root, name)
        os.makedirs(path, mode=mode)
        os.chmod(path, mode)
        return path

    def open_log(self, name):
        """A file in logs/ opened for writing, closed when the session stops."""
        handle = open(os.path.join(self.logs, name), "ab")
        self._open_files = getattr(self, "_open_files", []) + [handle]
        return handle

    def spawn(self, label, command, env=None, **options):
        """Starts a helper process that the session stops at its end; output goes to logs/."""
        if "stdout" not in options or "stderr" not in options:
            log = self.open_log(f"{label}.log")
            options.setdefault("stdout", log)
            options.setdefault("stderr", log)
        process = subprocess.Popen(command, env=env or self.env, stdin=subprocess.DEVNULL,
                                   preexec_fn=_die_with_parent, **options)
        self.processes.append((label, process))
        return process

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        self.spawn("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                            f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-dpi", "96", "-nolisten", "tcp",
                            "-noreset", "-auth", "/dev/null"], pass_fds=(write_end,))
        os.close(write_end)
        number = _read_line(read_end, "Xvfb's display number")
        os.close(read_end)
        if not number.strip().isdigit():
            raise AssertionError(f"Xvfb reported no display number: {number!r}")
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def _start_compositor(self):
        """weston on its headless backend (no screen, no seat) with XWayland, in the private
        runtime directory; the session gets both WAYLAND_DISPLAY and XWayland's DISPLAY, as a
        desktop that runs X11 programs through XWayland has them."""
        socket = "sorvo-wayland"
        log = os.path.join(self.logs, "weston.log")  # what weston writes to its error output
        self.spawn("weston", ["weston", "--backend=headless-backend.so", f"--socket={socket}", "--no-config",
                              "--idle-time=0", "--xwayland"])
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, socket)), "weston's socket")
        display = wait_for(lambda: re.search(r"xserver listening on display (:\d+)", read_text(log)),
                           "weston to start XWayland")
        self.env["WAYLAND_DISPLAY"] = socket
        self.env["DISPLAY"] = display.group(1)

    def _start_sway(self):
        """sway on its headless backend, drawing on the CPU, with no input devices. As it
        refuses to run as root, it runs as an unprivileged user, in a runtime folder of that
        user's (0700) inside the session's folder, which that user may pass through; root
        reaches its sockets all the same. The session gets the Wayland socket by its full
        path, and SWAYSOCK for swaymsg."""
        os.chmod(self.root, 0o711)
        runtime = self._directory("sway-runtime", 0o700)
        os.chown(runtime, _SWAY_USER, _SWAY_USER)
        env = dict(self.env, XDG_RUNTIME_DIR=runtime, HOME=runtime, WLR_BACKENDS="headless",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        self.spawn("sway", ["setpriv", f"--reuid={_SWAY_USER}", f"--regid={_SWAY_USER}", "--clear-groups",
                            "sway", "-c", "/dev/null"], env=env)

        def socket(prefix, suffix):
            return next((os.path.join(runtime, name) for name in sorted(os.listdir(runtime))
                         if name.startswith(prefix) and name.endswith(suffix)), None)

        self.env["WAYLAND_DISPLAY"] = wait_for(lambda: socket("wayland-", tuple("0123456789")), "sway's socket")
        self.env["SWAYSOCK"] = wait_for(lambda: socket("sway-ipc.", ".sock"), "sway's IPC socket")
        self.env.pop("DISPLAY", None)
        wait_for(lambda: self.command_succeeds(["swaymsg", "-t", "get_version"]), "sway to answer")

    def sway_views(self):
        """The windows sway shows, as get_tree's nodes (name, pid, rect, geometry, deco_rect,
        border ...), tiled and floating alike."""
        views = []
        pending = [json.loads(self.run(["swaymsg", "-r", "-t", "get_tree"]).stdout)]
        while pending:
            node = pending.pop(0)
            if node.get("pid") is not None and node["type"] in ("con", "floating_con"):
                views.append(node)
            pending.extend(node.get("nodes", []) + node.get("floating_nodes", []))
        return views

    def _start_gnome_shell(self):
        """GNOME Shell as its own headless Wayland compositor (no X11) on the session bus. It
        looks for logind on the system bus when it finds /run/systemd/seats, so it runs in a
        mount namespace of its own with an empty /run/systemd; its indicators get a private
        system bus. A small extension of the test's own takes it out of the overview it
        starts in and opens org.gnome.Shell.Eval, through which the test reads and acts."""
        system_bus = f"unix:path={os.path.join(self.runtime, 'system-bus')}"
        self.spawn("system-dbus-daemon", ["dbus-daemon", "--session", "--nofork", f"--address={system_bus}"])
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, "system-bus")), "the private system bus")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = system_bus
        extension = os.path.join(self.env["XDG_DATA_HOME"], "gnome-shell", "extensions", _SHELL_EXTENSION_UUID)
        os.makedirs(extension)
        with open(os.path.join(extension, "metadata.json"), "w") as handle:
            handle.write(_SHELL_EXTENSION_METADATA)
        with open(os.path.join(extension, "extension.js"), "w") as handle:
            handle.write(_SHELL_EXTENSION_SCRIPT)
        self.run(["gsettings", "set", "org.gnome.shell", "enabled-extensions", f"['{_SHELL_EXTENSION_UUID}']"])
        socket = "sorvo-gnome-shell"
        self.spawn("gnome-shell", ["unshare", "--mount", "sh", "-c",
                                   'mount -t tmpfs none /run/systemd && exec "$@"', "sh",
                                   "gnome-shell", "--wayland", "--headless", "--no-x11",
                                   f"--virtual-monitor={SCREEN_WIDTH}x{SCREEN_HEIGHT}",
                                   f"--wayland-display={socket}", "--sm-disable"])
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, socket)), "GNOME Shell's socket")
        self.env["WAYLAND_DISPLAY"] = socket
        self.env.pop("DISPLAY", None)
        wait_for(lambda: self._shell_eval_or_none("global.context.unsafe_mode") is True,
                 "GNOME Shell to load the test's extension")
        # The shell enables extensions only once its start is complete, after it has opened
        # the overview; it is asked to leave it until it has (a request while the overview
        # is still opening can be lost).
        wait_for(lambda: self.shell_eval("Main.overview.hide(); Main.overview.visible") is False,
                 "GNOME Shell to leave the overview")

    def _shell_eval_or_none(self, script):
        with contextlib.suppress(AssertionError):
            return self.shell_eval(script)
        return None

    def shell_eval(self, script):
        """The value of a JavaScript expression (or the last statement of a script) inside
        GNOME Shell, which must turn into JSON; an AssertionError when the shell refuses it."""
        # Script and value travel percent-encoded: gdbus reads its argument as GVariant text
        # where it can, and quotes its output.
        wrapped = ("(() => { const value = eval(decodeURIComponent(\"" + urllib.parse.quote(script, safe="")
                   + "\")); "
                   "return encodeURIComponent(JSON.stringify(value === undefined ? null : value))"
                   ".replace(/'/g, '%27'); })()")
        result = self.run(["gdbus", "call", "--session", "--dest", "org.gnome.Shell",
                           "--object-path", "/org/gnome/Shell", "--method", "org.gnome.Shell.Eval", wrapped],
                          check=False)
        match = re.fullmatch(r"\((true|false), '\"?(.*?)\"?'\)\s*", result.stdout, flags=re.S)
        if result.returncode != 0 or not match or match.group(1) != "true":
            raise AssertionError(f"GNOME Shell did not evaluate {script!r}: {result.stdout}{result.stderr}")
        return json.loads(urllib.parse.unquote(match.group(2)))

    def _start_bus(self):
        process = self.spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                             f"--address=unix:dir={self.runtime}"],
                             stdout=subprocess.PIPE)
        address = _read_line(process.stdout.fileno(), "the bus address").decode().strip()
        if not address:
            raise AssertionError("dbus-daemon printed no address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_window_manager(self):
        # The system's openbox configuration without the iconify animation, during which
        # the frame and the client report positions that the window does not keep.
        command = ["openbox", "--sm-disable"]
        if os.path.exists(OPENBOX_SYSTEM_CONFIG):
            with open(OPENBOX_SYSTEM_CONFIG) as handle:
                configuration = handle.read().replace("<animateIconify>yes</animateIconify>",
                                                      "<animateIconify>no</animateIconify>")
            if self.desktops is not None:
                configuration = re.sub(r"(<desktops>.*?<number>)\d+(</number>)",
                                       rf"\g<1>{self.desktops}\g<2>", configuration, flags=re.S)
            path = os.path.join(self.config, "openbox-rc.xml")
            with open(path, "w") as handle:
                handle.write(configuration)
            command += ["--config-file", path]
        self.spawn("openbox", command)
        # openbox announces itself on the root window once it manages the screen.
        wait_for(lambda: "window id #" in self.xprop_root("_NET_SUPPORTING_WM_CHECK"),
                 "openbox to set _NET_SUPPORTING_WM_CHECK")

    def _start_pulseaudio(self):
        pulse_env = dict(self.env, HOME=self.runtime)
        self.spawn("pulseaudio", ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--system=false",
                                  "-n", "--use-pid-file=false", "--disable-shm=true",
                                  "-L", f"module-null-sink sink_name={NULL_SINK}",
                                  "-L", "module-native-protocol-unix auth-anonymous=1"], env=pulse_env)
        wait_for(lambda: self.command_succeeds(["pactl", "info"]), "the PulseAudio server to answer")
        self.run(["pactl", "set-default-sink", NULL_SINK])

    def _start_pipewire(self):
        # As a desktop session starts them: the server, its session manager (on the
        # session bus), and the PulseAudio protocol server in its runtime folder.
        for program in ("pipewire", "wireplumber", "pipewire-pulse"):
            self.spawn(program, [program])
        wait_for(lambda: "on PipeWire" in self.run(["pactl", "info"], check=False).stdout,
                 "pipewire-pulse to answer")
        self.run(["pactl", "load-module", "module-null-sink", f"sink_name={NULL_SINK}"])
        self.run(["pactl", "set-default-sink", NULL_SINK])
        wait_for(lambda: self.run(["pactl", "get-default-sink"], check=False).stdout.strip() == NULL_SINK,
                 "the null sink to be the default")

    def record_sound(self, name, rate):
        """Records the null sink's monitor into logs/<name> as raw mono s16le at rate, from
        now until the session stops; returns the file's path once the recorder streams."""
        # A low latency, or the end of the sound is lost when the recorder stops.
        self.spawn("parec", ["parec", "--latency-msec=20", "-d", f"{NULL_SINK}.monitor", "--format=s16le",
                             f"--rate={rate}", "--channels=1", "--raw"], stdout=self.open_log(name))
        wait_for(lambda: self.run(["pactl", "list", "short", "source-outputs"]).stdout.strip(),
                 "the recorder to connect to the sound server")
        return os.path.join(self.logs, name)

    def _start_accessibility_bus(self):
        self.env.pop("NO_AT_BRIDGE", None)
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.spawn("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        address = wait_for(self._accessibility_address, "the accessibility bus to start")
        self.accessibility_address = address

    def _accessibility_address(self):
        result = self.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                           "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=False)
        return result.stdout.strip() if result.returncode == 0 else None

    def _save_failure_artifacts(self):
        if not self.env or not self.logs:
            return
        os.makedirs(self.artifacts, exist_ok=True)
        if self.kind == "x11":
            with contextlib.suppress(Exception):
                self.run(["import", "-window", "root", os.path.join(self.artifacts, f"failure-{self.name}.png")])
        elif self.kind == SWAY:
            with contextlib.suppress(Exception):
                self.run(["grim", os.path.join(self.artifacts, f"failure-{self.name}.png")])
        with contextlib.suppress(Exception):
            destination = os.path.join(self.artifacts, f"failure-{self.name}-logs")
            shutil.rmtree(destination, ignore_errors=True)
            shutil.copytree(self.logs, destination)

    # ----- commands ---------------------------------------------------------------------

    def run(self, command, check=True, timeout=DEFAULT_TIMEOUT, binary=False, env=None):
        text_options = {} if binary else {"encoding": "utf-8", "errors": "replace"}
        result = subprocess.run(command, env=env or self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=timeout * TIMEOUT_SCALE, **text_options)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(command)} failed with {result.returncode}: {result.stderr}")
        return result

    def command_succeeds(self, command):
        return self.run(command, check=False).returncode == 0

    def install_stand_in(self, name, log_name):
        """Puts a program `name` first on PATH that appends its arguments, one call a line,
        to logs/<log_name>, and returns a function that reads the lines recorded so far."""
        log = os.path.join(self.logs, log_name)
        script = os.path.join(self.bin, name)
        with open(script, "w") as handle:
            handle.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{log}"\n')
        os.chmod(script, 0o755)
        return lambda: read_text(log).splitlines()

    # ----- what the screen shows --------------------------------------------------------

    def xprop_root(self, *properties):
        return self.run(["xprop", "-root", "-notype", *properties], check=False).stdout

    def xprop(self, window, *properties):
        return self.run(["xprop", "-id", str(window), "-notype", *properties], check=False).stdout

    def client_windows(self, stacking=False):
        """The windows the window manager manages, in the order they were mapped, or
        with stacking=True bottom to top."""
        text = self.xprop_root("_NET_CLIENT_LIST_STACKING" if stacking else "_NET_CLIENT_LIST")
        return [int(value, 16) for value in re.findall(r"0x[0-9a-fA-F]+", text)]

    def active_window(self):
        match = re.search(r"window id # (0x[0-9a-fA-F]+)", self.xprop_root("_NET_ACTIVE_WINDOW"))
        return int(match.group(1), 16) if match else None

    def windows_of(self, pid):
        """Managed windows of a process, in the order they were mapped."""
        return [window for window in self.client_windows() if self.window_pid(window) == pid]

    def current_desktop(self):
        """The workspace the user is on (_NET_CURRENT_DESKTOP), counting from 0."""
        match = re.search(r"_NET_CURRENT_DESKTOP = (\d+)", self.xprop_root("_NET_CURRENT_DESKTOP"))
        return int(match.group(1)) if match else None

    def desktop_of(self, window):
        """The workspace a window is on (_NET_WM_DESKTOP); 0xFFFFFFFF for all of them."""
        match = re.search(r"_NET_WM_DESKTOP = (\d+)", self.xprop(window, "_NET_WM_DESKTOP"))
        return int(match.group(1)) if match else None

    def switch_desktop(self, desktop):
        """Switches to another workspace, as a pager or a key binding does."""
        self.run(["wmctrl", "-s", str(desktop)])
        wait_for(lambda: self.current_desktop() == desktop, f"workspace {desktop} to be the current one")

    def window_pid(self, window):
        match = re.search(r"_NET_WM_PID = (\d+)", self.xprop(window, "_NET_WM_PID"))
        return int(match.group(1)) if match else None

    def title(self, window):
        match = re.search(r'_NET_WM_NAME = "(.*)"', self.xprop(window, "_NET_WM_NAME"))
        return match.group(1).encode("latin-1", "backslashreplace").decode("unicode_escape") if match else None

    def window_states(self, window):
        text = self.xprop(window, "_NET_WM_STATE")
        return set(re.findall(r"_NET_WM_STATE_\w+", text))

    def is_minimised(self, window):
        return "_NET_WM_STATE_HIDDEN" in self.window_states(window)

    def size_hints(self, window):
        """(minimum, maximum) sizes from WM_NORMAL_HINTS, each (width, height) or None."""
        text = self.xprop(window, "WM_NORMAL_HINTS")

        def size(kind):
            match = re.search(rf"program specified {kind} size: (\d+) by (\d+)", text)
            return (int(match.group(1)), int(match.group(2))) if match else None

        return size("minimum"), size("maximum")

    def geometry(self, window):
        text = self.run(["xwininfo", "-id", str(window)]).stdout

        def value(name):
            return int(re.search(rf"{name}:\s+(-?\d+)", text).group(1))

        frame = re.findall(r"\d+", self.xprop(window, "_NET_FRAME_EXTENTS").partition("=")[2])
        extents = tuple(int(v) for v in frame) if len(frame) == 4 else (0, 0, 0, 0)
        return Window(value("Absolute upper-left X"), value("Absolute upper-left Y"),
                      value("Width"), value("Height"), extents)

    def settled_geometry(self, window):
        """The geometry once the window manager has finished moving the window (openbox
        animates iconifying and restoring): two reads in a row agree."""
        previous = []

        def settled():
            current = self.geometry(window)
            key = (current.x, current.y, current.width, current.height, current.outer)
            agreed = previous and previous[-1] == key
            previous.append(key)
            return current if agreed and self.is_viewable(window) else None

        return wait_for(settled, f"window {window:#x} to stand still")

    def is_viewable(self, window):
        text = self.run(["xwininfo", "-id", str(window)], check=False).stdout
        return "Map State: IsViewable" in text

    def icons(self, window):
        """The images of _NET_WM_ICON as {size: [ARGB ints]}, largest first."""
        text = self.run(["xprop", "-id", str(window), "-notype", "32c", "_NET_WM_ICON"],
                        check=False, timeout=60).stdout
        numbers = [int(v) for v in re.findall(r"\d+", text.partition("=")[2])]
        icons = {}
        position = 0
        while position + 2 <= len(numbers):
            width, height = numbers[position], numbers[position + 1]
            pixels = numbers[position + 2:position + 2 + width * height]
            if width <= 0 or len(pixels) != width * height:
                break
            icons[(width, height)] = pixels
            position += 2 + width * height
        return dict(sorted(icons.items(), reverse=True))

    def grab(self, x, y, width, height):
        data = self.run(["import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                         "+repage", "-depth", "8", "ppm:-"], binary=True).stdout
        return parse_ppm(data)

    def save_screenshot(self, window, path, with_frame=True):
        """Saves a window as PNG, with its window-manager frame as a user sees it."""
        geometry = self.settled_geometry(window)
        x, y, width, height = geometry.outer if with_frame else (geometry.x, geometry.y,
                                                                 geometry.width, geometry.height)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.run(["import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                  "-strip", path])

    # ----- input ------------------------------------------------------------------------

    def activate(self, window):
        """Raises and focuses a window through the window manager, as a click on the taskbar would."""
        self.run(["wmctrl", "-i", "-a", hex(window)])
        wait_for(lambda: self.active_window() == window, f"window {window:#x} to become active")
        self.settled_geometry(window)

    def key(self, *keys):
        """Types keys (XTEST) into whatever window has the focus."""
        self.run(["xdotool", "key", "--delay", "50", *keys])

    def click(self, window, x, y):
        """Clicks at a point of a window's client area."""
        geometry = self.settled_geometry(window)
        self.run(["xdotool", "mousemove", "--sync", str(geometry.x + x), str(geometry.y + y)])
        self.run(["xdotool", "click", "1"])

    def request_close(self, window):
        """Asks the window manager to close a window, as the close box does."""
        self.run(["wmctrl", "-i", "-c", hex(window)])


class Program:
    """The program under test, running inside a session. Use as a context manager:
    it is killed at the end if it is still running."""

    def __init__(self, session, command, environment=None, label="program"):
        self.session = session
        env = dict(session.env)
        env.update(environment or {})
        for key, value in list(env.items()):
            if value is None:
                del env[key]
        self.label = label
        self.stdout_path = os.path.join(session.logs, f"{label}.stdout")
        self.stderr_path = os.path.join(session.logs, f"{label}.stderr")
        self._stdout = open(self.stdout_path, "wb")
        self._stderr = open(self.stderr_path, "wb")
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=self._stdout,
                                        stderr=self._stderr, preexec_fn=_die_with_parent)
        self.pid = self.process.pid

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            self.session._save_failure_artifacts()
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=10)
        self._stdout.close()
        self._stderr.close()
        return False

    def errors(self):
        with open(self.stderr_path, errors="replace") as handle:
            return handle.read()[-4000:]

    def check_running(self):
        """Raises with the program's error output if it has ended."""
        code = self.process.poll()
        if code is not None:
            raise AssertionError(f"the program ended unexpectedly with exit code {code}; its error output:\n"
                                 f"{self.errors()}")

    def wait_until(self, condition, description, timeout=DEFAULT_TIMEOUT):
        return wait_for(condition, description, timeout, guard=self.check_running)

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout * TIMEOUT_SCALE)
        except subprocess.TimeoutExpired:
            where = self._save_backtrace()
            raise AssertionError(f"the program did not end within {timeout * TIMEOUT_SCALE:.0f} s"
                                 f"{where}") from None

    def _save_backtrace(self):
        """Where the program's threads stand, written beside its logs (kept with the failure's
        artifacts) when gdb is there; says where, or nothing."""
        if shutil.which("gdb") is None or self.process.poll() is not None:
            return ""
        path = os.path.join(self.session.logs, f"{self.label}.backtrace")
        try:
            result = subprocess.run(["gdb", "-p", str(self.pid), "-batch", "-ex", "thread apply all bt"],
                                    capture_output=True, text=True, timeout=60)
        except subprocess.TimeoutExpired:
            return ""
        with open(path, "w") as handle:
            handle.write(result.stdout + result.stderr)
        return f"; its threads: {path}"

    def windows(self):
        return self.session.windows_of(self.pid)

    def wait_for_window(self, predicate=lambda window: True, description="its window"):
        """Waits until the program has a managed window for which predicate holds; the
        first one mapped when several do."""
        def find():
            for window in self.windows():
                if predicate(window):
                    return window
            return None

        return self.wait_until(find, description)

    def wait_for_title(self, window, pattern, description=None):
        """Waits until the window's title matches the regular expression; returns the match."""
        expression = re.compile(pattern)
        return self.wait_until(lambda: expression.fullmatch(self.session.title(window) or ""),
                               description or f"the title to match {pattern!r}")
