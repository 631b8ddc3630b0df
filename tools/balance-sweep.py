#!/usr/bin/python3
"""Judges the bakery's balance: plays the headless autoplay for seeds 1..N,
each in a process and a data folder of its own, keeps every run's --report
CSV and writes what they show:

    DIR/seed-S.csv      the report of seed S
    DIR/seed-S.json     its state at the end (--dump-state)
    DIR/summary.json    min / median / max over the seeds (see SUMMARY below)
    DIR/balance.png     coins held, coins earned and purchases over time

    tools/balance-sweep.py --seeds 20 --minutes 90 --out /tmp/sweep

It runs with Debian's interpreter (the plot needs python3-matplotlib, which
tools/install-deps.sh installs). A run that fails stops the sweep with its
output.
"""

import argparse
import csv
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GIFT_KEY = "Tutorial_Money"  # + the coin's id: the save's mark of a tutorial coin picked up
LAST_STEP = 27  # the tutorial's end: the step that hands the bakery over
RATE_MINUTES = [5, 10, 20, 30, 60]  # ratePerMinute is the income of the minute before each
SUMMARY = """tutorialEnd    game seconds at which the tutorial's last step begins (null: not reached)
lastPurchase   game seconds of the last purchase (null: something was left to buy)
longestWait    the longest time [s] between two purchases while something was left to buy
customerShare  coins paid by customers / all coins earned, at the end
ratePerMinute  coins earned in the minute before 5, 10, 20, 30 and 60 minutes
purchases      how many were made by the end, and how many exist"""


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0], epilog=SUMMARY,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seeds", type=int, default=20, help="plays seeds 1..N (default 20)")
    parser.add_argument("--minutes", type=float, default=90.0, help="game minutes each (default 90)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="runs at once (default: the cores)")
    parser.add_argument("--out", required=True, help="the folder for the reports, summary.json and balance.png")
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "loafline"), help="the game (default build/loafline)")
    parser.add_argument("--scene", default=os.path.join(ROOT, "assets", "scenes", "bakery.json"),
                        help="the scene to play (default: the bakery of this source tree)")
    args = parser.parse_args(argv)
    if args.seeds < 1 or args.jobs < 1 or not args.minutes > 0:
        parser.error("--seeds and --jobs take a whole number of at least 1, --minutes a positive number")
    if not os.access(args.binary, os.X_OK):
        parser.error("%s: no game to run (build it with make build, or name it with --binary)" % args.binary)
    return args


# ---- Playing ---------------------------------------------------------------------------------------------------------

def play(args, seed):
    """Plays one seed in a fresh data folder; returns the paths of its report and its final state."""
    report = os.path.join(args.out, "seed-%d.csv" % seed)
    state = os.path.join(args.out, "seed-%d.json" % seed)
    with tempfile.TemporaryDirectory(prefix="balance-sweep-") as data:
        command = [args.binary, "--headless", "--autoplay", "--seed", str(seed), "--seconds", repr(args.minutes * 60),
                   "--scene", args.scene, "--data-dir", data, "--report", report, "--dump-state", state]
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        raise RuntimeError("seed %d: %s exited with %d:\n%s" % (seed, " ".join(command), run.returncode, run.stdout))
    return report, state


# ---- Reading a run ---------------------------------------------------------------------------------------------------

def read_report(path):
    """The report's rows as dicts with numbers where the columns hold them."""
    rows = []
    with open(path, newline="") as file:
        for n, row in enumerate(csv.DictReader(file), start=2):
            try:
                row["time"] = float(row["time"])
                row["coins"] = int(row["coins"])
                row["earned"] = int(row["earned"])
                row["step"] = int(row["step"]) if row["step"] else None
            except (KeyError, TypeError, ValueError) as error:
                raise RuntimeError("%s:%d: not a report row (%s)" % (path, n, error)) from None
            rows.append(row)
    if not rows or rows[0]["event"] != "start" or rows[-1]["event"] != "end":
        raise RuntimeError("%s: a report runs from a \"start\" row to an \"end\" row" % path)
    return rows


