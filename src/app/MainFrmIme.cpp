#include "app/MainFrmIme.h"
#include "common/qt/qt_text.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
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

MainFrmIme::MainFrmIme(const FeatureContext& ctx) : QObject(ctx.window), ctx_(ctx), ime_(ctx.platform) {
    Settings& s = ctx.settings;
    ime_.bindSettings(s.ImeIndex, s.OtherJpFlg, s.UsrMainFont);
    // The main window recorded the layout of before the start while it was being created.
    ime_.InitImeStr = ctx.vars.InitImeStr.toStdU16String();
    ime_.MainCharset = ctx.vars.MainCharset;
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
    MainFrmVars& v = ctx_.vars;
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

    auto page = [this](MainFrmIds::KeyboardPage p) {
        return qobject_cast<TKeybdPage*>(ctx_.keyboards.keyboardPage(p));
    };
    TKeybdPage* thaiLower = page(MainFrmIds::ThaiLowerPage);
    TKeybdPage* latinLower = page(MainFrmIds::LatinLowerPage);
    QTabWidget* tabs = ctx_.keyboards.PageControl2;
    // Every page follows the selection, the hidden ones too (their next layout pass reads it).
    for (MainFrmIds::KeyboardPage p : {MainFrmIds::LatinLowerPage, MainFrmIds::LatinUpperPage,
                                       MainFrmIds::ThaiLowerPage, MainFrmIds::ThaiUpperPage}) {
        if (TKeybdPage* kp = page(p)) kp->SetImeIndex(imeIdx);
    }

    if (a.pair != thai::KeyboardPair::Unchanged) {
        const bool thaiPair = a.pair == thai::KeyboardPair::Thai;
        const MainFrmIds::KeyboardPage lower =
            thaiPair ? MainFrmIds::ThaiLowerPage : MainFrmIds::LatinLowerPage;
        const MainFrmIds::KeyboardPage upper =
            thaiPair ? MainFrmIds::ThaiUpperPage : MainFrmIds::LatinUpperPage;
        for (int i = 0; i < tabs->count(); ++i) tabs->setTabVisible(i, i == lower || i == upper);
        tabs->setCurrentIndex(lower);
        for (MainFrmIds::KeyboardPage p : {lower, upper}) {
            TKeybdPage* kp = page(p);
            if (!kp) continue;
            kp->SetPageColor(bgr(a.pageColour));
            kp->SetDispLang(qs(a.displayName));
            kp->SetUsrMainFont(qs(ime_.UsrMainFont()));
            if (auto* lp = qobject_cast<TLatinKeybdPage*>(kp)) lp->SetMainLangName(v.MainLangName);
        }
        ctx_.keyboards.CheckBox2->setText(qs(a.langPairCaption));
        if (thaiLower) thaiLower->SetNoteVisible(a.thaiNoteVisible);
    }
    // Both note fields get this selection's text (empty for an unknown selection).
    if (thaiLower) thaiLower->SetNote(qs(a.thaiNote));
    if (latinLower) latinLower->SetNote(qs(a.latinNote));

    if (a.pair != thai::KeyboardPair::Unchanged) {
        const bool thaiPair = a.pair == thai::KeyboardPair::Thai;
        const MainFrmIds::KeyboardPage pair[2] = {
            thaiPair ? MainFrmIds::ThaiLowerPage : MainFrmIds::LatinLowerPage,
            thaiPair ? MainFrmIds::ThaiUpperPage : MainFrmIds::LatinUpperPage};
        for (MainFrmIds::KeyboardPage p : pair) {
            if (TKeybdPage* kp = page(p)) kp->Adjust();
        }
    }
    // The word list's column captions name the main language.
    ctx_.RedrawColumnsName();
    ctx_.UpdateTransferLabel();
}

void MainFrmIme::ChooseIme(int imeIndex) {
    ctx_.settings.ImeIndex = imeIndex;
    SetImeProperty2(imeIndex);
    // The input area's entry handling ends with LoadGaIme: the new layout is active at once.
    ctx_.Memo1Enter();
}

void MainFrmIme::OpenAlphabetChart() {
    TWhereFrm::Anchor anchor;
    anchor.menuBarHeight = ctx_.window->menuBar() ? ctx_.window->menuBar()->height() : 0;
    if (QWidget* central = ctx_.window->centralWidget()) {
        anchor.toolBarHeight = qMax(0, central->y() - anchor.menuBarHeight);
        anchor.inputPanelHeight =
            ctx_.keyboards.Panel4->mapTo(central, QPoint(0, ctx_.keyboards.Panel4->height())).y();
    }
    const AppFonts& f = appFonts();
    TWhereFrm::SpeedButton8Click(ctx_.window, ctx_.Memo1, {f.thai, f.japanese, f.ipa}, anchor);
}

MainFrmIme* WireInputMethod(const FeatureContext& ctx) {
    auto* m = new MainFrmIme(ctx);
    thai::ImeSwitch* ime = &m->ime();

    QObject::connect(ctx.events, &FeatureEvents::setupInputMethod, m,
                     [m](int idx) { m->SetImeProperty2(idx, /*keepUserFont=*/true); });
    // Field entry: the input area wants the foreign layout, the pronunciation line the
    // Japanese one (kana) or the plain Japanese layout (IPA), the font box Japanese input.
    // The input area has the Japanese converter closed; the kana pronunciation line opens it
    // in katakana (systems without per-window converter states ignore both).
    auto windowId = [ctx] {
        return ctx.window->windowHandle() ? static_cast<platform::WindowId>(ctx.window->winId())
                                          : platform::WindowId{0};
    };
    QObject::connect(ctx.events, &FeatureEvents::memo1Entered, m, [ime, ctx, windowId] {
        ime->LoadGaIme();
        ctx.platform.setInputMethodOpen(windowId(), false);
    });
    QObject::connect(ctx.events, &FeatureEvents::edit1Entered, m, [ime, ctx, windowId] {
        if (ctx.settings.KanaFlg) {
            ime->LoadMsJpIme();
            ctx.platform.setInputMethodOpen(windowId(), true);
            ctx.platform.setInputMethodKatakana(windowId());
        } else {
            ime->LoadIPAIme();
        }
    });
    QObject::connect(ctx.events, &FeatureEvents::fontBoxEntered, m, [ime] { ime->LoadMsJpIme(); });
    // The size box takes digits: the Japanese layout while it has the focus.
    QObject::connect(ctx.events, &FeatureEvents::sizeBoxEntered, m, [ime] { ime->EnterPlainField(); });
    QObject::connect(ctx.events, &FeatureEvents::sizeBoxLeft, m, [ime] { ime->LeavePlainField(); });

    ctx.bindCommand(MainFrmIds::CmdToggleKeyboard, [ime] { ime->ToggleIme(); });
    ctx.bindCommand(MainFrmIds::CmdImeEnglish, [m] { m->ChooseIme(thai::kImeEnglish); });
    ctx.bindCommand(MainFrmIds::CmdImeKedmanee, [m] { m->ChooseIme(thai::kImeKedmanee); });
    ctx.bindCommand(MainFrmIds::CmdImePattachote, [m] { m->ChooseIme(thai::kImePattachote); });
    ctx.bindCommand(MainFrmIds::CmdAlphabetChart, [m] { m->OpenAlphabetChart(); });
    return m;
}

}  // namespace quillora::app
