#!/usr/bin/env bash
# CPU and memory of the running Orbitra at the default speed (100), under Xvfb.
#
#   bench/orbitra_cpu.sh [seconds] [build dir]
#
# Starts build/orbitra/Orbitra on a 1366x768 virtual screen, waits for the
# banner to go, clicks in the window (XTest) to start the bodies, then reads
# /proc/<pid>/stat and /proc/<pid>/status over the run: the share of one core
# used, and the resident memory at the start and at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN=${1:-20}
BUILD_DIR=${2:-build}
PROGRAM="$BUILD_DIR/orbitra/Orbitra"
[ -x "$PROGRAM" ] || { echo "no $PROGRAM: build the Orbitra target first" >&2; exit 1; }

export PROGRAM SECONDS_TO_RUN
xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  set -euo pipefail
  "$PROGRAM" >/dev/null 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  sleep 3                                  # the 2 s banner, then the frame
  python3 bench/orbitra_click.py 683 384   # the first click starts the bodies
  sleep 2                                  # every body under way
  ticks=$(getconf CLK_TCK)
  cpu() { awk "{ print \$14 + \$15 }" /proc/$pid/stat; }
  rss() { awk "/^VmRSS/ { print \$2 }" /proc/$pid/status; }
  c0=$(cpu); r0=$(rss); t0=$(date +%s.%N)
  sleep "$SECONDS_TO_RUN"
  c1=$(cpu); r1=$(rss); t1=$(date +%s.%N)
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v r0="$r0" -v r1="$r1" "BEGIN {
    wall = t1 - t0; used = (c1 - c0) / hz;
    printf \"run %.1f s: CPU %.2f s = %.1f %% of one core; RSS %d kB at start, %d kB at end\n\", wall, used, 100 * used / wall, r0, r1 }"
'
