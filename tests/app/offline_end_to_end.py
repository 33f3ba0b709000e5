#!/usr/bin/env python3
"""The network watch of the whole game, headless at wall-clock pace, against the loopback backend.

With no network and the remote configuration's offlineCtrl 2, the one-second ticker opens the offline
dialog over the first screen and journals "disconnect_network"; with networkConfig 3 the offline
dialog opens over the loading screen at its end. Each run has its own backend on free ports.

Usage: offline_end_to_end.py BUBBLES BACKEND SOURCE_DIR
"""
import os
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from boot_end_to_end import assets_on_ports, events, free_port  # noqa: E402


def start(bubbles, backend_program, source, tmp, name, tag):
    assets = os.path.join(tmp, name + "-assets")
    assets_on_ports(source, assets, free_port(), free_port())
    env = dict(os.environ, BUBBLES_ASSETS=assets, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    env.pop("BUBBLES_OFFLINE", None)
    backend = subprocess.Popen([backend_program, "--tag", tag], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=env, text=True)
    ready = backend.stdout.readline().strip()
    if ready != "ready":
        backend.kill()
        sys.exit(f"{name}: the backend did not start: {ready!r} {backend.stderr.read()[-2000:]}")
    data = os.path.join(tmp, name)
    game = subprocess.Popen([bubbles, "--headless", "--realtime", "--frames", "600", "--data-dir", data],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=dict(env, BUBBLES_OFFLINE="1"))
    return backend, game, data


def finish(name, backend, game):
    out, err = game.communicate(timeout=120)
    backend.send_signal(signal.SIGTERM)
    try:
        backend.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        backend.kill()
    lines = out.strip().splitlines()
    if game.returncode != 0 or not lines:
        sys.exit(f"{name}: exit status {game.returncode}\n{err[-3000:]}")
    return lines[-1]


def main():
    bubbles, backend_program, source = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        runs = {name: start(bubbles, backend_program, source, tmp, name, tag)
                for name, tag in (("ticker", '{"offlineCtrl":2}'), ("loading", '{"networkConfig":3}'))}
        screens = {name: finish(name, backend, game) for name, (backend, game, _) in runs.items()}
        ticker_events = events(runs["ticker"][2])
        if not (screens["ticker"].startswith("screen: ") and "DialogOffLine" in screens["ticker"].split()):
            failures.append(f"offlineCtrl 2: {screens['ticker']!r}")
        if "disconnect_network" not in ticker_events:
            failures.append(f"offlineCtrl 2: no disconnect_network in {ticker_events}")
        if screens["loading"] != "screen: PanelLoading DialogOffLine":
            failures.append(f"networkConfig 3: {screens['loading']!r}")
    if failures:
        sys.exit("\n".join(failures))
    print("offline end to end: ok")


if __name__ == "__main__":
    main()
