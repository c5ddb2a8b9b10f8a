#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARG...]
# Runs one Windows program of the cross-built cores under Wine, as CTest's emulator: headless,
# quiet, in the private prefix made by scripts/windows-cores.sh, with a Japanese locale so
# that Wine behaves like a Japanese Windows (ANSI code page 932).
set -euo pipefail
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine
exec "$wine" "$@"
