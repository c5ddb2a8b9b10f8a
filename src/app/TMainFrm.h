// The main window: input area, pronunciation line, tool bar, keyboard pages, word-book panel,
// catalogue, word list and exercise page, and the routing of every menu item, tool button and
// function key.
//
// Other parts of the program plug in through a FeatureContext (app/FeatureContext.h) that
// WireMainWindow makes from this window once; features never hold the window itself:
//  - a command becomes usable with bindCommand(action, handler); until then its menu item and
//    tool button are visible and disabled;
//  - the keyboard pages replace the placeholders with setKeyboardPage();
//  - the signals below (memo1Entered, edit1Entered, setupInputMethod, listWordBooks,
//    lowerPageChanged, mainFontChanged, closing) reach the features through the context's
//    FeatureEvents relay.
#pragma once

#include "app/Dialogs.h"
#include "app/MainFrmShared.h"
#include "app/core/folders.h"
#include "app/core/settings.h"
#include "platform/platform.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeView;
class QWidget;

namespace quillora::app {

class TMainFrm : public QMainWindow, public MainFrmIds {
    Q_OBJECT
public:
    // Design height of the lower page area (word list / exercises).
    static constexpr int DesignPConHeight = 200;
    static constexpr int DesignClientWidth = 784;
    static constexpr int DesignClientHeight = 521;

    // The window keeps references to platform, dialogs and folders; they must outlive it.
    // Construction runs the whole creation sequence: defaults, settings file, controls, and
    // the installation of the shipped data on the first start of a data version.
    TMainFrm(platform::Platform& platform, Dialogs& dialogs, Folders& folders, QWidget* parent = nullptr);
    ~TMainFrm() override;

    // --- seams and state ------------------------------------------------------------------
    platform::Platform& platform() { return platform_; }
    Dialogs& dialogs() { return dialogs_; }
    Folders& folders() { return folders_; }
    Settings& settings() { return s_; }
    MainFrmVars& vars() { return v_; }
    bool installedOnCreate() const { return installedOnCreate_; }

    // --- regions ----------------------------------------------------------------------------
    QPlainTextEdit* Memo1() const { return memo1_; }
    QLineEdit* Edit1() const { return edit1_; }
    TLamp* Shape1() const { return shape1_; }
    TLamp* Shape4() const { return shape4_; }
    QToolButton* SpeedButton9() const { return speedButton9_; }
    QTabWidget* PageControl1() const { return pageControl1_; }  // 0 単語リスト, 1 練習問題
    QTabWidget* PageControl2() const { return pageControl2_; }  // keyboard pages
    QWidget* Panel3() const { return panel3_; }
    QWidget* Panel4() const { return panel4_; }
    QSplitter* Splitter1() const { return splitter1_; }
    QTreeView* ListView1() const { return listView1_; }  // catalogue
    QTreeView* ListView2() const { return listView2_; }  // word list
    // The word-book code puts its catalogue and word list in place of the placeholders; they
    // take over the pop-up commands and object names, the window owns them.
    void installWordBookViews(QTreeView* catalogue, QTreeView* wordList);
    QWidget* ExercisePage() const { return exercisePage_; }
    QTextEdit* RichBuffer() const { return richBuffer_; }
    QTextEdit* IPABuffer() const { return ipaBuffer_; }
    QComboBox* ComboBox1() const { return comboBox1_; }  // font
    QComboBox* ComboBox2() const { return comboBox2_; }  // size
    QComboBox* ComboBox4() const { return comboBox4_; }  // class
    QLabel* Label6() const { return label6_; }
    QLineEdit* LabeledEdit1() const { return labeledEdit1_; }  // 転送対象
    QCheckBox* CheckBox1() const { return checkBox1_; }        // 下伸び
    QCheckBox* CheckBox2() const { return checkBox2_; }        // 英和
    QCheckBox* CheckBox3() const { return checkBox3_; }        // 絞込み
    QCheckBox* CheckBox4() const { return checkBox4_; }        // カナ
    QCheckBox* CheckBox5() const { return checkBox5_; }        // auto paste
    QCheckBox* CheckBox6() const { return checkBox6_; }        // 太字
    QCheckBox* CheckBox7() const { return checkBox7_; }        // 英代替
    QRadioButton* BookRadio(int bookIndex) const { return bookRadio_.at(bookIndex); }
    QPushButton* NewWordBookButton() const { return newWBButton_; }
    QLabel* StatusPanel(int index) const { return statusPanel_.at(index); }
    QMenu* ImeMenu() const { return menuIme_; }
    QMenu* FileMenu() const { return menuFile_; }
    QMenu* ToolMenu() const { return menuTool_; }
    QMenu* WordBookMenu() const { return menuWordBook_; }
    QMenu* EditMenu() const { return menuEdit_; }
    QMenu* MemoPopup() const { return memoPopup_; }

