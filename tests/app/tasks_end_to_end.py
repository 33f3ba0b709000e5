#!/usr/bin/env python3
"""The daily tasks of the home, headless: two runs of one player on consecutive days.

With missionCtrl on and five levels passed, the home stores "Task_Model_Key" with today's day key and
five tasks of difficulties 1 to 5, and journals "daily_task_first" with "level5" once; the next day's
run stores that day's key.

Usage: tasks_end_to_end.py BUBBLES SOURCE_DIR
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile


def run(bubbles, data, config, extra):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    done = subprocess.run([bubbles, "--headless", "--frames", "90", "--data-dir", data, "--remote-config",
                           config, "--start", "PanelMapGame", *extra],
                          capture_output=True, text=True, env=env, timeout=120)
    if done.returncode != 0:
        sys.exit(f"{extra}: exit status {done.returncode}\n{done.stderr[-3000:]}")


def stored_model(data):
    with sqlite3.connect(os.path.join(data, "prefs.sqlite")) as db:
        row = db.execute("select value from prefs where key = 'Task_Model_Key'").fetchone()
    return json.loads(row[0]) if row else None


def first_activations(data):
    found = []
    with open(os.path.join(data, "analytics_journal.jsonl"), encoding="utf-8") as f:
        for line in f:
            entry = json.loads(line)
            if entry.get("call") == "track" and entry.get("name") == "daily_task_first":
                found.append(entry["properties"].get("task_start_type"))
    return found


def difficulties(source):
    with open(os.path.join(source, "assets", "Resources", "Data", "TaskConfig.json"), encoding="utf-8") as f:
        return {row["Id"]: row["taskdifficulty"] for row in json.load(f)["datas"]}


def main():
    bubbles, source = sys.argv[1:3]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        config = os.path.join(tmp, "remote.json")
        with open(config, "w", encoding="utf-8") as f:
            f.write('{"missionCtrl": true}')
        data = os.path.join(tmp, "player")
        run(bubbles, data, config, ["--unlock-level", "5", "--clock", "2026-05-04 15:00:00"])
        model = stored_model(data)
        if not model or model.get("dayKey") != "05/04/2026 00:00:00":
            failures.append(f"first day: {model!r}")
        else:
            rows = difficulties(source)
            found = [rows.get(task["taskId"]) for task in model["tasks"]]
            if found != [1, 2, 3, 4, 5]:
                failures.append(f"first day's difficulties: {found}")
        run(bubbles, data, config, ["--clock", "2026-05-05 09:00:00"])
        model = stored_model(data)
        if not model or model.get("dayKey") != "05/05/2026 00:00:00":
            failures.append(f"next day: {model!r}")
        if first_activations(data) != ["level5"]:
            failures.append(f"daily_task_first: {first_activations(data)}")
    if failures:
        sys.exit("\n".join(failures))
    print("tasks end to end: ok")


if __name__ == "__main__":
    main()
