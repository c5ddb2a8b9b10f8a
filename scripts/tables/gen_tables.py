#!/usr/bin/env python3
"""Writes the shipped engine lists of data/Tbl from the UTF-8 sources in scripts/tables/src.

Why a generator: every list entry needs its IPA in the engine's phonetic notation ("Φ" codes,
tone diacritic after the first vowel letter) and its kana in the kana notation (head rows,
final kana, tone arrows). Writing both by hand for thousands of words invites slips, so the
sources hold one compact reading per syllable and this script renders both sides with the
same rules the engine uses for its own syllables.

Source reading of a syllable: onset + vowel + final + tone digit.
  onsets : k kh ng c ch s y d t th n b p ph f m r l w h ? (or nothing = ?),
           kr kl kw khr khl khw tr pr pl phr phl, loan onsets br bl fr fl dr
  vowels : a aa i ii U UU(ɯ) u uu e ee E EE(ɛ) o oo O OO(ɔ) A AA(ə)
           ia Ua ua (long diphthongs; short ones are written with the final "?")
  finals : k t p m n ng y w ?   ("iw" is rendered as the engine renders ิว: IPA "iu")
  tones  : 1 mid, 2 low, 3 falling, 4 high, 5 rising
An entry may give its own kana after " | " (syllables separated by "・"), for loanwords whose
sounds the head rows do not cover.

Usage: gen_tables.py [--check] [--out DIR] [--exclude FILE.src ...]
  --check    only report problems, write nothing
  --out      write the tables to DIR instead of data/Tbl
  --exclude  leave a source file out (probe.py uses it to read words without their own entries)
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "src")
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "Tbl"))

PHI = "\u03a6"
TONE_IPA = {1: "", 2: "\u0300", 3: "\u0302", 4: "\u0301", 5: "\u030c", 0: ""}
TONE_KANA = {1: "", 2: "_", 3: "↘", 4: "¯", 5: "↗", 0: ""}

ONSET_CODE = {"ng": PHI + "G", "?": PHI + "?"}
ONSETS = ["thr", "khr", "khl", "khw", "phr", "phl", "kr", "kl", "kw", "tr", "pr", "pl", "br", "bl",
          "fr", "fl", "dr", "kh", "ph", "th", "ch", "ng", "k", "c", "s", "y", "d", "t", "n",
          "b", "p", "f", "m", "r", "l", "w", "h", "?"]
VOWELS = ["ia", "Ua", "ua", "aa", "ii", "UU", "uu", "ee", "EE", "oo", "OO", "AA",
          "a", "i", "U", "u", "e", "E", "o", "O", "A"]
FINALS = ["ng", "k", "t", "p", "m", "n", "y", "w", "?"]
FINAL_CODE = {"ng": PHI + "G", "y": PHI + "Y", "w": PHI + "W", "?": PHI + "?"}
VCODE = {"U": PHI + "U", "E": PHI + "E", "O": PHI + "O", "A": PHI + "A"}

# Head rows of the kana renderer (a, i, u, e, o columns), plus a few loan onsets.
ROWS = {
    "k": "ガ ギ グ ゲ ゴ", "kh": "カ キ ク ケ コ", PHI + "G": "ガ ギ グ ゲ ゴ",
    "c": "μヂャ μヂ μヂュ μヂェ μヂョ", "ch": "チャ チ チュ チェ チョ", "s": "サ スィ ス セ ソ",
    "y": "ヤ イ ユ イェ ヨ", "t": "タ ティ トゥ テ ト", "th": "タ ティ トゥ テ ト",
    "n": "ナ ニ ヌ ネ ノ", "b": "バ ビ ブ ベ ボ", "p": "パ ピ プ ペ ポ", "ph": "パ ピ プ ペ ポ",
    "f": "ファ フィ フ フェ フォ", "m": "マ ミ ム メ モ", "r": "ラ リ ル レ ロ",
    "l": "ラ リ ル レ ロ", "h": "ハ ヒ フ ヘ ホ", PHI + "?": "ア イ ウ エ オ",
    "kr": "グラ グリ グル グレ グロ", "kl": "グラ グリ グル グレ グロ",
    "khr": "クラ クリ クル クレ クロ", "khl": "クラ クリ クル クレ クロ",
    "tr": "トゥラ トゥリ トゥル トゥレ トゥロ", "pr": "プラ プリ プル プレ プロ",
    "pl": "プラ プリ プル プレ プロ", "phr": "プラ プリ プル プレ プロ",
    "phl": "プラ プリ プル プレ プロ", "khw": "クワ クウィ クウ クウェ クウォ",
    "kw": "グワ グウィ グウ グウェ グウォ", "w": "ワ ウィ ウ ウェ ウォ", "d": "ダ ディ ドゥ デ ド",
    # loan onsets (not produced by the syllable rules, only by list words)
    "br": "ブラ ブリ ブル ブレ ブロ", "bl": "ブラ ブリ ブル ブレ ブロ",
    "fr": "フラ フリ フル フレ フロ", "fl": "フラ フリ フル フレ フロ",
    "dr": "ドゥラ ドゥリ ドゥル ドゥレ ドゥロ", "thr": "トゥラ トゥリ トゥル トゥレ トゥロ",
}
ROWS = {k: v.split() for k, v in ROWS.items()}
LONG = {"aa", "ii", "UU", "uu", "ee", "EE", "oo", "OO", "AA"}


class Bad(ValueError):
    pass


def parse_syllable(tok):
    m = re.fullmatch(r"(.*?)([0-5])", tok)
    if not m:
        raise Bad("no tone digit in %r" % tok)
    body, tone = m.group(1), int(m.group(2))
    onset = ""
    for o in ONSETS:
        if body.startswith(o):
            onset = o
            break
    rest = body[len(onset):]
    if not onset:
        onset = "?"
    vowel = None
    for v in VOWELS:
        if rest.startswith(v):
            vowel = v
            break
    if vowel is None:
        raise Bad("no vowel in %r" % tok)
    final = rest[len(vowel):]
    if final and final not in FINALS:
        raise Bad("bad final %r in %r" % (final, tok))
    return onset, vowel, final, tone


def head_code(onset):
    return ONSET_CODE.get(onset, onset)


def render_ipa(onset, vowel, final, tone):
    t = TONE_IPA[tone]
    h = head_code(onset)
    if vowel in ("ia", "Ua", "ua"):
        first = VCODE.get(vowel[0], vowel[0])
        if final == "?":  # short diphthong, closed by the glottal stop
            return h + first + t + "a" + PHI + "?"
        core = first + t + PHI + ":a"
    elif vowel in LONG:
        v = VCODE.get(vowel[0], vowel[0])
        core = v + t + v
    else:
        core = VCODE.get(vowel, vowel) + t
    if final == "w" and vowel == "i":
        return h + core + "u"  # ิว is written "iu" by the syllable rules too
    return h + core + FINAL_CODE.get(final, final)


KANA_COL = {"a": 0, "aa": 0, "i": 1, "ii": 1, PHI + "U": 2, "u": 2, PHI + "A": 2,
            PHI + "U" + PHI + "U": 2, "uu": 2, PHI + "A" + PHI + "A": 2, "e": 3, PHI + "E": 3,
            "ee": 3, PHI + "E" + PHI + "E": 3, "o": 4, PHI + "O": 4, "oo": 4,
            PHI + "O" + PHI + "O": 4}
DIPHTHONGS = ("ia", "i" + PHI + ":a", PHI + "Ua", PHI + "U" + PHI + ":a", "ua", "u" + PHI + ":a")


def is_long_vowel(code):
    for x in ("aa", "ii", PHI + "U" + PHI + "U", "uu", "ee", PHI + "E" + PHI + "E", "oo",
              PHI + "O" + PHI + "O", PHI + "A" + PHI + "A"):
        if x in code:
            return True
    for x in ("i" + PHI + ":a", "u" + PHI + ":a", PHI + "U" + PHI + ":a"):
        if x in code:
            return False
    return PHI + ":" in code


def final_kana_code(econs, long_vowel):
    table = {"k": (PHI + "ク", "ッ" + PHI + "ク"), PHI + "G": (PHI + "ング",) * 2,
             "t": (PHI + "ト", "ッ" + PHI + "ト"), "n": ("ン",) * 2,
             "p": (PHI + "プ", "ッ" + PHI + "プ"), "m": (PHI + "ム",) * 2,
             PHI + "Y": (PHI + "イ",) * 2, PHI + "W": (PHI + "ウ",) * 2, "u": ("ウ",) * 2,
             PHI + "?": ("ッ",) * 2}
    if econs not in table:
        return ""
    return table[econs][0 if long_vowel else 1]


def render_kana_code(h, vcode, fcode, arrow=""):
    """Part of the kana renderer: head sound, vowel code, final sound (engine notation)."""
    if h not in ROWS:
        raise Bad("no kana row for head %r" % h)
    pre = "μン" if h == PHI + "G" else ""
    if vcode in DIPHTHONGS:
        r = ROWS["khw"] if h == "kw" else ROWS[h]
        i_k, u_k = pre + r[1], pre + r[2]
        base = {"ia": i_k + PHI + "ア",
                "i" + PHI + ":a": ("ヒィー" + PHI + "ア") if h == "h" else i_k + "ー" + PHI + "ア",
                PHI + "Ua": u_k + PHI + "ア", PHI + "U" + PHI + ":a": u_k + "ー" + PHI + "ア",
                "ua": u_k + PHI + "ワ", "u" + PHI + ":a": u_k + "ー" + PHI + "ワ"}[vcode]
    else:
        base = pre + ROWS[h][KANA_COL[vcode]] + ("ー" if is_long_vowel(vcode) else "")
    return base + final_kana_code(fcode, is_long_vowel(vcode)) + arrow


def vowel_code(vowel, final):
    if vowel in ("ia", "Ua", "ua"):
        first = VCODE.get(vowel[0], vowel[0])
        return first + "a" if final == "?" else first + PHI + ":a"
    if vowel in LONG:
        return VCODE.get(vowel[0], vowel[0]) * 2
    return VCODE.get(vowel, vowel)


def render_kana(onset, vowel, final, tone):
    fcode = "u" if (final == "w" and vowel == "i") else FINAL_CODE.get(final, final)
    return render_kana_code(head_code(onset), vowel_code(vowel, final), fcode, TONE_KANA[tone])


def render_reading(tokens):
    sylls = [parse_syllable(t) for t in tokens]
    ipa = " ".join(render_ipa(*s) for s in sylls)
    kana = "・".join(render_kana(*s) for s in sylls)
    return ipa, kana


def quote(field):
    return '"' + field.replace('"', '""') + '"'


# ---------------------------------------------------------------------------------------------

WORD_LISTS = ["mokuon", "shortToLong", "foreign", "tokuSpecial", "overTwo", "longToShort",
              "doubleRead", "extract", "lastWord"]
CUT_ORDER = ["doubleRead", "foreign", "longToShort", "mokuon", "overTwo", "shortToLong",
             "tokuSpecial", "extract"]


class Loc(int):
    """A source line: sorts in reading order across a list's files, prints as file:line."""

    def __new__(cls, order, label):
        obj = int.__new__(cls, order)
        obj.label = label
        return obj

    def __str__(self):
        return self.label


