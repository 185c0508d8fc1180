#!/bin/bash
# --progression from the command line: bad values and won slots, and a story step played by the
# scripted player to its result: a win saves the step's flag and its reward, a loss keeps both;
# a ladder fight won and claimed, a ladder trophy claimed, and a finished ladder refused.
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

# The ladder: a won fight is kept for its claim, and the claim in the ladder panel saves step 0
# done, step 1 open and its 40 coins.
flags() { python3 -c "import sys; n=int(sys.argv[1]); o=set(map(int,sys.argv[2:])); print('^'.join('1' if i in o else '0' for i in range(n)))" "$@"; }
won=0
for seed in 1 2 3 4 5 6; do
    L="$WORK/ladder$seed"; mkdir -p "$L"
    echo '{"TermsAccepted":1}' > "$L/prefs.json"
    "$BIN" --headless --data-dir "$L" --seed "$seed" --progression ladder --autoplay --until-result \
        --report "$L/r.json" >/dev/null 2>&1 || { fail "ladder seed $seed: exit $?"; continue; }
    [ "$(field "$L/r.json" 'd["progression"]')" = ladder ] || fail "ladder seed $seed: progression"
    [ "$(field "$L/r.json" 'd["ladder"]["stepBefore"]')" = 0 ] || fail "ladder seed $seed: stepBefore"
    [ "$(field "$L/r.json" 'd["endText"]')" = "LEFT WON!" ] || continue
    [ "$(field "$L/r.json" 'd["ladder"]["wonStep"]')" = 0 ] || fail "ladder seed $seed: the win is not kept"
    coins=$(field "$L/Save.json" 'd["m_CurrentCoins"]')
    "$BIN" --headless --data-dir "$L" --scene Main_Scene --open Ladder --claim --seconds 0.5 \
        --report "$L/c.json" >/dev/null 2>&1 || fail "ladder claim: exit $?"
    [ "$(field "$L/c.json" 'd["ladder"]["lastAdvance"]')" = STEP ] || fail "ladder claim: lastAdvance"
    [ "$(field "$L/c.json" 'd["ladder"]["wonStep"]')" = None ] || fail "ladder claim: the won key stays"
    [[ "$(field "$L/Save.json" 'd["Leagues_Done_Data"]')" == 1^0^* ]] || fail "ladder claim: step 0 not done"
    [[ "$(field "$L/Save.json" 'd["Leagues_UnLocked_Data"]')" == 1^1^0^* ]] || fail "ladder claim: step 1 not open"
    [ "$(field "$L/Save.json" 'd["m_CurrentCoins"]')" = $((coins + 40)) ] || fail "ladder claim: the 40 coins"
    won=1
    break
done
[ "$won" = 1 ] || fail "the scripted player won ladder step 0 on none of six seeds"

# A claim at step 2 set up in the files: the Street League's trophy, boxer 13, "Amateur League".
T="$WORK/trophy"; mkdir -p "$T"
echo '{"TermsAccepted":1,"Leagues_WonStep":2}' > "$T/prefs.json"
cat > "$T/Save.json" <<JSON
{"LeaguesFirstLaunch":false,"Leagues_Done_Data":"$(flags 32 0 1)","Leagues_UnLocked_Data":"$(flags 32 0 1 2)",
 "Leagues_RewardCollected_Data":"$(flags 32 0 1)"}
JSON
"$BIN" --headless --data-dir "$T" --scene Main_Scene --open Ladder --claim --seconds 0.5 --report "$T/r.json" \
    >/dev/null 2>&1 || fail "trophy claim: exit $?"
[ "$(field "$T/r.json" 'd["ladder"]["lastAdvance"]')" = TROPHY ] || fail "trophy claim: lastAdvance"
[ "$(field "$T/Save.json" 'd["CurrentLeagueName"]')" = "Amateur League" ] || fail "trophy claim: league name"
[ "$(field "$T/Save.json" '13 in d["Boxers_Locked_IDs"]')" = False ] || fail "trophy claim: boxer 13 still locked"

