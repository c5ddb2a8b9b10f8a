/*
 * Builds the shared book window used both to create a word book and to change its properties, and
 * implements creation. TBookFrmBase lays out a read-only top field, title and group edits, three
 * problem-type radios and OK/Cancel, with OK routed through the virtual OkExecute. Subclasses fill
 * the fields and supply the action. TNewFrm's CreateExecute remembers the chosen type, checks
 * title and group, and asks for a file name. It then confirms any overwrite, writes a blank book
 * and, when the file lies in the catalogue folder, opens it.
 */
#include "wordbook/TNewFrm.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "thai_input/core/ime_switch.h"
#include "wordbook/MainFrmWordBook.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillora::wordbook {

namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
std::u16string us(const QString& s) { return s.toStdU16String(); }

// The window has a fixed size, and half of it is used to centre the window on the main window.
constexpr int kWidth = 494;
constexpr int kHeight = 291;

const QString kNeedTitleAndGroup = QStringLiteral("単語帳を作るにはタイトルとグループ名が必要です。");

// A title may hold characters no file name can; the offered name replaces them.
QString fileNameFromTitle(const QString& title) {
    // Only the listed characters and control codes below 0x20 are replaced; the title is not
    // shortened. Example: "a/b:c" gives "a_b_c.utx".
    QString name = title;
    for (QChar& c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|' || c.unicode() < 0x20)
            c = u'_';
    }
    return name + QStringLiteral(".utx");
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TBookFrmBase::TBookFrmBase(MainFrmWordBook& wb, const Captions& c, QWidget* parent)
    : QDialog(parent ? parent : wb.ctx().window), wb_(wb) {
    // Without a parent the dialog belongs to the main window of the feature context; wb is kept by
    // reference and must outlive the dialog.
    setWindowTitle(c.window);
    QFont jf(app::appFonts().japanese);
    jf.setPointSize(10);
    setFont(jf);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(5);

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(new QLabel(c.topHeading, this));
    top_ = new QLineEdit(this);
    top_->setObjectName(QStringLiteral("TopField"));
    top_->setReadOnly(true);
    // Click focus only keeps Tab from stopping on this read-only field.
    top_->setFocusPolicy(Qt::ClickFocus);
    QPalette tp = top_->palette();
    // Its base colour is copied from the button colour of the same palette.
    tp.setColor(QPalette::Base, tp.color(QPalette::Button));
    top_->setPalette(tp);
    topRow->addWidget(top_, 1);
    v->addLayout(topRow);
    // The note line is added only when a note is given; the creation window passes an empty one.
    if (!c.topNote.isEmpty()) {
        auto* note = new QLabel(c.topNote, this);
        note->setAlignment(Qt::AlignRight);
        v->addWidget(note);
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    v->addWidget(line);
    auto* section = new QLabel(c.section, this);
    QFont bf = section->font();
    bf.setBold(true);
    section->setFont(bf);
    v->addWidget(section);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    QFont ff(app::appFonts().japanese);
    ff.setPointSize(11);
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("TitleEdit"));
    title_->setFont(ff);
    group_ = new QLineEdit(this);
    group_->setObjectName(QStringLiteral("GroupEdit"));
    group_->setFont(ff);
    g->addWidget(new QLabel(c.title, this), 0, 0);
    g->addWidget(title_, 0, 1);
    g->addWidget(new QLabel(c.group, this), 1, 0);
    g->addWidget(group_, 1, 1);
    g->addWidget(new QLabel(c.type, this), 2, 0, Qt::AlignTop);
    auto* rb = new QVBoxLayout;
    rb->setSpacing(1);
    const QString typeCaptions[3] = {QStringLiteral("語彙力増強 (Vocabulary_Building)"),
                                     QStringLiteral("空欄補充問題 (Fill_Blank)"),
                                     QStringLiteral("作文問題 (Composition)")};
    // The radio index 0 to 2 is the value chosenType returns and the index TypeRadio takes; the
    // object names run TypeRadio0 to TypeRadio2.
    for (int i = 0; i < 3; ++i) {
        radios_[static_cast<std::size_t>(i)] = new QRadioButton(typeCaptions[i], this);
        radios_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("TypeRadio%1").arg(i));
        rb->addWidget(radios_[static_cast<std::size_t>(i)]);
    }
    g->addLayout(rb, 2, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    // Each note string becomes its own label line under the grid.
    for (const QString& n : c.notes) v->addWidget(new QLabel(n, this));
    v->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok_ = new QPushButton(c.okText, this);
    ok_->setObjectName(QStringLiteral("OkButton"));
    // Neither button is auto-default, so the action runs only by its own click.
    ok_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    v->addLayout(buttons);
    // The click reaches OkExecute through the virtual call after construction, so the same button
    // creates or applies depending on the subclass.
    connect(ok_, &QPushButton::clicked, this, [this] { OkExecute(); });
    // Cancel only rejects; the book and files are untouched.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The filter watches only the two edits, for the input-method switch on focus.
    title_->installEventFilter(this);
    group_->installEventFilter(this);

    setFixedSize(kWidth, kHeight);
    const QRect main = wb.ctx().window->frameGeometry();
    // Example: the window is moved 247 pixels left of and 145 above the main window's frame
    // centre.
    move(main.center() - QPoint(kWidth / 2, kHeight / 2));
}

// When neither the second nor the third radio is on, including when none is on, the result is 0.
int TBookFrmBase::chosenType() const {
    if (radios_[1]->isChecked()) return 1;
    if (radios_[2]->isChecked()) return 2;
    return 0;
}

bool TBookFrmBase::checkTitleAndGroup(std::u16string& title, std::u16string& group) {
    // Both out-parameters receive the trimmed text even when the check fails.
    title = Trim(us(title_->text()));
    group = Trim(us(group_->text()));
    if (!title.empty() && !group.empty()) return true;
    wb_.ctx().dialogs.warning(this, kNeedTitleAndGroup);
    return false;
}

bool TBookFrmBase::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::FocusIn && (obj == title_ || obj == group_)) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // Focus that returns through window activation or a closed popup does not reload the input
        // method; any other focus-in does.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) thai::LoadMsJpIme();
    }
    return QDialog::eventFilter(obj, e);
}