def tutorial_gifts(scene, prefs):
    """The coins the tutorial laid out that were picked up: every coin that the save marks as picked."""
    picked = {key for key in prefs if key.startswith(GIFT_KEY)}
    gifts = 0
    for obj in scene["objects"]:
        for component in obj.get("components", []):
            if component.get("type") == "TutorialMoney" and "%s%d" % (GIFT_KEY, component["id"]) in picked:
                gifts += component["rewardValue"]
    return gifts


def purchases_that_exist(state):
    """Every level of every purchase chain, and a style for every interior stage."""
    chains = sum(len(chain["purchases"]) for chain in state["purchases"])
    return chains + len(state["interior"]["stages"])


def earned_at(rows, time):
    """Coins earned by time [s]: the last row at or before it."""
    earned = 0
    for row in rows:
        if row["time"] > time + 1e-6:
            break
        earned = row["earned"]
    return earned


def measure(rows, state, scene, seconds):
    """The summary's figures of one run."""
    purchases = [row["time"] for row in rows if row["event"] == "purchase"]
    exist = purchases_that_exist(state)
    left = len(purchases) < exist
    # The waits: from the start to the first purchase, between purchases, and
    # from the last one to the end while something is left.
    marks = [0.0] + purchases + ([rows[-1]["time"]] if left else [])
    waits = [b - a for a, b in zip(marks, marks[1:])]
    ends = [row["time"] for row in rows if row["event"] == "step" and row["step"] == LAST_STEP]
    earned = rows[-1]["earned"]
    gifts = tutorial_gifts(scene, state["prefs"])
    return {
        "tutorialEnd": ends[0] if ends else None,
        "lastPurchase": None if left or not purchases else purchases[-1],
        "longestWait": max(waits) if waits else None,
        "customerShare": round((earned - gifts) / earned, 4) if earned else None,
        "ratePerMinute": {str(m): (earned_at(rows, m * 60) - earned_at(rows, m * 60 - 60)) if m * 60 <= seconds + 1e-6
                          else None for m in RATE_MINUTES},
        "purchases": len(purchases),
        "purchasesExist": exist,
        "earned": earned,
        "tutorialGifts": gifts,
    }


# ---- Summing up ------------------------------------------------------------------------------------------------------

