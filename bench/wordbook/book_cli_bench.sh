#!/usr/bin/env bash
# quillora-book as a whole process: import of 100,000 items into a new book and export of the
# same book, beside cat of the same bytes.
# usage: bench/wordbook/book_cli_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
runs="${2:-5}"
exe="$build/src/wordbook/quillora-book"
[ -x "$exe" ] || { echo "no quillora-book at $exe (build first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUILLORA_HOME="$work/home"

python3 - "$work/in.tsv" <<'PY'
import random, sys
random.seed(1)
words = ["ผู้ใหญ่", "น้ำแข็ง", "ไก่", "สวัสดี", "ขอบคุณ", "ภาษาไทย", "โรงเรียน", "กิน"]
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("#separator:tab\n#html:false\n#columns:word\tpronunciation\tkana\tjapanese\tnotes\treserve\n")
    for i in range(100000):
        f.write(f"{random.choice(words)}{i}\tpʰûː jàj\tプー↓ ヤイ↓\t大人{i % 1000}\t\"例文 \"\"一\"\"\n二行目\"\t\n")
PY

now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }
best() { sort -n | head -1; }
run_ms() {  # run_ms OUT CMD...: wall time of CMD in ms, its stdout to OUT
  local out=$1; shift
  local s e; s=$(now_us); "$@" >"$out" 2>/dev/null; e=$(now_us)
  echo "scale=1; ($e - $s) / 1000" | bc
}
t_imp=(); t_exp=(); t_cat=()
for r in $(seq "$runs"); do
  rm -f "$work/book.utx"
  t_imp+=("$(run_ms /dev/null "$exe" import "$work/in.tsv" "$work/book.utx")")
  t_exp+=("$(run_ms "$work/out.tsv" "$exe" export "$work/book.utx")")
  t_cat+=("$(run_ms /dev/null cat "$work/book.utx")")
done
cmp -s "$work/in.tsv" "$work/out.tsv" && same="yes" || same="no"
echo "items: 100000  book: $(stat -c %s "$work/book.utx") bytes  TSV: $(stat -c %s "$work/in.tsv") bytes  round trip identical: $same"
echo "import (best of $runs): $(printf '%s\n' "${t_imp[@]}" | best) ms"
echo "export (best of $runs): $(printf '%s\n' "${t_exp[@]}" | best) ms"
echo "cat of the book (best of $runs, includes process start): $(printf '%s\n' "${t_cat[@]}" | best) ms"
