#!/usr/bin/env python3
"""The home's gold-level offer and cross-promotion icon over two days of play, headless.

The home is started directly (--start PanelMapGame) at level 12 with gold levels and cross-promotion
switched on, once on a first day and once on the next: only the second day (a second login, a second
day of play) journals "coin_start_dialog_show" with "showtype" 0 and "mg_icon_show" with "status" 1.

Usage: home_offers_end_to_end.py BUBBLES
"""
import json
import os
import subprocess
import sys
import tempfile

BUBBLES = sys.argv[1]
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
REMOTE = {"coin_level": True,
          "MoreGames": {"IsOpen": True, "URLS": ["https://example.org/one", "https://example.org/two"]}}


def tracked(data_dir, seen):
    """The events journaled since the first `seen` lines: (name, properties) pairs and the line count."""
    path = os.path.join(data_dir, "analytics_journal.jsonl")
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    found = []
    for line in lines[seen:]:
        entry = json.loads(line)
        if entry.get("call") == "track":
            found.append((entry.get("name"), entry.get("properties", {})))
    return found, len(lines)


def run_day(data_dir, remote, clock):
    result = subprocess.run([BUBBLES, "--headless", "--frames", "120", "--data-dir", data_dir, "--start",
                             "PanelMapGame", "--unlock-level", "12", "--remote-config", remote, "--clock", clock],
                            env=ENV, capture_output=True, text=True, errors="replace", timeout=240)
    if result.returncode != 0:
        sys.exit(f"{clock}: exit status {result.returncode}\n{result.stderr[-3000:]}")
    return result.stdout.strip().splitlines()[-1]


def offers(events):
    shows = [p.get("showtype") for name, p in events if name == "coin_start_dialog_show"]
    icons = [p.get("status") for name, p in events if name == "mg_icon_show"]
    return shows, icons


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        remote = os.path.join(tmp, "remote.json")
        with open(remote, "w", encoding="utf-8") as f:
            json.dump(REMOTE, f)
        first_screen = run_day(data, remote, "2026-03-09 10:00:00")
        first, seen = tracked(data, 0)
        second_screen = run_day(data, remote, "2026-03-10 10:00:00")
        second, _ = tracked(data, seen)
    if offers(first) != ([], []):
        failures.append(f"first day: offers {offers(first)}, screen {first_screen!r}")
    if offers(second) != ([0], [1]):
        failures.append(f"second day: offers {offers(second)}, screen {second_screen!r}")
    if "DialogGoldLevelStart" not in second_screen.split():
        failures.append(f"second day: {second_screen!r}")
    if failures:
        sys.exit("\n".join(failures))
    print("home offers end to end: ok")


if __name__ == "__main__":
    main()
