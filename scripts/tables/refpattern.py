"""The lines of "refPattern.txt": one description per pattern number of the syllable rules.

Rows: (numbers, head kind, shape, kana vowel, kana final, IPA after the head, tone source).
Shape letters: H head, T tone mark, F final consonant; anything else is the Thai sign itself.
"""

from gen_tables import render_kana_code

P = "\u03a6"

HCON = [
    ("93/94", "H ั T ว ะ", "ua", "Φ?", "uaTΦ?", "mark"),
    ("95/96", "H ู T F", "uu", "F", "uTuF", "mark"),
    ("97/98", "H ุ T F", "u", "F", "uTF", "mark"),
    ("99/100", "H ื T อ", "ΦUΦU", "", "ΦUTΦU", "mark"),
    ("101/102", "H ื T F", "ΦUΦU", "F", "ΦUTΦUF", "mark"),
    ("103/104", "H ึ T F", "ΦU", "F", "ΦUTF", "mark"),
    ("105/106", "H ี T F", "ii", "F", "iTiF", "mark"),
    ("107/108", "H ิ T ว", "i", "u", "iTu", "mark"),
    ("109/110", "H ิ T F", "i", "F", "iTF", "mark"),
    ("111/112", "H T า F", "aa", "F", "aTaF", "mark"),
    ("113/114", "H ั ว ะ", "ua", "Φ?", "uTaΦ?", "short dead"),
    ("115/116", "H ั T ว", "uΦ:a", "", "uTΦ:a", "mark"),
    ("117/118", "H ั T F", "a", "F", "aTF", "mark"),
    ("119/120", "H T อ F", "ΦOΦO", "F", "ΦOTΦOF", "mark"),
    ("121/122", "H ็ อ F", "ΦO", "F", "ΦOTF", "short, final"),
    ("123/124", "H T ว F", "uΦ:a", "F", "uTΦ:aF", "mark"),
    ("125/126", "H ว F", "uΦ:a", "F", "uTΦ:aF", "long, final"),
    ("127/128", "H ู F", "uu", "F", "uTuF", "long, final"),
    ("129/130", "H ู T", "uu", "", "uTu", "mark"),
    ("131/132", "H ุ F", "u", "F", "uTF", "short, final"),
    ("133/134", "H ุ T", "u", "Φ?", "uTΦ?", "mark"),
    ("135/136", "H ื อ", "ΦUΦU", "", "ΦUTΦU", "live"),
    ("137/138", "H ื F", "ΦUΦU", "F", "ΦUTΦUF", "long, final"),
    ("139/140", "H ึ F", "ΦU", "F", "ΦUTF", "short, final"),
    ("141/142", "H ึ T", "ΦU", "Φ?", "ΦUTΦ?", "mark"),
    ("143/144", "H ี F", "ii", "F", "iTiF", "long, final"),
    ("145/146", "H ี T", "ii", "", "iTi", "mark"),
    ("147/148", "H ิ ว", "i", "u", "iTu", "live"),
    ("149/150", "H ิ F", "i", "F", "iTF", "short, final"),
    ("151/152", "H ิ T", "i", "Φ?", "iTΦ?", "mark"),
    ("153/154", "H T ำ", "a", "m", "aTm", "mark"),
    ("155/156", "H า F", "aa", "F", "aTaF", "long, final"),
    ("157/158", "H T า", "aa", "", "aTa", "mark"),
    ("159/160", "H ั ว", "uΦ:a", "", "uTΦ:a", "live"),
    ("161/162", "H ั F", "a", "F", "aTF", "short, final"),
    ("163/164", "H T ะ", "a", "Φ?", "aTΦ?", "mark"),
    ("165/166", "H อ F", "ΦOΦO", "F", "ΦOTΦOF", "long, final"),
    ("167/168", "H T อ", "ΦOΦO", "", "ΦOTΦO", "mark"),
    ("171/172", "H T F", "o", "F", "oTF", "mark"),
    ("173/174", "H ู", "uu", "", "uTu", "live"),
    ("175/176", "H ุ", "u", "Φ?", "uTΦ?", "short dead"),
    ("177/178", "H ึ", "ΦU", "Φ?", "ΦUTΦ?", "short dead"),
    ("179/180", "H ี", "ii", "", "iTi", "live"),
    ("181/182", "H ิ", "i", "Φ?", "iTΦ?", "short dead"),
    ("183/184", "H ำ", "a", "m", "aTm", "live"),
    ("185/186", "H า", "aa", "", "aTa", "live"),
    ("187/188", "H ะ", "a", "Φ?", "aTΦ?", "short dead"),
    ("189/190", "H อ", "ΦOΦO", "", "ΦOTΦO", "live"),
    ("191", "CC F", "o", "F", "oTF", "short, final"),
    ("192", "C F", "o", "F", "oTF", "short, final"),
]

