#!/usr/bin/env python3
"""Conversion time of one long line against a table with many entries: a precut.txt of 50,000
distinct words (made up here from Thai consonants and vowels) and a line made of 2,500, 5,000,
10,000 and 20,000 of them run together. With fixed tables the time should grow with the line,
not with its square. Prints the CPU seconds (median of RUNS whole-process runs) per length.

Usage: long_line.py [BUILD-DIR] [RUNS]
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def cpu(cmd):
    with open(os.devnull, "wb") as null:
        p = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=null, stderr=null)
        _, status, usage = os.wait4(p.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: %s" % " ".join(cmd))
    return usage.ru_utime + usage.ru_stime


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    yomi = os.path.join(build, "src", "pronunciation", "quillora-yomi")
    tmp = tempfile.mkdtemp(prefix="quillora-longline-")
    try:
        tables = os.path.join(tmp, "Tbl")
        shutil.copytree(os.path.join(ROOT, "data", "Tbl"), tables)
        rng = random.Random(3)
        consonants = [chr(c) for c in range(0x0E01, 0x0E2F)]
        vowels = ["\u0E32", "\u0E34", "\u0E35", "\u0E38", "\u0E39", "\u0E30"]
        words = set()
        while len(words) < 50000:
            words.add("".join(rng.choice(consonants) + rng.choice(vowels) for _ in range(rng.randint(2, 3))))
        words = sorted(words)
        with open(os.path.join(tables, "precut.txt"), "w", encoding="utf-8") as f:
            f.writelines("1,%s\n" % w for w in words)
        rng.shuffle(words)
        base = None
        print("%-8s %10s %8s %8s" % ("words", "characters", "cpu s", "ratio"))
        for n in (2500, 5000, 10000, 20000):
            line = "".join(words[:n])
            path = os.path.join(tmp, "line%d.txt" % n)
            with open(path, "w", encoding="utf-8") as f:
                f.write(line + "\n")
            cmd = [yomi, "--no-files", "--table-folder", tables, path]
            cpu(cmd)  # warm-up
            t = statistics.median(cpu(cmd) for _ in range(runs))
            base = base or t
            print("%-8d %10d %8.3f %8.2f" % (n, len(line), t, t / base))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
