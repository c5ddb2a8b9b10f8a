// Keyboard page geometry. All values are integers; "div" truncates toward zero as C++ does.
#include "thai_input/core/UKeybdLayout.h"

namespace quillora::thai {

namespace {

// ceil(num/100 * v) for v >= 0, exact in integers (0.98 W is not exact in binary floating point).
int CeilPercent(int num, int v) {
    long long p = static_cast<long long>(num) * v;
    long long q = p / 100;
    // Rounds up only on a positive remainder: CeilPercent(98, 45) gives 4410 / 100 = 44 remainder
    // 10, so 45.
    if (p % 100 > 0) ++q;
    return static_cast<int>(q);
}

// Trunc(num/100 * v).
int TruncPercent(int num, int v) { return static_cast<int>(static_cast<long long>(num) * v / 100); }

}  // namespace

KeybdGeometry ComputeKeybdGeometry(int sheetWidth, int sheetHeight, bool thaiPage, bool thaiSelection) {
    KeybdGeometry g;
    // Example: a 700 by 300 sheet gives W = 50, H = 50, keyWidth 49, keyHeight 46, lowHeight 43
    // and pad 0.
    const int W = sheetWidth / 14;
    const int H = sheetHeight / 6;
    g.W = W;
    g.H = H;
    g.keyWidth = CeilPercent(98, W);
    g.keyHeight = CeilPercent(92, H);
    g.lowHeight = CeilPercent(86, H);
    // For W = 50, 40 on a Thai page with a Thai selection, otherwise 30.
    g.M = (thaiPage && thaiSelection) ? (8 * W) / 10 : (6 * W) / 10;
    g.half = W / 2;
    g.quarter = W / 4;
    g.pad = (W - g.keyWidth) / 2;

    const int M = g.M, half = g.half, quarter = g.quarter, pad = g.pad;
    auto place = [&](int first, int last, int rowStart, int top) {
        // Keys sit W apart from rowStart, each shifted right by pad to centre it in its pitch.
        for (int i = first; i <= last; ++i)
            g.keys[i] = {rowStart + (i - first) * W + pad, top, g.keyWidth, g.keyHeight};
    };
    // Rows 1 to 4 start at tops H to 4H, leaving the top band for the name label, and each row
    // starts further right by a half, then a quarter, then another half.
    place(0, 12, M, H);
    place(13, 24, M + half, 2 * H);
    place(25, 36, M + half + quarter, 3 * H);
    place(37, 47, M + half + quarter + half, 4 * H);

    if (thaiPage && thaiSelection) {
        g.key12InCorner = true;
        // Key 12 leaves row 1 for the top-left corner at the lower height, with the note label 2
        // pixels to its right.
        g.keys[12] = {3, 2, g.keyWidth, g.lowHeight};
        g.halfFullLeft = g.keys[12].left + g.keys[12].width + 2;
        g.halfFullTop = g.keys[12].top + 2;
    }

    // T centres the wide keys in row 5's band: 250 + 2 = 252 for H = 50.
    const int T = 5 * H + (H - g.keyHeight) / 2;
    const int spaceWidth = thaiPage ? TruncPercent(407, W) : 4 * W;
    g.space = {half + M + half + quarter + TruncPercent(325, W) + 2 * (W - g.keyWidth), T, spaceWidth,
               g.lowHeight};
    const int M2 = M + (5 * W) / 4;
    const int bsWidth = (3 * W) / 2;
    // Backspace's right edge lines up with the right edge of the key starting at M2 + 8W.
    g.bs = {M2 + 8 * W + g.keyWidth - bsWidth, T, bsWidth, g.lowHeight};
    g.enter = {M2 + 9 * W, T, TruncPercent(170, W), g.lowHeight};
    return g;
}

int NameLabelTop(int H, int labelHeight) { return (H - labelHeight) / 2; }

int NameLabelLeft(int frameWidth, int labelWidth) { return (frameWidth - labelWidth) / 2; }

int NoteFieldTop(int sheetHeight, int fieldHeight) { return sheetHeight - fieldHeight - 5; }

}  // namespace quillora::thai
