#!/bin/bash
# How the binary ends on bad input and failed writes: the exit status and the one line it prints.
# Usage: exits_test.sh path/to/tumbrix2
set -u
BIN="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILS=0
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }

# expect STATUS MESSAGE -- ARGS...: runs headless, checks the status and that stderr names MESSAGE.
expect() {
    local want="$1" text="$2"
    shift 3
    local out rc
    out=$("$BIN" --headless "$@" 2>&1)
    rc=$?
    [ "$rc" = "$want" ] || fail "$* -> exit $rc, wanted $want ($out)"
    [[ "$out" == *"$text"* ]] || fail "$* -> output lacks '$text': $out"
}

D="$WORK/data"
expect 2 "--left: no boxer with id 44 (ids 0 to 43)" -- --data-dir "$D" --left 44 --seconds 0.1
expect 2 "--right: no boxer with id 99" -- --data-dir "$D" --right 99 --seconds 0.1
expect 2 "--data-dir needs a non-empty value" -- --data-dir "" --seconds 0.1
expect 2 "--until-result: scene 'UI_Showcase'" -- --data-dir "$D" --scene UI_Showcase --until-result --seconds 0.1

printf '0.2 m down\n0.5 foo down\n' > "$WORK/s"
expect 2 "input script $WORK/s line 2: unknown key 'foo'" -- --data-dir "$D" --input-script "$WORK/s"
printf '0.5 Escape down\nnan Escape up\n' > "$WORK/nan"
expect 2 "line 2" -- --data-dir "$D" --input-script "$WORK/nan"
expect 2 "not a regular file" -- --data-dir "$D" --input-script /dev/zero
expect 2 "not a regular file" -- --data-dir "$D" --input-script "$WORK"

if [ -w /dev/full ]; then
    expect 1 "the report /dev/full could not be written" -- --data-dir "$D" --seconds 0.2 --report /dev/full
    expect 1 "could not write screenshot /dev/full" -- --data-dir "$D" --seconds 0.3 --screenshot /dev/full --at 0.1
fi

# A headless picture with no end asked for ends the run once it is written.
timeout 60 "$BIN" --headless --data-dir "$WORK/shot" --scene Arena_Scene --screenshot "$WORK/shot.png" --at 0.5 >/dev/null 2>&1
rc=$?
[ "$rc" = 0 ] || fail "a screenshot run without --seconds -> exit $rc, wanted 0 (124: it never ended)"
[ -s "$WORK/shot.png" ] || fail "a screenshot run without --seconds wrote no picture"

# A catalogue the game cannot play with: one clear line, exit 1, nothing saved.
mkdir -p "$WORK/nocat" "$WORK/d2"
echo '{"TermsAccepted":1}' > "$WORK/d2/prefs.json"
out=$(TUMBRIX_TEST_DATA="$WORK/nocat" "$BIN" --headless --data-dir "$WORK/d2" --seconds 0.5 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "missing catalogue -> exit $rc, wanted 1"
[ "$(grep -c 'boxers.json' <<<"$out")" = 1 ] || fail "missing catalogue: not exactly one line: $out"
[[ "$out" == *"VESK| VESK|"* ]] && fail "doubled prefix: $out"
[ -e "$WORK/d2/Save.json" ] && fail "a broken catalogue saved a record"
echo '{"boxers":[{"Naming":{"boxerID":0,"boxerName":"Solo"},"itIsMale":true}]}' > "$WORK/nocat/boxers.json"
out=$(TUMBRIX_TEST_DATA="$WORK/nocat" "$BIN" --headless --data-dir "$WORK/d2" --seconds 0.5 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "one-boxer catalogue -> exit $rc, wanted 1"
[[ "$out" == *"holds 1 boxers; the game needs at least 11"* ]] || fail "one-boxer catalogue: $out"

# Two copies on one data folder: the second says so and leaves.
"$BIN" --headless --data-dir "$WORK/d3" --seconds 9000000 >/dev/null 2>&1 &
FIRST=$!
for _ in $(seq 50); do [ -e "$WORK/d3/tumbrix2.lock" ] && break; sleep 0.1; done
sleep 0.3
out=$("$BIN" --headless --data-dir "$WORK/d3" --seconds 0.1 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "second copy -> exit $rc, wanted 1"
[[ "$out" == *"Tumbrix 2 is already running with this data folder"* ]] || fail "second copy: $out"

# A closed terminal (SIGHUP) ends the game like SIGTERM: the record is saved.
kill -HUP "$FIRST"
wait "$FIRST"
rc=$?
[ "$rc" = 0 ] || fail "SIGHUP -> exit $rc, wanted 0"
mkdir -p "$WORK/d4"
echo '{"TermsAccepted":1}' > "$WORK/d4/prefs.json"
"$BIN" --headless --data-dir "$WORK/d4" --seconds 9000000 >/dev/null 2>&1 &
PID=$!
# The first start writes the record: from then on the game runs its frames.
for _ in $(seq 300); do [ -s "$WORK/d4/Save.json" ] && break; sleep 0.1; done
rm -f "$WORK/d4/Save.json"
kill -HUP "$PID"
wait "$PID"
[ -s "$WORK/d4/Save.json" ] || fail "SIGHUP did not save the record"
# And after the first copy is gone, the folder is free again.
"$BIN" --headless --data-dir "$WORK/d4" --seconds 0.1 >/dev/null 2>&1 || fail "folder still locked after the holder ended"

[ "$FAILS" = 0 ] && echo "all exits as expected"
exit $((FAILS > 0))
