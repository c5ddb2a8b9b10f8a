/*
 * Shows the dialog that converts word books from older products into the current format, and binds
 * it to the main window's converter command. Choosing a product sets the file mask and, for most
 * products, a default source folder. The destination starts as the current word-book folder. 検索
 * lists the matching files in the source folder. 変換 converts each listed file into the
 * destination, records the output names and shows the log lines of each file. 反映する asks the open
 * word-book window to scan its folder again. The folder pickers go through runFolderChooser, which
 * by default opens TDirFrm.
 */
#include "wordbook/convert/TConvFrm.h"

#include "app/FeatureContext.h"
#include "wordbook/MainFrmWordBook.h"
#include "wordbook/convert/TDirFrm.h"
#include "wordbook/convert/legacy_convert.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillora::wordbook {

namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
// Turns a native or slash-separated folder text into a std::filesystem::path built from its UTF-16
// form, so non-ASCII folder names survive.
std::filesystem::path FsPath(const QString& s) {
    return std::filesystem::path(QDir::fromNativeSeparators(s).toStdU16String());
}

// Entries are in the order of the combo box, so a combo index is used directly as an index into
// kProducts.
struct Product {
    const char16_t* caption;
    const char16_t* mask;
    const char16_t* folder;  // empty: the source folder stays
};
const Product kProducts[] = {
    {u"Sorrelin 韓国語：拡張子は*.kwd", u"*.kwd", u"C:\\Harrowby\\SorrelinGT\\bookA"},
    {u"Corvalette 欧文：拡張子は*.ewd", u"*.ewd", u""},
    {u"Marnova ロシア語：拡張子は*.rwd", u"*.rwd", u"C:\\Harrowby\\Marnova\\bookA"},
    {u"Quillora タイ語：拡張子は*.twd", u"*.twd", u"C:\\Harrowby\\Quillora\\bookA"},
    {u"Pellory ベトナム語：拡張子は*.vwd", u"*.vwd", u"C:\\Harrowby\\PelloryPad\\bookA"},
};

// The current word-book folder (CatFolder of the word books).
QString catFolder(const app::FeatureContext& ctx) {
    // While the word-book window is open, its CatFolder is used. Otherwise the folder is worked
    // out from the class and book indices in the settings.
    if (const MainFrmWordBook* wb = WordBooks(ctx)) return wb->CatFolder;
    return qs(ctx.folders.WordBookFolder(ctx.settings.ClassIndex, ctx.settings.BookIndex));
}

}  // namespace

QString TConvFrm::ProductFolder(const QString& windowsFolder) {
#ifdef _WIN32
    // On Windows the folder is used as given. Elsewhere the first three characters, the drive
    // letter, colon and backslash, are dropped and the rest is put under the home folder. For
    // example, "C:\A\B" becomes "$HOME/A/B".
    return windowsFolder;
#else
    // "C:\Harrowby\Quillora\bookA" -> "$HOME/Harrowby/Quillora/bookA"
    QString rest = windowsFolder.mid(3);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::homePath() + QLatin1Char('/') + rest;
#endif
}

