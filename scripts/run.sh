#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Quillora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Quillora on a virtual X server (Xvfb :99)." >&2
  Xvfb :99 -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &
  export DISPLAY=:99
  sleep 1
fi
exec ./build/src/app/quillora "$@"
