#!/usr/bin/env python3
"""Writes the fixed-strategy players of tools/strategies/ as input scripts.

Every press is a tap of 0.1 s, as a key or a touch gives it. The four-button layout's keys:
D leans forward, A leans back, Space jumps, M punches. The scripts run for 300 s, longer than
any match should last. Run it again after changing a strategy: python3 tools/make_strategies.py
"""
import os

LENGTH = 300.0
TAP = 0.1
HERE = os.environ.get("STRATEGY_DIR") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "strategies")


def taps(key, every, start=0.5, end=LENGTH):
    lines, t = [], start
    while t + TAP < end:
        lines.append((t, f"{key} down"))
        lines.append((t + TAP, f"{key} up"))
        t += every
    return lines


def held(key, start=0.5, end=LENGTH):
    # Held down from the start: a key already down while the start announcer holds the controls
    # counts once they appear.
    return [(start, f"{key} down"), (end, f"{key} up")]


def alternating():
    # Lean forward for a second, then back for a second, punching and hopping throughout.
    lines, t, forward = [], 0.5, True
    while t < LENGTH:
        key = "D" if forward else "A"
        lines += [(t, f"{key} down"), (t + 0.5, f"{key} up"), (t + 0.52, f"{key} down"), (t + 0.98, f"{key} up")]
        lines += taps("M", 0.5, t + 0.1, t + 1.0)
        lines += taps("Space", 1.0, t + 0.35, t + 1.0)
        t += 1.0
        forward = not forward
    return lines


STRATEGIES = {
    "passive": ("No input at all.", []),
    "punch": ("A punch every 0.5 s.", taps("M", 0.5)),
    "forward": ("Forward held, a punch every 0.5 s.", held("D") + taps("M", 0.5, 0.7)),
    "back": ("Back held, a punch every 0.5 s.", held("A") + taps("M", 0.5, 0.7)),
    "alternate": ("Forward and back by turns each second, punches every 0.5 s, a hop each second.", alternating()),
    "jump": ("A hop every 0.3 s.", taps("Space", 0.3)),
}


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, (what, lines) in STRATEGIES.items():
        with open(os.path.join(HERE, name + ".txt"), "w") as f:
            f.write(f"# {name}: {what} Written by tools/make_strategies.py.\n")
            for t, action in sorted(lines, key=lambda x: x[0]):
                f.write(f"{t:.2f} {action}\n")


if __name__ == "__main__":
    main()
