#include "app/MainFrmIme.h"
#include "common/qt/qt_text.h"

#include "app/AppFonts.h"
#include "app/TMainFrm.h"
#include "thai_input/TKeybdPage.h"
#include "thai_input/TWhereFrm.h"
#include "thai_input/core/UKeybdTables.h"

#include <QCheckBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWindow>

namespace quillora::app {

namespace {


QColor bgr(std::uint32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

}  // namespace

MainFrmIme::MainFrmIme(TMainFrm& frm) : QObject(&frm), frm_(frm), ime_(frm.platform()) {
    Settings& s = frm.settings();
    ime_.bindSettings(s.ImeIndex, s.OtherJpFlg, s.UsrMainFont);
    // The main window recorded the layout of before the start while it was being created.
    ime_.InitImeStr = frm.vars().InitImeStr.toStdU16String();
    ime_.MainCharset = frm.vars().MainCharset;
#if !defined(Q_OS_WIN)
    // The faces a selection assigns, by role: the installed families of this system.
    ime_.thaiMainFont = appFonts().thai.toStdU16String();
    ime_.latinMainFont = appFonts().latin.toStdU16String();
#endif
    thai::SetCurrentImeSwitch(&ime_);
}

MainFrmIme::~MainFrmIme() {
    if (thai::CurrentImeSwitch() == &ime_) thai::SetCurrentImeSwitch(nullptr);
}

void MainFrmIme::SetImeProperty2(int imeIdx, bool keepUserFont) {
    MainFrmVars& v = frm_.vars();
    ime_.MainCharset = v.MainCharset;  // one shared value: the pages' layout pass sets it too
    const std::u16string userFont = ime_.UsrMainFont();
    thai::ImeAppearance a = ime_.SetImeProperty2(imeIdx);
    if (a.pair == thai::KeyboardPair::Unchanged) {
        // No selection has this index (0 after a reset): the keys type Latin letters with the
        // Japanese layout, so show what the English selection shows, without its font.
        a = ime_.SetImeProperty2(thai::kImeEnglish);
        ime_.UsrMainFont() = userFont;
    }
    if (keepUserFont) ime_.UsrMainFont() = userFont;
    v.keybdStr = qs(ime_.keybdStr);
    v.MainLangName = qs(ime_.MainLangName);
    v.MainCharset = ime_.MainCharset;

    auto page = [this](TMainFrm::KeyboardPage p) {
        return qobject_cast<TKeybdPage*>(frm_.keyboardPage(p));
    };
    TKeybdPage* thaiLower = page(TMainFrm::ThaiLowerPage);
    TKeybdPage* latinLower = page(TMainFrm::LatinLowerPage);
    QTabWidget* tabs = frm_.PageControl2();
    // Every page follows the selection, the hidden ones too (their next layout pass reads it).
    for (TMainFrm::KeyboardPage p : {TMainFrm::LatinLowerPage, TMainFrm::LatinUpperPage,
                                     TMainFrm::ThaiLowerPage, TMainFrm::ThaiUpperPage}) {
        if (TKeybdPage* kp = page(p)) kp->SetImeIndex(imeIdx);
    }

    if (a.pair != thai::KeyboardPair::Unchanged) {
        const bool thaiPair = a.pair == thai::KeyboardPair::Thai;
        const TMainFrm::KeyboardPage lower = thaiPair ? TMainFrm::ThaiLowerPage : TMainFrm::LatinLowerPage;
        const TMainFrm::KeyboardPage upper = thaiPair ? TMainFrm::ThaiUpperPage : TMainFrm::LatinUpperPage;
        for (int i = 0; i < tabs->count(); ++i) tabs->setTabVisible(i, i == lower || i == upper);
        tabs->setCurrentIndex(lower);
        for (TMainFrm::KeyboardPage p : {lower, upper}) {
            TKeybdPage* kp = page(p);
            if (!kp) continue;
            kp->SetPageColor(bgr(a.pageColour));
            kp->SetDispLang(qs(a.displayName));
            kp->SetUsrMainFont(qs(ime_.UsrMainFont()));
            if (auto* lp = qobject_cast<TLatinKeybdPage*>(kp)) lp->SetMainLangName(v.MainLangName);
        }
        frm_.CheckBox2()->setText(qs(a.langPairCaption));
        if (thaiLower) thaiLower->SetNoteVisible(a.thaiNoteVisible);
    }
    // Both note fields get this selection's text (empty for an unknown selection).
    if (thaiLower) thaiLower->SetNote(qs(a.thaiNote));
    if (latinLower) latinLower->SetNote(qs(a.latinNote));

    if (a.pair != thai::KeyboardPair::Unchanged) {
        const bool thaiPair = a.pair == thai::KeyboardPair::Thai;
        const TMainFrm::KeyboardPage pair[2] = {
            thaiPair ? TMainFrm::ThaiLowerPage : TMainFrm::LatinLowerPage,
            thaiPair ? TMainFrm::ThaiUpperPage : TMainFrm::LatinUpperPage};
        for (TMainFrm::KeyboardPage p : pair) {
            if (TKeybdPage* kp = page(p)) kp->Adjust();
        }
    }
    // The word list's column captions name the main language.
    frm_.RedrawColumnsName();
    frm_.UpdateTransferLabel();
}

void MainFrmIme::ChooseIme(int imeIndex) {
    frm_.settings().ImeIndex = imeIndex;
    SetImeProperty2(imeIndex);
    // The input area's entry handling ends with LoadGaIme: the new layout is active at once.
    frm_.Memo1Enter();
}

void MainFrmIme::OpenAlphabetChart() {
    TWhereFrm::Anchor anchor;
    anchor.menuBarHeight = frm_.menuBar() ? frm_.menuBar()->height() : 0;
    if (QWidget* central = frm_.centralWidget()) {
        anchor.toolBarHeight = qMax(0, central->y() - anchor.menuBarHeight);
        anchor.inputPanelHeight = frm_.Panel4()->mapTo(central, QPoint(0, frm_.Panel4()->height())).y();
    }
    const AppFonts& f = appFonts();
    TWhereFrm::SpeedButton8Click(&frm_, frm_.Memo1(), {f.thai, f.japanese, f.ipa}, anchor);
}

MainFrmIme* WireInputMethod(TMainFrm& frm) {
    auto* m = new MainFrmIme(frm);
    thai::ImeSwitch* ime = &m->ime();

    QObject::connect(&frm, &TMainFrm::setupInputMethod, m,
                     [m](int idx) { m->SetImeProperty2(idx, /*keepUserFont=*/true); });
    // Field entry: the input area wants the foreign layout, the pronunciation line the
    // Japanese one (kana) or the plain Japanese layout (IPA), the font box Japanese input.
    // The input area has the Japanese converter closed; the kana pronunciation line opens it
    // in katakana (systems without per-window converter states ignore both).
    auto windowId = [&frm] {
        return frm.windowHandle() ? static_cast<platform::WindowId>(frm.winId()) : platform::WindowId{0};
    };
    QObject::connect(&frm, &TMainFrm::memo1Entered, m, [ime, &frm, windowId] {
        ime->LoadGaIme();
        frm.platform().setInputMethodOpen(windowId(), false);
    });
    QObject::connect(&frm, &TMainFrm::edit1Entered, m, [ime, &frm, windowId] {
        if (frm.settings().KanaFlg) {
            ime->LoadMsJpIme();
            frm.platform().setInputMethodOpen(windowId(), true);
            frm.platform().setInputMethodKatakana(windowId());
        } else {
            ime->LoadIPAIme();
        }
    });
    QObject::connect(&frm, &TMainFrm::fontBoxEntered, m, [ime] { ime->LoadMsJpIme(); });
    // The size box takes digits: the Japanese layout while it has the focus.
    QObject::connect(&frm, &TMainFrm::sizeBoxEntered, m, [ime] { ime->EnterPlainField(); });
    QObject::connect(&frm, &TMainFrm::sizeBoxLeft, m, [ime] { ime->LeavePlainField(); });

    frm.bindCommand(TMainFrm::CmdToggleKeyboard, [ime] { ime->ToggleIme(); });
    frm.bindCommand(TMainFrm::CmdImeEnglish, [m] { m->ChooseIme(thai::kImeEnglish); });
    frm.bindCommand(TMainFrm::CmdImeKedmanee, [m] { m->ChooseIme(thai::kImeKedmanee); });
    frm.bindCommand(TMainFrm::CmdImePattachote, [m] { m->ChooseIme(thai::kImePattachote); });
    frm.bindCommand(TMainFrm::CmdAlphabetChart, [m] { m->OpenAlphabetChart(); });
    return m;
}

}  // namespace quillora::app