def spread(values):
    """min / median / max; a run without the figure (null) counts as beyond every other one."""
    if not values:
        return None
    ordered = sorted(values, key=lambda v: (v is None, v if v is not None else 0))
    n = len(ordered)

    def middle():
        a, b = ordered[(n - 1) // 2], ordered[n // 2]
        return None if a is None or b is None else (a + b) / 2

    return {"min": ordered[0], "median": middle(), "max": ordered[-1]}


def summarise(runs, args):
    figures = [run["figures"] for run in runs]
    return {
        "seeds": args.seeds,
        "minutes": args.minutes,
        "tutorialEnd": spread([f["tutorialEnd"] for f in figures]),
        "lastPurchase": spread([f["lastPurchase"] for f in figures]),
        "longestWait": spread([f["longestWait"] for f in figures]),
        "customerShare": spread([f["customerShare"] for f in figures]),
        # null beyond the runs' length
        "ratePerMinute": {str(m): spread([f["ratePerMinute"][str(m)] for f in figures])
                          if m * 60 <= args.minutes * 60 + 1e-6 else None for m in RATE_MINUTES},
        "purchases": {"count": spread([f["purchases"] for f in figures]), "exist": max(f["purchasesExist"] for f in figures)},
        "runs": {str(run["seed"]): figures[i] for i, run in enumerate(runs)},
    }


# ---- The plot --------------------------------------------------------------------------------------------------------

def series(rows, column, step):
    """column's value at every step [s] from 0 to the end, as the rows stood then."""
    values, i, value = [], 0, 0
    t = 0.0
    end = rows[-1]["time"]
    while t <= end + 1e-6:
        while i < len(rows) and rows[i]["time"] <= t + 1e-6:
            value = column(rows[i], value)
            i += 1
        values.append(value)
        t += step
    return values


def plot(runs, summary, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    step = 10.0
    panels = [
        ("Coins held", lambda row, _: row["coins"]),
        ("Coins earned", lambda row, _: row["earned"]),
        ("Purchases", lambda row, count: count + (row["event"] == "purchase")),
    ]
    figure, axes = plt.subplots(len(panels), 1, figsize=(10, 10), sharex=True)
    for axis, (title, column) in zip(axes, panels):
        curves = [series(run["rows"], column, step) for run in runs]
        length = min(len(c) for c in curves)
        minutes = [i * step / 60 for i in range(length)]
        for n, curve in enumerate(curves):
            axis.plot(minutes, curve[:length], color="tab:blue", alpha=0.25, linewidth=0.8,
                      label="one seed each (%d)" % len(curves) if n == 0 else None)
        median = [sorted(c[i] for c in curves)[len(curves) // 2] if len(curves) % 2 else
                  (sorted(c[i] for c in curves)[len(curves) // 2 - 1] + sorted(c[i] for c in curves)[len(curves) // 2]) / 2
                  for i in range(length)]
        axis.plot(minutes, median, color="tab:blue", linewidth=2.6, label="median")
        if title == "Purchases":
            axis.axhline(summary["purchases"]["exist"], color="grey", linestyle=":", label="all that exist")
        end = summary["tutorialEnd"]["median"]
        if end is not None:
            axis.axvline(end / 60, color="tab:orange", linestyle="--", label="tutorial's end (median)")
        axis.set_ylabel(title)
        axis.grid(alpha=0.3)
        axis.legend(loc="upper left", fontsize=9)
    axes[-1].set_xlabel("Game minutes")
    share = summary["customerShare"]["median"]
    figure.suptitle("Balance over %d seeds x %g minutes (customers' share of coins: %s)"
                    % (summary["seeds"], summary["minutes"], "%.2f" % share if share is not None else "none"))
    figure.tight_layout()
    figure.savefig(path, dpi=90)
    plt.close(figure)


def main(argv):
    args = parse_arguments(argv)
    os.makedirs(args.out, exist_ok=True)
    with open(args.scene) as file:
        # Scene files allow // comments on their own lines.
        try:
            scene = json.loads("\n".join(line for line in file if not line.lstrip().startswith("//")))
        except ValueError as error:
            raise RuntimeError("%s: not a scene (%s)" % (args.scene, error)) from None
    seeds = list(range(1, args.seeds + 1))
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        played = list(pool.map(lambda seed: play(args, seed), seeds))
    runs = []
    for seed, (report, state_path) in zip(seeds, played):
        rows = read_report(report)
        with open(state_path) as file:
            state = json.load(file)
        runs.append({"seed": seed, "rows": rows, "figures": measure(rows, state, scene, args.minutes * 60)})
    summary = summarise(runs, args)
    with open(os.path.join(args.out, "summary.json"), "w") as file:
        json.dump(summary, file, indent=2)
        file.write("\n")
    plot(runs, summary, os.path.join(args.out, "balance.png"))
    brief = {key: summary[key] for key in ("tutorialEnd", "lastPurchase", "longestWait", "customerShare")}
    brief["ratePerMinute"] = {m: (r or {}).get("median") for m, r in summary["ratePerMinute"].items()}
    brief["purchases"] = summary["purchases"]
    print(json.dumps(brief, indent=1))
    print("Wrote %s and %s" % (os.path.join(args.out, "summary.json"), os.path.join(args.out, "balance.png")))


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except (RuntimeError, OSError, ValueError, KeyError) as error:
        sys.exit("balance-sweep: %s" % error)
