#!/usr/bin/env bash
# Start-up of Quillora to a shown main window, timed as a whole process.
#   cold: a fresh QUILLORA_HOME each run (folders created, shipped data installed, no settings)
#   warm: the same home again (settings file read, nothing installed)
# The program quits as soon as its window is on the screen (QUILLORA_EXIT_AFTER_SHOW=1), so a
# run covers process start, Qt start-up, font lookup, window creation, first show and the
# shut-down that writes the settings file.
#
# usage: bench/startup/startup.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR defaults to build/, RUNS to 20. Without a DISPLAY it starts its own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
runs="${2:-20}"
exe="$build/src/app/quillora"
[ -x "$exe" ] || { echo "no program at $exe (build first)" >&2; exit 2; }

xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${work:-}" ] && rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      break
    fi
  done
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi

work="$(mktemp -d /tmp/quillora-startup.XXXXXX)"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QUILLORA_EXIT_AFTER_SHOW=1

now_ns() { date +%s%N; }

# Prints min / median / max in milliseconds of the numbers on stdin (nanoseconds).
summary() {
  sort -n | awk '{ a[NR] = $1 } END {
    m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
    printf "min %.1f ms  median %.1f ms  max %.1f ms  (%d runs)\n", a[1] / 1e6, m / 1e6, a[NR] / 1e6, NR }'
}

run_once() {  # $1 = home
  local t0 t1
  t0=$(now_ns)
  QUILLORA_HOME="$1" "$exe" >/dev/null 2>&1
  t1=$(now_ns)
  echo $((t1 - t0))
}

echo "Quillora start-up to shown window: $exe on DISPLAY=$DISPLAY"
run_once "$work/warmup" >/dev/null  # fills the system's file caches once

printf 'cold (fresh home)  : '
for i in $(seq "$runs"); do run_once "$work/cold-$i"; done | summary

printf 'warm (same home)   : '
run_once "$work/warm" >/dev/null
for _ in $(seq "$runs"); do run_once "$work/warm"; done | summary
