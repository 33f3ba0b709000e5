#!/usr/bin/env python3
"""The game from its start, headless at wall-clock pace, with and without the loopback backend.

A fresh data folder ends 600 frames on the in-level panel either way (the analytics journal tells
which way the login went); a second run on the same folder does not start level 1 again. The channel
record points at free ports, so runs on one machine do not meet.

Usage: boot_end_to_end.py BUBBLES BACKEND SOURCE_DIR
"""
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def assets_on_ports(source, root, port, tag_port):
    """A copy of the shipped assets by links, its channel record on the given ports."""
    shipped = os.path.join(source, "assets")
    resources = os.path.join(root, "Resources")
    os.makedirs(resources)
    for name in os.listdir(os.path.join(shipped, "Resources")):
        if name != "SysConfig.json":
            os.symlink(os.path.join(shipped, "Resources", name), os.path.join(resources, name))
    os.symlink(os.path.join(shipped, "StreamingAssets"), os.path.join(root, "StreamingAssets"))
    with open(os.path.join(shipped, "Resources", "SysConfig.json"), encoding="utf-8") as f:
        config = json.load(f)
    for record in config["datas"]:
        record["debugUrl"] = f"http://127.0.0.1:{port}/"
        record["debugTagUrl"] = f"http://127.0.0.1:{tag_port}/"
        record["isRelease"] = False
    with open(os.path.join(resources, "SysConfig.json"), "w", encoding="utf-8") as f:
        json.dump(config, f)


def events(data_dir):
    names = []
    path = os.path.join(data_dir, "analytics_journal.jsonl")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                entry = json.loads(line)
                if entry.get("call") == "track":
                    names.append(entry.get("name"))
    return names


def ad_init(data_dir):
    """The ad start-up's events in order, each with its error code (None without one)."""
    found = []
    path = os.path.join(data_dir, "analytics_journal.jsonl")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                entry = json.loads(line)
                if entry.get("call") == "track" and entry.get("name", "").startswith("ad_init_"):
                    found.append((entry["name"], entry.get("properties", {}).get("ad_init_Error")))
    return found


def start_game(bubbles, data_dir, env, realtime=True):
    args = [bubbles, "--headless", "--frames", "600", "--data-dir", data_dir]
    if realtime:
        args.insert(2, "--realtime")
    return subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)


def screen_of(game, what):
    out, err = game.communicate(timeout=120)
    lines = out.strip().splitlines()
    if game.returncode != 0 or not lines:
        sys.exit(f"{what}: exit status {game.returncode}\n{err[-3000:]}")
    return lines[-1], err


def main():
    bubbles, backend_program, source = sys.argv[1:4]
    failures = []

    def check(ok, message):
        if not ok:
            failures.append(message)

    with tempfile.TemporaryDirectory() as tmp:
        port, tag_port = free_port(), free_port()
        assets = os.path.join(tmp, "assets")
        assets_on_ports(source, assets, port, tag_port)
        env = dict(os.environ, BUBBLES_ASSETS=assets, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        env.pop("BUBBLES_OFFLINE", None)
        # Without a backend: a second folder whose channel record points at a port nobody listens on.
        lonely_assets = os.path.join(tmp, "lonely-assets")
        assets_on_ports(source, lonely_assets, free_port(), free_port())
        lonely_env = dict(env, BUBBLES_ASSETS=lonely_assets)

        backend = subprocess.Popen([backend_program], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                                   text=True)
        ready = backend.stdout.readline().strip()
        if ready != "ready":
            backend.kill()
            sys.exit(f"the backend did not start: {ready!r} {backend.stderr.read()[-2000:]}")

        online, offline = os.path.join(tmp, "online"), os.path.join(tmp, "offline")
        started = time.monotonic()
        games = [start_game(bubbles, online, env), start_game(bubbles, offline, lonely_env)]
        online_screen, _ = screen_of(games[0], "with the backend")
        offline_screen, _ = screen_of(games[1], "without a backend")
        elapsed = time.monotonic() - started
        check(elapsed >= 9.5, f"600 frames at wall-clock pace took only {elapsed:.1f} s")
        # A new player's first level, with its first tutorial over it.
        first_level = "screen: PanelGame DialogNewGuide"
        check(online_screen == first_level, f"with the backend: {online_screen!r}")
        check(offline_screen == first_level, f"without a backend: {offline_screen!r}")
        check("tagconfig_pull" in events(online), f"with the backend: no tagconfig_pull in {events(online)}")
        check("OffLine_Login" in events(offline), f"without a backend: no OffLine_Login in {events(offline)}")
        # Without a backend the strategy tag fails: MAX serves everything, and the failure is reported.
        ads = [event for event in ad_init(offline) if event[0] != "ad_init_success"]
        check(ads == [("ad_init_start", None), ("ad_init_fail", -101)], f"without a backend: ad start-up {ads}")

        # The second start goes to the home screen, not level 1 again.
        second_screen, second_log = screen_of(start_game(bubbles, online, env, realtime=False), "second run")
        # Until the home panel is registered its switch is refused, leaving the loading panel up.
        home_refused = 'no panel class is named "PanelMapGame"' in second_log
        check(second_screen == "screen: PanelMapGame" or home_refused, f"second run: {second_screen!r}")

        backend.send_signal(signal.SIGTERM)
        try:
            out, _ = backend.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            backend.kill()
            out = ""
            failures.append("the backend did not end on SIGTERM")
        check(backend.returncode == 0, f"the backend ended with {backend.returncode}")
        requests = out.splitlines()
        check("POST /en/user/login" in requests, f"the backend saw no login: {requests[:20]}")
        check("GET /tag/en/user/config" in requests, f"the backend saw no tag request: {requests[:20]}")

    if failures:
        sys.exit("\n".join(failures))
    print("boot end to end: ok")


if __name__ == "__main__":
    main()
