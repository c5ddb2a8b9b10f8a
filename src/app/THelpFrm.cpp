/*
 * Shows a help window with four read-only tabs, each filled from the help file of the same index
 * in HelpFiles(), plus a home-page link opened through the platform shell and a close button. The
 * window deletes itself on close. Its place and size survive in a QRect shared with the command's
 * lambda, so each new window opens where the last one closed. HelpExecute allows one visible
 * window at a time, found by its object name.
 */
#include "app/THelpFrm.h"

#include "common/qt/qt_text.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "app/TextFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace quillora::app {

const QString THelpFrm::WebPage = QStringLiteral("https://quillora.brenwick.example/");

// The order must match the tab captions: the constructor loops over the captions and calls at(i),
// so there must be no more captions than files.
const QStringList& THelpFrm::HelpFiles() {
    static const QStringList files{QStringLiteral("Help_General.txt"), QStringLiteral("Help_Input.txt"),
                                   QStringLiteral("Help_WordBook.txt"), QStringLiteral("Help_Exercises.txt")};
    return files;
}

// HelpFrmRect must not be null, because showEvent and closeEvent dereference it.
THelpFrm::THelpFrm(const FeatureContext& ctx, std::shared_ptr<QRect> HelpFrmRect)
    : QWidget(ctx.window, Qt::Window), ctx_(ctx), HelpFrmRect_(std::move(HelpFrmRect)) {
    setObjectName(QStringLiteral("HelpFrm"));
    // Every close destroys the window, so HelpExecute builds a fresh one each time.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ヘルプ"));
    QFont f(appFonts().japanese);
    f.setPixelSize(13);
    setFont(f);
    resize(484, 441);
    setMinimumSize(484, 441);  // the 500 by 480 window of a usual frame

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    top->addWidget(pages_, 1);
    const QStringList captions{QStringLiteral("概要と画面"), QStringLiteral("入力と転送"),
                               QStringLiteral("単語帳"), QStringLiteral("練習問題")};
    const QString folder = qs(ctx.folders.HelpFolder);
    for (int i = 0; i < captions.size(); ++i) {
        auto* t = new QTextEdit;
        t->setObjectName(QStringLiteral("RichEdit%1").arg(i + 1));
        t->setReadOnly(true);
        t->setAcceptRichText(false);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, QColor(0x64, 0x64, 0x64));  // the window-frame grey
        p.setColor(QPalette::Text, Qt::white);
        t->setPalette(p);
        QFont tf(appFonts().japanese);
        tf.setPixelSize(13);
        t->setFont(tf);
        // A missing or unreadable file leaves its page empty.
        QString text;
        const QString path = QDir(folder).filePath(HelpFiles().at(i));
        // Only the first 64 characters, trimmed, are checked, so leading blank lines before the
        // HTML tag still count as formatted.
        if (QFileInfo(path).isFile() && loadUtf16Text(path, &text)) {
            // A formatted help file (HTML) shows formatted; any other text as it is.
            const QString head = text.left(64).trimmed();
            if (head.startsWith(QLatin1String("<html"), Qt::CaseInsensitive) ||
                head.startsWith(QLatin1String("<!DOCTYPE html"), Qt::CaseInsensitive)) {
                t->setHtml(text);
            } else {
                t->setPlainText(text);
            }
        }
        texts_ << t;
        pages_->addTab(t, captions[i]);
    }
    pages_->setCurrentIndex(0);

    auto* bottom = new QHBoxLayout;
    link_ = new QLabel(this);
    link_->setObjectName(QStringLiteral("LinkLabel"));
    link_->setText(QStringLiteral("<a href=\"%1\">Quillora のホームページ</a>").arg(WebPage));
    link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Left false so a click goes through the platform's shellOpen rather than Qt's own URL
    // handler.
    link_->setOpenExternalLinks(false);
    connect(link_, &QLabel::linkActivated, this,
            [this](const QString& url) { ctx_.platform.shellOpen(u16(url)); });
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    close_->setObjectName(QStringLiteral("CloseButton"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(link_);
    bottom->addStretch(1);
    bottom->addWidget(close_);
    top->addLayout(bottom);
}

void THelpFrm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The saved geometry is applied only on the first show, so showing the window again after
    // minimising keeps wherever the user moved it.
    if (placed_) return;
    placed_ = true;
    QRect& r = *HelpFrmRect_;
    // Size: the remembered one, else the current one becomes the remembered one.
    if (r.width() > 0 && r.height() > 0) resize(r.width(), r.height());
    else r.setSize(size());
    // A coordinate of -1 means the window has never been placed, so it is centred on the main
    // window. For example, a main window at x 100 that is 800 wide puts a 484-wide help window at
    // x = 100 + (800 - 484) / 2 = 258.
    if (r.x() != -1 && r.y() != -1) {
        move(r.x(), r.y());
    } else {
        const QRect m = ctx_.window->geometry();
        move(m.x() + (m.width() - width()) / 2, m.y() + (m.height() - height()) / 2);
    }
}

void THelpFrm::closeEvent(QCloseEvent* e) {
    const QRect g = geometry();
    *HelpFrmRect_ = QRect(pos(), g.size());
    QWidget::closeEvent(e);
}

void THelpFrm::HelpExecute(const FeatureContext& ctx, std::shared_ptr<QRect> HelpFrmRect) {
    // One help window: the command does nothing while it is open.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A hidden help window does not block a new one; the name is the one set in the
        // constructor.
        if (w->objectName() == QLatin1String("HelpFrm") && w->isVisible()) return;
    }
    auto* h = new THelpFrm(ctx, std::move(HelpFrmRect));
    h->show();
}

void WireHelp(const FeatureContext& ctx) {
    // The place and size of the last help window, kept for the rest of the run.
    auto HelpFrmRect = std::make_shared<QRect>(-1, -1, -1, -1);
    ctx.bindCommand(MainFrmIds::CmdHelp, [ctx, HelpFrmRect] { THelpFrm::HelpExecute(ctx, HelpFrmRect); });
}

}  // namespace quillora::app
