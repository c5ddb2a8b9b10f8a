#!/usr/bin/env python3
"""Writes the batch input of batch_vs_uconv.sh: about 600,000 characters of Thai in lines of one
to four words, drawn (with a fixed seed, so every run gets the same file) from the words of our
own nine word lists in data/Tbl.

Usage: make_batch_input.py OUT.txt [TABLE-FOLDER] [CHARACTERS]
"""
import os
import random
import sys

LISTS = ["mokuon", "shortToLong", "foreign", "tokuSpecial", "overTwo", "longToShort", "doubleRead",
         "extract", "lastWord"]


def list_words(folder):
    words = []
    for name in LISTS:
        with open(os.path.join(folder, name + ".txt"), "rb") as f:
            text = f.read().decode("utf-16")
        for line in text.splitlines():
            fields = line.split(",")
            if len(fields) > 1 and fields[1].strip('"'):
                words.append(fields[1].strip('"'))
    return words


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "data", "Tbl")
    want = int(sys.argv[3]) if len(sys.argv) > 3 else 600000
    words = list_words(folder)
    rng = random.Random(15)
    lines, total = [], 0
    while total < want:
        line = " ".join(rng.choice(words) for _ in range(rng.randint(1, 4)))
        lines.append(line)
        total += len(line) + 1
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("%s: %d lines, %d characters" % (out, len(lines), total))


if __name__ == "__main__":
    main()
