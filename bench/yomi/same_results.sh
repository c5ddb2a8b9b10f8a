#!/usr/bin/env bash
# Confirms that two builds of quillora-yomi answer byte for byte the same over input files under
# several option sets (used to check that a speed or robustness change keeps every reading).
#   same_results.sh OLD-quillora-yomi NEW-quillora-yomi TABLE-FOLDER INPUT...
set -euo pipefail
old=$1 new=$2 folder=$3
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sets=(
  ""
  "--no-files"
  "--lab"
  "--set DoSeqConsFlg=true --set AbbreSkipFlg=true"
  "--set DoPreCutFlg=false --set DoMidCutFlg=false --set DoExtractFlg=false"
  "--set LengthMarkFlg=false --set ArrowFlg=false --set RemNakaTenFlg=false --set BarUFlg=true --set EndOFlg=true --set EndIFlg=true"
  "--set KanaDiFlg=false --set KanaHeadNgFlg=true --set KanaEndNgFlg=false --set TsuToFlg=true --set FinalSmallFlg=true --set ShortPlainFlg=true"
)
status=0
for input in "$@"; do
  for s in "${sets[@]}"; do
    # shellcheck disable=SC2086
    "$old" --table-folder "$folder" $s "$input" >"$tmp/old" 2>/dev/null
    # shellcheck disable=SC2086
    "$new" --table-folder "$folder" $s "$input" >"$tmp/new" 2>/dev/null
    if cmp -s "$tmp/old" "$tmp/new"; then
      echo "same      $(wc -l <"$tmp/new") lines  $(basename "$input")  [$s]"
    else
      echo "DIFFERENT $(basename "$input")  [$s]: $(diff "$tmp/old" "$tmp/new" | grep -c '^>') lines"
      status=1
    fi
  done
done
exit $status
