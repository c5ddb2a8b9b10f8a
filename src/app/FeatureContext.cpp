/*
 * Builds a main window's FeatureContext: references to its shared objects, widget pointers, and
 * lambdas that forward commands and hooks to the window. EventsOf gives each window one
 * FeatureEvents child that relays the window's signals. Repeated calls find that child again and
 * reuse it, rather than making and connecting a second one.
 */
#include "app/FeatureContext.h"

#include "app/MainFrmPronun.h"
#include "app/TMainFrm.h"

namespace quillora::app {

namespace {

// The relay of the window's signals, made once per window: features connect to it.
FeatureEvents* EventsOf(TMainFrm& frm) {
    const QString name = QStringLiteral("FeatureEvents");
    // Searches direct children by object name only. Without this reuse, a second call would add a
    // second relay, and features connected to each relay would see every hook twice.
    if (auto* e = frm.findChild<FeatureEvents*>(name, Qt::FindDirectChildrenOnly)) return e;
    // Parented to the window, so it is deleted together with it.
    auto* e = new FeatureEvents(&frm);
    e->setObjectName(name);
    // These are signal-to-signal connections: whenever the window emits one of these signals, the
    // relay emits its own with the same arguments.
    QObject::connect(&frm, &TMainFrm::memo1Entered, e, &FeatureEvents::memo1Entered);
    QObject::connect(&frm, &TMainFrm::edit1Entered, e, &FeatureEvents::edit1Entered);
    QObject::connect(&frm, &TMainFrm::setupInputMethod, e, &FeatureEvents::setupInputMethod);
    QObject::connect(&frm, &TMainFrm::listWordBooks, e, &FeatureEvents::listWordBooks);
    QObject::connect(&frm, &TMainFrm::lowerPageChanged, e, &FeatureEvents::lowerPageChanged);
    QObject::connect(&frm, &TMainFrm::mainFontChanged, e, &FeatureEvents::mainFontChanged);
    QObject::connect(&frm, &TMainFrm::closing, e, &FeatureEvents::closing);
    QObject::connect(&frm, &TMainFrm::closed, e, &FeatureEvents::closed);
    QObject::connect(&frm, &TMainFrm::fontBoxEntered, e, &FeatureEvents::fontBoxEntered);
    QObject::connect(&frm, &TMainFrm::sizeBoxEntered, e, &FeatureEvents::sizeBoxEntered);
    QObject::connect(&frm, &TMainFrm::sizeBoxLeft, e, &FeatureEvents::sizeBoxLeft);
    return e;
}

}  // namespace

FeatureContext MakeFeatureContext(TMainFrm& frm) {
    // The lambdas capture this raw pointer by value, so every copy of the context calls into the
    // same window; none may run after the window is destroyed.
    TMainFrm* f = &frm;
    // C++20 designated initialisers must follow the declaration order of FeatureContext's members.
    // The reference members can only be bound here, while the regions start empty and are filled
    // in below.
    FeatureContext ctx{
        .platform = frm.platform(),
        .dialogs = frm.dialogs(),
        .folders = frm.folders(),
        .settings = frm.settings(),
        .vars = frm.vars(),
        .window = f,
        .Memo1 = frm.Memo1(),
        .Edit1 = frm.Edit1(),
        .Shape1 = frm.Shape1(),
        .engine = AppYomiEngine(),
        .events = EventsOf(frm),
        .bindCommand = [f](MainFrmIds::Command c,
                           std::function<void()> h) { f->bindCommand(c, std::move(h)); },
        .setCommandEnabled = [f](MainFrmIds::Command c, bool on) { f->setCommandEnabled(c, on); },
        .Memo1Enter = [f] { f->Memo1Enter(); },
        .SetInitValue = [f] { f->SetInitValue(); },
        .RedrawColumnsName = [f] { f->RedrawColumnsName(); },
        .UpdateTransferLabel = [f] { f->UpdateTransferLabel(); },
        .keyboards = {},
        .transfer = {},
        .wordBooks = {},
        .lowerPages = {},
    };

    ctx.keyboards.PageControl2 = frm.PageControl2();
    // Forwards at call time, so it returns whatever page the window holds when a feature asks.
    ctx.keyboards.keyboardPage = [f](MainFrmIds::KeyboardPage p) { return f->keyboardPage(p); };
    ctx.keyboards.Panel4 = frm.Panel4();
    ctx.keyboards.CheckBox2 = frm.CheckBox2();

    ctx.transfer.RichBuffer = frm.RichBuffer();
    ctx.transfer.IPABuffer = frm.IPABuffer();
    ctx.transfer.Shape4 = frm.Shape4();
    ctx.transfer.CheckBox5 = frm.CheckBox5();

    // Functions rather than stored pointers: once installViews swaps out the placeholders, later
    // calls return the new views.
    ctx.wordBooks.ListView1 = [f] { return f->ListView1(); };
    ctx.wordBooks.ListView2 = [f] { return f->ListView2(); };
    ctx.wordBooks.installViews = [f](QTreeView* catalogue, QTreeView* wordList) {
        f->installWordBookViews(catalogue, wordList);
    };
    ctx.wordBooks.ComboBox4 = frm.ComboBox4();
    // The bounds 3 and 2 match the sizes of the BookRadio and StatusPanel arrays.
    for (int i = 0; i < 3; ++i) ctx.wordBooks.BookRadio[i] = frm.BookRadio(i);
    ctx.wordBooks.CheckBox2 = frm.CheckBox2();
    ctx.wordBooks.CheckBox7 = frm.CheckBox7();
    for (int i = 0; i < 2; ++i) ctx.wordBooks.StatusPanel[i] = frm.StatusPanel(i);
    ctx.wordBooks.setWordBookOpen = [f](bool open) { f->setWordBookOpen(open); };

    ctx.lowerPages.PageControl1 = frm.PageControl1();
    ctx.lowerPages.ExercisePage = frm.ExercisePage();
    ctx.lowerPages.lowerPageHeight = [f] { return f->lowerPageHeight(); };
    ctx.lowerPages.lowerPageFullHeight = [f] { return f->lowerPageFullHeight(); };
    ctx.lowerPages.setLowerPageHeight = [f](int h) { f->setLowerPageHeight(h); };
    // Stores the pair on the window's own members, replacing any pair stored before.
    ctx.lowerPages.setShrinkAnimation = [f](std::function<void()> start, std::function<void()> stop) {
        f->startShrinkAnimation = std::move(start);
        f->stopShrinkAnimation = std::move(stop);
    };
    return ctx;
}

}  // namespace quillora::app