TConvFrm::TConvFrm(const app::FeatureContext& ctx) : QDialog(ctx.window), ctx_(ctx) {
    setObjectName(QStringLiteral("ConvFrm"));
    setWindowTitle(QStringLiteral("単語帳変換ツール"));
    setFixedSize(494, 351);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("変換元フォルダー"), this), 0, 0);
    source_ = new QLineEdit(this);
    source_->setObjectName(QStringLiteral("SourceEdit"));
    g->addWidget(source_, 0, 1);
    sourceRef_ = new QPushButton(QStringLiteral("参照"), this);
    sourceRef_->setObjectName(QStringLiteral("SourceRefBtn"));
    g->addWidget(sourceRef_, 0, 2);
    mask_ = new QLabel(this);
    mask_->setObjectName(QStringLiteral("MaskLabel"));
    g->addWidget(mask_, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("変換先フォルダー"), this), 1, 0);
    dest_ = new QLineEdit(this);
    dest_->setObjectName(QStringLiteral("DestEdit"));
    g->addWidget(dest_, 1, 1);
    destRef_ = new QPushButton(QStringLiteral("参照"), this);
    destRef_->setObjectName(QStringLiteral("DestRefBtn"));
    g->addWidget(destRef_, 1, 2);
    v->addLayout(g);

    auto* lists = new QHBoxLayout;
    found_ = new QListWidget(this);
    found_->setObjectName(QStringLiteral("ListBox1"));
    lists->addWidget(found_, 1);
    auto* mid = new QVBoxLayout;
    searchBtn_ = new QPushButton(QStringLiteral("検索"), this);
    searchBtn_->setObjectName(QStringLiteral("SearchBtn"));
    auto* arrow = new QLabel(QStringLiteral("↓"), this);
    arrow->setAlignment(Qt::AlignCenter);
    convertBtn_ = new QPushButton(QStringLiteral("変換"), this);
    convertBtn_->setObjectName(QStringLiteral("ConvertBtn"));
    mid->addStretch(1);
    mid->addWidget(searchBtn_);
    mid->addWidget(arrow);
    mid->addWidget(convertBtn_);
    mid->addStretch(1);
    lists->addLayout(mid);
    written_ = new QListWidget(this);
    written_->setObjectName(QStringLiteral("ListBox2"));
    lists->addWidget(written_, 1);
    v->addLayout(lists, 1);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(memo_, 1);
    auto* bottom = new QHBoxLayout;
    products_ = new QComboBox(this);
    products_->setObjectName(QStringLiteral("ComboBox1"));
    products_->setToolTip(QStringLiteral("対象旧ソフト"));
    products_->setMaxVisibleItems(10);
    for (const Product& p : kProducts) products_->addItem(qs(p.caption));
    bottom->addWidget(products_, 1);
    reflectBtn_ = new QPushButton(QStringLiteral("反映する"), this);
    reflectBtn_->setObjectName(QStringLiteral("ReflectBtn"));
    closeBtn_ = new QPushButton(QStringLiteral("閉じる"), this);
    closeBtn_->setObjectName(QStringLiteral("CloseBtn"));
    bottom->addWidget(reflectBtn_);
    bottom->addWidget(closeBtn_);
    v->addLayout(bottom);
    // Without this, pressing Enter in one of the folder edits would press the first auto-default
    // button, such as a 参照 button.
    for (QPushButton* b : {sourceRef_, destRef_, searchBtn_, convertBtn_, reflectBtn_, closeBtn_})
        b->setAutoDefault(false);

    // Returns an empty string when no folder was chosen, and ChooseFolder takes that as a cancel.
    runFolderChooser = [this](bool sourceFlg, const QString& start) {
        TDirFrm dir(start, this);
        dir.SourceFlg = sourceFlg;
        dir.exec();
        return dir.chosen();
    };
    // activated is emitted only for a user's choice, not for setCurrentIndex.
    connect(products_, qOverload<int>(&QComboBox::activated), this, &TConvFrm::ProductChanged);
    connect(sourceRef_, &QPushButton::clicked, this, [this] { ChooseFolder(true); });
    connect(destRef_, &QPushButton::clicked, this, [this] { ChooseFolder(false); });
    connect(searchBtn_, &QPushButton::clicked, this, &TConvFrm::SearchFiles);
    connect(convertBtn_, &QPushButton::clicked, this, &TConvFrm::ConvertFiles);
    connect(reflectBtn_, &QPushButton::clicked, this, &TConvFrm::Reflect);
    connect(closeBtn_, &QPushButton::clicked, this, &QDialog::accept);

    // Opening: the destination is the current word-book folder; the Thai product is chosen.
    destDir_ = QDir::toNativeSeparators(catFolder(ctx));
    dest_->setText(destDir_);
    products_->setCurrentIndex(3);
    // This call is needed because setCurrentIndex just above does not emit activated, so without
    // it the mask and source folder would stay empty.
    ProductChanged(3);
    sourceRef_->setFocus();
    const QRect pr = ctx.window->frameGeometry();
    // The dialog is centred on the main window's frame rather than on the screen.
    move(pr.center() - QPoint(width() / 2, height() / 2));
}

QString TConvFrm::PreviousExt() const { return mask_text_; }

