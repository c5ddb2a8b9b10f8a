// Options of the pronunciation engine. They travel with every call instead of living in
// globals, so two conversions can never disturb each other. Field names are the option
// flags the settings file and the laboratory know; the defaults are InitYomiThaiVars's.
#pragma once

#include <string>

namespace quillora::yomi {

struct YomiOptions {
    bool BarUFlg = false;        // IPA "ΦU" written "ʉ" instead of "ɯ"
    bool EndOFlg = false;        // final w written "o"; kana final "Φウ" becomes "オ"/"ォ"
    bool EndIFlg = false;        // final y written "i"
    bool LengthMarkFlg = true;   // keep "ː" in the IPA
    bool ArrowFlg = true;        // keep the kana tone arrows
    bool RemNakaTenFlg = true;   // kana syllables separated by a space, "・" inside removed
    bool KanaDiFlg = true;       // head จ written with "ヂ" (else "ジ")
    bool KanaHeadNgFlg = false;  // head ง written with a leading "ン"
    bool KanaEndNgFlg = true;    // final ง written "ング" (else "ン")
    bool TsuToFlg = false;       // short vowel + final t written "ット" (else "ッ")
    bool FinalSmallFlg = false;  // finals in small kana
    bool ShortPlainFlg = false;  // short open vowels without the final glottal stop
    bool UseFilesFlg = true;     // consult the reference files during segmentation
    bool DoPreCutFlg = true;     // apply the pre-cut list
    bool DoSeqConsFlg = false;   // apply the consonant-sequence cut list
    bool DoMidCutFlg = true;     // apply the mid-cut list
    bool DoExtractFlg = true;    // consult the extraction list during the scan
    bool AbbreSkipFlg = false;   // mask abbreviations instead of expanding them
    int PatNum = -10;            // pattern number chosen in the laboratory
};

}  // namespace quillora::yomi
