#!/usr/bin/env python3
"""One purchase, ended like a crash at one point of its way, then started again until the store has
nothing left to report.

The first run buys a coin pack through the debug option "BuyProduct" and ends at POINT: at a state
change of the store stand-in ("started", "paid", "beforeReport", "afterComplete", by its script), or
at the Nth commit of the purchase's preferences ("commit-N-before", "commit-N-after", by
BUBBLES_CRASH_AT_COMMIT). Then the game restarts on the same data folder and ledger. In the end:
gold - start = Reward x paid transactions, the finished ids are the paid ids, every paid transaction
is finished, and the Pay was answered at most once. (A delivery that never reached the disk may
still have sent its analytics before the end; only what was kept counts.)

Usage: purchase_crash.py BUBBLES SOURCE_DIR POINT
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from consent_end_to_end import journal  # noqa: E402

TABLE_ID = 3
START_GOLD = 1000
RESTARTS = 4


def row(source):
    with open(os.path.join(source, "assets", "Resources", "Data", "PurchasesConfig.json"), encoding="utf-8") as f:
        return next(r for r in json.load(f)["datas"] if r["Id"] == TABLE_ID)


def run(bubbles, data, extra=(), env_extra=None):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    env.pop("BUBBLES_CRASH_AT_COMMIT", None)
    env.update(env_extra or {})
    args = [bubbles, "--headless", "--frames", "300", "--data-dir", data, *extra]
    return subprocess.run(args, capture_output=True, text=True, env=env, timeout=240)


def saved(data, key):
    with sqlite3.connect(os.path.join(data, "prefs.sqlite")) as db:
        found = db.execute("select value from prefs where key = ?", (key,)).fetchone()
    return found[0] if found else None


def ledger(data):
    path = os.path.join(data, "store_ledger.json")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return json.load(f).get("transactions", [])


def answers(data):
    """Each line of the analytics journal that answers a Pay: a failure event or a delivery's count."""
    found = []
    for entry in journal(data, "analytics_journal.jsonl"):
        text = json.dumps(entry)
        if '"pay_fail"' in text:
            found.append("fail")
        elif '"latest_totalrecharge_times"' in text:
            found.append("paid")
    return found


def main():
    bubbles, source, point = sys.argv[1:4]
    product = row(source)
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        extra = ["--debug", f"BuyProduct={TABLE_ID}"]
        env = {}
        if point.startswith("commit-"):
            _, nth, when = point.split("-")
            env["BUBBLES_CRASH_AT_COMMIT"] = nth + (":after" if when == "after" else "")
        else:
            script = os.path.join(tmp, "script.json")
            with open(script, "w", encoding="utf-8") as f:
                json.dump({"store": {"killAt": point}}, f)
            extra += ["--sdk-script", script]
        first = run(bubbles, data, extra, env)
        if first.returncode != -9:
            print(f"the first run did not end at {point}: exit status {first.returncode}\n{first.stderr[-3000:]}")
            return 1
        first_answers = answers(data)

        for _ in range(RESTARTS):
            done = run(bubbles, data)
            if done.returncode != 0:
                print(f"a restart failed: exit status {done.returncode}\n{done.stderr[-3000:]}")
                return 1
            if all(t.get("finished") for t in ledger(data)):
                break

        paid = [t["id"] for t in ledger(data)]
        gold = saved(data, "user_gold")
        gold = START_GOLD if gold is None else gold
        finished = json.loads(saved(data, "IAPInfos_FinishedOrderIDs") or "[]")
        failures = []
        if gold - START_GOLD != product["Reward"] * len(paid):
            failures.append(f"gold grew by {gold - START_GOLD} for {len(paid)} paid transactions")
        if sorted(finished) != sorted(paid):
            failures.append(f"finished ids {finished}, paid {paid}")
        if not all(t.get("finished") for t in ledger(data)):
            failures.append(f"the store still has unfinished transactions: {ledger(data)}")
        if len(first_answers) > 1:
            failures.append(f"the Pay was answered {len(first_answers)} times: {first_answers}")
        for failure in failures:
            print(f"{point}: {failure}")
        print(f"{point}: {len(paid)} paid, gold {gold}, finished {finished}")
        print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
