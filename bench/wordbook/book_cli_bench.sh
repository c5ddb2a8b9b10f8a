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

ms() { python3 -c 'import sys,time; print(f"{(time.time()-float(sys.argv[1]))*1000:.1f}")' "$1"; }
best() { sort -n | head -1; }
t_imp=(); t_exp=(); t_cat=()
for r in $(seq "$runs"); do
  rm -f "$work/book.utx"
  s=$(python3 -c 'import time; print(time.time())'); "$exe" import "$work/in.tsv" "$work/book.utx" 2>/dev/null; t_imp+=("$(ms "$s")")
  s=$(python3 -c 'import time; print(time.time())'); "$exe" export "$work/book.utx" >"$work/out.tsv"; t_exp+=("$(ms "$s")")
  s=$(python3 -c 'import time; print(time.time())'); cat "$work/book.utx" >/dev/null; t_cat+=("$(ms "$s")")
done
cmp -s "$work/in.tsv" "$work/out.tsv" && same="yes" || same="no"
echo "items: 100000  book: $(stat -c %s "$work/book.utx") bytes  TSV: $(stat -c %s "$work/in.tsv") bytes  round trip identical: $same"
echo "import (best of $runs): $(printf '%s\n' "${t_imp[@]}" | best) ms"
echo "export (best of $runs): $(printf '%s\n' "${t_exp[@]}" | best) ms"
echo "cat of the book (best of $runs, includes process start): $(printf '%s\n' "${t_cat[@]}" | best) ms"
