#!/usr/bin/env python3
"""Start-up time and peak memory of the program, through the scripted driver and,
where a virtual X server is at hand, the desktop program itself.

    bench/startup_memory.py [build] [runs]

1. Start-up: tessaro-script runs bench/session/start_screen.txt, whose first line runs
   once the start screen is drawn and waits for a click; that line's click on "Ende"
   prints the ALERT line at once, so the time from the start of the process to that
   line is the start-up to the first drawn start screen.
2. Session: bench/session/session.txt loads bench/session/DAX_____.001 (13 call and
   13 put classes), runs three trials, prints into a PDF file and ends; its wall time
   and the peak resident size of the process (VmHWM, as the kernel reports it in the
   child's resource usage) are taken.
3. With Xvfb, xdotool and xwd, the desktop program on a virtual X server: the time
   until its window is mapped and until the start screen stands in it (a pixel of its
   "Ende" button, read with xwd), and its peak resident size then. Then once the
   session of 2 by pointer clicks and keys (the fund chosen in Qt's file dialog, the
   print confirmed in Qt's print dialog, into a PDF file), and its peak resident size
   (VmHWM in /proc/PID/status) once the print is written.
4. Beside it, on the same server and in turns with it, the least Qt widget program
   (build/minimal_qt_window, from bench/minimal_qt/minimal_window.cpp: one window of
   the drawing area's size, painted light grey): its start-up to the drawn window and
   its peak resident size, and the desktop program's figures as ratios to them; the
   peak after sixty Runs of one trial (bench/session/sixty_runs.txt, by pointer
   clicks) is held against the minimal program's peak after as many clicks.

Each figure is the median of the runs with its lowest and highest value.
"""
import glob
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build"))
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
driver = os.path.join(build, "tessaro-script")
session = os.path.join(here, "session")


def run_measured(command, cwd, until=None):
    """Runs command; returns (seconds to the first stdout line containing until, or None;
    seconds to the end; peak resident size in MB)."""
    start = time.monotonic()
    p = subprocess.Popen(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first = None
    for line in p.stdout:
        if until and first is None and until in line:
            first = time.monotonic() - start
    _, status, usage = os.wait4(p.pid, 0)
    end = time.monotonic() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit(f"{' '.join(command)} ended with {p.returncode}")
    return first, end, usage.ru_maxrss / 1024.0


def spread(values, unit, scale=1.0):
    v = [x * scale for x in values]
    return f"{statistics.median(v):7.1f} {unit} ({min(v):.1f} to {max(v):.1f})"


def scripted():
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(session, "DAX_____.001"), work)
        start = [run_measured([driver, os.path.join(session, "start_screen.txt")], work, "ALERT")
                 for _ in range(runs)]
        whole = [run_measured([driver, os.path.join(session, "session.txt")], work) for _ in range(runs)]
        if not os.path.exists(os.path.join(work, "session.pdf")):
            sys.exit("the session printed nothing")
    print(f"tessaro-script, {runs} runs each: median (lowest to highest)")
    print(f"  start-up to the drawn start screen  {spread([s[0] for s in start], 'ms', 1000)}")
    print(f"  peak resident size at the start      {spread([s[2] for s in start], 'MB')}")
    print(f"  session: load, 3 trials, print, end  {spread([s[1] for s in whole], 'ms', 1000)}")
    print(f"  peak resident size of the session    {spread([s[2] for s in whole], 'MB')}")


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout


def wait_for_window(env, name, seconds=10):
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        found = xdotool(env, "search", "--onlyvisible", "--name", name).split()
        if found:
            return found[0]
        time.sleep(0.002)
    sys.exit(f"no window named {name}")


def drawn(env, window):
    """Whether the start screen stands in the window: the face of its "Ende" button at
    (25, 370) has the program's light grey (190, 190, 190), which Qt's own window
    background is not. Read from xwd's picture of the window (32 bits a pixel)."""
    picture = subprocess.run(["xwd", "-id", window, "-silent"], env=env, capture_output=True).stdout
    if len(picture) < 100:
        return False
    header = struct.unpack(">25I", picture[:100])
    header_size, bytes_per_line, colours = header[0], header[12], header[19]
    at = header_size + colours * 12 + 370 * bytes_per_line + 25 * 4
    return picture[at:at + 4].count(190) == 3


