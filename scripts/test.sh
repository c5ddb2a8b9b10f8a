#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest:
#   build/       Release build of the whole program, all tests (windows offscreen, X11 under Xvfb)
#   build-asan/  the toolkit-free cores and their tests under AddressSanitizer + UBSan
#   build-win/   the toolkit-free cores for Windows (mingw-w64), their tests under Wine
#                (scripts/windows-cores.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/quillora-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

bash scripts/build.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_CORES_ONLY=ON \
      -DQUILLORA_SANITIZE=ON -DQUILLORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"

status=0
(cd build && ctest --output-on-failure -j"$(nproc)") || status=1
(cd build-asan && ctest --output-on-failure -j"$(nproc)") || status=1
start=$SECONDS
QUILLORA_LINUX_YOMI="$PWD/build/src/pronunciation/quillora-yomi" bash scripts/windows-cores.sh || status=1
echo "Windows cores: built and tested under Wine in $((SECONDS - start)) s"
exit $status
