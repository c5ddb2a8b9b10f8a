#include "thai_input/core/ime_switch.h"

#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quillora::platform::FakePlatform;
using namespace quillora::thai;

TEST(ImeSwitch, LoadGaImeCallsThePlatformOnlyWhenTheLayoutDiffers) {
    FakePlatform p;
    ImeSwitch ime(p);
    ime.SetImeProperty2(20);
    p.activeLayout = u"0000041E";
    ime.LoadGaIme();
    EXPECT_TRUE(p.loadedLayouts().empty());

    p.activeLayout = u"0001041E";  // Pattachote is active, Kedmanee selected
    ime.LoadGaIme();
    EXPECT_EQ(p.loadedLayouts(), std::vector<std::u16string>{u"0000041E"});
    EXPECT_EQ(p.activeLayout, u"0000041E");
}

TEST(ImeSwitch, JapaneseAndIpaFieldsAlwaysLoad) {
    struct Case {
        bool otherJp;
        std::u16string init;
        std::u16string expectJp;
    } cases[] = {
        {false, u"00000409", u"00000411"},
        {true, u"00000409", u"00000409"},  // the English layout from before the start
        {true, u"", u"00000411"},
    };
    for (const auto& c : cases) {
        FakePlatform p;
        p.activeLayout = u"00000411";
        ImeSwitch ime(p);
        ime.OtherJpFlg() = c.otherJp;
        ime.InitImeStr = c.init;
        ime.LoadMsJpIme();
        ime.LoadIPAIme();
        EXPECT_EQ(p.loadedLayouts(), (std::vector<std::u16string>{c.expectJp, u"00000411"}))
            << "OtherJpFlg " << c.otherJp;
    }
}

TEST(ImeSwitch, F3TogglesBetweenTheSelectedThaiLayoutAndJapanese) {
    struct Case {
        int imeIndex;
        std::u16string active;
        std::u16string after;
    } cases[] = {
        {20, u"0000041E", u"00000411"}, {20, u"0001041E", u"00000411"},  // either Thai layout counts as Thai
        {20, u"00000411", u"0000041E"}, {21, u"00000411", u"0001041E"}, {21, u"00000409", u"0001041E"},
        {10, u"00000409", u"00000411"},  // English selection: the Japanese layout is foreign
    };
    for (const auto& c : cases) {
        FakePlatform p;
        p.activeLayout = c.active;
        ImeSwitch ime(p);
        ime.SetImeProperty2(c.imeIndex);
        ime.ToggleIme();
        EXPECT_EQ(p.activeLayout, c.after) << c.imeIndex;
    }
    // Twice from Kedmanee comes back to the selected layout, not to the one before.
    FakePlatform p;
    p.activeLayout = u"00000409";
    ImeSwitch ime(p);
    ime.RecordInitIme();
    ime.SetImeProperty2(20);
    ime.LoadGaIme();
    ime.ToggleIme();
    EXPECT_EQ(p.activeLayout, u"00000411");
    ime.ToggleIme();
    EXPECT_EQ(p.activeLayout, u"0000041E");
}

TEST(ImeSwitch, InitLayoutIsGivenBackEvenAfterOtherChanges) {
    FakePlatform p;
    p.activeLayout = u"00000409";
    ImeSwitch ime(p);
    ime.RecordInitIme();
    EXPECT_EQ(ime.InitImeStr, u"00000409");
    ime.SetImeProperty2(21);
    ime.LoadGaIme();
    p.activeLayout = u"00000411";  // the user switched by other means
    ime.LoadInitIme();
    EXPECT_EQ(p.activeLayout, u"00000409");

    FakePlatform q;
    ImeSwitch none(q);  // nothing recorded: nothing to give back
    none.LoadInitIme();
    EXPECT_EQ(q.count("loadKeyboardLayout"), 0);
}

TEST(ImeSwitch, FailedLoadLeavesTheLayoutAndGoesOn) {
    FakePlatform p;
    p.installedLayouts = {u"00000411"};
    ImeSwitch ime(p);
    ime.SetImeProperty2(20);
    ime.LoadGaIme();
    EXPECT_EQ(p.activeLayout, u"00000411");
    ime.ToggleIme();  // still not Thai: asks for Thai again
    EXPECT_EQ(p.loadedLayouts(), (std::vector<std::u16string>{u"0000041E", u"0000041E"}));
}