EE1 = [
    ("31/32", "เ H ื T อ ะ", "ΦUa", "Φ?", "ΦUaTΦ?", "mark"),
    ("33/34", "เ H ื T อ F", "ΦUΦ:a", "F", "ΦUTΦ:aF", "mark"),
    ("35/36", "เ H ี T ย ะ", "ia", "Φ?", "iTaΦ?", "mark"),
    ("37/38", "เ H ี T ย F", "iΦ:a", "F", "iTΦ:aF", "mark"),
    ("39/40", "เ H ื อ ะ", "ΦUa", "Φ?", "ΦUTaΦ?", "short dead"),
    ("41/42", "เ H ื อ F", "ΦUΦ:a", "F", "ΦUTΦ:aF", "long, final"),
    ("43/44", "เ H ื T อ", "ΦUΦ:a", "", "ΦUTΦ:a", "mark"),
    ("45/46", "เ H ี ย ะ", "ia", "Φ?", "iTaΦ?", "short dead"),
    ("47/48", "เ H ี ย F", "iΦ:a", "F", "iTΦ:aF", "long, final"),
    ("49/50", "เ H ี T ย", "iΦ:a", "", "iTΦ:a", "mark"),
    ("51/52", "เ H ิ T F", "ΦAΦA", "F", "ΦATΦAF", "mark"),
    ("53/54", "เ H T า ะ", "ΦO", "Φ?", "ΦOTΦ?", "mark"),
    ("55/56", "เ H T อ ะ", "ΦA", "Φ?", "ΦATΦ?", "mark"),
    ("57/58", "เ H T ย", "ΦAΦA", "ΦY", "ΦATΦAΦY", "mark"),
    ("59/60", "เ H ื อ", "ΦUΦ:a", "", "ΦUTΦ:a", "live"),
    ("61/62", "เ H ี ย", "iΦ:a", "", "iTΦ:a", "live"),
    ("63/64", "เ H ิ F", "ΦAΦA", "F", "ΦATΦAF", "long, final"),
    ("65/66", "เ H า ะ", "ΦO", "Φ?", "ΦOTΦ?", "short dead"),
    ("67/68", "เ H T า", "a", "ΦW", "aTΦW", "mark"),
    ("69/70", "เ H T ะ", "e", "Φ?", "eTΦ?", "mark"),
    ("71/72", "เ H อ ะ", "ΦA", "Φ?", "ΦATΦ?", "short dead"),
    ("73/74", "เ H T อ", "ΦAΦA", "", "ΦATΦA", "mark"),
    ("75/76", "เ H T F", "ee", "F", "eTeF", "mark"),
    ("77/78", "เ H ็ F", "e", "F", "eTF", "short, final"),
    ("79/80", "เ H ย", "ΦAΦA", "ΦY", "ΦATΦAΦY", "live"),
    ("81/82", "เ H า", "a", "ΦW", "aTΦW", "live"),
    ("83/84", "เ H ะ", "e", "Φ?", "eTΦ?", "short dead"),
    ("85/86", "เ H อ", "ΦAΦA", "", "ΦATΦA", "live"),
    ("87", "เ CC F", "ee", "F", "eTeF", "long, final"),
    ("88", "เ CC T", "ee", "", "eTe", "mark"),
    ("89", "เ CC", "ee", "", "eTe", "live"),
    ("90", "เ C F", "ee", "F", "eTeF", "long, final"),
    ("91", "เ C T", "ee", "", "eTe", "mark"),
    ("92", "เ C", "ee", "", "eTe", "live"),
]

EE2 = [
    ("17/18", "แ H ็ F", "ΦE", "F", "ΦETF", "short, final"),
    ("19/20", "แ H T F", "ΦEΦE", "F", "ΦETΦEF", "mark"),
    ("21/22", "แ H T ะ", "ΦE", "Φ?", "ΦETΦ?", "mark"),
    ("23/24", "แ H T", "ΦEΦE", "", "ΦETΦE", "mark"),
    ("25", "แ CC F", "ΦEΦE", "F", "ΦETΦEF", "long, final"),
    ("26", "แ CC ะ", "ΦE", "Φ?", "ΦETΦ?", "short dead"),
    ("27", "แ CC", "ΦEΦE", "", "ΦETΦE", "live"),
    ("28", "แ C F", "ΦEΦE", "F", "ΦETΦEF", "long, final"),
    ("29", "แ C ะ", "ΦE", "Φ?", "ΦETΦ?", "short dead"),
    ("30", "แ C", "ΦEΦE", "", "ΦETΦE", "live"),
]

