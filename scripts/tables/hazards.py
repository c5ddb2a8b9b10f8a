#!/usr/bin/env python3
"""Lists entries of the cut lists (pre-cut and the eight externally cut word lists) that a
plain replace-all would find inside other words at a place that is not a syllable start:
right after a leading vowel (ที่ in เที่ยว) or before a sign that belongs to them.

Usage: hazards.py WORDLIST   (any list of Thai words, one per line, used only to look)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_tables as g  # noqa: E402

LEADING = "เแโใไ"


def bad_before(prev, e):
    """True when `prev` standing right before entry `e` means `e` does not start a syllable."""
    if prev in LEADING:
        return True
    if prev == "ห" and e[0] in "งญนมยรลว":
        return True
    if prev == "อ" and e[0] == "ย":
        return True
    return prev + e[0] in ("กร", "กล", "ตร", "ปร", "ปล", "กว", "ขว", "ขร", "ขล", "คร", "คล",
                           "พร", "พล", "คว", "ผล")


def main():
    words = [w.strip() for w in open(sys.argv[1], encoding="utf-8") if w.strip()]
    problems = []
    lists = g.build_word_lists(problems)
    g.demote_substrings(lists)
    entries = [(name, e[0]) for name in g.CUT_ORDER for e in lists[name]]
    entries += [("precut", l.split(",")[1]) for l in g.build_simple("precut", problems, g.fmt_precut)]
    for name, e in entries:
        hits = [w for w in words if any(bad_before(w[i - 1], e) for i in range(1, len(w))
                                        if w.startswith(e, i))]
        if hits:
            print("%s\t%s\t%d\t%s" % (name, e, len(hits), " ".join(hits[:5])))


if __name__ == "__main__":
    main()
