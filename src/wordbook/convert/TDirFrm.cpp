/*
 * Builds the modal folder chooser and keeps one current folder that the path label, the tree
 * selection and the OK result all follow. A double click in the tree or a pick from the drive list
 * goes through setCurrentFolder. OK copies that folder, with native separators, into chosen_ and
 * accepts. Closing any other way leaves chosen_ empty.
 */
#include "wordbook/convert/TDirFrm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quillora::wordbook {

TDirFrm::TDirFrm(const QString& startFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DirFrm"));
    setWindowTitle(QStringLiteral("フォルダー指定フォーム"));
    resize(444, 301);
    auto* v = new QVBoxLayout(this);
    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("DriveComboBox1"));
    // Each root from QDir::drives becomes one entry, shown with native separators; choosing one
    // converts it back before it becomes current.
    for (const QFileInfo& d : QDir::drives())
        drives_->addItem(QDir::toNativeSeparators(d.absoluteFilePath()));
#ifndef _WIN32
    drives_->hide();  // one tree from "/" here: no drives to choose
#endif
    v->addWidget(drives_);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("PathLabel"));
    label_->setWordWrap(true);
    v->addWidget(label_);
    model_ = new QFileSystemModel(this);
    // Only folders, including drive roots, are listed; files and the "." and ".." entries never
    // appear, so every double click names a folder.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path lets the model cover the whole file system, so any folder the start path
    // or a drive names can be found by index.
    model_->setRootPath(QString());
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("DirectoryListBox1"));
    tree_->setModel(model_);
    // Only column 0, the name, stays visible; size, type and date columns are hidden.
    for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
    tree_->header()->hide();
    v->addWidget(tree_, 1);
    auto* hint = new QLabel(QStringLiteral("⇒決定は下のリストをダブルクリックして下さい"), this);
    v->addWidget(hint);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkBtn"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    h->addWidget(ok);
    h->addWidget(close);
    v->addLayout(h);

    connect(tree_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& i) { setCurrentFolder(model_->filePath(i)); });
    connect(drives_, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { setCurrentFolder(QDir::fromNativeSeparators(drives_->itemText(i))); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // current_ is kept with forward slashes internally, so the native form is made only here,
        // at the moment the result is handed back.
        chosen_ = QDir::toNativeSeparators(current_);
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Start in the given folder, or the nearest folder above it that exists.
    QString start = QDir::fromNativeSeparators(startFolder);
    // Walks up until an existing folder is found: "/home/u/books/gone/x" becomes "/home/u/books"
    // if that exists. It stops when path() no longer shortens the string (a root) or yields "." (a
    // bare relative name); either case clears start so the home folder is used.
    while (!start.isEmpty() && !QFileInfo(start).isDir()) {
        const QString up = QFileInfo(start).path();
        if (up == start || up == QLatin1String(".")) {
            start.clear();
            break;
        }
        start = up;
    }
    setCurrentFolder(start.isEmpty() ? QDir::homePath() : start);
    // With a parent, the dialog is centred on the parent's top-level window; without one, its
    // position is left to the window system.
    if (parent) {
        const QRect pr = parent->window()->frameGeometry();
        move(pr.center() - QPoint(width() / 2, height() / 2));
    }
}

void TDirFrm::setCurrentFolder(const QString& folder) {
    // cleanPath drops doubled slashes and "." or ".." parts, so the label and the tree lookup both
    // use one normalized form.
    current_ = QDir::cleanPath(folder);
    label_->setText(QDir::toNativeSeparators(current_));
    const QModelIndex i = model_->index(current_);
    // The label is updated even when the model has no index yet for the path; the tree selection
    // moves only when the index is valid.
    if (i.isValid()) {
        tree_->setCurrentIndex(i);
        tree_->expand(i);
        tree_->scrollTo(i);
    }
}

}  // namespace quillora::wordbook