OO = [
    ("5/6", "โ H T ะ", "o", "Φ?", "oTΦ?", "mark"),
    ("7/8", "โ H T F", "oo", "F", "oToF", "mark"),
    ("9/10", "โ H T", "oo", "", "oTo", "mark"),
    ("11", "โ CC F", "oo", "F", "oToF", "long, final"),
    ("12", "โ CC ะ", "o", "Φ?", "oTΦ?", "short dead"),
    ("13", "โ CC", "oo", "", "oTo", "live"),
    ("14", "โ C F", "oo", "F", "oToF", "long, final"),
    ("15", "โ C ะ", "o", "Φ?", "oTΦ?", "short dead"),
    ("16", "โ C", "oo", "", "oTo", "live"),
]

AI = [
    ("1/2", "ไ H T", "a", "ΦY", "aTΦY", "mark"),
    ("3/4", "ไ H", "a", "ΦY", "aTΦY", "live"),
]

SPECIAL = [
    (200, "กร", "ΦOΦOn", "ก＋ร：頭子音 k、ɔɔn と読む（例 กร）。声調記号なし"),
    (201, "จร", "ΦOΦOn", "จ＋ร：頭子音 c、ɔɔn と読む（例 จร）。声調記号なし"),
    (202, "พร", "ΦOΦOn", "พ＋ร：頭子音 ph、ɔɔn と読む（例 พร）。声調記号なし"),
]

SIGN = {"ั": "♤", "ำ": "♠", "ิ": "♡", "ี": "♥", "ึ": "◇", "ื": "◆", "ุ": "△", "ู": "▲", "็": "◎"}

TONE_NOTE = {
    "mark": "声調符号と頭子音の類で声調が決まる",
    "live": "平音節：頭子音の類で声調が決まる",
    "short dead": "短母音の促音節（死音節）",
    "short, final": "末子音が k t p なら短母音の促音節、それ以外は平音節",
    "long, final": "末子音が k t p なら長母音の促音節、それ以外は平音節",
}

MATCHER = {"hcon": "頭子音で始まる音節", "1ee": "เ で始まる音節", "2ee": "แ で始まる音節",
           "oo": "โ で始まる音節", "ai": "ใ・ไ で始まる音節"}


def composition(shape, double_head):
    out = []
    for tok in shape.split():
        if tok == "H":
            out.append("□□" if double_head else "□")
        elif tok == "CC":
            out.append("□□")
        elif tok == "C":
            out.append("□")
        elif tok == "T":
            out.append("▽")
        elif tok == "F":
            out.append("■")
        else:
            out.append(SIGN.get(tok, tok))
    return "".join(out)


def vowel_ipa(ipa_after):
    return ipa_after.replace("T", "").replace("F", "n")


def vowel_kana(kv, kf):
    final = {"F": "n", "": "", "Φ?": "Φ?", "ΦY": "ΦY", "ΦW": "ΦW", "u": "u", "m": "m"}[kf]
    return render_kana_code(P + "?", kv, final)


def lines():
    out = []
    for matcher, rows in (("hcon", HCON), ("1ee", EE1), ("2ee", EE2), ("oo", OO), ("ai", AI)):
        for nums, shape, kv, kf, ipa, tone in rows:
            parts = [int(x) for x in nums.split("/")]
            for idx, num in enumerate(parts):
                if len(parts) == 2:
                    dbl = idx == 0
                    head_note = "二重頭子音（กร・หน など）" if dbl else "単独の頭子音"
                else:
                    dbl = "CC" in shape.split()
                    head_note = "二重頭子音（กร・หน など）" if dbl else "単独の頭子音"
                note = "%s。%s。%s" % (MATCHER[matcher], head_note, TONE_NOTE[tone])
                if num in (191, 192):
                    note += "。母音記号なしの o"
                out.append("%d,%s,%s,%s,%s,%s" % (
                    num, matcher, q(composition(shape, dbl)), q(vowel_ipa(ipa)),
                    q(vowel_kana(kv, kf)), q(note)))
    for num, comp, ipa, note in SPECIAL:
        out.append("%d,hcon,%s,%s,%s,%s" % (num, q(comp), q(ipa), q("オーン"), q(note)))
    out.sort(key=lambda l: int(l.split(",")[0]))
    return out


def q(s):
    return '"' + s.replace('"', '""') + '"'
