#!/usr/bin/env python3
"""The debug options from the command line, headless: --debug sets and presses in order once the first
screen is up, --debug-list prints them at the end, bad flags stop the run before it starts, and a
release channel record turns them all off.

Usage: debug_flags_end_to_end.py BUBBLES SOURCE_DIR
"""
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from boot_end_to_end import assets_on_ports, free_port  # noqa: E402


def run(bubbles, data_dir, env, *flags):
    args = [bubbles, "--headless", "--frames", "30", "--data-dir", data_dir, "--level", "3", *flags]
    game = subprocess.run(args, capture_output=True, env=env, text=True, timeout=120)
    return game.returncode, game.stdout, game.stderr


def listing(out):
    """The --debug-list lines by option name: (group, label, kind, value)."""
    options = {}
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) == 5:
            options[fields[1]] = (fields[0], fields[2], fields[3], fields[4])
    return options


def release_assets(source, root):
    """A copy of the shipped assets by links, its channel records release records."""
    assets_on_ports(source, root, free_port(), free_port())
    path = os.path.join(root, "Resources", "SysConfig.json")
    with open(path, encoding="utf-8") as f:
        config = json.load(f)
    for record in config["datas"]:
        record["isRelease"] = True
    with open(path, "w", encoding="utf-8") as f:
        json.dump(config, f)


def main():
    bubbles, source = sys.argv[1:3]
    failures = []

    def check(ok, message):
        if not ok:
            failures.append(message)

    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    env.pop("BUBBLES_ASSETS", None)
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        status, out, err = run(bubbles, data, env, "--debug", "TestDifficulty=12", "--debug",
                               "TestPreDifficulty=-3", "--debug", "SetDynamicDifficulty", "--debug", "GoldAdd=100",
                               "--debug-list")
        options = listing(out)
        check(status == 0, f"the run ended with {status}: {err[-2000:]}")
        check(options.get("TestDifficulty", ("",) * 4)[3] == "8", f"TestDifficulty: {options.get('TestDifficulty')}")
        check(options.get("TestPreDifficulty", ("",) * 4)[3] == "0",
              f"TestPreDifficulty: {options.get('TestPreDifficulty')}")
        check(options.get("SetDynamicDifficulty") == ("动态难度", "设置难度MN", "button", ""),
              f"SetDynamicDifficulty: {options.get('SetDynamicDifficulty')}")
        check(options.get("isLocalRes") == ("AssetBundle", "是否本地资源", "switch", "false"),
              f"isLocalRes: {options.get('isLocalRes')}")
        # The game's 131 options and the purchase tests' way in.
        check(len(options) == 132, f"{len(options)} options listed")
        start = options.get("RaceUnlockTime", ("",) * 4)
        end = options.get("ActiveOverTime", ("",) * 4)
        check(start[:3] == ("竞速赛系统", "当次活动开启时间", "text"), f"RaceUnlockTime: {start}")
        check(re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", start[3]) is not None, f"RaceUnlockTime: {start}")
        check(re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", end[3]) is not None and end[3] > start[3],
              f"ActiveOverTime {end} after {start}")
        check(out.strip().splitlines()[-1].startswith("screen: PanelGame"), "the screen line stays last")

        status, out, _ = run(bubbles, data, env, "--debug-list")
        check(listing(out).get("GoldAdd", ("",) * 4)[3] == "100", f"the next run's GoldAdd: {listing(out).get('GoldAdd')}")
        check(listing(out).get("TestDifficulty", ("",) * 4)[3] == "0", "a run's own values start afresh")
        status, out, _ = run(bubbles, data, env)
        check(not listing(out), "no list without --debug-list")

        for flags in (["--debug", "Nope=1"], ["--debug", "GoldAdd=lots"], ["--debug", "GoldAdd"],
                      ["--debug", "SetDynamicDifficulty=1"], ["--debug"]):
            status, out, err = run(bubbles, data, env, *flags)
            check(status == 2, f"{flags}: exit status {status}")
            check("usage:" in err, f"{flags}: no usage in {err[-500:]!r}")
            check("screen:" not in out, f"{flags}: the run started")

        release = os.path.join(tmp, "release-assets")
        release_assets(source, release)
        release_env = dict(env, BUBBLES_ASSETS=release)
        status, out, err = run(bubbles, data, release_env, "--debug", "GoldAdd=5", "--debug-list")
        check(status == 0, f"release: exit status {status}")
        check(not listing(out), "release: options listed")
        check("release" in err, f"release: no word of the refusal in {err[-500:]!r}")
        status, out, _ = run(bubbles, data, env, "--debug-list")
        check(listing(out).get("GoldAdd", ("",) * 4)[3] == "100", "release: the gold was set")

    if failures:
        sys.exit("\n".join(failures))
    print("debug flags end to end: ok")


if __name__ == "__main__":
    main()
