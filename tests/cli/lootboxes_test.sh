#!/bin/bash
# Loot boxes and daily rewards as a player meets them headless: the daily ladder on the game clock
# (dates in 2020, so any read of the device clock would find everything due), bought boxes written
# whole before they show, the free box's five hours, and kills that leave a claim or an opening on
# disk whole. Usage: lootboxes_test.sh path/to/tumbrix2
set -u
BIN="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILS=0
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }

# fresh DIR [SAVE-JSON]: a data folder past the tutorial, with the terms accepted.
fresh() {
    rm -rf "$1"
    mkdir -p "$1"
    echo '{"TermsAccepted":1}' > "$1/prefs.json"
    echo "${2:-{\"TutorialStep\":99,\"TutorialEnabled\":false\}}" > "$1/Save.json"
}
# field FILE EXPR: a Python expression over the JSON file's object `j`.
field() { python3 -c "import json,sys; j=json.load(open(sys.argv[1])); print($2)" "$1"; }
run() { "$BIN" --headless --scene Main_Scene "$@" >/dev/null 2>&1; }

# --- the daily ladder --------------------------------------------------------------------------
D="$WORK/daily"
fresh "$D"
run --data-dir "$D" --open DailyRewards --claim --clock "01/06/2020 10:15:00" --seconds 1 --report "$D/r.json"
[ "$(field "$D/Save.json" "j['m_CurrentCoins'], j['DailyRewardsCurrentDay'], j['DailyRewardsTime']")" = "350 2 01/07/2020 10:15:00" ] ||
    fail "day 1 at 10:15: $(field "$D/Save.json" "j['m_CurrentCoins'], j['DailyRewardsCurrentDay'], j['DailyRewardsTime']")"
[ "$(field "$D/r.json" "j['clock'][:16]")" = "01/06/2020 10:15" ] || fail "report clock: $(field "$D/r.json" "j['clock']")"
run --data-dir "$D" --open DailyRewards --claim --clock "01/07/2020 10:14:00" --seconds 1 --report "$D/r.json"
[ "$(field "$D/Save.json" "j['m_CurrentDiamonds'], j['DailyRewardsCurrentDay']")" = "0 2" ] || fail "day 2 claimed at 10:14"
[ "$(field "$D/r.json" "j['dailyRewards']['ready'], j['dailyRewards']['label']")" = "False 00m 59s FOR THE NEXT REWARD" ] ||
    fail "10:14 label: $(field "$D/r.json" "j['dailyRewards']")"
run --data-dir "$D" --open DailyRewards --claim --clock "01/07/2020 10:20:00" --seconds 1
[ "$(field "$D/Save.json" "j['m_CurrentDiamonds'], j['DailyRewardsCurrentDay']")" = "5 3" ] || fail "day 2 at 10:20"
run --data-dir "$D" --open DailyRewards --claim --clock "01/08/2020 10:20:00" --seconds 3
[ "$(field "$D/Save.json" "9 in j['Boxers_Locked_IDs'], j['DailyRewardsCurrentDay']")" = "False 4" ] || fail "day 3 gives boxer 9"
# A claim followed by a kill: the claim is whole on disk.
K="$WORK/dailykill"
fresh "$K"
{ "$BIN" --headless --scene Main_Scene --data-dir "$K" --open DailyRewards --claim --clock "01/06/2020 10:15:00" \
    --kill-at 0.2 --seconds 5 --report "$K/r.json" >/dev/null 2>&1; } 2>/dev/null
rc=$?
[ "$rc" = 137 ] || fail "--kill-at ended with $rc, wanted 137 (SIGKILL)"
[ ! -e "$K/r.json" ] || fail "a killed run wrote its report"
[ "$(field "$K/Save.json" "j['m_CurrentCoins'], j['DailyRewardsCurrentDay'], j['DailyRewardsTime']")" = "350 2 01/07/2020 10:15:00" ] ||
    fail "claim then kill: $(cat "$K/Save.json" | head -c 300)"

