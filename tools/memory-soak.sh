#!/usr/bin/env bash
# Resident memory of a long headless run that plays match after match: the scripted player fights
# for the left side and, once a match ends, presses NO, THANKS, CLAIM and REPLAY. Prints the
# resident set every second, then the matches played and the peak. Memory that keeps climbing
# here is something a match makes and never lets go.
#   tools/memory-soak.sh [MATCHES] [MODE] [-- EXTRA FLAGS]     (default 1000 Crazy matches)
# Needs a release build (make build); TUMBRIX_BIN picks another binary.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="${TUMBRIX_BIN:-$here/build/release/tumbrix2}"
matches=${1:-1000}
mode=${2:-crazy}
shift $(( $# > 2 ? 2 : $# )) || true
[ "${1:-}" = "--" ] && shift
[ -x "$bin" ] || { echo "memory-soak: build first (make build)" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A match with its end screens takes about 40 s of game time; the presses land on nothing while
# the fight is on (canvas points of the revive offer's NO, THANKS, the result's CLAIM and REPLAY).
seconds=$(( matches * 40 + 10 ))
awk -v n="$seconds" 'BEGIN { for (s = 2; s < n; ++s) printf "%d.1 click 1290 848\n%d.4 click 1135 726\n%d.7 click 1100 938\n", s, s, s }' \
    > "$data/replay.txt"
"$bin" --headless --mode "$mode" --autoplay --seconds "$seconds" --data-dir "$data" --input-script "$data/replay.txt" \
    --report "$data/report.json" "$@" &
pid=$!
peak=0
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
    [ -n "$rss" ] && printf '%5ds wall  %8d KB resident\n' $(( $(date +%s) - start )) "$rss"
    sleep 1
done
wait "$pid" || true
# Every match loads the arena: the report's scenesLoaded lists it once per match.
played=$(awk '/"scenesLoaded"/ { on = 1; next } on && /\]/ { on = 0 } on && /Arena_Scene/ { ++n } END { print n + 0 }' \
    "$data/report.json" 2>/dev/null || echo 0)
echo "matches played: $played (asked for $matches, $mode); peak resident: $peak KB"
