#!/usr/bin/env bash
# cli_same_as_linux.sh LINUX_YOMI TABLE_FOLDER WINDOWS_YOMI EMULATOR...
# quillora-yomi.exe (run through the emulator, Wine) must answer the words of every shipped list
# byte for byte as the Linux build does, under several option sets. The tables are read from a
# folder named in Japanese and the input from a file named in Thai, as a user's may be.
set -euo pipefail
linux=$1 tbl=$2 exe=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/表フォルダ"
cp -r "$tbl" "$folder"
input="$work/คำศัพท์.txt"
for f in "$tbl"/*.txt; do
  iconv -f UTF-16 -t UTF-8 "$f" 2>/dev/null | tr -d '\r' | cut -d, -f2 -s | tr -d '"' || true
done > "$input"
lines=$(wc -l < "$input")
[ "$lines" -gt 1000 ] || { echo "only $lines input lines"; exit 1; }
status=0
for opts in "" "--lab" "--set LengthMarkFlg=false --set AbbreSkipFlg=true --set KanaDiFlg=false" "--no-files"; do
  # shellcheck disable=SC2086
  "$linux" --table-folder "$folder" $opts "$input" > "$work/linux.out"
  # shellcheck disable=SC2086
  "$@" "$exe" --table-folder "$folder" $opts "$input" > "$work/windows.out"
  if cmp -s "$work/linux.out" "$work/windows.out"; then
    echo "same over $lines lines: [$opts]"
  else
    echo "DIFFERENT: [$opts]"
    diff "$work/linux.out" "$work/windows.out" | head -20
    status=1
  fi
done
# A table folder that is not there is an error there too.
if "$@" "$exe" --table-folder "$work/ない" < /dev/null > /dev/null 2>&1; then
  echo "a missing table folder was accepted"
  status=1
fi
exit $status
