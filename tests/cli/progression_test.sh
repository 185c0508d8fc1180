#!/bin/bash
# --progression from the command line: bad values and won slots, and a story step played by the
# scripted player to its result: a win saves the step's flag and its reward, a loss keeps both.
# Usage: progression_test.sh path/to/tumbrix2
set -u
BIN="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILS=0
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }
field() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))" "$@"; }

out=$("$BIN" --headless --progression mission:9 --seconds 0.1 2>&1); rc=$?
[ "$rc" = 2 ] && [[ "$out" == *"mission:K with K from 0 to 4"* ]] || fail "mission:9 -> $rc: $out"

# A stored set whose slot 1 is won: refused with status 3, the set kept.
D="$WORK/done"; mkdir -p "$D"
cat > "$D/prefs.json" <<'JSON'
{"TermsAccepted":1,"Missions_Temp_IDs_Data":"5^1^2^3^4",
 "Missions_Temp_Desc_Data":"a^b^c^d^e","Missions_Temp_ModeName_Data":"Crazy Mode^Real Mode^Soccer Mode^Trap Mode^Real Mode",
 "Missions_Temp_RewardType_Data":"0^0^0^0^0","Missions_Temp_RewardAmount_Data":"1^2^3^4^5",
 "Missions_Temp_EnemyID_Data":"1^2^3^4^5","Missions_Temp_Done_Data":"0^1^0^0^0",
 "MissionsTempTime":"06/01/2026 15:00:00"}
JSON
out=$("$BIN" --headless --data-dir "$D" --clock "06/01/2026 12:00:00" --progression mission:1 --seconds 0.1 2>&1); rc=$?
[ "$rc" = 3 ] && [ "$(wc -l <<<"$out")" = 1 ] && [[ "$out" == *"already won"* ]] || fail "won slot -> $rc: $out"

# Story step 0 against the scripted player, until a seed wins (and every loss keeps the step).
won=0
for seed in 1 2 3 4 5 6 7 8; do
    S="$WORK/story$seed"; mkdir -p "$S"
    echo '{"TermsAccepted":1}' > "$S/prefs.json"
    "$BIN" --headless --data-dir "$S" --seed "$seed" --progression story --autoplay --until-result --claim \
        --report "$S/r.json" >/dev/null 2>&1 || { fail "seed $seed: exit $?"; continue; }
    [ "$(field "$S/r.json" 'd["scene"]')" = Arena_Scene ] || fail "seed $seed: not in the arena"
    [ "$(field "$S/r.json" 'd["progression"]')" = story ] || fail "seed $seed: progression"
    end=$(field "$S/r.json" 'd["endText"]')
    flags=$(field "$S/Save.json" 'd["Story_Done_Data"]')
    [ "$(tr -cd '^' <<<"$flags" | wc -c)" = 39 ] || fail "seed $seed: not 40 flags: $flags"
    if [ "$end" = "LEFT WON!" ]; then
        [[ "$flags" == 1^0^* ]] || fail "seed $seed: a win saved $flags"
        [ "$(field "$S/Save.json" 'd["m_CurrentCoins"]')" = 150 ] || fail "seed $seed: the 50 coins are not saved"
        [ "$(field "$S/r.json" 'd["story"]["stepAfter"]')" = 1 ] || fail "seed $seed: stepAfter"
        [ "$(field "$S/r.json" 'd["resultScreen"]')" = UIEndScreenStoryComplete ] || fail "seed $seed: screen"
        won=1
        break
    else
        [[ "$flags" == 0^0^* ]] || fail "seed $seed: a loss saved $flags"
        [ "$(field "$S/r.json" 'd["story"]["stepAfter"]')" = 0 ] || fail "seed $seed: a loss moved the step"
    fi
done
[ "$won" = 1 ] || fail "the scripted player won step 0 on none of eight seeds"

[ "$FAILS" = 0 ] && echo "ok" || exit 1
