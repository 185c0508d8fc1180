#!/bin/sh
# AI against AI, headless, seeds 1 to 20: one report per match and a summary per mode.
# Usage: tools/balance.sh [binary] [mode...]   (modes default to crazy real; JOBS=4 matches at once)
bin=${1:-build/release/tumbrix2}
[ $# -gt 0 ] && shift
modes=${*:-crazy real}
jobs=${JOBS:-4}
out=$(mktemp -d)
for mode in $modes; do
  seq 1 20 | xargs -P "$jobs" -I{} "$bin" --headless --scene Arena_Scene --mode "$mode" --left-ai --seed {} --mute \
      --data-dir "$out/data-$mode-{}" --cache-dir "$out/cache" --until-result --seconds 400 \
      --report "$out/$mode-{}.json" >/dev/null 2>&1
  python3 - "$out" "$mode" <<'PY'
import json, sys, glob
out, mode = sys.argv[1], sys.argv[2]
rs = [json.load(open(f)) for f in sorted(glob.glob(f"{out}/{mode}-*.json"))]
n = len(rs)
hl = [r["hitsOnLeft"] for r in rs]; hr = [r["hitsOnRight"] for r in rs]
ends = {}
for r in rs: ends[r["endText"]] = ends.get(r["endText"], 0) + 1
secs = [r["gameSeconds"] for r in rs]
print(f"{mode}: {n} matches, ends {ends}, hits on left avg {sum(hl)/max(n,1):.1f} (min {min(hl)}), "
      f"hits on right avg {sum(hr)/max(n,1):.1f} (min {min(hr)}), no-hit matches {sum(1 for a,b in zip(hl,hr) if a+b==0)}, "
      f"game seconds max {max(secs):.1f}, knockouts {sum(r['knockouts'] for r in rs)}, decided {sum(r['decided'] for r in rs)}")

def lives_add_up(r, start, cost):
    ok = True
    for side in ("Left", "Right"):
        life = r["leftLife" if side == "Left" else "rightLife"]
        if life > 0 and life != start - cost(r, side):
            ok = False
    return ok

if mode == "trap":
    def cost(r, side):
        saws, spikes = r["sawHitsOn" + side], r["spikeHitsOn" + side]
        punches = r["hitsOn" + side] - saws - spikes
        return 20 * punches + 40 * saws + 300 * spikes
    def hazard(r, side): return 40 * r["sawHitsOn" + side] + 300 * r["spikeHitsOn" + side]
    on_life = sum(1 for r in rs if r["decided"] and min(r["leftLife"], r["rightLife"]) == 0)
    saw_matches = sum(1 for r in rs if r["sawHitsOnLeft"] + r["sawHitsOnRight"] > 0)
    spike_matches = sum(1 for r in rs if r["spikeHitsOnLeft"] + r["spikeHitsOnRight"] > 0)
    lost = sum(cost(r, s) for r in rs for s in ("Left", "Right"))
    haz = sum(hazard(r, s) for r in rs for s in ("Left", "Right"))
    print(f"  trap: ended on life {on_life}/{n} (seconds of play max {max(r['playSeconds'] for r in rs):.1f}), saws hit in {saw_matches}/{n}, "
          f"spikes struck in {spike_matches}/{n}, saw hits {sum(r['sawHitsOnLeft'] + r['sawHitsOnRight'] for r in rs)}, "
          f"spike hits {sum(r['spikeHitsOnLeft'] + r['spikeHitsOnRight'] for r in rs)}, "
          f"hazard share of life lost {haz / max(lost, 1):.2f}, lives add up {sum(1 for r in rs if lives_add_up(r, 791, cost))}/{n}")
if mode == "soccer":
    def cost(r, side): return 50 * r["hitsOn" + side]
    goals = sum(r["leftScore"] + r["rightScore"] for r in rs)
    left_goals = sum(r["leftScore"] for r in rs); right_goals = sum(r["rightScore"] for r in rs)
    by_goals = sum(1 for r in rs if r["leftScore"] != r["rightScore"] and min(r["leftLife"], r["rightLife"]) >= 110)
    kicks = [r["ballKicks"] for r in rs]
    live = sum(r["playSeconds"] for r in rs)
    marker = sum(r["ballMarkerSeconds"] for r in rs)
    print(f"  soccer: decided {sum(1 for r in rs if r['endText'] in ('LEFT WON!', 'RIGHT WON!', 'TIE GAME!'))}/{n} "
          f"(ties {ends.get('TIE GAME!', 0)}), kicks min {min(kicks)} avg {sum(kicks)/max(n,1):.1f}, goals {goals} "
          f"(left {left_goals}, right {right_goals}), decided by goals {by_goals}/{n}, goal reloads {sum(r['goalReloads'] for r in rs)}, "
          f"ball max speed {max(r['ballMaxSpeed'] for r in rs):.2f}, marker seconds {marker:.1f} of {live:.1f} live, "
          f"lives add up {sum(1 for r in rs if lives_add_up(r, 791, cost))}/{n}")
PY
done
rm -rf "$out"