TEST(ImeSwitch, SetImeProperty2AppliesTheSelectionTable) {
    FakePlatform p;
    ImeSwitch ime(p);
    int imeIndex = 20;
    bool otherJp = false;
    std::u16string font = u"Loma";
    ime.bindSettings(imeIndex, otherJp, font);
    ime.thaiMainFont = u"Garuda";

    ImeAppearance a = ime.SetImeProperty2(21);
    EXPECT_EQ(a.pair, KeyboardPair::Thai);
    EXPECT_EQ(a.pageColour, 0x0068B4FFu);
    EXPECT_EQ(a.displayName, u"タイ語 Pattachoteキーボード");
    EXPECT_EQ(a.langPairCaption, u"タイ日");
    EXPECT_EQ(a.thaiNote, u"半角/全角キーにも文字が設定されています。");
    EXPECT_TRUE(a.thaiNoteVisible);
    EXPECT_EQ(ime.keybdStr, u"0001041E");
    EXPECT_EQ(ime.MainLangName, u"タイ語");
    EXPECT_EQ(ime.MainCharset, 222);
    EXPECT_EQ(font, u"Garuda");

    a = ime.SetImeProperty2(10);
    EXPECT_EQ(a.pair, KeyboardPair::Latin);
    EXPECT_EQ(a.pageColour, 0x00D9D9FFu);
    EXPECT_EQ(a.displayName, u"英語 Microsoft IME 日本語 (半角英数)");
    EXPECT_EQ(a.langPairCaption, u"英和");
    EXPECT_TRUE(a.thaiNote.empty());
    EXPECT_TRUE(a.latinNote.empty());
    EXPECT_EQ(ime.keybdStr, u"00000411");
    EXPECT_EQ(ime.MainLangName, u"英語");
    EXPECT_EQ(ime.MainCharset, 222);  // unchanged by the English selection
    EXPECT_EQ(font, u"Segoe UI");

    ime.MainLangName = u"x";
    a = ime.SetImeProperty2(0);  // the value a reset stores
    EXPECT_EQ(a.pair, KeyboardPair::Unchanged);
    EXPECT_TRUE(a.displayName.empty());
    EXPECT_EQ(ime.keybdStr, u"00000411");
    EXPECT_EQ(ime.MainLangName, u"x");
    EXPECT_EQ(font, u"Segoe UI");
    EXPECT_EQ(imeIndex, 20);  // the index itself is the caller's to set
}

TEST(ImeSwitch, MenuCaptionsUseIdeographicSpaces) {
    EXPECT_EQ(ImeSelectionAt(0).menuCaption, u"英語\u3000日本語Microsoft IMEの半角英数");
    EXPECT_EQ(ImeSelectionAt(1).menuCaption, u"タイ語\u3000Kedmaneeキーボード\u3000（推奨）");
    EXPECT_EQ(ImeSelectionAt(2).menuCaption, u"タイ語\u3000Pattachoteキーボード");
    EXPECT_EQ(FindImeSelection(11), nullptr);
}

TEST(ImeSwitch, ProcessWideRoutinesForwardToTheInstalledSwitch) {
    LoadGaIme();  // nothing installed: nothing happens
    FakePlatform p;
    p.activeLayout = u"00000411";
    p.toggledKeys = {quillora::platform::vk::Capital};
    ImeSwitch ime(p);
    ime.SetImeProperty2(20);
    SetCurrentImeSwitch(&ime);
    LoadGaIme();
    EXPECT_EQ(p.activeLayout, u"0000041E");
    ToggleIme();
    EXPECT_EQ(p.activeLayout, u"00000411");
    EXPECT_TRUE(GetKeyLock(quillora::platform::vk::Capital));
    EXPECT_FALSE(GetKeyLock(0x90));
    SetCurrentImeSwitch(nullptr);
    EXPECT_FALSE(GetKeyLock(quillora::platform::vk::Capital));
}

// A field for digits or file names: Japanese while in use, then the layout of before.
TEST(ImeSwitch, PlainFieldHoldsJapaneseAndGivesBackTheLayoutOfBefore) {
    FakePlatform p;
    p.activeLayout = u"0001041E";
    ImeSwitch ime(p);
    ime.EnterPlainField();
    EXPECT_EQ(p.activeLayout, u"00000411");
    ime.EnterPlainField();  // entered again before leaving: the first layout stays the one to give back
    ime.LeavePlainField();
    EXPECT_EQ(p.activeLayout, u"0001041E");
    p.clearCalls();
    ime.LeavePlainField();  // nothing held: nothing happens
    EXPECT_EQ(p.count("loadKeyboardLayout"), 0);
    // with OtherJpFlg the Japanese layout is the one of before the start
    bool other = true;
    int index = 20;
    std::u16string font;
    ime.bindSettings(index, other, font);
    ime.InitImeStr = u"00000409";
    ime.EnterPlainField();
    EXPECT_EQ(p.activeLayout, u"00000409");
    ime.LeavePlainField();
    EXPECT_EQ(p.activeLayout, u"0001041E");
}
