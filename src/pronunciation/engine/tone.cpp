#include "pronunciation/engine/tone.h"

#include "pronunciation/engine/notation.h"

namespace quillora::yomi {

int GetToneNumber(std::u16string_view s1, int mm, int s_mode) {
    int cls = 0;
    if (!s1.empty()) {
        std::u16string hipa, eipa;
        GetConsoInfo(s1[0], hipa, eipa, cls);
    }
    // Rows: class 1..3; columns: dead short, dead long, then mark 0..4 of a live syllable.
    static constexpr int kTable[3][7] = {
        {4, 3, 1, 3, 4, 0, 0},  // low
        {2, 2, 1, 2, 3, 4, 5},  // middle
        {2, 2, 5, 2, 3, 0, 0},  // high
    };
    if (cls < 1 || cls > 3) return 1;  // unclassed heads (ฤ, ฦ) read mid
    const int* row = kTable[cls - 1];
    // A dead syllable's tone ignores any written mark.
    if (s_mode == 1) return row[0];
    if (s_mode == 2) return row[1];
    if (mm < 0 || mm > 4) return 0;
    return row[2 + mm];
}

void GetToneSign(int tn, std::u16string& tsp, std::u16string& tsk) {
    switch (tn) {
    case 2:
        tsp = u"\u0300";
        tsk = u"_";
        return;
    case 3:
        tsp = u"\u0302";
        tsk = u"↘";
        return;
    case 4:
        tsp = u"\u0301";
        tsk = u"¯";
        return;
    case 5:
        tsp = u"\u030C";
        tsk = u"↗";
        return;
    default:
        tsp.clear();
        tsk.clear();
        return;
    }
}

bool IsSokuon2(std::u16string_view eipa) {
    return eipa == u"k" || eipa == u"t" || eipa == u"p" || eipa == u"Φ?";
}

}  // namespace quillora::yomi
