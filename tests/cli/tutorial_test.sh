#!/bin/bash
# The tutorial end to end, headless, from a fresh data folder with no --scene, played only by
# clicks and presses at the positions the report gives (tools/tutorial_walk.py): it ends at step
# 99 with the record switched off, every attribution step and analytics key set. A second start
# is a returning player's; a kill once step 8 is saved resumes the walk, a kill in the training
# starts the training over.
# Usage: tutorial_test.sh path/to/tumbrix2 path/to/tools
set -u
BIN="$1"
TOOLS="$2"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILS=0
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }
field() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))" "$@"; }

D="$WORK/walk"
python3 "$TOOLS/tutorial_walk.py" "$BIN" "$D" --script "$WORK/walk.txt" --report "$WORK/walk.json" > "$WORK/seen.json" ||
    fail "the walk did not reach step 99: $(cat "$WORK/seen.json")"
[ "$(field "$D/Save.json" 'd["TutorialStep"]')" = 99 ] || fail "Save.json TutorialStep"
[ "$(field "$D/Save.json" 'd["TutorialEnabled"]')" = False ] || fail "Save.json TutorialEnabled"
[ "$(field "$WORK/walk.json" '[n for n, _ in d["tutorial"]["reports"]]')" = "[0, 1, 2, 3, 4, 5, 6, 7]" ] ||
    fail "reports: $(field "$WORK/walk.json" 'd["tutorial"]["reports"]')"
[ "$(field "$WORK/walk.json" 'd["tutorial"]["reports"][6][1] + "|" + d["tutorial"]["reports"][7][1]')" = "First !|First match is finished!" ] ||
    fail "report names"
keys=$(field "$D/prefs.json" 'sorted(k for k, v in d.items() if (k.startswith("tut_analytics_") or k == "TutorPunchFirst") and v == 1)')
for k in $(seq 0 14); do [[ "$keys" == *"'tut_analytics_$k'"* ]] || fail "tut_analytics_$k not set"; done
[[ "$keys" == *"'TutorPunchFirst'"* ]] || fail "TutorPunchFirst not set"

# A returning player: home, no coach, no pointer, no training.
"$BIN" --headless --data-dir "$D" --seconds 5 --report "$WORK/again.json" >/dev/null 2>&1 || fail "second start: exit $?"
[ "$(field "$WORK/again.json" 'd["scene"]')" = Main_Scene ] || fail "second start: scene"
[ "$(field "$WORK/again.json" '"Arena_Scene" in d["scenesLoaded"]')" = False ] || fail "second start went to a match"
[ "$(field "$WORK/again.json" 'd["menu"]["state"]')" = HomeMenuSelect ] || fail "second start: not at home"
[ "$(field "$WORK/again.json" '(d["tutorial"]["talk"], d["tutorial"]["pointer"])')" = "(None, None)" ] || fail "second start: the coach shows"

# Killed once step 8 is saved: the relaunch opens on the coach's welcome home.
t8=$(field "$WORK/seen.json" 'd["seen"]["8"] + 0.2')
K="$WORK/kill8"
mkdir -p "$K"
("$BIN" --headless --data-dir "$K" --input-script "$WORK/walk.txt" --kill-at "$t8" >/dev/null 2>&1; true) 2>/dev/null
[ "$(field "$K/Save.json" 'd["TutorialStep"]')" = 8 ] || fail "kill at step 8: the file does not hold it"
"$BIN" --headless --data-dir "$K" --seconds 4 --report "$WORK/k8.json" >/dev/null 2>&1 || fail "after the kill: exit $?"
[ "$(field "$WORK/k8.json" '(d["scene"], d["tutorial"]["talk"]["scene"], d["tutorial"]["talk"]["hint"])')" = "('Main_Scene', 'Main_Scene', 0)" ] ||
    fail "after the kill at 8: $(field "$WORK/k8.json" '(d["scene"], d["tutorial"]["talk"])')"

# Killed during the training: the relaunch starts it again.
t2=$(field "$WORK/seen.json" 'd["seen"]["2"] + 0.5')
T="$WORK/killtraining"
mkdir -p "$T"
("$BIN" --headless --data-dir "$T" --input-script "$WORK/walk.txt" --kill-at "$t2" >/dev/null 2>&1; true) 2>/dev/null
"$BIN" --headless --data-dir "$T" --seconds 5 --report "$WORK/kt.json" >/dev/null 2>&1 || fail "after the training kill: exit $?"
[ "$(field "$WORK/kt.json" '(d["scene"], d["tutorial"]["step"], d["tutorial"]["talk"]["hint"])')" = "('Arena_Scene', 0, 0)" ] ||
    fail "after the training kill: $(field "$WORK/kt.json" '(d["scene"], d["tutorial"]["step"], d["tutorial"]["talk"])')"

[ "$FAILS" = 0 ] && echo ok
exit "$FAILS"
