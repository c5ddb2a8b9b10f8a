/*
 * Turns a recorded ToneReason into the Japanese texts of the laboratory's panel. Small lookups
 * name tones, classes, marks and word-list files, helpers compose the head, tone and ending texts,
 * and DescribeToneReason chooses which columns to fill by the reading's source. Sources other than
 * the syllable rules yield only a rule sentence; rule readings fill every column and word the rule
 * by the basis the tone table was consulted with.
 */
#include "pronunciation/engine/tone_reason.h"

#include "pronunciation/engine/notation.h"
#include "pronunciation/engine/tone.h"

namespace quillora::yomi {

std::u16string_view ToneNameJa(int tone) {
    switch (tone) {
    case 2: return u"低声";
    case 3: return u"下声";
    case 4: return u"高声";
    case 5: return u"上声";
    default: return u"平声";
    }
}

std::u16string_view ClassNameJa(int cls) {
    switch (cls) {
    case 1: return u"低子音字";
    case 2: return u"中子音字";
    case 3: return u"高子音字";
    default: return u"クラスなし";
    }
}

std::u16string_view MarkNameJa(int mark) {
    switch (mark) {
    // On a dotted circle: a combining mark alone would sit on the kana before it.
    case 1: return u"マイエーク（\u25CC\u0E48）";
    case 2: return u"マイトー（\u25CC\u0E49）";
    case 3: return u"マイトリー（\u25CC\u0E4A）";
    case 4: return u"マイチャッタワー（\u25CC\u0E4B）";
    default: return u"なし";
    }
}

std::u16string_view ScanListFileName(int list) {
    static constexpr std::u16string_view kNames[9] = {
        u"mokuon.txt",      u"shortToLong.txt", u"foreign.txt", u"tokuSpecial.txt", u"overTwo.txt",
        u"longToShort.txt", u"doubleRead.txt",  u"extract.txt", u"lastWord.txt"};
    // An index outside 0..8, such as the -1 of a reason that did not come from a word list, gives
    // an empty name.
    return list >= 0 && list < 9 ? kNames[list] : std::u16string_view();
}

namespace {

std::u16string HeadText(const ToneReason& r) {
    std::u16string s;
    if (r.head[0]) s += r.head[0];
    if (r.head[1]) s += r.head[1];
    // The lead note needs a second letter, so a lone ห or อ head is shown bare; head {ห, ม} gives
    // "หม（ห が先導）".
    if (r.head[1] && (r.head[0] == u'\u0E2B' || r.head[0] == u'\u0E2D')) {
        // ห / อ before a sonorant lends its class and is not heard.
        s += u"（";
        s += r.head[0];
        s += u" が先導）";
    }
    return s;
}

std::u16string ToneText(int tone) {
    std::u16string tsp, tsk;
    GetToneSign(tone, tsp, tsk);
    std::u16string s(ToneNameJa(tone));
    // Tones 0 and 1 have no diacritic (GetToneSign clears both), so mid is described as having
    // neither sign.
    if (tsp.empty()) {
        s += u"（符号・矢印なし）";
    } else {
        s += u"（IPA a" + tsp + u"、カナ " + tsk + u"）";
    }
    return s;
}

std::u16string EndingText(const ToneReason& r) {
    std::u16string fin;
    if (r.finalLetter) {
        fin += u"末子音 ";
        fin += r.finalLetter;
    }
    switch (r.ending) {
    case ToneEnding::Open: return u"生音節（母音で終わる）";
    case ToneEnding::ShortOpen: return u"死音節（短母音で終わる：声門閉鎖）";
    case ToneEnding::Sonorant:
        return fin.empty() ? u"生音節（鼻音・半母音で終わる）" : u"生音節（" + fin + u"：鼻音・半母音）";
    case ToneEnding::Stop:
        return u"死音節（" + (fin.empty() ? std::u16string(u"末子音") : fin) + u"：閉鎖音 k/t/p）";
    }
    return {};
}

}  // namespace

ToneReasonText DescribeToneReason(const ToneReason& r) {
    ToneReasonText t;
    switch (r.source) {
    case ToneSource::Rules:
    // These two go on to fill the columns below; every other source returns with only `rule` set,
    // and None with nothing.
    case ToneSource::NoToneSign: break;
    case ToneSource::FixedWord: t.rule = u"組み込みの固定語：声調は読みに含まれています"; return t;
    case ToneSource::WordList:
        t.rule = u"単語ファイル " + std::u16string(ScanListFileName(r.list)) +
                 u" の読み：声調はファイルの記載どおり";
        return t;
    case ToneSource::Sign: t.rule = u"記号（ฯ・ๆ）：声調なし"; return t;
    case ToneSource::SingleConsonant: t.rule = u"子音字1文字だけの語：規則の対象外"; return t;
    case ToneSource::Number: t.rule = u"タイ数字：thaiNumber.txt の読み"; return t;
    case ToneSource::None: return t;
    }
    t.head = HeadText(r);
    t.cls = std::u16string(ClassNameJa(r.toneClass));
    t.ending = EndingText(r);
    t.vowel = r.longVowel ? u"長母音" : u"短母音";
    t.mark = std::u16string(MarkNameJa(r.mark));
    // NoToneSign still fills head, class, ending, vowel and mark, but no tone from the table.
    if (r.source == ToneSource::NoToneSign) {
        t.tone = u"（声調符号なし）";
        t.rule = u"この読み方では声調を付けません";
        return t;
    }
    t.tone = ToneText(r.tone);
    const std::u16string cls(ClassNameJa(r.toneClass));
    const std::u16string result = u" → " + std::u16string(ToneNameJa(r.tone));
    // Checked before the basis because GetToneNumber gives mid (1) for an unclassed head whatever
    // the mark or ending.
    if (r.toneClass == 0) {
        t.rule = u"クラスのない字（ฤ・ฦ）が頭：平声で読みます";
        return t;
    }
    switch (r.basis) {
    case ToneBasis::Mark:
        t.rule = cls + u"＋" + std::u16string(MarkNameJa(r.mark)) + result;
        // Tone 0 comes from an empty cell of the table: low or high class with mark 3 or 4, so the
        // class has no rule for that mark.
        if (r.tone == 0)
            t.rule =
                cls + u"に " + std::u16string(MarkNameJa(r.mark)) + u" の規則はありません：平声で読みます";
        break;
    case ToneBasis::Live: t.rule = cls + u"の生音節・符号なし" + result; break;
    case ToneBasis::DeadShort: t.rule = cls + u"の死音節（短母音）" + result; break;
    case ToneBasis::DeadLong: t.rule = cls + u"の死音節（長母音）" + result; break;
    }
    return t;
}

}  // namespace quillora::yomi