EXCLUDED = set()


def source_files(name):
    """NAME.src, then any NAME.<topic>.src in name order: one list may be kept in several files."""
    files = []
    if os.path.exists(os.path.join(SRC, name + ".src")):
        files.append(name + ".src")
    files += sorted(f for f in os.listdir(SRC) if f.startswith(name + ".") and f.endswith(".src")
                    and f != name + ".src")
    return [f for f in files if f not in EXCLUDED]


def read_source(name):
    out = []
    for k, fname in enumerate(source_files(name)):
        with open(os.path.join(SRC, fname), encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.split("#", 1)[0].rstrip()
                if not line.strip():
                    continue
                out.append((Loc(k * 1000000 + n, "%s:%d" % (fname, n)), line))
    return out


def load_word_list(name, problems):
    entries = []
    for n, line in read_source(name):
        kana_override = None
        if "|" in line:
            line, kana_override = line.split("|", 1)
            kana_override = kana_override.strip()
        parts = line.split()
        word, tokens = parts[0], parts[1:]
        try:
            if tokens and tokens[0] == "-":  # silent fragment: empty reading
                ipa, kana = "", ""
            else:
                if not tokens:
                    raise Bad("no reading")
                ipa, kana = render_reading(tokens)
        except Bad as e:
            problems.append("%s: %s: %s" % (n, word, e))
            continue
        if kana_override is not None:
            kana = kana_override
        if any(not ("\u0e01" <= ch <= "\u0e5b") for ch in word):
            problems.append("%s: non-Thai character in %r" % (n, word))
            continue
        entries.append((word, ipa, kana, n))
    return entries


def write_utf16(name, lines, out_dir=None):
    path = os.path.join(out_dir or OUT, name)
    data = "\r\n".join(lines) + "\r\n"
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + data.encode("utf-16-le"))


