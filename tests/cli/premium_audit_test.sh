#!/bin/bash
# Every reward screen that offers a rewarded video shows its premium button for the caller's
# placement, visible and never interactable, and no advert is ever shown.
# Usage: premium_audit_test.sh path/to/tumbrix2
set -u
BIN="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILS=0
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }
CLOCK="06/15/2026 12:00:00"

# Runs the game headless in a fresh folder (Save.json and prefs.json as given), then checks that
# each expected placement was seen, visible and disabled, and that nothing was ever enabled.
audit() {
    local what="$1" save="$2" prefs="$3" expected="$4"
    shift 4
    local D="$WORK/$what"
    mkdir -p "$D"
    echo "$save" > "$D/Save.json"
    echo "$prefs" > "$D/prefs.json"
    "$BIN" --headless --data-dir "$D" --cache-dir "$D/cache" --clock "$CLOCK" --report "$D/r.json" "$@" >/dev/null 2>&1 ||
        { fail "$what: exit $?"; return; }
    python3 - "$D/r.json" "$expected" "$what" <<'PY' || FAILS=$((FAILS + 1))
import json, sys
report, expected, what = json.load(open(sys.argv[1])), sys.argv[2].split(), sys.argv[3]
seen = report["premiumButtons"]
bad = False
for want in expected:
    placement, _, name = want.partition("@")
    hits = [b for b in seen if b["placement"] == placement and (not name or b["name"] == name)]
    if not hits or not all(b["visible"] for b in hits):
        print(f"FAIL: {what}: no visible premium button for {want}: {seen}"); bad = True
for b in seen:
    if b["interactable"]:
        print(f"FAIL: {what}: {b['name']} ({b['placement']}) was interactable"); bad = True
if report["adverts"]["shown"] != 0:
    print(f"FAIL: {what}: an advert was shown"); bad = True
sys.exit(1 if bad else 0)
PY
}

DONE='{"TutorialEnabled": false, "TutorialStep": 99}'
NOT_READY='{"TutorialEnabled": false, "TutorialStep": 99, "DailyRewardsTime": "06/16/2026 11:50:00", "DailyRewardsCurrentDay": 2}'
TERMS='{"TermsAccepted": 1}'

# The menu: the shop's two video offers, the daily reward's CLAIM x2 (ready at start), the free
# loot box's video (the free box taken), a boxer unlocked by videos.
audit shop "$DONE" "$TERMS" "rewarded_add_balance_coins rewarded_add_balance_diamonds rewarded_daily_2xclaim" \
    --scene Main_Scene --open Shop --seconds 2
audit lootbox "$NOT_READY" '{"TermsAccepted": 1, "NextFreeLootBoxTime": "06/15/2026 14:00:00"}' "rewarded_open_lootbox" \
    --scene Main_Scene --open LootBoxes --seconds 2
audit boxer '{"TutorialEnabled": false, "TutorialStep": 99, "DailyRewardsTime": "06/16/2026 11:50:00", "LastSelectedBoxer": 6}' \
    "$TERMS" "rewarded_unlock_boxer" --scene Main_Scene --open Boxers --seconds 2
# The arena: a knocked-out player is offered the revive, then the quick-match result its CLAIM x2.
audit revive "$DONE" "$TERMS" "rewarded_revive rewarded_win_quick_2xclaim" \
    --mode real --left 0 --right 1 --seed 1 --until-result --seconds 240

# A league tournament's first stage: a passive player's loss offers STAY, a win its CLAIM x2.
RICH='{"TutorialEnabled": false, "TutorialStep": 99, "m_CurrentCoins": 100000, "m_CurrentDiamonds": 1000}'
audit leagueloss "$RICH" "$TERMS" "rewarded_stay_in_league@ButtonStayInNetLeaguePremiumGO" \
    --seed 1 --progression league:0 --until-result --seconds 300
won=0
for seed in 1 2 3 4 5 6 7 8; do
    D="$WORK/league$seed"; mkdir -p "$D"; echo "$RICH" > "$D/Save.json"; echo "$TERMS" > "$D/prefs.json"
    "$BIN" --headless --data-dir "$D" --cache-dir "$D/cache" --seed "$seed" --progression league:0 --autoplay --until-result \
        --report "$D/r.json" >/dev/null 2>&1 || continue
    python3 -c "import json,sys; sys.exit(json.load(open(sys.argv[1]))['endText'] != 'LEFT WON!')" "$D/r.json" || continue
    audit "leaguewin$seed" "$RICH" "$TERMS" "rewarded_win_master_2xclaim@ButtonNetLeaguePremiumClaimRewardGO" \
        --seed "$seed" --progression league:0 --autoplay --until-result
    won=1
    break
done
[ "$won" = 1 ] || fail "the scripted player won league 0's first stage on none of eight seeds"

# The story's win: its CLAIM x2 (the first seed the scripted player wins step 0 on).
won=0
for seed in 1 2 3 4 5 6 7 8; do
    D="$WORK/story$seed"; mkdir -p "$D"; echo "$DONE" > "$D/Save.json"; echo "$TERMS" > "$D/prefs.json"
    "$BIN" --headless --data-dir "$D" --cache-dir "$D/cache" --seed "$seed" --progression story --autoplay --until-result \
        --report "$D/r.json" >/dev/null 2>&1 || continue
    python3 -c "import json,sys; sys.exit(json.load(open(sys.argv[1]))['endText'] != 'LEFT WON!')" "$D/r.json" || continue
    audit "storywin$seed" "$DONE" "$TERMS" "rewarded_win_quick_2xclaim@ButtonStoryPremiumClaimRewardGO" \
        --seed "$seed" --progression story --autoplay --until-result
    won=1
    break
done
[ "$won" = 1 ] || fail "the scripted player won story step 0 on none of eight seeds"

[ "$FAILS" = 0 ] && echo "ok" || exit 1