// ---------------------------------------------------------------------------------------------
// Creation

TNewFrm::TNewFrm(MainFrmWordBook& wb, QWidget* parent)
    : TBookFrmBase(wb,
                   Captions{QStringLiteral("単語帳の新規作成"),
                            QStringLiteral("■現在の単語帳フォルダ―"),
                            QString(),
                            QStringLiteral("■作成する単語帳"),
                            QStringLiteral("１. タイトル (Max 30字)"),
                            QStringLiteral("２. グループ名 (Max 30字)"),
                            QStringLiteral("3. 問題タイプ"),
                            QStringLiteral("作成"),
                            {QStringLiteral("*グループ名は単語帳メニューで隣接表示するためのものです。"),
                             QStringLiteral("*作成ボタンを押すとファイル名指定画面が出ます。")}},
                   parent) {
    setObjectName(QStringLiteral("NewFrm"));
    // The top field shows the current catalogue folder.
    TopField()->setText(wb.CatFolder);
    // Only the creation window limits title and group to 30 characters.
    TitleEdit()->setMaxLength(30);
    GroupEdit()->setMaxLength(30);
    const int q = wb.QTIndex;
    // QTIndex keeps the type last chosen; a value outside 0 to 2 falls back to the first type.
    TypeRadio(q >= 0 && q <= 2 ? q : 0)->setChecked(true);
    TitleEdit()->setFocus(Qt::OtherFocusReason);
}

void TNewFrm::CreateExecute() {
    const app::FeatureContext& ctx = wb_.ctx();
    const int type = chosenType();
    // The type is remembered before the check, so it is kept even when title or group is missing.
    wb_.QTIndex = type;
    std::u16string title, group;
    if (!checkTitleAndGroup(title, group)) return;
    const std::u16string keyword(TypeKeyword(static_cast<ProblemType>(type)));

    app::FileDialogOptions o;
    o.title = QStringLiteral("単語帳のファイル名指定　（「保存」ボタンを押すと空のファイルを作ります。）");
    o.startFolder = wb_.CatFolder;
    o.filter = QStringLiteral("（ユニコードテキスト）　*.utx|*.utx");
    o.defaultSuffix = QStringLiteral("utx");
    o.fileName = fileNameFromTitle(qs(title));
    // The save dialog's own overwrite prompt is off, so the question below is the only one asked.
    o.confirmOverwrite = false;  // asked below, in the program's own words
    const QString path = ctx.dialogs.saveFileName(this, o);
    // An empty path means the user cancelled the dialog.
    if (path.isEmpty()) return;

    // Writing the blank book over an existing one would throw away all its words.
    if (QFileInfo::exists(path)) {
        const QString q = QStringLiteral("「") + QFileInfo(path).fileName() +
                          QStringLiteral(
                              "」はすでにあります。\n置き換えると、その単語帳の単語はすべて失われます。"
                              "置き換えますか？");
        if (!ctx.dialogs.question(this, q)) return;
    }
    // The blank book is written with the header values and the type keyword; r reports success, an
    // error code and an optional reason.
    const FileResult r = MakeBlankWB_Base(wb_.catFolder(), title, group, us(path), keyword);
    if (!r.ok) {
        // The failure message shows the path and r.reason, or the text for r.error when no reason
        // is given.
        ctx.dialogs.warning(this, QStringLiteral("単語帳を作成できませんでした。\n") + path +
                                      QStringLiteral("\n") +
                                      qs(r.reason.empty() ? ReasonForError(r.error) : r.reason));
        return;
    }
    // The folder is rescanned so that a new book saved in the catalogue folder appears in the book
    // menu.
    wb_.SearchCatFolder3();
    const QFileInfo made(path);
    // A book saved in another folder is written but not listed, so not opened either.
    if (QFileInfo(made.absolutePath()) == QFileInfo(wb_.CatFolder)) wb_.WBMenuClick(made.fileName());
    accept();
}

}  // namespace quillora::wordbook