def build_word_lists(problems):
    lists = {name: load_word_list(name, problems) for name in WORD_LISTS}
    seen = {}
    for name in WORD_LISTS:
        for word, ipa, kana, n in lists[name]:
            if word in seen:
                print("note: %s: %s already in %s, dropped here" % (n, word, seen[word]))
            else:
                seen[word] = name
        lists[name] = [e for e in lists[name] if seen[e[0]] == name and e is first(lists[name], e[0])]
    return lists


def first(entries, word):
    for e in entries:
        if e[0] == word:
            return e
    return None


def word_list_lines(entries):
    # Longer words first: the scanner takes the first entry that fits at a position, so a
    # word must come before the words that are its prefixes.
    ordered = sorted(entries, key=lambda e: (-len(e[0]), e[3]))
    return ["1,%s,%s,%s" % (w, quote(i), quote(k)) for w, i, k, _ in ordered]


# The engine's fixed words, read before any list at every position; a cut inside them would
# break them as surely as a cut inside a list word.
FIXED_WORDS = ["อย่าง", "อย่า", "อยาก", "อยู่", "ก็", "ไทย"]


class Containment:
    """Answers "is this word found inside another of these words?" with one substring count
    over all words joined, instead of comparing every pair (ten thousand list words)."""

    def __init__(self, words):
        self.joined = "\n".join(words)
        self.copies = {}
        for w in words:
            self.copies[w] = self.copies.get(w, 0) + 1

    def inside_other(self, word):
        # Each word contains itself exactly once; any further occurrence lies in another word.
        return self.joined.count(word) > self.copies.get(word, 0)


