#!/usr/bin/env bash
# Resident memory of a long headless run that plays match after match (the AI on both sides):
# prints the game time reached and the resident set every few seconds, then the peak. Memory that
# keeps climbing here is something a match makes and never lets go.
#   tools/memory-soak.sh [GAME_SECONDS] [MODE] [-- EXTRA FLAGS]     (default 36000 s of Crazy)
# Needs a release build (make build).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/release/tumbrix2"
seconds=${1:-36000}
mode=${2:-crazy}
shift $(( $# > 2 ? 2 : $# )) || true
[ "${1:-}" = "--" ] && shift
[ -x "$bin" ] || { echo "memory-soak: build first (make build)" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --headless --mode "$mode" --left-ai --seconds "$seconds" --data-dir "$data" --report "$data/report.json" "$@" &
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
echo "peak resident: $peak KB over $seconds s of game time ($mode)"
