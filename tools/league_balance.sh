#!/bin/sh
# The boss stage of each league tournament, the scripted player against the boss, headless,
# seeds 1 to 20, from a save of WINS wins (4: the easy AI; 5: the normal one).
# Usage: tools/league_balance.sh [binary] [wins]   (JOBS=4 matches at once)
bin=${1:-build/release/tumbrix2}
wins=${2:-4}
jobs=${JOBS:-4}
out=$(mktemp -d)
for t in 0 1 2 3; do
  for seed in $(seq 1 20); do
    d="$out/data-$t-$seed"; mkdir -p "$d"
    echo '{"TermsAccepted":1}' > "$d/prefs.json"
    echo "{\"m_CurrentCoins\":1000,\"Stat_WinToAI\":$wins,\"TutorialEnabled\":false,\"TutorialStep\":99}" > "$d/Save.json"
  done
  seq 1 20 | xargs -P "$jobs" -I{} "$bin" --headless --seed {} --mute --data-dir "$out/data-$t-{}" --cache-dir "$out/cache" \
      --progression "league:$t:3" --autoplay --until-result --seconds 400 --report "$out/$t-{}.json" >/dev/null 2>&1
  python3 - "$out" "$t" "$wins" <<'PY'
import json, sys, glob
out, t, wins = sys.argv[1], sys.argv[2], sys.argv[3]
names = ["Real", "Crazy", "Soccer", "Trap"]
rs = [json.load(open(f)) for f in sorted(glob.glob(f"{out}/{t}-*.json"))]
ends = {}
for r in rs: ends[r.get("endText")] = ends.get(r.get("endText"), 0) + 1
secs = [r.get("gameSeconds", 0) for r in rs]
print(f"{names[int(t)]} boss, {wins} wins: {len(rs)} matches, player {ends.get('LEFT WON!', 0)}, boss {ends.get('RIGHT WON!', 0)}, "
      f"ties {ends.get('TIE GAME!', 0)}, other {sum(v for k, v in ends.items() if k not in ('LEFT WON!', 'RIGHT WON!', 'TIE GAME!'))}, "
      f"longest {max(secs) if secs else 0:.1f} s")
PY
done
rm -rf "$out"
