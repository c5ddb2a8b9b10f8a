// Transfer, toolkit-free part: which foreground window becomes the destination, the caption,
// and the formatted clipboard text.
#include "thai_input/core/transfer.h"

#include <gtest/gtest.h>

using namespace quillora::thai;
using quillora::platform::WindowKind;

// id 0 is refused even for a normal window, as are Desktop, Dock, OwnProcess and Gone. Only the
// two exact titles are refused, so the lowercase spelling passes.
TEST(Transfer, OnlyOrdinaryForeignWindowsAreCandidates) {
    struct Case {
        quillora::platform::WindowId w;
        WindowKind kind;
        std::u16string title;
        bool candidate;
    } cases[] = {
        {7, WindowKind::Normal, u"メモ帳", true},
        {7, WindowKind::Normal, u"", true},  // an untitled window is a destination too
        {0, WindowKind::Normal, u"メモ帳", false},
        {7, WindowKind::Desktop, u"デスクトップ", false},
        {7, WindowKind::Dock, u"パネル", false},
        {7, WindowKind::OwnProcess, u"Quillora", false},
        {7, WindowKind::Gone, u"", false},
        {7, WindowKind::Normal, u"Program Manager", false},
        {7, WindowKind::Normal, u"スタート メニュー", false},
        {7, WindowKind::Normal, u"program manager", true},  // the titles compare exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDestinationCandidate(c.w, c.kind, c.title), c.candidate)
            << c.w << " kind " << static_cast<int>(c.kind);
    }
}

TEST(Transfer, SearchStepRecordsNewCandidatesOnly) {
    // A fresh TransferDest has no destination, so the caption is the program name alone.
    TransferDest d;
    EXPECT_EQ(DestCaption(d), u"Quillora");
    EXPECT_TRUE(SearchStep(d, 5, WindowKind::Normal, u"Writer"));
    EXPECT_EQ(d.DestWH, 5u);
    EXPECT_TRUE(d.FindDestFlg);
    EXPECT_EQ(DestCaption(d), u"Quillora  転送先: [ Writer ]");
    // A step returns true only when it records a different window. The title is kept from the
    // first record, so the changed title never reaches the caption.
    EXPECT_FALSE(SearchStep(d, 5, WindowKind::Normal, u"Writer (changed)"));  // same window
    EXPECT_EQ(DestCaption(d), u"Quillora  転送先: [ Writer ]");
    EXPECT_FALSE(SearchStep(d, 6, WindowKind::Desktop, u""));
    EXPECT_FALSE(SearchStep(d, 8, WindowKind::Normal, u"Program Manager"));
    EXPECT_EQ(d.DestWH, 5u);
    // An untitled window replaces the old destination, and the caption shows empty brackets.
    EXPECT_TRUE(SearchStep(d, 9, WindowKind::Normal, u""));
    EXPECT_EQ(DestCaption(d), u"Quillora  転送先: [  ]");
    ForgetDest(d);
    EXPECT_FALSE(d.FindDestFlg);
    EXPECT_EQ(d.DestWH, 0u);
    EXPECT_EQ(DestCaption(d), u"Quillora");
    // After forgetting, the same window is taken again.
    EXPECT_TRUE(SearchStep(d, 9, WindowKind::Normal, u""));
}

// The limit is 254 UTF-16 code units. The emoji's high surrogate is unit 254, so a plain cut would
// strand it; the whole pair is dropped instead, leaving 253.
TEST(Transfer, LongTitlesAreCutWithoutSplittingAPair) {
    const std::u16string plain(300, u'ก');
    EXPECT_EQ(CutTitle(plain), std::u16string(254, u'ก'));
    std::u16string pair(253, u'a');
    pair += u"\U0001F600";  // code units 254 and 255
    pair += u"zz";
    EXPECT_EQ(CutTitle(pair), std::u16string(253, u'a'));
    EXPECT_EQ(CutTitle(u"short"), u"short");
}

TEST(Transfer, HtmlCarriesFontAndExactText) {
    // CRLF, bare LF and a trailing bare CR each become one <br />. The characters < > & and " are
    // escaped, and the double space survives because of pre-wrap.
    const std::u16string html = TransferHtml(u"ก <b>&\"x\"  y\r\nz\nw\r", {u"Noto Sans Thai", 26, true});
    EXPECT_NE(html.find(u"font-family:'Noto Sans Thai';"), std::u16string::npos);
    EXPECT_NE(html.find(u"font-size:26pt;"), std::u16string::npos);
    EXPECT_NE(html.find(u"font-weight:700;"), std::u16string::npos);
    EXPECT_NE(html.find(u"white-space:pre-wrap;"), std::u16string::npos);
    EXPECT_NE(html.find(u">ก &lt;b&gt;&amp;&quot;x&quot;  y<br />z<br />w<br /></span>"),
              std::u16string::npos);

    // Quotes and angle brackets are stripped from the font name. Size 0 leaves out font-size, and
    // not bold gives weight 400.
    const std::u16string plain = TransferHtml(u"x", {u"Evil'\"><script>", 0, false});
    EXPECT_NE(plain.find(u"font-family:'Evilscript';"), std::u16string::npos);
    EXPECT_EQ(plain.find(u"<script>"), std::u16string::npos);
    EXPECT_EQ(plain.find(u"font-size"), std::u16string::npos);
    EXPECT_NE(plain.find(u"font-weight:400;"), std::u16string::npos);
}
