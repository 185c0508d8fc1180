#!/bin/sh
# Fixed-strategy players (tools/strategies/*.txt) and the AI itself on the left, against the easy
# AI and the normal AI (a save with five wins against the AI), seeds 1 to 10, in Crazy, Real and
# Kick, headless. Prints one row per strategy, strength and mode: wins, losses and ties of the
# left fighter, blows each way (averages), and match lengths in game seconds (median, longest).
# At most 4 matches run at once.
# Usage: tools/strategy_table.sh [binary] [strategy...]   (strategies default to all, then "ai")
bin=${1:-build/release/tumbrix2}
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
strategies=${*:-passive punch forward back alternate jump ai}
modes=${MODES:-crazy real kick}
seeds=${SEEDS:-1 2 3 4 5 6 7 8 9 10}
out=$(mktemp -d)
jobs="$out/jobs"
for s in $strategies; do
  for strength in easy normal; do
    for mode in $modes; do
      for seed in $seeds; do
        echo "$s $strength $mode $seed" >>"$jobs"
      done
    done
  done
done
export bin here out
xargs -P 4 -L 1 sh -c '
  s=$0 strength=$1 mode=$2 seed=$3
  data="$out/data-$s-$strength-$mode-$seed"
  mkdir -p "$data"
  [ "$strength" = normal ] && echo "{\"Stat_WinToAI\": 5}" >"$data/Save.json"
  if [ "$s" = ai ]; then who="--left-ai"; else who="--input-script $here/strategies/$s.txt"; fi
  "$bin" --headless --scene Arena_Scene --mode "$mode" --seed "$seed" --mute $who \
    --data-dir "$data" --cache-dir "$out/cache" --until-result --seconds 300 \
    --report "$out/$s-$strength-$mode-$seed.json" >/dev/null 2>&1
' <"$jobs"
python3 - "$out" "$strategies" "$modes" <<'PY'
import json, sys, glob, statistics
out, strategies, modes = sys.argv[1], sys.argv[2].split(), sys.argv[3].split()
print(f"{'strategy':10} {'AI':6} {'mode':5} {'W':>3} {'L':>3} {'T':>3} {'open':>4} {'blows by':>8} {'blows on':>8} {'median s':>8} {'max s':>6}")
for s in strategies:
    for strength in ("easy", "normal"):
        for mode in modes:
            rs = [json.load(open(f)) for f in sorted(glob.glob(f"{out}/{s}-{strength}-{mode}-*.json"))]
            if not rs:
                continue
            ends = [r.get("endText", "") for r in rs]
            w, l, t = ends.count("LEFT WON!"), ends.count("RIGHT WON!"), ends.count("TIE GAME!")
            undecided = sum(1 for r in rs if not r.get("decided"))
            by = statistics.mean(r["hitsOnRight"] for r in rs)
            on = statistics.mean(r["hitsOnLeft"] for r in rs)
            secs = [r.get("playSeconds", r["gameSeconds"]) for r in rs]
            print(f"{s:10} {strength:6} {mode:5} {w:3} {l:3} {t:3} {undecided:4} {by:8.1f} {on:8.1f} "
                  f"{statistics.median(secs):8.1f} {max(secs):6.1f}")
PY
rm -rf "$out"
