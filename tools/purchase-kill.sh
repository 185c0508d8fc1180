#!/usr/bin/env bash
# Buys boxer 1 (80 coins) in a headless menu run and kills the game with SIGKILL at random moments
# around the purchase. Every Save.json left behind must hold the state before the purchase or the
# state after it, never a part of it. Usage: tools/purchase-kill.sh [RUNS] (default 60).
set -u
cd "$(dirname "$0")/.."
runs=${1:-60}
game=./build/release/tumbrix2
before=0; after=0; bad=0
for i in $(seq 1 "$runs"); do
  d=$(mktemp -d)
  echo '{"TermsAccepted":1}' > "$d/prefs.json"
  echo '{"TutorialStep":99,"TutorialEnabled":false,"LastSelectedBoxer":1}' > "$d/Save.json"
  echo '1.5 click 960 1012' > "$d/s.txt"   # BUY on page 1
  t=$(python3 -c "import random; print(round(random.uniform(0.35, 0.75), 3))")
  timeout -s KILL "$t" "$game" --headless --scene Main_Scene --open Boxers --data-dir "$d" --input-script "$d/s.txt" \
    --seconds 5 >/dev/null 2>&1
  r=$(python3 - "$d/Save.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
coins = s.get('m_CurrentCoins', 100)
locked = 1 in s.get('Boxers_Locked_IDs', [1])
listed = '1^Penny Jab' in s.get('Boxers_Available', [])
if coins == 100 and locked and not listed: print('before')
elif coins == 20 and not locked and listed: print('after')
else: print(f'bad coins={coins} locked={locked} listed={listed}')
PY
)
  case $r in before) before=$((before + 1)) ;; after) after=$((after + 1)) ;; *) bad=$((bad + 1)); echo "kill at $t s: $r" ;; esac
  rm -rf "$d"
done
echo "runs=$runs before=$before after=$after torn=$bad"
[ "$bad" -eq 0 ]