void TConvFrm::ProductChanged(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kProducts))) return;
    const Product& p = kProducts[index];
    mask_text_ = qs(p.mask);
    // A product with an empty folder keeps the source folder already there. Its mask still
    // changes.
    if (*p.folder) {
        sourceDir_ = ProductFolder(qs(p.folder));
        destDir_ = QDir::toNativeSeparators(catFolder(ctx_));
    }
    mask_->setText(mask_text_);
    source_->setText(QDir::toNativeSeparators(sourceDir_));
}

void TConvFrm::ChooseFolder(bool SourceFlg) {
    // The picker starts from the folder in the edit box. When the box is empty it starts from the
    // folder last stored for that side.
    const QString start = SourceFlg ? source_->text() : dest_->text();
    const QString chosen =
        runFolderChooser(SourceFlg, start.isEmpty() ? (SourceFlg ? sourceDir_ : destDir_) : start);
    if (chosen.isEmpty()) return;
    if (SourceFlg) {
        sourceDir_ = chosen;
        source_->setText(chosen);
    } else {
        destDir_ = chosen;
        dest_->setText(chosen);
    }
}

void TConvFrm::SearchFiles() {
    // The list is cleared first, so when the folder is missing or holds no matching files, 変換
    // afterwards finds nothing to do.
    found_->clear();
    const QString folder = source_->text().trimmed();
    const LegacyListing l = ListLegacyFiles(FsPath(folder), mask_text_.toStdU16String());
    if (!l.folderExists) {
        // Said plainly, instead of searching whatever folder happens to be current.
        ctx_.dialogs.warning(this, QStringLiteral("変換元フォルダーが見つかりません: ") + folder);
        return;
    }
    if (l.names.empty()) {
        ctx_.dialogs.information(this, QStringLiteral("ファイルが見つかりませんでした"));
        return;
    }
    for (const std::u16string& n : l.names) found_->addItem(qs(n));
}

void TConvFrm::ConvertFiles() {
    // Only names already in the found list are converted, so 検索 has to be run before this does
    // anything.
    if (found_->count() == 0) return;
    const QString src = source_->text().trimmed();
    const QString dst = dest_->text().trimmed();
    // The destination is checked once before any file is touched. One warning then stops the whole
    // run instead of failing file by file.
    if (!QFileInfo(QDir::fromNativeSeparators(dst)).isDir()) {
        ctx_.dialogs.warning(this, QStringLiteral("変換先フォルダーが見つかりません: ") + dst);
        return;
    }
    QStringList problems;
    for (int i = 0; i < found_->count(); ++i) {
        const QString name = found_->item(i)->text();
        // The memo is refilled for each file, so after the loop it shows only the last file's
        // lines. Each output name is still added to the right-hand list, even when that file
        // failed.
        memo_->clear();
        const ConvertResult r =
            ConvertLegacyFile(FsPath(src) / std::filesystem::path(name.toStdU16String()), FsPath(dst));
        written_->addItem(qs(r.outputName));
        QStringList lines;
        for (const std::u16string& l : r.lines) lines << qs(l);
        memo_->setPlainText(lines.join(QLatin1Char('\n')));
        // Failures are collected instead of reported at once, so a batch with several bad files
        // still shows a single warning at the end.
        if (r.failed()) problems << qs(DescribeConvertResult(name.toStdU16String(), r));
    }
    if (!problems.isEmpty())
        ctx_.dialogs.warning(
            this, QStringLiteral("変換できなかった、または一部だけ変換したファイルがあります。\n") +
                      problems.join(QLatin1Char('\n')));
}

void TConvFrm::Reflect() {
    // Nothing happens when the word-book window is not open.
    if (MainFrmWordBook* wb = WordBooks(ctx_)) wb->SearchCatFolder3();
}

void WireConverter(const app::FeatureContext& ctx) {
    // ctx is captured by value. Each time the command runs, a new modal dialog is built on the
    // stack, so the folders and lists always start over from the constructor's defaults.
    ctx.bindCommand(app::MainFrmIds::CmdWordBookConverter, [ctx] {
        TConvFrm conv(ctx);
        conv.exec();
    });
}

}  // namespace quillora::wordbook
