#!/usr/bin/env python3
"""Start-up time and peak memory of the program, measured through the scripted driver.

    bench/startup_memory.py [build] [runs]

1. Start-up: tessaro-script runs bench/session/start_screen.txt, whose first line runs
   once the start screen is drawn and waits for a click; that line's click on "Ende"
   prints the ALERT line at once, so the time from the start of the process to that
   line is the start-up to the first drawn start screen.
2. Session: bench/session/session.txt loads bench/session/DAX_____.001 (13 call and
   13 put classes), runs three trials, prints into a PDF file and ends; its wall time
   and the peak resident size of the process (VmHWM, as the kernel reports it in the
   child's resource usage) are taken.
3. With Xvfb and xdotool at hand, the desktop program itself on a virtual X server:
   the time until its window is mapped, and its peak resident size once the start
   screen stands.

Each figure is the median of the runs with its lowest and highest value.
"""
import os
import shutil
import statistics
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


def desktop_program():
    program = os.path.join(build, "tessaro")
    if not (os.path.exists(program) and shutil.which("Xvfb") and shutil.which("xdotool")):
        print("desktop program: left out (needs build/tessaro, Xvfb and xdotool)")
        return
    display = f":{90 + os.getpid() % 500}"
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display)
    env.pop("QT_QPA_PLATFORM", None)
    mapped, peaks = [], []
    try:
        time.sleep(1.0)
        for _ in range(runs):
            start = time.monotonic()
            p = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            while time.monotonic() - start < 10:
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Tessaro"],
                                       env=env, capture_output=True, text=True)
                if found.stdout.strip():
                    break
                time.sleep(0.002)
            mapped.append(time.monotonic() - start)
            time.sleep(0.5)
            with open(f"/proc/{p.pid}/status") as status:
                hwm = [line for line in status if line.startswith("VmHWM")][0]
            peaks.append(int(hwm.split()[1]) / 1024.0)
            p.terminate()
            p.wait()
    finally:
        server.terminate()
        server.wait()
    print(f"desktop program under Xvfb, {runs} runs: median (lowest to highest)")
    print(f"  start-up to the mapped window        {spread(mapped, 'ms', 1000)}")
    print(f"  peak resident size at the start      {spread(peaks, 'MB')}")


scripted()
desktop_program()