    // Keyboard pages: MainFrmIds::KeyboardPage.
    QWidget* keyboardPage(KeyboardPage p) const { return kbPages_.at(p); }
    // Puts `page` in place of the placeholder (the tab keeps its caption); the window owns it.
    void setKeyboardPage(KeyboardPage p, QWidget* page);

    // --- commands ---------------------------------------------------------------------------
    // Commands: MainFrmIds::Command.
    QAction* action(Command c) const { return actions_.at(c); }
    // Makes a command usable: connects `handler` and enables the action (the menu enabling
    // rules then apply to it). Only bound commands ever become enabled.
    void bindCommand(Command c, std::function<void()> handler);
    bool isCommandBound(Command c) const { return bound_.at(c); }
    // Enables or disables a bound command; an unbound one stays disabled.
    void setCommandEnabled(Command c, bool enabled);
    // Whether a word book is open in the word list (the word-book code keeps this current);
    // "メモ帳で単語帳を編集する（非推奨）" is enabled on opening the menu only while one is.
    void setWordBookOpen(bool open) { wordBookOpen_ = open; }
    bool isWordBookOpen() const { return wordBookOpen_; }

    // --- routines -----------------------------------------------------------------------------
    void SetInitValue();
    void SetInitStatus();
    // Word-list captions: column 0/4 name MainLangName and "日本語" by "英和", column 2
    // "対応英語" or "発音記号" by "英代替".
    void RedrawColumnsName();
    void SetUnderStretch();
    void SetEditorStretch();
    void LupFonts5();
    void ClearAllExecute();
    void Memo1Enter();  // the input area's entry handling
    void Edit1Enter();  // the pronunciation line's entry handling
    void UpdateTransferLabel();
    // Height of the lower page area and of the left column minus the splitter.
    int lowerPageHeight() const;
    int lowerPageFullHeight() const;
    void setLowerPageHeight(int h);
    // Applies the pronunciation line's mode (kana or IPA): font, input method.
    void applyEdit1Mode();

    // Opens `path` into the input area (what 開く does after its dialog); false on failure,
    // after a warning.
    bool openTextFile(const QString& path);
    bool saveTextFile(const QString& path);

    // The exercise page's raise/shrink animation plugs in here; without it, going back to the
    // word list restores the stored height at once.
    std::function<void()> startShrinkAnimation;
    std::function<void()> stopShrinkAnimation;

signals:
    void memo1Entered();                  // the input area was entered (focus in, or at show)
    void edit1Entered();                  // the pronunciation line was entered
    void setupInputMethod(int imeIndex);  // show step: apply the input-method selection
    void listWordBooks();                 // show step: list the word books of CatFolder
    void lowerPageChanged(int index);
    void mainFontChanged();  // UsrMainFont or its size/bold changed
    void closing();          // before the settings are written at shut-down
    void closed();           // after they were written (and a failure was shown)
    void fontBoxEntered();   // the font box got the focus (Japanese input wanted)
    void sizeBoxEntered();   // the size box got the focus (digits: Japanese layout)
    void sizeBoxLeft();      // ... and lost it again (the layout of before comes back)

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

public:
    void setVisible(bool visible) override;
    // The window frame's widths around the inside, once the window system has framed the
    // window; null before that (and on systems without frames).
    QMargins frameMarginsNow() const;

private:
    // Size and position of SetInitValue: the stored values are the outer (frame) rectangle,
    // kept inside the screen's available area with the title bar visible.
    void placeWindow();
    void applyMinimumSize(const QMargins& frame, const QRect& available);
    // After the first show, once the frame is known: the outer size becomes the stored one.
    void fitFrameWhenKnown(int triesLeft);
    void updateEditActions(QWidget* target);
    void enableAllEditActions();
    void showSizeInBox();

private:
    void FormCreate();
    void InitVars();
    void DefineCompo1();
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildCentral();
    void buildStatusBar();
    void FormShow();
    void handleKeyPreview(QKeyEvent* e);

