#!/usr/bin/env python3
"""Plays the tutorial from a fresh save the way a player would: it reads the run's report and
clicks or presses only at the positions the report gives (ACCEPT, the coach's bubble, the hand
pointer, JUMP). Each round replays the whole script so far (runs are deterministic) a little
further, until the wanted step is reached.

Usage: tutorial_walk.py BIN DATA_DIR [--until STEP] [--script OUT] [--size WxH]
Prints the seconds at which each step was first seen, and leaves the input script in OUT."""
import argparse, json, os, shutil, subprocess, sys, tempfile


def run(binary, data, lines, seconds, work, size):
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    script = os.path.join(work, "walk.txt")
    report = os.path.join(work, "walk.json")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    args = [binary, "--headless", "--data-dir", data, "--input-script", script, "--seconds", f"{seconds:.2f}",
            "--report", report]
    if size:
        args += ["--size", size]
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    with open(report) as f:
        return json.load(f)


def tap(lines, t, x, y, hold=0.12):
    lines.append(f"{t:.2f} press {x} {y}")
    lines.append(f"{t + hold:.2f} release {x} {y}")


def walk(binary, data, until, size=None, limit=300, log=lambda m: print(m, file=sys.stderr)):
    work = tempfile.mkdtemp()
    lines, t, seen = [], 0.0, {}
    report = None
    try:
        for _ in range(limit):
            report = run(binary, data, lines, t, work, size)
            tut = report.get("tutorial") or {}
            step = tut.get("step")
            if step is not None and step not in seen:
                seen[step] = round(t, 2)
                log(f"step {step} at {t:.2f} s in {report['scene']}")
            if step is not None and step >= until and report["scene"] != "Boot_Scene":
                return report, lines, seen
            buttons = {b["name"]: b for b in report["buttons"]}
            talk, pointer = tut.get("talk"), tut.get("pointer")
            dt = 0.4
            if "button_AcceptTerms" in buttons:
                b = buttons["button_AcceptTerms"]
                lines.append(f"{t:.2f} click {b['x']} {b['y']}")
            elif talk:
                if not talk["typing"]:
                    lines.append(f"{t:.2f} click {talk['x']} {talk['y']}")
                dt = 0.3
            elif pointer and pointer["target"] in ("RightForward", "RightBack"):
                # Punches on the dummy, jumps in place: a few presses on the hand.
                for k in range(4):
                    tap(lines, t + 0.45 * k, pointer["x"], pointer["y"])
                dt = 1.8
            elif pointer:
                lines.append(f"{t:.2f} click {pointer['x']} {pointer['y']}")
            elif step in (4, 5) and report["scene"] == "Arena_Scene" and "RightBack" in buttons:
                # Leaning toward the marker: hop there on JUMP.
                b = buttons["RightBack"]
                for k in range(5):
                    tap(lines, t + 0.4 * k, b["x"], b["y"])
                dt = 2.0
            elif step == 7 and report["scene"] == "Arena_Scene":
                dt = 3.0  # the first fight runs its 30 s
            elif step == 11 and report["scene"] == "Arena_Scene":
                dt = 3.0
            t += dt
        return report, lines, seen
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("binary")
    p.add_argument("data")
    p.add_argument("--until", type=int, default=99)
    p.add_argument("--script")
    p.add_argument("--size")
    p.add_argument("--report", help="where to keep the last round's report")
    a = p.parse_args()
    report, lines, seen = walk(a.binary, a.data, a.until, a.size)
    if a.report:
        with open(a.report, "w") as f:
            json.dump(report, f, indent=1)
    if a.script:
        with open(a.script, "w") as f:
            f.write("\n".join(lines) + "\n")
    print(json.dumps({"seen": seen, "step": (report.get("tutorial") or {}).get("step")}))
    return 0 if (report.get("tutorial") or {}).get("step", -1) >= a.until else 1


if __name__ == "__main__":
    sys.exit(main())