# Every fight done: --progression ladder is refused with one line.
A="$WORK/alldone"; mkdir -p "$A"
echo '{"TermsAccepted":1}' > "$A/prefs.json"
all=$(flags 32 $(seq 0 31))
echo "{\"LeaguesFirstLaunch\":false,\"Leagues_Done_Data\":\"$all\",\"Leagues_UnLocked_Data\":\"$all\",\"Leagues_RewardCollected_Data\":\"$all\"}" > "$A/Save.json"
out=$("$BIN" --headless --data-dir "$A" --progression ladder --seconds 0.1 2>&1); rc=$?
[ "$rc" = 3 ] && [ "$(wc -l <<<"$out")" = 1 ] && [[ "$out" == *"every ladder fight is done"* ]] || fail "all done -> $rc: $out"

# League tournaments: a bad value, a fee the coins do not cover (nothing changed), a won Crazy
# stage 0, an idle loss, and the boss stage won.
out=$("$BIN" --headless --progression league:4 --seconds 0.1 2>&1); rc=$?
[ "$rc" = 2 ] && [[ "$out" == *"league:T[:S]"* ]] || fail "league:4 -> $rc: $out"
L="$WORK/poor"; mkdir -p "$L"
echo '{"TermsAccepted":1}' > "$L/prefs.json"
echo '{"m_CurrentCoins":100}' > "$L/Save.json"
out=$("$BIN" --headless --data-dir "$L" --progression league:2 --seconds 0.1 2>&1); rc=$?
[ "$rc" = 3 ] && [ "$(wc -l <<<"$out")" = 1 ] && [[ "$out" == *"fee of 500"* ]] || fail "poor entry -> $rc: $out"
[ "$(field "$L/Save.json" 'd["m_CurrentCoins"]')" = 100 ] || fail "a refused entry changed the coins"
league_run() {  # dir seed progression [flags...]
    local dir="$1" seed="$2" prog="$3"; shift 3
    mkdir -p "$dir"
    echo '{"TermsAccepted":1}' > "$dir/prefs.json"
    echo '{"m_CurrentCoins":1000,"TutorialEnabled":false,"TutorialStep":99}' > "$dir/Save.json"
    "$BIN" --headless --data-dir "$dir" --seed "$seed" --progression "$prog" --until-result --claim \
        --report "$dir/r.json" "$@" >/dev/null 2>&1 || fail "$prog seed $seed: exit $?"
}
won=0
for seed in 1 2 3 4 5 6; do
    L="$WORK/league$seed"
    league_run "$L" "$seed" league:1 --autoplay
    [ "$(field "$L/r.json" 'd["progression"]')" = league ] || fail "league seed $seed: progression"
    [ "$(field "$L/Save.json" 'd["m_CurrentCoins"]')" = 800 ] || fail "league seed $seed: the fee of 200 is not spent"
    if [ "$(field "$L/r.json" 'd["endText"]')" = "LEFT WON!" ]; then
        [ "$(field "$L/r.json" 'd["league"]["stageAfter"]')" = 1 ] || fail "league seed $seed: stageAfter"
        [ "$(field "$L/Save.json" 'd["m_CurrentDiamonds"]')" = 4 ] || fail "league seed $seed: the first prize of 4 is not saved"
        won=1
        break
    fi
done
[ "$won" = 1 ] || fail "the scripted player won the Crazy quarter-final on none of six seeds"
L="$WORK/idle"
league_run "$L" 1 league:1
[ "$(field "$L/r.json" 'd["endText"]')" != "LEFT WON!" ] || fail "an idle player won"
[ "$(field "$L/r.json" 'd["league"]["stageAfter"]')" = 0 ] || fail "an idle loss moved the stage"
[ "$(field "$L/Save.json" 'd["m_CurrentCoins"]')" = 800 ] || fail "an idle loss gave the fee back"
won=0
for seed in 2 3 5 7 9 11; do
    L="$WORK/boss$seed"
    league_run "$L" "$seed" league:1:3 --autoplay
    if [ "$(field "$L/r.json" 'd["endText"]')" = "LEFT WON!" ]; then
        [ "$(field "$L/Save.json" 'd["Stat_LeagueTrophy"]')" = 1 ] || fail "boss seed $seed: no trophy"
        [ "$(field "$L/r.json" 'd["league"]["over"]')" = True ] || fail "boss seed $seed: not over"
        id=$(field "$L/r.json" 'd["unclaimedPrizeId"]')
        [ "$id" = 6 ] || [ "$id" = None ] || fail "boss seed $seed: unclaimed prize $id"
        won=1
        break
    fi
done
[ "$won" = 1 ] || fail "the scripted player beat the Crazy boss on none of six seeds"

[ "$FAILS" = 0 ] && echo "ok" || exit 1
