#!/usr/bin/env bash
# Builds the toolkit-free cores for Windows with mingw-w64 and runs their tests under Wine:
#   build-win/deps/        GoogleTest built for mingw from Debian's sources (made once)
#   build-win/wineprefix/  a private, headless Wine prefix: code page 932 (Japanese locale) and
#                          a temporary folder whose path holds Japanese, as a user's often does
#   build-win/             the cores, quillora-yomi.exe and their tests (CTest runs them in Wine)
# Packages come from scripts/setup.sh. Usage: bash scripts/windows-cores.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out="${1:-build-win}"
case "$out" in /*) ;; *) out="$root/$out" ;; esac
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi

deps="$out/deps"
if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$out/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" "${launcher[@]}" >/dev/null
  cmake --build "$out/googletest" -j"$(nproc)"
  cmake --install "$out/googletest" >/dev/null
fi

prefix="$out/wineprefix"
run=("$root/scripts/wine-run.sh" "$prefix")
if [ ! -f "$prefix/.quillora-ready" ]; then
  rm -rf "$prefix"
  "${run[@]}" wineboot -i >/dev/null 2>&1 || true
  temp='C:\users\クイローラ利用者\AppData\Local\Temp'
  for v in TEMP TMP; do
    "${run[@]}" reg add 'HKCU\Environment' /v "$v" /t REG_EXPAND_SZ /d "$temp" /f >/dev/null 2>&1
  done
  mkdir -p "$prefix/drive_c/users/クイローラ利用者/AppData/Local/Temp"
  touch "$prefix/.quillora-ready"
fi

cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DQUILLORA_CORES_ONLY=ON -DQUILLORA_BUILD_BENCH=OFF -DGTest_DIR="$deps/lib/cmake/GTest" \
      "-DCMAKE_CROSSCOMPILING_EMULATOR=$root/scripts/wine-run.sh;$prefix" \
      -DQUILLORA_LINUX_YOMI="${QUILLORA_LINUX_YOMI:-}" "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$(nproc)"
(cd "$out" && ctest --output-on-failure -j"$(nproc)")
