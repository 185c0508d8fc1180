#!/usr/bin/env bash
# Kills the game at random moments around a bought loot box, a free box and a daily claim, and
# checks every Save.json (and prefs.json) left behind holds the state before the change or after
# it, never a part of it. Half the kills land after a frame (--kill-at), half at any instant
# (timeout -s KILL), possibly in the middle of a write. Usage: tools/lootbox-kill.sh [RUNS] (default 40 each).
set -u
cd "$(dirname "$0")/.."
runs=${1:-40}
game=./build/release/tumbrix2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "0.5 click 480 810" > "$work/buy.txt"
total_bad=0
for what in buy free daily; do
  before=0; after=0; bad=0
  for i in $(seq 1 "$runs"); do
    d="$work/$what-$i"
    mkdir -p "$d"
    echo '{"TermsAccepted":1}' > "$d/prefs.json"
    echo '{"TutorialStep":99,"TutorialEnabled":false,"m_CurrentCoins":1000,"m_CurrentDiamonds":100}' > "$d/Save.json"
    case $what in
      buy) args=(--open LootBoxes --input-script "$work/buy.txt" --clock "01/06/2020 14:00:00" --seed "$i") ;;
      free) args=(--open LootBoxes --claim --clock "01/06/2020 14:00:00" --seed "$i") ;;
      daily) args=(--open DailyRewards --claim --clock "01/06/2020 10:15:00") ;;
    esac
    # Around the moment of the change: the click at 0.5 s, or the menu's start for --claim.
    [ "$what" = buy ] && range="0.4 1.2" || range="0.0 0.25"
    t=$(python3 -c "import random, sys; a, b = map(float, sys.argv[1:]); print(round(random.uniform(a, b), 3))" $range)
    if (( i % 2 )); then
      { "$game" --headless --scene Main_Scene --data-dir "$d" "${args[@]}" --kill-at "$t" --seconds 4 >/dev/null 2>&1; } 2>/dev/null
    else
      { timeout -s KILL "$t" "$game" --headless --scene Main_Scene --data-dir "$d" "${args[@]}" --seconds 4 >/dev/null 2>&1; } 2>/dev/null
    fi
    r=$(python3 - "$d" "$what" <<'PY'
import json, sys, os
d, what = sys.argv[1], sys.argv[2]
s = json.load(open(os.path.join(d, 'Save.json')))
p = json.load(open(os.path.join(d, 'prefs.json')))
coins, diamonds = s.get('m_CurrentCoins'), s.get('m_CurrentDiamonds')
simple = s.get('m_SimpleLootboxOpened', 0)
locked = s.get('Boxers_Locked_IDs')
if what == 'daily':
    day, time = s.get('DailyRewardsCurrentDay', 1), s.get('DailyRewardsTime', '')
    if coins == 1000 and day == 1 and time in ('', '01/06/2020 10:15:00'): print('before')
    elif coins == 1250 and day == 2 and time == '01/07/2020 10:15:00': print('after')
    else: print(f'bad coins={coins} day={day} time={time}')
    sys.exit()
if simple == 0:
    # Nothing opened: the price is not paid and no free box time is stored.
    ok = coins == 1000 and diamonds == 100
    print('before' if ok else f'bad unopened coins={coins} diamonds={diamonds}')
    sys.exit()
# Opened: the price (bought) and exactly one entry's loot, the counter raised.
paid = 300 if what == 'buy' else 0
gain_c, gain_d = coins - (1000 - paid), diamonds - 100
won = [] if locked is None else [b for b in [3,4,6,8,10,12,13,14,19,20] if b not in locked]
kinds = (gain_c > 0) + (gain_d > 0) + (len(won) > 0)
print('after' if simple == 1 and kinds == 1 and gain_c >= 0 and gain_d >= 0 else f'bad opened coins={coins} diamonds={diamonds} won={won}')
PY
)
    case $r in before) before=$((before + 1)) ;; after) after=$((after + 1)) ;; *) bad=$((bad + 1)); echo "$what, kill at $t s (run $i): $r" ;; esac
    rm -rf "$d"
  done
  echo "$what: runs=$runs before=$before after=$after torn=$bad"
  total_bad=$((total_bad + bad))
done
[ "$total_bad" -eq 0 ]