def peak_of(pid):
    with open(f"/proc/{pid}/status") as status:
        return int([line for line in status if line.startswith("VmHWM")][0].split()[1]) / 1024.0


# The clicks of bench/session/session.txt from the OPN screen's "OK und weiter" to the
# graph button, in drawing-area pixels.
load_clicks = [(520, 337), (320, 372), (570, 387), (440, 362), (515, 402)]
trial_clicks = [(400, 238), (340, 238), (340, 238), (400, 255), (400, 255), (340, 255), (280, 245),
                (570, 210), (400, 238), (340, 238), (400, 255), (400, 255), (340, 255), (340, 255),
                (280, 245), (570, 210), (400, 255), (400, 255), (340, 255), (340, 255), (340, 255),
                (280, 245), (221, 262)]


def click(env, window, x, y, pause=0.5):
    xdotool(env, "mousemove", "--window", window, str(x), str(y), "click", "1")
    time.sleep(pause)


def start_session(program, env, work):
    """Starts the desktop program in `work` with a home of its own there, loads
    the session's fund through the file dialog and confirms the load path.
    Returns the process, its home, its window and the height of the menu bar
    above the drawing area."""
    home = os.path.join(work, "home")
    os.mkdir(home)
    shutil.copy(os.path.join(session, "DAX_____.001"), work)
    p = subprocess.Popen([program], cwd=work, env=dict(env, HOME=home),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for_window(env, "Tessaro")
    time.sleep(0.5)
    click(env, window, 150, 340)
    dialog = wait_for_window(env, "Fonds laden")
    xdotool(env, "type", "--window", dialog, "--delay", "5", os.path.join(work, "DAX_____.001"))
    xdotool(env, "key", "--window", dialog, "Return")
    time.sleep(1.0)
    for x, y in load_clicks:
        click(env, window, x, y, 0.6)
    # The main screen has its menu bar above the drawing area.
    geometry = xdotool(env, "getwindowgeometry", window)
    bar = int(geometry.split("Geometry:")[1].split("x")[1]) - 475
    return p, home, window, bar


def desktop_session(program, env):
    with tempfile.TemporaryDirectory() as work:
        p, home, window, bar = start_session(program, env, work)
        try:
            for x, y in trial_clicks:
                click(env, window, x, y + bar)
            # "Datei/Druck", then "Drucken": the menu opens once the pointer has
            # entered the bar (tried again while the main screen is still busy).
            time.sleep(1.0)
            printer = None
            for _ in range(5):
                for x, y in [(300, 300), (40, bar // 2), (45, bar // 2)]:
                    xdotool(env, "mousemove", "--window", window, str(x), str(y))
                    time.sleep(0.2)
                xdotool(env, "click", "1")
                time.sleep(0.8)
                xdotool(env, "mousemove", "--window", window, "60", str(bar + 80))
                time.sleep(0.3)
                xdotool(env, "click", "1")
                found = xdotool(env, "search", "--onlyvisible", "--name", "Drucken").split()
                start = time.monotonic()
                while not found and time.monotonic() - start < 2:
                    time.sleep(0.05)
                    found = xdotool(env, "search", "--onlyvisible", "--name", "Drucken").split()
                if found:
                    printer = found[0]
                    break
                xdotool(env, "key", "Escape")
            if printer is None:
                sys.exit("the print dialog did not open")
            time.sleep(0.5)
            # Its "Drucken" button, 151 and 24 pixels from the dialog's right and
            # bottom edges (Qt's dialog on Debian 12).
            size = xdotool(env, "getwindowgeometry", printer).split("Geometry:")[1].split()[0]
            width, height = (int(v) for v in size.split("x"))
            click(env, printer, width - 151, height - 24)
            start = time.monotonic()
            # The dialog proposes <stem>_<date>.pdf in the fund's folder.
            def printed():
                return glob.glob(os.path.join(work, "*.pdf")) + glob.glob(os.path.join(home, "**", "*.pdf"), recursive=True)
            while not printed() and time.monotonic() - start < 10:
                time.sleep(0.05)
            if not printed():
                sys.exit("the desktop program printed nothing")
            time.sleep(1.0)
            return peak_of(p.pid)
        finally:
            p.terminate()
            p.wait()


def start_up(program, name, env):
    """Starts the program once: seconds to its mapped window and to its drawn first
    screen, the process, and its window."""
    start = time.monotonic()
    p = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for_window(env, name)
    mapped = time.monotonic() - start
    while not drawn(env, window) and time.monotonic() - start < 10:
        time.sleep(0.002)
    return mapped, time.monotonic() - start, p, window


def ended(p):
    p.terminate()
    p.wait()


def sixty_runs(program, env):
    """The peak resident size of the desktop program after sixty Runs of one trial."""
    with tempfile.TemporaryDirectory() as work:
        p, _, window, bar = start_session(program, env, work)
        try:
            for x, y in trial_clicks[:7] + [trial_clicks[6]] * 59:
                click(env, window, x, y + bar, 0.3)
            time.sleep(0.5)
            return peak_of(p.pid)
        finally:
            ended(p)


def minimal_clicked(program, env, clicks=60):
    """The peak resident size of the minimal program after as many clicks."""
    _, _, p, window = start_up(program, "Minimal", env)
    try:
        for _ in range(clicks):
            click(env, window, 100, 100, 0.02)
        time.sleep(0.5)
        return peak_of(p.pid)
    finally:
        ended(p)


def ratio(values, anchors):
    return f"{statistics.median(values) / statistics.median(anchors):5.2f}"


def desktop_program():
    program = os.path.join(build, "tessaro")
    minimal = os.path.join(build, "minimal_qt_window")
    if not (os.path.exists(program) and all(shutil.which(t) for t in ("Xvfb", "xdotool", "xwd"))):
        print("desktop program: left out (needs build/tessaro, Xvfb, xdotool and xwd)")
        return
    display = f":{90 + os.getpid() % 500}"
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display)
    env.pop("QT_QPA_PLATFORM", None)
    mapped, shown, peaks = [], [], []
    anchor_shown, anchor_peaks = [], []
    with_anchor = os.path.exists(minimal)
    try:
        time.sleep(1.0)
        for _ in range(runs):
            m, d, p, _ = start_up(program, "Tessaro", env)
            mapped.append(m)
            shown.append(d)
            time.sleep(0.5)
            peaks.append(peak_of(p.pid))
            ended(p)
            if with_anchor:
                _, d, p, _ = start_up(minimal, "Minimal", env)
                anchor_shown.append(d)
                time.sleep(0.5)
                anchor_peaks.append(peak_of(p.pid))
                ended(p)
        session_peak = desktop_session(program, env)
        runs_peak = sixty_runs(program, env)
        anchor_runs_peak = minimal_clicked(minimal, env) if with_anchor else None
    finally:
        server.terminate()
        server.wait()
    print(f"desktop program under Xvfb, {runs} runs: median (lowest to highest)")
    print(f"  start-up to the mapped window        {spread(mapped, 'ms', 1000)}")
    print(f"  start-up to the drawn start screen   {spread(shown, 'ms', 1000)}")
    print(f"  peak resident size at the start      {spread(peaks, 'MB')}")
    print(f"  peak resident size of the session    {session_peak:7.1f} MB (one run, driven by xdotool)")
    print(f"  peak resident size after 60 Runs     {runs_peak:7.1f} MB (one run, driven by xdotool)")
    if not with_anchor:
        print("minimal Qt program: left out (needs build/minimal_qt_window)")
        return
    print(f"minimal Qt widget program, {runs} runs in turns with the desktop program")
    print(f"  start-up to the drawn window         {spread(anchor_shown, 'ms', 1000)}")
    print(f"  peak resident size at the start      {spread(anchor_peaks, 'MB')}")
    print(f"  peak resident size after 60 clicks   {anchor_runs_peak:7.1f} MB (one run)")
    print("ratios, desktop program / minimal program")
    print(f"  start-up to the drawn first screen   {ratio(shown, anchor_shown)}")
    print(f"  peak resident size at the start      {ratio(peaks, anchor_peaks)}")
    print(f"  peak resident size after 60 Runs     {runs_peak / anchor_runs_peak:5.2f}")


scripted()
desktop_program()
