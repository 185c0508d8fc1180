#!/bin/sh
# AI against AI, headless, seeds 1 to 20: one report per match and a summary line per mode.
# Usage: tools/balance.sh [binary] [mode...]   (modes default to crazy real)
bin=${1:-build/release/tumbrix2}
[ $# -gt 0 ] && shift
modes=${*:-crazy real}
out=$(mktemp -d)
for mode in $modes; do
  for seed in $(seq 1 20); do
    "$bin" --headless --scene Arena_Scene --mode "$mode" --left-ai --seed "$seed" --mute \
      --data-dir "$out/data-$mode-$seed" --cache-dir "$out/cache" --until-result --seconds 400 \
      --report "$out/$mode-$seed.json" >/dev/null 2>&1
  done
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
PY
done
rm -rf "$out"
