// What the main window shares with the features plugged into it: the lamp control, the
// window-level variables and the names of its commands and keyboard pages. Features include
// this (through FeatureContext.h), never TMainFrm.h.
#pragma once

#include "platform/platform.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

namespace quillora::app {

// A small round lamp (the pronunciation lamp Shape1, the transfer lamp Shape4).
class TLamp : public QWidget {
    Q_OBJECT
public:
    explicit TLamp(QWidget* parent = nullptr);
    QColor color() const { return color_; }
    void setColor(const QColor& c);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_ = Qt::white;
};

// Character sets of the main language, as the font list filters by them.
inline constexpr int AnsiCharset = 0;
inline constexpr int ShiftJisCharset = 128;
inline constexpr int ThaiCharset = 222;

// Window-level state that is not stored in the settings file. The state of a feature lives in
// that feature's own objects; what stays here is shared by the window and several features.
struct MainFrmVars {
    bool TSMainFlg = true;         // transfer source: input area (true) or pronunciation line
    bool UnderStretchFlg = false;  // "下伸び"
    bool FindDestFlg = false;
    bool ThaiInfoFlg = true;
    platform::WindowId DestWH = 0;  // transfer target window; 0 = none
    QString SysMainFont;            // default Thai font of this system
    QString IPAFont;                // font of IPA text
    QString KanaFont;               // font of kana text
    QString UsrKanaFont;
    int TransIPAFontSize = 16;
    int TransKanaFontSize = 14;
    QString TextFname;     // the open text file; empty = none
    QString MainLangName;  // set by the input-method selection
    int MainCharset = ThaiCharset;
    QString keybdStr;    // layout of the selection
    QString InitImeStr;  // layout active at start, restored at shut-down
};

// The main window's commands and keyboard pages by name (TMainFrm::CmdClear ...; a feature
// writes MainFrmIds::CmdClear).
struct MainFrmIds {
    // Keyboard pages, in tab order "小文字", "大文字", "Corvalette", "FirstPage", "ShiftKey+".
    enum KeyboardPage { LatinLowerPage = 0, LatinUpperPage, CorvalettePage, ThaiLowerPage, ThaiUpperPage };

    // Grouped as the menus and the tool bar group them.
    // clang-format off
    enum Command {
        CmdClear, CmdToggleKeyboard, CmdRegister, CmdEdit, CmdSearch, CmdPronunConv,
        CmdLaboratory, CmdTransfer, CmdClose, CmdAlphabetChart,
        CmdFileOpen, CmdFileSave, CmdFileSaveAs, CmdFileClose, CmdFileExit,
        CmdEditUndo, CmdEditCut, CmdEditCopy, CmdEditPaste, CmdEditSelectAll, CmdEditDelete,
        CmdNewWordBook, CmdWordBookProperty, CmdCloseWordBook, CmdDeleteWordBook,
        CmdDeleteWord, CmdEditWordBookInEditor,
        CmdImeEnglish, CmdImeKedmanee, CmdImePattachote,
        CmdOptions, CmdCodeChecker, CmdWordBookConverter, CmdIpaGuide, CmdKanaTool,
        CmdHelp, CmdVersion,
        CommandCount
    };
    // clang-format on
};

}  // namespace quillora::app
