#!/usr/bin/env python3
"""The executable's answer to its command line: exit status, message, and the screen line.

Help exits 0; a wrong flag exits 2 naming the flag and what it takes; an output that cannot be
written fails the run; a level past the shipped files plays; a run without --frames ends on
SIGINT or SIGTERM with its screen line and exit 0; --open shows its entry in the device's language.

Usage: command_line_end_to_end.py BUBBLES
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

BUBBLES = sys.argv[1]
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
failures = []


def run(args, data_dir, timeout=300):
    return subprocess.run([BUBBLES, "--data-dir", data_dir] + args, env=ENV, capture_output=True,
                          text=True, errors="replace", timeout=timeout)


def check(name, ok, detail=""):
    if not ok:
        failures.append(f"{name}: {detail}")


def last_line(text):
    lines = text.strip().splitlines()
    return lines[-1] if lines else ""


with tempfile.TemporaryDirectory() as root:
    data = os.path.join(root, "data")
    # (arguments, exit status, a text of stdout or stderr, where)
    cases = [
        (["--help"], 0, "usage: bubbles", "out"),
        (["--level", "abc"], 2, '--level "abc": takes a level number 1-2147483647', "err"),
        (["--level", "0"], 2, '--level "0": takes a level number', "err"),
        (["--level", "-3"], 2, '--level "-3": takes a level number', "err"),
        (["--level", "1.5"], 2, '--level "1.5": takes a level number', "err"),
        (["--level", "2147483648"], 2, '--level "2147483648": takes a level number', "err"),
        (["--frames", "-1"], 2, '--frames "-1": takes a number of frames', "err"),
        (["--frames", "0"], 2, '--frames "0": takes a number of frames', "err"),
        (["--frames", "abc"], 2, '--frames "abc": takes a number of frames', "err"),
        (["--start", "Nowhere"], 2, "takes a panel or dialog name: PanelLoading, PanelGame, PanelMapGame", "err"),
        (["--only", "Dialog"], 2, "--only takes effect only with --gallery DIR", "err"),
        (["--level", "3", "--start", "PanelGame"], 2, "--level and --start cannot be given together", "err"),
        (["--data-dir", ""], 2, '--data-dir "": takes a folder', "err"),
        (["--headless", "--screenshot", os.path.join(root, "x.jpg")], 2, "writes PNG only", "err"),
        (["--headless", "--frames", "3", "--dump", "/proc/nope.txt"], 1, "--dump: cannot write /proc/nope.txt",
         "err"),
        (["--headless", "--frames", "3", "--screenshot", "/proc/nope.png"], 1, "screenshot /proc/nope.png", "err"),
        # Past the shipped level files: the game's own repetition of levels.
        (["--headless", "--frames", "120", "--level", "5000"], 0, "screen: PanelGame", "out"),
    ]
    refused_data = os.path.join(root, "refused")
    for args, status, text, where in cases:
        result = run(args, refused_data if status == 2 else data)
        name = " ".join(args)
        check(name, result.returncode == status, f"exit {result.returncode}, expected {status}: {result.stderr[-300:]}")
        check(name, text in (result.stdout if where == "out" else result.stderr),
              f"no '{text}' in std{where}: {(result.stdout if where == 'out' else result.stderr)[:300]}")
        if status == 2:
            check(name, "usage: bubbles" in result.stderr, "no usage on stderr")
            check(name, not os.path.exists(refused_data), "a refused run started")

    # Without --frames: until a signal, then the screen line and exit 0.
    for sig in (signal.SIGTERM, signal.SIGINT):
        game = subprocess.Popen([BUBBLES, "--headless", "--data-dir", data, "--dump", os.path.join(root, "d.txt")],
                                env=ENV, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        time.sleep(3)
        check(f"signal {sig.name}", game.poll() is None, "the run ended by itself")
        game.send_signal(sig)
        out, _ = game.communicate(timeout=120)
        check(f"signal {sig.name}", game.returncode == 0, f"exit {game.returncode}")
        check(f"signal {sig.name}", last_line(out).startswith("screen: "), f"last line {last_line(out)!r}")
        check(f"signal {sig.name}", os.path.getsize(os.path.join(root, "d.txt")) > 0, "no scene dump")

    # --open shows its entry in the device's language, as the game itself would start, and leaves
    # no temporary data folder behind.
    def open_folders():
        return {name for name in os.listdir(tempfile.gettempdir()) if name.startswith("bubbles-open-")}

    folders_before = open_folders()
    for locale, caption in (("en_GB.UTF-8", "Level 30"), ("ar_EG.UTF-8", "30 \ufeef\ufeee\ufe98\ufeb4\ufee4\ufedf\ufe8d")):
        dump = os.path.join(root, f"open-{locale}.txt")
        result = subprocess.run([BUBBLES, "--headless", "--open", "PanelMapGame", "--frames", "30", "--dump", dump],
                                env=dict(ENV, LC_ALL=locale), capture_output=True, text=True, errors="replace",
                                timeout=300)
        check(f"--open in {locale}", result.returncode == 0, f"exit {result.returncode}: {result.stderr[-300:]}")
        shown = open(dump, encoding="utf-8").read() if os.path.exists(dump) else ""
        check(f"--open in {locale}", f'text="{caption}"' in shown, "the play button does not read " + caption)
    check("--open", not open_folders() - folders_before, f"left {sorted(open_folders() - folders_before)}")

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
