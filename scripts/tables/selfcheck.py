#!/usr/bin/env python3
"""Runs the engine over every word of the nine lists and reports the words whose reading with
the shipped tables differs from their own list reading (a sign that a cut of another entry
splits them, or that an earlier list or line shadows them).

Usage: selfcheck.py PATH/TO/quillora-yomi [TABLE-FOLDER]   (default: data/Tbl)
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_tables as g  # noqa: E402

DECODE = [("ΦY", "y"), ("ΦW", "w"), ("ΦU", "ɯ"), ("ΦG", "ŋ"), ("Φ?", "ʔ"), ("ΦE", "ɛ"),
          ("Φ:", "ː"), ("ΦA", "ə"), ("ΦO", "ɔ")]


def decode(s):
    for a, b in DECODE:
        s = s.replace(a, b)
    return s.split()


def main():
    yomi = sys.argv[1]
    problems = []
    lists = g.build_word_lists(problems)
    g.demote_substrings(lists)
    words = []
    for name in g.WORD_LISTS:
        for w, ipa, kana, n in lists[name]:
            words.append((w, name, decode(ipa)))
    inp = "\n".join(w for w, _, _ in words) + "\n"
    folder = sys.argv[2] if len(sys.argv) > 2 else g.OUT
    out = subprocess.run([yomi, "--table-folder", folder], input=inp.encode(), capture_output=True,
                         check=True).stdout.decode().split("\n")
    bad = 0
    for (w, name, want), line in zip(words, out):
        cols = line.split("\t")
        got = cols[3].split()
        if got != want:
            bad += 1
            print("%s\t%s\twant %s\tgot %s\t%s" % (name, w, " ".join(want), " ".join(got), cols[5]))
    print("%d of %d list words read differently" % (bad, len(words)))


if __name__ == "__main__":
    main()