def demote_substrings(lists):
    """A cut-list word found inside another list word would be cut out of it by the external
    cut (replace-all, after the longer word was already cut), splitting the longer word. Such
    words go to "lastWord.txt", which only the scanner reads: there they still match where a
    syllable starts, and the longer word, tried earlier at its own start, keeps winning."""
    found = Containment([w for name in WORD_LISTS for w, _, _, _ in lists[name]] + FIXED_WORDS)
    moved = []
    for name in CUT_ORDER:
        keep = []
        for e in lists[name]:
            if found.inside_other(e[0]):
                moved.append(e)
            else:
                keep.append(e)
        lists[name] = keep
    lists["lastWord"] = lists["lastWord"] + moved
    return moved


def cut_conflicts(lists):
    """Words of the cut lists that the external cut would find inside another list word."""
    all_words = {}
    for name in WORD_LISTS:
        for w, i, k, n in lists[name]:
            all_words[w] = (name, i)
    found = Containment(list(all_words))
    out = []
    for name in CUT_ORDER:
        for w, i, k, n in lists[name]:
            if not found.inside_other(w):
                continue
            for other, (oname, oi) in all_words.items():
                if other != w and w in other:
                    out.append((w, name, other, oname))
    return out


def build_simple(name, problems, fmt):
    lines = []
    for n, line in read_source(name):
        try:
            lines.append(fmt(line))
        except Bad as e:
            problems.append("%s: %s" % (n, e))
    return lines


def fmt_precut(line):
    return "1," + line.split()[0]


def fmt_precut2(line):
    flag, seq = line.split()[:2]
    if flag not in ("1", "2"):
        raise Bad("flag must be 1 or 2")
    return "%s,%s" % (flag, seq)


def fmt_midcut(line):
    parts = line.split()
    word, pieces = parts[0], parts[1:]
    if "".join(pieces) != word:
        raise Bad("pieces of %s do not spell it" % word)
    return "1,%s,%s" % (word, quote(" ".join(pieces)))


def fmt_abbrev(line):
    abbr, wording = line.split(None, 1)
    return "1,%s,%s" % (quote(abbr), quote(wording.strip()))


def fmt_number(line):
    digit, thai, arabic, *tokens = line.split()
    ipa, kana = render_reading(tokens)
    return "1,%s,%s,%s,%s,%s" % (digit, thai, quote(ipa), quote(kana), arabic)


def option_values(flag):
    return [sys.argv[i + 1] for i, a in enumerate(sys.argv[:-1]) if a == flag]


def main():
    check = "--check" in sys.argv
    out_dir = (option_values("--out") or [OUT])[-1]
    EXCLUDED.update(os.path.basename(f) for f in option_values("--exclude"))
    problems = []
    lists = build_word_lists(problems)
    moved = demote_substrings(lists)
    out = {}
    for name in WORD_LISTS:
        out[name + ".txt"] = word_list_lines(lists[name])
    out["precut.txt"] = build_simple("precut", problems, fmt_precut)
    out["preCut2.txt"] = build_simple("preCut2", problems, fmt_precut2)
    out["midCut.txt"] = build_simple("midCut", problems, fmt_midcut)
    abbr = build_simple("abbreviation", problems, fmt_abbrev)
    # Longer abbreviations first, so "ก.พ." is replaced before "พ." could split it.
    abbr.sort(key=lambda l: -len(l.split(",")[1]))
    out["abbreviation.txt"] = abbr
    out["thaiNumber.txt"] = build_simple("thaiNumber", problems, fmt_number)
    import refpattern
    out["refPattern.txt"] = refpattern.lines()

    conflicts = cut_conflicts(lists)
    print("%d words moved to lastWord.txt (found inside longer list words)" % len(moved))
    for p in problems:
        print("problem:", p)
    if "-v" in sys.argv:
        for w, name, other, oname in conflicts:
            print("cut: %s (%s) inside %s (%s)" % (w, name, other, oname))
    print("%d problems, %d cut overlaps; entries: %s" % (
        len(problems), len(conflicts),
        ", ".join("%s %d" % (k, len(v)) for k, v in out.items())))
    if check:
        return 1 if problems else 0
    os.makedirs(out_dir, exist_ok=True)
    for name, lines in out.items():
        write_utf16(name, lines, out_dir)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    sys.exit(main())
