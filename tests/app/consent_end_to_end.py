#!/usr/bin/env python3
"""The consent flow from the game's start, headless at wall-clock pace, against the loopback backend.

With the remote configuration's consent switch open, a fresh player's start asks the consent platform
(scripted to require consent, its form consenting by itself) and reports "cmp_update" and "cmp_show";
the next start on the same folder finds the choice kept and shows no form. With the switch opening
only at level 20, a fresh player's start reports neither.

Usage: consent_end_to_end.py BUBBLES BACKEND SOURCE_DIR
"""
import json
import os
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from boot_end_to_end import assets_on_ports, events, free_port  # noqa: E402


def journal(data_dir, name):
    path = os.path.join(data_dir, name)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def start_backend(program, env, tag):
    backend = subprocess.Popen([program, "--tag", tag], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env=env, text=True)
    ready = backend.stdout.readline().strip()
    if ready != "ready":
        backend.kill()
        sys.exit(f"the backend did not start: {ready!r} {backend.stderr.read()[-2000:]}")
    return backend


def start_game(bubbles, data_dir, env, script, frames=600):
    args = [bubbles, "--headless", "--realtime", "--frames", str(frames), "--data-dir", data_dir,
            "--sdk-script", script]
    return subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)


def finish(game, what):
    _, err = game.communicate(timeout=120)
    if game.returncode != 0:
        sys.exit(f"{what}: exit status {game.returncode}\n{err[-3000:]}")


def main():
    bubbles, backend_program, source = sys.argv[1:4]
    failures = []

    def check(ok, message):
        if not ok:
            failures.append(message)

    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "sdk.json")
        with open(script, "w", encoding="utf-8") as f:
            json.dump({"cmp": "required"}, f)
        envs, backends = [], []
        for name, tag in (("open", '{"Cmp":{"IsOpen":true}}'), ("level", '{"Cmp":{"IsOpen":true,"OpenLevel":20}}')):
            assets = os.path.join(tmp, name + "-assets")
            assets_on_ports(source, assets, free_port(), free_port())
            env = dict(os.environ, BUBBLES_ASSETS=assets, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
            env.pop("BUBBLES_OFFLINE", None)
            envs.append(env)
            backends.append(start_backend(backend_program, env, tag))

        opened, later = os.path.join(tmp, "open"), os.path.join(tmp, "level")
        games = [start_game(bubbles, opened, envs[0], script), start_game(bubbles, later, envs[1], script)]
        finish(games[0], "consent open")
        finish(games[1], "consent from level 20")
        names = events(opened)
        check("cmp_update" in names and "cmp_show" in names, f"consent open: {names}")
        calls = [e.get("call") for e in journal(opened, "consent_journal.jsonl") if e.get("sdk") == "consent"]
        check(calls == ["update", "form", "choice"], f"consent open: the platform saw {calls}")
        names = events(later)
        check(not any(n.startswith("cmp_") for n in names), f"consent from level 20: {names}")
        check(all(e.get("call") != "update" for e in journal(later, "consent_journal.jsonl")),
              "consent from level 20: the platform was asked")

        # The next start finds the choice kept: the update answers Obtained and no form shows.
        finish(start_game(bubbles, opened, envs[0], script, frames=300), "second start")
        entries = [e for e in journal(opened, "consent_journal.jsonl") if e.get("sdk") == "consent"]
        calls = [e.get("call") for e in entries]
        check(calls == ["update", "form", "choice", "update"], f"second start: the platform saw {calls}")
        check(entries and entries[-1].get("status") == "Obtained", f"second start: {entries[-1:]}")

        for backend in backends:
            backend.send_signal(signal.SIGTERM)
            try:
                backend.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                backend.kill()

    if failures:
        sys.exit("\n".join(failures))
    print("consent end to end: ok")


if __name__ == "__main__":
    main()
