// Geometry of a keyboard page from the size of its tab sheet. Pure integer arithmetic,
// toolkit-free, so the numbers can be checked without a window.
#pragma once

#include <array>

#include "thai_input/core/UKeybdTables.h"

namespace quillora::thai {

struct KeyRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const KeyRect&) const = default;
};

struct KeybdGeometry {
    // Measures.
    int W = 0;          // key pitch  = Wt div 14
    int H = 0;          // row pitch  = Ht div 6
    int keyWidth = 0;   // ceil(0.98 W)
    int keyHeight = 0;  // ceil(0.92 H)
    int lowHeight = 0;  // ceil(0.86 H): key 12 in the corner and the wide keys
    int M = 0;          // left margin
    int half = 0;
    int quarter = 0;
    int pad = 0;
    // Keys.
    std::array<KeyRect, kKeyCount> keys{};
    bool key12InCorner = false;  // Thai page with a Thai selection
    int halfFullLeft = 0;        // the "←半角/全角" label, when key12InCorner
    int halfFullTop = 0;
    KeyRect space, bs, enter;
};

// thaiPage: TLowerPage/TUpperPage (else the Latin pages); thaiSelection: ImeIndex 20 or 21.
KeybdGeometry ComputeKeybdGeometry(int sheetWidth, int sheetHeight, bool thaiPage, bool thaiSelection);

// Name label centred in the band above row 1.
int NameLabelTop(int H, int labelHeight);
int NameLabelLeft(int frameWidth, int labelWidth);
// Note field of the lower pages (left 3 on the Thai page, 4 on the Latin page).
int NoteFieldTop(int sheetHeight, int fieldHeight);

}  // namespace quillora::thai
