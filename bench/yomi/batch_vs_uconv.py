#!/usr/bin/env python3
"""Whole-process speed of quillora-yomi with the shipped tables against ICU's `uconv -x
Thai-Latin` over the same file, side by side: the two commands run in turn (A B A B ...), each
run timed from its start to its exit (wall clock; user + system from the system's accounting),
and the ratio taken pair by pair so that a machine whose speed drifts still compares fairly.
Also times the table loading (a one-line input with the tables minus the same without them).

Usage: batch_vs_uconv.py [BUILD-DIR] [RUNS] [INPUT]
  BUILD-DIR  default build; INPUT default: made by make_batch_input.py (about 600,000
  characters from our own word lists) in a temporary folder.
Ratio A/B below 1 means quillora-yomi is the faster.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def run(cmd):
    """Runs cmd with output thrown away; returns (wall seconds, cpu seconds)."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        p = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=null, stderr=null)
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: %s" % " ".join(cmd))
    return wall, usage.ru_utime + usage.ru_stime


def med(xs):
    return statistics.median(xs)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    yomi = os.path.join(build, "src", "pronunciation", "quillora-yomi")
    tables = os.path.join(ROOT, "data", "Tbl")
    tmp = tempfile.mkdtemp(prefix="quillora-batch-")
    if len(sys.argv) > 3:
        inp = sys.argv[3]
    else:
        inp = os.path.join(tmp, "batch.txt")
        subprocess.run([sys.executable, os.path.join(HERE, "make_batch_input.py"), inp, tables], check=True)
    one = os.path.join(tmp, "one.txt")
    with open(one, "w", encoding="utf-8") as f:
        f.write("ภาษาไทย\n")

    a = [yomi, "--table-folder", tables, inp]
    b = ["uconv", "-x", "Thai-Latin", inp]
    run(a), run(b)  # warm-up (file cache)
    wa, ca, wb, cb, rw, rc = [], [], [], [], [], []
    for _ in range(runs):
        w1, c1 = run(a)
        w2, c2 = run(b)
        wa.append(w1), ca.append(c1), wb.append(w2), cb.append(c2)
        rw.append(w1 / w2), rc.append(c1 / c2)
    print("input: %s (%d characters)" % (inp, len(open(inp, encoding="utf-8").read())))
    print("%-34s %8s %8s" % ("median of %d runs" % runs, "wall s", "cpu s"))
    print("%-34s %8.3f %8.3f" % ("A quillora-yomi (shipped tables)", med(wa), med(ca)))
    print("%-34s %8.3f %8.3f" % ("B uconv -x Thai-Latin", med(wb), med(cb)))
    print("%-34s %8.3f %8.3f" % ("A/B (pair by pair)", med(rw), med(rc)))

    load, bare = [], []
    for _ in range(max(runs, 15)):
        load.append(run([yomi, "--table-folder", tables, one])[1])
        bare.append(run([yomi, "--no-files", "--set", "DoPreCutFlg=false", "--set", "DoMidCutFlg=false",
                         "--table-folder", os.path.join(tmp, "none"), one])[1])
    print("table loading (cpu, one line with the tables minus without): %.1f ms" %
          (1000 * (med(load) - med(bare))))


if __name__ == "__main__":
    main()
