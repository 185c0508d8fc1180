#!/usr/bin/env python3
"""Frame times of a whole windowed match, and what the long frames were doing.

Plays a match in a window (SDL's dummy video driver with the software renderer, or under Xvfb)
with --frame-log, then reports the distribution of the frames' work (the time from a frame's turn,
after pacing, to its end), how many took over 8 and 16 ms, split by the match's phase, and the
worst frames with what each did: its stages (events, fixed = physics steps, update, draw,
present, destroy, load = scene loads), the pictures it painted, waited for, uploaded or scaled,
the glyphs it made and the screens or templates it built.

Each long frame gets a cause, the largest of:
  machine   wall time not spent on the main thread's CPU (another process had it), less the time
            the frame waited for an art worker; a loaded machine, not our work
  <kind>    a named piece of work: paint (a picture painted on the main loop), wait (a picture
            still being painted by a worker), upload, reupload (from its packed copy), unpack,
            scale (a scaled copy made), glyph, glyphUpload, font, screen, template,
            instantiate, scene
  drawing   the draw stage less the named pieces in it (steady drawing)
  physics   the fixed steps
  update    the update stage less the screens and templates built in it

  tools/frame_times.py                     # Crazy, seed 1, with and without a sound device
  tools/frame_times.py --sound on --mode real --seed 3 --xvfb
  tools/frame_times.py --idle              # the player loses: the revive offer, then the results
  tools/frame_times.py --read LOG.jsonl    # report on a log written before
  tools/frame_times.py -- --left 4         # more flags for the game

Needs a release build (make build); TUMBRIX_BIN picks another binary.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DRAW_KINDS = {"paint", "wait", "taken", "upload", "reupload", "unpack", "scale", "glyph", "glyphUpload", "font"}
BUILD_KINDS = {"screen", "template", "instantiate", "scene"}


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return float(f.read().split()[0])
    except OSError:
        return float("nan")


def run_match(args, sound, log_path, extra):
    binary = os.environ.get("TUMBRIX_BIN", os.path.join(HERE, "build", "release", "tumbrix2"))
    if not os.access(binary, os.X_OK):
        sys.exit("frame_times: build first (make build)")
    data = tempfile.mkdtemp(prefix="frame-times-")
    try:
        with open(os.path.join(data, "prefs.json"), "w") as f:
            f.write('{"TermsAccepted":1}')
        env = dict(os.environ)
        env["SDL_RENDER_DRIVER"] = "software"
        env["SDL_AUDIODRIVER"] = "dummy" if sound else "no-such-device"
        cmd = [binary, "--mode", args.mode] + ([] if args.idle else ["--autoplay"]) + ["--seed", str(args.seed), "--until-result",
               "--seconds", str(args.seconds), "--size", args.size, "--data-dir", data, "--frame-log", log_path]
        cmd += extra
        if args.xvfb:
            env.pop("SDL_VIDEODRIVER", None)
            w, h = args.size.split("x")
            cmd = ["xvfb-run", "-a", "-s", f"-screen 0 {w}x{h}x24"] + cmd
        else:
            env["SDL_VIDEODRIVER"] = "dummy"
        before = load_average()
        done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        after = load_average()
        if done.returncode != 0:
            sys.stderr.write(done.stderr[-2000:])
            sys.exit(f"frame_times: the game exited with {done.returncode}")
        return before, after
    finally:
        shutil.rmtree(data, ignore_errors=True)


def read_log(path):
    frames, t = [], 0.0
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            try:
                fr = json.loads(line)
            except json.JSONDecodeError:
                sys.exit(f"frame_times: {path}: a broken line after frame {len(frames)} (was the disk full?)")
            t += fr["interval"] / 1000.0
            fr["t"] = t
            frames.append(fr)
    return frames


def phase_group(fr):
    phase = fr["phase"].split(" ", 1)
    return phase[1] if len(phase) > 1 else phase[0] or "start"


def kind_ms(fr, kinds):
    return sum(v[1] for k, v in fr["kinds"].items() if k in kinds)


def cause(fr):
    waited = kind_ms(fr, {"wait"})
    stages = fr["stages"]
    machine = max(0.0, fr["work"] - fr["cpu"] - waited)
    # The time the machine took is spread over whatever ran meanwhile: what is left of each part
    # is its share of the time the main thread had.
    ours = 1.0 - machine / fr["work"] if fr["work"] > 0 else 1.0
    parts = {"machine": machine}
    for k, (_, ms) in fr["kinds"].items():
        parts[k] = ms if k == "wait" else ms * ours
    parts["drawing"] = max(0.0, stages.get("draw", 0.0) - kind_ms(fr, DRAW_KINDS)) * ours
    parts["physics"] = stages.get("fixed", 0.0) * ours
    parts["update"] = max(0.0, stages.get("update", 0.0) - kind_ms(fr, BUILD_KINDS)) * ours
    return max(parts.items(), key=lambda kv: kv[1])


def own_over(fr, limit=16.0):
    return fr["cpu"] + kind_ms(fr, {"wait"}) > limit


def pct(values, p):
    if not values:
        return 0.0
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100.0 * (len(s) - 1))))]


def describe(fr):
    stages = sorted(fr["stages"].items(), key=lambda kv: -kv[1])[:3]
    items = fr["items"][:4]
    st = " ".join(f"{k} {v:.1f}" for k, v in stages)
    it = "; ".join(f"{k} {ms:.1f} {what}".rstrip() for k, ms, what in items)
    return st, it


def report(title, frames, worst, loads=None):
    print(f"== {title}")
    if loads:
        print(f"   load average {loads[0]:.1f} before, {loads[1]:.1f} after")
    if not frames:
        print("   no frames")
        return
    # The first frame of a scene holds its load (start-up, measured by the start-up benchmark).
    loads_at = [fr for fr in frames if "scene" in fr["kinds"]]
    rest = [fr for fr in frames if "scene" not in fr["kinds"]]
    dur = frames[-1]["t"]
    work = [fr["work"] for fr in rest]
    print(f"   {len(frames)} frames in {dur:.1f} s ({len(frames) / max(dur, 1e-9):.0f} a second); "
          f"work median {statistics.median(work):.2f} ms, p90 {pct(work, 90):.2f}, p99 {pct(work, 99):.2f}, "
          f"max {max(work):.2f}")
    for fr in loads_at:
        print(f"   scene load frame {fr['frame']} at {fr['t']:.2f} s: {fr['work']:.1f} ms "
              f"({', '.join(w for k, _, w in fr['items'] if k == 'scene')})")
    groups = {}
    for fr in rest:
        groups.setdefault(phase_group(fr), []).append(fr)
    print(f"   {'phase':10s} {'frames':>7s} {'>8ms':>6s} {'>16ms':>6s} {'ours':>5s} {'median':>7s} {'max':>7s}  "
          "causes of the >16 ms frames")
    for name, fs in sorted(groups.items(), key=lambda kv: kv[1][0]["frame"]):
        w = [f["work"] for f in fs]
        over = [f for f in fs if f["work"] > 16]
        causes = {}
        for f in over:
            c = cause(f)[0]
            causes[c] = causes.get(c, 0) + 1
        cs = ", ".join(f"{k} {n}" for k, n in sorted(causes.items(), key=lambda kv: -kv[1]))
        print(f"   {name:10s} {len(fs):7d} {sum(x > 8 for x in w):6d} {len(over):6d} {sum(map(own_over, over)):5d} "
              f"{statistics.median(w):7.2f} {max(w):7.2f}  {cs}")
    over = [f for f in rest if f["work"] > 16]
    print(f"   all        {len(rest):7d} {sum(f['work'] > 8 for f in rest):6d} {len(over):6d} {sum(map(own_over, over)):5d}")
    print("   (ours: over 16 ms on the main thread's own time, its CPU time plus waits for the art workers)")
    # Named main-loop work over the run, by kind.
    totals = {}
    for fr in rest:
        for k, (n, ms) in fr["kinds"].items():
            t = totals.setdefault(k, [0, 0.0, 0.0])
            t[0] += n
            t[1] += ms
            t[2] = max(t[2], ms)
    if totals:
        print("   main-loop work by kind (after the scene loads): " + ", ".join(
            f"{k} {n}x {ms:.0f} ms (worst frame {mx:.1f})" for k, (n, ms, mx) in
            sorted(totals.items(), key=lambda kv: -kv[1][1])))
    print(f"   worst {worst} frames:")
    for fr in sorted(rest, key=lambda f: -f["work"])[:worst]:
        c, ms = cause(fr)
        st, it = describe(fr)
        print(f"   #{fr['frame']:<6d} {fr['t']:6.2f} s {phase_group(fr):8s} {fr['work']:6.1f} ms "
              f"cpu {fr['cpu']:5.1f} others {fr['otherCpu']:5.1f} sw {fr['switches']:2d}  cause {c} {ms:.1f} | {st} | {it}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--read", nargs="*", help="report on frame logs written before, running nothing")
    ap.add_argument("--sound", choices=["on", "off", "both"], default="both",
                    help="with SDL's dummy sound device, with none, or one run each (default)")
    ap.add_argument("--mode", default="crazy")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--seconds", type=float, default=90, help="longest run (the run ends at the result)")
    ap.add_argument("--idle", action="store_true",
                    help="the player does nothing (so the match ends in the revive offer, which runs out)")
    ap.add_argument("--xvfb", action="store_true", help="a real X window under Xvfb instead of the dummy driver")
    ap.add_argument("--worst", type=int, default=12, help="how many of the worst frames to list")
    ap.add_argument("--keep", help="folder to keep the frame logs in")
    args, extra = ap.parse_known_args()
    if extra and extra[0] == "--":
        extra = extra[1:]
    if args.read is not None:
        for path in args.read:
            report(path, read_log(path), args.worst)
        return
    keep = args.keep or tempfile.mkdtemp(prefix="frame-logs-")
    os.makedirs(keep, exist_ok=True)
    for sound in ([True, False] if args.sound == "both" else [args.sound == "on"]):
        name = f"{args.mode}-seed{args.seed}{'-idle' if args.idle else ''}-{'sound' if sound else 'nosound'}"
        log = os.path.join(keep, name + ".jsonl")
        loads = run_match(args, sound, log, extra)
        report(f"{name} ({'Xvfb' if args.xvfb else 'dummy video'}, software renderer, {args.size}); log {log}",
               read_log(log), args.worst, loads)


if __name__ == "__main__":
    main()
