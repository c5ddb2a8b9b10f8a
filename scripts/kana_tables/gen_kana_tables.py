#!/usr/bin/env python3
"""Writes the hiragana-to-Thai tool's tables into data/Tbl (UTF-8 with BOM):

  kana_rome.txt  hiragana -> romaji token (one token per syllable, with its ん, っ or long vowel)
  rome_ipa.txt   romaji token -> IPA token ("^" + token: the reading at the start of a word)
  ipa_thai.txt   IPA token -> Thai spelling (every token the two steps can produce)
  n_special.txt  fixed phrases and names: kana, token, Thai, the confirmation's end

The Thai spellings follow the Royal Institute's rules for writing Japanese in Thai script:
word-initial k, t, p aspirated (ค ท พ) and unaspirated inside a word (ก ต ป); a and o
lengthened in non-final syllables (the tool's AO option does that); long vowels written long;
ん written น, and ม before p and b; っ closes the syllable before it with ก, ต or ป; closed o
without a vowel sign (ฮก, คน); no tone marks. Established spellings that differ from the
rules (โตเกียว, โอซากา ...) go to n_special.txt.

Run from anywhere: python3 scripts/kana_tables/gen_kana_tables.py
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "Tbl")

# ---- syllables: kana, romaji onset, vowel --------------------------------------------------
ROWS = {
    "": "あいうえお",
    "k": "かきくけこ", "g": "がぎぐげご",
    "s": "さしすせそ", "z": "ざじずぜぞ",
    "t": "たちつてと", "d": "だぢづでど",
    "n": "なにぬねの", "h": "はひふへほ",
    "b": "ばびぶべぼ", "p": "ぱぴぷぺぽ",
    "m": "まみむめも", "r": "らりるれろ",
}
IRREGULAR = {"し": "sh", "じ": "j", "ち": "ch", "ぢ": "j", "つ": "ts", "づ": "z", "ふ": "f"}
VOWELS = "aiueo"

MORAE = []  # (kana, onset, vowel)
for onset, kana in ROWS.items():
    for k, v in zip(kana, VOWELS):
        MORAE.append((k, IRREGULAR.get(k, onset), v))
MORAE += [("や", "y", "a"), ("ゆ", "y", "u"), ("よ", "y", "o"), ("わ", "w", "a"),
          ("ゐ", "", "i"), ("ゑ", "", "e"), ("を", "", "o"), ("ゔ", "v", "u")]
# Contracted syllables (拗音).
YOON = {"き": "ky", "ぎ": "gy", "し": "sh", "じ": "j", "ち": "ch", "ぢ": "j", "に": "ny",
        "ひ": "hy", "び": "by", "ぴ": "py", "み": "my", "り": "ry"}
for k, onset in YOON.items():
    for small, v in zip("ゃゅょ", "auo"):
        MORAE.append((k + small, onset, v))
# Small vowels for sounds of loanwords.
MORAE += [("ふぁ", "f", "a"), ("ふぃ", "f", "i"), ("ふぇ", "f", "e"), ("ふぉ", "f", "o"),
          ("てぃ", "t", "i"), ("でぃ", "d", "i"), ("とぅ", "t", "u"), ("どぅ", "d", "u"),
          ("うぃ", "w", "i"), ("うぇ", "w", "e"), ("うぉ", "w", "o"), ("しぇ", "sh", "e"),
          ("じぇ", "j", "e"), ("ちぇ", "ch", "e"), ("つぁ", "ts", "a"), ("いぇ", "y", "e"),
          ("ゔぁ", "v", "a"), ("ゔぃ", "v", "i"), ("ゔぇ", "v", "e"), ("ゔぉ", "v", "o")]
# Small kana standing alone (after another small kana, or typed by themselves).
SMALL = [("ぁ", "", "a"), ("ぃ", "", "i"), ("ぅ", "", "u"), ("ぇ", "", "e"), ("ぉ", "", "o"),
         ("ゃ", "y", "a"), ("ゅ", "y", "u"), ("ょ", "y", "o"), ("ゎ", "w", "a"),
         ("ゕ", "k", "a"), ("ゖ", "k", "e")]

# Kana that lengthen the vowel before them.
LENGTHEN = {"a": "あ", "i": "い", "u": "う", "e": "いえ", "o": "うお"}


def kana_rome():
    rows = []
    for k, on, v in MORAE + SMALL:
        r = on + v
        long = on + v + v
        rows.append((k, r))
        rows.append((k + "ん", r + "n"))
        rows.append((k + "っ", r + "?"))
        rows.append((k + "ー", long))
        rows.append((k + "ーん", long + "n"))
        for l in LENGTHEN[v]:
            rows.append((k + l, long))
            rows.append((k + l + "ん", long + "n"))
        if v == "a":
            rows.append((k + "い", r + "i"))  # a + i is the diphthong ไ-
        if (k, on, v) in MORAE and k not in "っん":
            rows.append((k + "つ", r + "? tsu"))  # つ after a syllable closes it: มัตสึ
    rows += [("ん", "n"), ("っ", "?"),
             # particles: は and へ followed by an ideographic space
             ("は\u3000", "wa"), ("へ\u3000", "e")]
    return rows


# ---- romaji -> IPA ------------------------------------------------------------------------
# At the start of a word k, t, p are aspirated (ค ท พ) and g is a plain g (ก); inside a word
# k, t, p are unaspirated (ก ต ป) and g is the nasal ŋ (ง).
ASPIRATE = {"k": "kh", "t": "th", "p": "ph", "ky": "khy", "py": "phy", "g": "g", "gy": "gy"}
MEDIAL = {"g": "ŋ", "gy": "ŋy"}


def split_token(r):
    """romaji token -> (onset, nucleus, coda) with coda '', 'n', '?'."""
    coda = ""
    if r.endswith("?"):
        coda, r = "?", r[:-1]
    elif r.endswith("n") and len(r) > 1 and r[-2] in VOWELS:
        coda, r = "n", r[:-1]
    i = 0
    while i < len(r) and r[i] not in VOWELS:
        i += 1
    return r[:i], r[i:], coda


def ipa_of(onset, nucleus, coda, initial=False, final=False):
    o = ASPIRATE.get(onset, onset) if initial else MEDIAL.get(onset, onset)
    c = {"": "", "n": "N?", "?": "?"}[coda]
    # A short e ending a word is closed by a glottal stop, as Thai writes it (เ-ะ).
    if final and coda == "" and nucleus == "e":
        c = "ʔ"
    return o + nucleus + c


def rome_ipa(romaji_tokens):
    rows = []
    for r in romaji_tokens:
        if r == "n":
            rows.append(("n", "N?"))
            continue
        if r == "?":
            rows.append(("?", "?"))
            continue
        on, nu, co = split_token(r)
        rows.append((r, ipa_of(on, nu, co)))
        if on in ASPIRATE or on in MEDIAL:
            rows.append(("^" + r, ipa_of(on, nu, co, True)))
        if co == "" and nu == "e":
            rows.append((r + "^", ipa_of(on, nu, co, False, True)))
            if on in ASPIRATE or on in MEDIAL:
                rows.append(("^" + r + "^", ipa_of(on, nu, co, True, True)))
    return rows


# ---- IPA -> Thai ----------------------------------------------------------------------------
LETTER = {"": "อ", "k": "ก", "kh": "ค", "g": "ก", "s": "ซ", "sh": "ช", "z": "ซ", "j": "จ",
          "t": "ต", "th": "ท", "ch": "ช", "ts": "ซ", "d": "ด", "n": "น", "h": "ฮ", "f": "ฟ",
          "b": "บ", "p": "ป", "ph": "พ", "m": "ม", "y": "ย", "r": "ร", "w": "ว", "v": "ว",
          "ŋ": "ง"}
GLIDE = {"ky": "ก", "khy": "ค", "gy": "ก", "ŋy": "ง", "ny": "น", "hy": "ฮ", "by": "บ", "py": "ป",
         "phy": "พ", "my": "ม", "ry": "ร"}
FINAL = {"": "", "ʔ": "", "N?": "น", "Nk": "น", "Nt": "น", "Np": "ม", "?": "", "k": "ก", "t": "ต", "p": "ป"}


def thai_of(onset, nucleus, coda):
    f = FINAL[coda]
    closed = f != ""
    if onset in GLIDE:
        c = GLIDE[onset]
        v = nucleus[0]
        if v == "a":
            return ("เ" + c + "ีย" + f) if closed or len(nucleus) > 1 else "เ" + c + "ียะ"
        if v == "u":
            return c + "ิว" + f
        if v == "o":
            return "เ" + c + "ียว" + f
        return "เ" + c + f  # ye (loanwords)
    c = LETTER[onset]
    if onset == "ts" and nucleus[0] == "u":
        return "สึ" + f  # つ: the usual สึ
    long = len(nucleus) > 1 and nucleus[0] == nucleus[1]
    v = nucleus[0]
    if nucleus == "ai":
        return "ไ" + c
    if v == "a":
        if long:
            return c + "า" + f
        return c + ("ั" + f if closed else "ะ")
    if v == "i":
        return c + ("ี" if long else "ิ") + f
    if v == "u":
        return c + ("ู" if long else "ุ") + f
    if v == "e":
        return "เ" + c + ("ะ" if coda == "ʔ" else f)
    if v == "o":
        if long:
            return "โ" + c + f
        return c + f if closed else "โ" + c + "ะ"
    raise ValueError(nucleus)


def split_ipa(t):
    for coda in ("N?", "Nk", "Nt", "Np", "?", "ʔ", "k", "t", "p"):
        if t.endswith(coda) and len(t) > len(coda) and t[-len(coda) - 1] in VOWELS + "i":
            return t[:-len(coda)], coda
    return t, ""


def ipa_thai(ipa_values):
    tokens = set()
    for v in ipa_values:
        if v in ("?",):
            continue
        if v == "N?":
            tokens.update(["N?", "Nk", "Nt", "Np"])
            continue
        base, coda = split_ipa(v)
        if coda == "?":
            tokens.update(base + c for c in ("?", "k", "t", "p"))
        elif coda == "N?":
            tokens.update(base + c for c in ("N?", "Nk", "Nt", "Np"))
        else:
            tokens.add(v)
            if coda == "" and v[-1] in "ao" and not base.endswith("ai"):
                tokens.add(v[:-1] + v[-1] * 2 if v[-2:] not in ("aa", "oo") else v)
    # A small tsu or a long mark that follows no syllable (after ん, a long vowel, another
    # small kana) closes the syllable before it or adds nothing.
    rows = [("k", "ก"), ("t", "ต"), ("p", "ป"), ("?", ""), ("ー", "")]
    for t in sorted(tokens, key=lambda x: (len(x), x)):
        if t in ("N?", "Nk", "Nt", "Np"):
            rows.append((t, FINAL[t]))
            continue
        base, coda = split_ipa(t)
        i = 0
        while i < len(base) and base[i] not in VOWELS:
            i += 1
        rows.append((t, thai_of(base[:i], base[i:], coda)))
    return rows


# ---- special phrases -------------------------------------------------------------------------
# kana, token, Thai (the usual spelling), the end of the question "…がヒットしました。これは" + …
SPECIAL = [
    ("とうきょう", "$TOKYO$", "โตเกียว", "地名「東京」ですか？"),
    ("おおさか", "$OSAKA$", "โอซากา", "地名「大阪」ですか？"),
    ("きょうと", "$KYOTO$", "เกียวโต", "地名「京都」ですか？"),
    ("ほっかいどう", "$HOKKAIDO$", "ฮอกไกโด", "地名「北海道」ですか？"),
    ("なごや", "$NAGOYA$", "นาโกยา", "地名「名古屋」ですか？"),
    ("よこはま", "$YOKOHAMA$", "โยโกฮามา", "地名「横浜」ですか？"),
    ("ひろしま", "$HIROSHIMA$", "ฮิโรชิมา", "地名「広島」ですか？"),
    ("ながさき", "$NAGASAKI$", "นางาซากิ", "地名「長崎」ですか？"),
    ("さっぽろ", "$SAPPORO$", "ซัปโปโร", "地名「札幌」ですか？"),
    ("おきなわ", "$OKINAWA$", "โอกินาวา", "地名「沖縄」ですか？"),
    ("ふくおか", "$FUKUOKA$", "ฟุกุโอกะ", "地名「福岡」ですか？"),
    ("こうべ", "$KOBE$", "โกเบ", "地名「神戸」ですか？"),
    ("ふじさん", "$FUJISAN$", "ภูเขาไฟฟูจิ", "山の名前「富士山」ですか？"),
    ("しんじゅく", "$SHINJUKU$", "ชินจูกุ", "地名「新宿」ですか？"),
    ("しぶや", "$SHIBUYA$", "ชิบูยะ", "地名「渋谷」ですか？"),
    ("あきはばら", "$AKIHABARA$", "อากิฮาบาระ", "地名「秋葉原」ですか？"),
    ("にほん", "$NIHON$", "ญี่ปุ่น", "国名「日本」ですか？"),
    ("にっぽん", "$NIPPON$", "ญี่ปุ่น", "国名「日本」ですか？"),
    ("たい\u3000", "$TAI$", "ไทย", "国名「タイ」ですか？"),
    ("ばんこく", "$BANGKOK$", "กรุงเทพฯ", "地名「バンコク」ですか？"),
    ("さとう", "$SATO$", "ซาโต้", "人名「佐藤」ですか？"),
    ("すずき", "$SUZUKI$", "ซูซูกิ", "人名「鈴木」ですか？"),
    ("たかはし", "$TAKAHASHI$", "ทาคาฮาชิ", "人名「高橋」ですか？"),
    ("わたなべ", "$WATANABE$", "วาตานาเบะ", "人名「渡辺」ですか？"),
    ("こばやし", "$KOBAYASHI$", "โคบายาชิ", "人名「小林」ですか？"),
    ("ありがとう", "$ARIGATO$", "อาริงาโตะ", "あいさつ「ありがとう」ですか？"),
    ("こんにちは", "$KONNICHIWA$", "คนนิจิวะ", "あいさつ「こんにちは」ですか？"),
    ("さようなら", "$SAYONARA$", "ซาโยนาระ", "あいさつ「さようなら」ですか？"),
]


def q(s):
    return '"' + s.replace('"', '""') + '"' if (any(c in s for c in ', "') or s == "") else s


def write(name, rows, header):
    path = os.path.join(OUT, name)
    with open(path, "w", encoding="utf-8-sig", newline="\r\n") as f:
        for h in header:
            f.write(h + "\n")
        for r in rows:
            f.write(",".join(q(x) for x in r) + "\n")
    print(f"{name}: {len(rows)} records")


def main():
    kr = kana_rome()
    seen = set()
    kr = [r for r in kr if not (r[0] in seen or seen.add(r[0]))]
    romaji = sorted({r for _, r in kr}, key=lambda x: (len(x), x))
    ri = rome_ipa(romaji)
    it = ipa_thai([v for _, v in ri])
    # A comment is a record of one (quoted) field: the reader skips it.
    note = '"# generated by scripts/kana_tables/gen_kana_tables.py: edit the script, not this file"'
    write("kana_rome.txt", kr, [note])
    write("rome_ipa.txt", ri, [note])
    write("ipa_thai.txt", it, [note])
    write("n_special.txt", SPECIAL, [note])


if __name__ == "__main__":
    sys.exit(main())
