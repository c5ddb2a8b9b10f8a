// How a feature plugs into the main window: WireMainWindow builds one FeatureContext and hands
// it to every Wire...() call. It holds exactly what features work with (the platform, the dialog
// seam, folders, the settings, the input area, the pronunciation line, the lamp, the engine,
// the commands and the window's hooks) and, for the few features that own a region of the
// window, that region by name. Features never see TMainFrm itself.
//
// The context is small and copied by value: its members refer to objects the main window
// owns, which outlive every feature object made from it.
#pragma once

#include "app/Dialogs.h"
#include "app/MainFrmShared.h"
#include "app/core/folders.h"
#include "app/core/settings.h"
#include "platform/platform.h"

#include <QMainWindow>
#include <QObject>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTreeView;

namespace quillora::yomi {
class YomiEngine;
}

namespace quillora::app {

class TMainFrm;

// The main window's hooks, relayed from its own signals (same order, same arguments).
class FeatureEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void memo1Entered();                  // the input area was entered (focus in, or at show)
    void edit1Entered();                  // the pronunciation line was entered
    void setupInputMethod(int imeIndex);  // show step: apply the input-method selection
    void listWordBooks();                 // show step: list the word books of the current folder
    void lowerPageChanged(int index);
    void mainFontChanged();  // UsrMainFont or its size/bold changed
    void closing();          // before the settings are written at shut-down
    void closed();           // after they were written
    void fontBoxEntered();   // the font box got the focus
    void sizeBoxEntered();   // the size box got the focus
    void sizeBoxLeft();      // ... and lost it again
};

// The keyboard pages and the input panel (the input-method selection, the windows that follow
// Shift on the pages).
struct KeyboardRegion {
    QTabWidget* PageControl2 = nullptr;  // the keyboard pages
    std::function<QWidget*(MainFrmIds::KeyboardPage)> keyboardPage;
    QWidget* Panel4 = nullptr;       // the input panel
    QCheckBox* CheckBox2 = nullptr;  // "英和": its caption names the language pair
};

// What transfer (F9) and the transfer sizes of the options work on.
struct TransferRegion {
    QTextEdit* RichBuffer = nullptr;
    QTextEdit* IPABuffer = nullptr;
    TLamp* Shape4 = nullptr;         // the transfer lamp
    QCheckBox* CheckBox5 = nullptr;  // auto paste
};

// The word-book panel: catalogue, word list, folder choice and the status panels.
struct WordBookRegion {
    // The views in place now (placeholders until the word-book views are installed).
    std::function<QTreeView*()> ListView1;  // catalogue
    std::function<QTreeView*()> ListView2;  // word list
    // Puts the word-book views in place of the placeholders (the window owns them after).
    std::function<void(QTreeView* catalogue, QTreeView* wordList)> installViews;
    QComboBox* ComboBox4 = nullptr;            // class "Class0" .. "Class5"
    std::array<QRadioButton*, 3> BookRadio{};  // bookA, bookG, bookS
    QCheckBox* CheckBox2 = nullptr;            // 英和
    QCheckBox* CheckBox7 = nullptr;            // 英代替
    std::array<QLabel*, 2> StatusPanel{};      // 0 title, 1 folder and total
    std::function<void(bool open)> setWordBookOpen;
};

// The lower pages (word list / exercises) and their height; the exercise page lives on page 1.
struct LowerPageRegion {
    QTabWidget* PageControl1 = nullptr;
    QWidget* ExercisePage = nullptr;
    std::function<int()> lowerPageHeight;
    std::function<int()> lowerPageFullHeight;
    std::function<void(int)> setLowerPageHeight;
    // The raise/shrink animation of the exercise page plugs in here.
    std::function<void(std::function<void()> start, std::function<void()> stop)> setShrinkAnimation;
};

struct FeatureContext {
    platform::Platform& platform;
    Dialogs& dialogs;
    Folders& folders;
    Settings& settings;
    MainFrmVars& vars;         // the window-level variables several features share
    QMainWindow* window;       // the parent of feature windows, and what they are placed by
    QPlainTextEdit* Memo1;     // the input area
    QLineEdit* Edit1;          // the pronunciation line
    TLamp* Shape1;             // the pronunciation lamp
    yomi::YomiEngine& engine;  // the program's one engine (AppYomiEngine())
    FeatureEvents* events;     // the window's hooks

    // Makes a command usable (TMainFrm::bindCommand).
    std::function<void(MainFrmIds::Command, std::function<void()>)> bindCommand;
    std::function<void(MainFrmIds::Command, bool)> setCommandEnabled;
    std::function<void()> Memo1Enter;           // the input area's entry handling
    std::function<void()> SetInitValue;         // applies the settings to the window's controls
    std::function<void()> RedrawColumnsName;    // the word list's captions (language, 英和, 英代替)
    std::function<void()> UpdateTransferLabel;  // the transfer-target caption

    KeyboardRegion keyboards;
    TransferRegion transfer;
    WordBookRegion wordBooks;
    LowerPageRegion lowerPages;
};

// The context of a main window (its hook relay is made on the first call and reused after).
FeatureContext MakeFeatureContext(TMainFrm& frm);

}  // namespace quillora::app
