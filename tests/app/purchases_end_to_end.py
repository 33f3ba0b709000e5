#!/usr/bin/env python3
"""A purchase the store reports as paid and unfinished, delivered once across runs and crashes.

The store's script reports one unfinished purchase of a coin pack at start-up: the run adds the pack's
reward once to "user_gold" and lists the transaction once in "IAPInfos_FinishedOrderIDs"; a second run
with the same script adds nothing. A first run that ends like a crash just before the report, or just
after the store was told the purchase is finished, followed by a run without a script, gives the same.

Usage: purchases_end_to_end.py BUBBLES SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from purchase_crash import saved  # noqa: E402

PRODUCT = "3000_coins_first"
TRANSACTION = "GPA.3301-0001"
START_GOLD = 1000


def reward(source):
    with open(os.path.join(source, "assets", "Resources", "Data", "PurchasesConfig.json"), encoding="utf-8") as f:
        rows = json.load(f)["datas"]
    return next(row["Reward"] for row in rows if row["AndroidProductID"] == PRODUCT)


def run(bubbles, data, script=None, killed=False):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    args = [bubbles, "--headless", "--frames", "600", "--data-dir", data]
    if script is not None:
        path = data + "-script.json"
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"store": script}, f)
        args += ["--sdk-script", path]
    done = subprocess.run(args, capture_output=True, text=True, env=env, timeout=240)
    if killed and done.returncode == 0:
        sys.exit(f"{script}: the run was to end like a crash, but it ended normally")
    if not killed and done.returncode != 0:
        sys.exit(f"{script}: exit status {done.returncode}\n{done.stderr[-3000:]}")


def main():
    bubbles, source = sys.argv[1:3]
    paid = reward(source)
    report = {"report": [{"product": PRODUCT, "transaction": TRANSACTION}]}
    failures = []
    checks = []

    def check(data, what):
        checks.append(what)
        gold = saved(data, "user_gold")
        finished = json.loads(saved(data, "IAPInfos_FinishedOrderIDs") or "[]")
        if gold != START_GOLD + paid:
            failures.append(f"{what}: gold {gold}, expected {START_GOLD + paid}")
        if finished != [TRANSACTION]:
            failures.append(f"{what}: finished ids {finished}, expected [{TRANSACTION!r}]")

    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "repeat")
        run(bubbles, data, report)
        check(data, "a reported purchase")
        run(bubbles, data, report)
        check(data, "the same report again")

        for kill in ("beforeReport", "afterComplete"):
            data = os.path.join(tmp, kill)
            run(bubbles, data, dict(report, killAt=kill), killed=True)
            run(bubbles, data)
            check(data, f"a run after the crash at {kill}")

    for failure in failures:
        print(failure)
    failed = {failure.split(":")[0] for failure in failures}
    print(f"{len(checks) - len(failed)} passed, {len(failed)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