    void CheckBox1Click(bool checked);
    void CheckBox3Click();
    void CheckBox4Click(bool checked);
    void CheckBox6Click(bool checked);
    void ComboBox1Change(const QString& text);
    void ComboBox2Change(const QString& text);
    void PageControl1Change(int index);
    void Splitter1Moved();
    void FileMenuPopup();
    void ToolMenuPopup();
    void WordBookMenuPopup();
    void ImeMenuPopup();
    void OpenTextExecute();
    void SaveTextExecute();
    void SaveAsTextExecute();
    void CloseTextExecute();
    void editAction(Command c);
    QFont memoFont() const;
    QWidget* makePlaceholder(const QString& text);
    void applyPendingLowerHeight();

    platform::Platform& platform_;
    Dialogs& dialogs_;
    Folders& folders_;
    Settings s_;
    MainFrmVars v_;
    bool installedOnCreate_ = false;
    bool shown_ = false;
    bool closed_ = false;
    int pendingLowerHeight_ = -1;
    bool wordBookOpen_ = false;  // lower page height waiting for the first layout
    bool placedBeforeCreate_ = false;
    bool inFormShow_ = false;
    QString fontBoxTextAtEntry_;  // leaving the font box applies its text only when changed
    // The field that had the focus when the window was last deactivated: coming back to it by
    // activation is not entering it.
    QPointer<QObject> focusAtDeactivation_;

    std::array<QAction*, CommandCount> actions_{};
    std::array<bool, CommandCount> bound_{};

    QMenu* menuFile_ = nullptr;
    QMenu* menuEdit_ = nullptr;
    QMenu* menuWordBook_ = nullptr;
    QMenu* menuIme_ = nullptr;
    QMenu* menuSettings_ = nullptr;
    QMenu* menuTool_ = nullptr;
    QMenu* menuHelp_ = nullptr;
    QMenu* memoPopup_ = nullptr;

    QPlainTextEdit* memo1_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    TLamp* shape1_ = nullptr;
    TLamp* shape4_ = nullptr;
    QToolButton* speedButton9_ = nullptr;
    QTabWidget* pageControl1_ = nullptr;
    QTabWidget* pageControl2_ = nullptr;
    QWidget* panel3_ = nullptr;
    QWidget* panel4_ = nullptr;
    QSplitter* splitter1_ = nullptr;
    QTreeView* listView1_ = nullptr;
    QTreeView* listView2_ = nullptr;
    QWidget* exercisePage_ = nullptr;
    QTextEdit* richBuffer_ = nullptr;
    QTextEdit* ipaBuffer_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QComboBox* comboBox2_ = nullptr;
    QComboBox* comboBox4_ = nullptr;
    QLabel* label6_ = nullptr;
    QLineEdit* labeledEdit1_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QCheckBox* checkBox2_ = nullptr;
    QCheckBox* checkBox3_ = nullptr;
    QCheckBox* checkBox4_ = nullptr;
    QCheckBox* checkBox5_ = nullptr;
    QCheckBox* checkBox6_ = nullptr;
    QCheckBox* checkBox7_ = nullptr;
    std::array<QRadioButton*, 3> bookRadio_{};
    QPushButton* newWBButton_ = nullptr;
    std::array<QLabel*, 2> statusPanel_{};
    std::array<QWidget*, 5> kbPages_{};
    QHash<QAction*, QToolButton*> toolButtons_;
};

}  // namespace quillora::app
