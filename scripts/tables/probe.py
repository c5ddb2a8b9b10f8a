#!/usr/bin/env python3
"""Shows what one source file of the word lists changes.

For every entry of FILE it reads the word twice with the engine: with the tables built without
FILE and with them built with it, and prints one line per entry:
  needed     the engine alone reads it differently, the entry fixes it
  redundant  the engine already reads it as written (the entry can go)
  broken     even with the entry the word does not read as written (another entry cuts it)
Then it lists the words of the other sources and of the pinned common-word fixture whose
reading changes when FILE is added (entries that cut into other words).

Usage: probe.py PATH/TO/quillora-yomi scripts/tables/src/LIST.TOPIC.src [--only-changes]
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_tables as g  # noqa: E402
from selfcheck import decode  # noqa: E402

FIXTURE = os.path.normpath(os.path.join(HERE, "..", "..", "tests", "pronunciation", "fixtures",
                                        "common_words.tsv"))


def build(out_dir, exclude):
    cmd = [sys.executable, os.path.join(HERE, "gen_tables.py"), "--out", out_dir]
    if exclude:
        cmd += ["--exclude", exclude]
    subprocess.run(cmd, check=True, capture_output=True)


def read(yomi, folder, words):
    inp = "\n".join(words) + "\n"
    out = subprocess.run([yomi, "--table-folder", folder], input=inp.encode(), capture_output=True,
                         check=True).stdout.decode().split("\n")
    return [line.split("\t") + [""] * 6 for line in out[:len(words)]]


def main():
    yomi, path = sys.argv[1], sys.argv[2]
    only_changes = "--only-changes" in sys.argv
    fname = os.path.basename(path)
    name = fname.split(".")[0]
    if name not in g.WORD_LISTS:
        sys.exit("probe.py works on word-list sources (%s)" % ", ".join(g.WORD_LISTS))
    g.EXCLUDED.clear()
    problems = []
    mine = [e for e in g.load_word_list(name, problems) if str(e[3]).startswith(fname + ":")]
    for p in problems:
        print("problem:", p)
    g.EXCLUDED.add(fname)
    rest = g.build_word_lists([])
    others = [e[0] for n in g.WORD_LISTS for e in rest[n]]
    g.EXCLUDED.clear()
    if os.path.exists(FIXTURE):
        with open(FIXTURE, encoding="utf-8") as f:
            others += [l.split("\t")[0] for l in f if l.strip() and not l.startswith("#")]
    words = [e[0] for e in mine]
    with tempfile.TemporaryDirectory() as without, tempfile.TemporaryDirectory() as with_:
        build(without, fname)
        build(with_, None)
        before = read(yomi, without, words + others)
        after = read(yomi, with_, words + others)
    counts = {"needed": 0, "redundant": 0, "broken": 0}
    for (w, ipa, _, loc), b, a in zip(mine, before, after):
        want = decode(ipa)
        if a[3].split() != want:
            status = "broken"
        elif b[3].split() == want:
            status = "redundant"
        else:
            status = "needed"
        counts[status] += 1
        if not only_changes or status != "needed":
            print("%s\t%s\t%s\twant %s\twithout %s\twith %s" % (
                status, loc, w, " ".join(want), b[3].strip(), a[3].strip()))
    changed = [(w, b[3].strip(), a[3].strip()) for w, b, a in
               zip(others, before[len(words):], after[len(words):]) if b[3] != a[3]]
    for w, b, a in changed:
        print("changes\t%s\t%s -> %s" % (w, b, a))
    print("%s: %d needed, %d redundant, %d broken; %d other words change" % (
        fname, counts["needed"], counts["redundant"], counts["broken"], len(changed)))


if __name__ == "__main__":
    main()