# --- bought boxes ------------------------------------------------------------------------------
RICH='{"TutorialStep":99,"TutorialEnabled":false,"m_CurrentCoins":1000,"m_CurrentDiamonds":100}'
check_box() {  # DIR KIND(simple|epic) ENTRY
    python3 - "$1/Save.json" "$2" "$3" <<'PY'
import json, sys
s = json.load(open(sys.argv[1])); kind = sys.argv[2]; cls, what, amount = sys.argv[3].split('^'); amount = int(amount)
coins, diamonds = 1000 - (300 if kind == 'simple' else 0), 100 - (30 if kind == 'epic' else 0)
if what == 'coins': coins += amount
if what == 'diamonds': diamonds += amount
ok = s['m_CurrentCoins'] == coins and s['m_CurrentDiamonds'] == diamonds
ok = ok and s['m_SimpleLootboxOpened'] == (kind == 'simple') and s['m_EpicLootboxOpened'] == (kind == 'epic')
if what == 'boxers': ok = ok and amount not in s['Boxers_Locked_IDs']
print('ok' if ok else f"coins {s['m_CurrentCoins']} diamonds {s['m_CurrentDiamonds']} counters {s['m_SimpleLootboxOpened']} {s['m_EpicLootboxOpened']}")
PY
}
for seed in 1 2 3 4; do
    for kind in simple epic; do
        B="$WORK/box-$kind-$seed"
        fresh "$B" "$RICH"
        [ "$kind" = simple ] && x=480 || x=960
        echo "0.5 click $x 810" > "$WORK/click-$kind.txt"
        run --data-dir "$B" --open LootBoxes --clock "01/06/2020 14:00:00" --input-script "$WORK/click-$kind.txt" --seed "$seed" \
            --seconds 3.5 --report "$B/r.json"
        entry=$(field "$B/r.json" "j['lootBoxes']['opened'][0]['entry'] if j['lootBoxes']['opened'] else ''")
        [ -n "$entry" ] || { fail "$kind box, seed $seed: nothing opened"; continue; }
        [ "$(check_box "$B" "$kind" "$entry")" = ok ] || fail "$kind box, seed $seed ($entry): $(check_box "$B" "$kind" "$entry")"
        # The same opening killed while the box still shakes: the same entry is on disk.
        fresh "$B" "$RICH"
        { "$BIN" --headless --scene Main_Scene --data-dir "$B" --open LootBoxes --clock "01/06/2020 14:00:00" \
            --input-script "$WORK/click-$kind.txt" --seed "$seed" --kill-at 0.9 --seconds 3.5 >/dev/null 2>&1; } 2>/dev/null
        [ "$(check_box "$B" "$kind" "$entry")" = ok ] || fail "$kind box killed mid-opening, seed $seed ($entry): $(check_box "$B" "$kind" "$entry")"
    done
done

# --- the free box ------------------------------------------------------------------------------
F="$WORK/free"
fresh "$F"
run --data-dir "$F" --open LootBoxes --claim --clock "01/06/2020 14:00:00" --seconds 1 --report "$F/r.json"
[ "$(field "$F/prefs.json" "j.get('NextFreeLootBoxTime')")" = "01/06/2020 19:00:00" ] || fail "free box at 14:00 stores 19:00"
[ "$(field "$F/Save.json" "j['m_SimpleLootboxOpened']")" = 1 ] || fail "free box at 14:00 opened"
run --data-dir "$F" --open LootBoxes --claim --clock "01/06/2020 18:59:00" --seconds 1 --report "$F/r.json"
[ "$(field "$F/Save.json" "j['m_SimpleLootboxOpened']")" = 1 ] || fail "free box opened at 18:59"
[ "$(field "$F/r.json" "j['freeLootBox']['ready'], j['freeLootBox']['label']")" = "False Free Loot Box in: 59s" ] ||
    fail "18:59 label: $(field "$F/r.json" "j['freeLootBox']")"
run --data-dir "$F" --open LootBoxes --claim --clock "01/06/2020 19:00:30" --seconds 1
[ "$(field "$F/Save.json" "j['m_SimpleLootboxOpened']")" = 2 ] || fail "free box at 19:00:30 did not open"
[ "$(field "$F/prefs.json" "j.get('NextFreeLootBoxTime')")" = "01/07/2020 00:00:30" ] || fail "the next free box after 19:00:30"

[ "$FAILS" = 0 ] && echo "lootboxes_test: all passed"
exit "$FAILS"
