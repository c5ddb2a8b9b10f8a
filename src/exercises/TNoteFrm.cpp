/*
 * Builds the read-only note dialog: a fixed 414 by 125 window with a scrolling memo that shows the
 * given note in the Japanese application font at 10 points and in tooltip colours, and a close
 * button that accepts the dialog. When a parent is given, the dialog opens centred on the parent's
 * top-level window.
 */
#include "exercises/TNoteFrm.h"

#include "app/AppFonts.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillora::exercises {

TNoteFrm::TNoteFrm(const QString& note, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NoteFrm"));
    setWindowTitle(QStringLiteral("備考"));
    setFixedSize(414, 125);
    auto* v = new QVBoxLayout(this);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setPlainText(note);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(app::appFonts().japanese);
    f.setPointSize(10);
    memo_->setFont(f);
    QPalette pal = memo_->palette();
    // The memo takes the dialog's tooltip background and text colours, so the note does not look
    // like an editable field.
    pal.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, palette().color(QPalette::ToolTipText));
    memo_->setPalette(pal);
    v->addWidget(memo_, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    h->addWidget(close);
    v->addLayout(h);
    // Centring uses the frame geometry of the parent's top-level window. Without a parent, the
    // window system places the dialog.
    if (parent) {
        const QRect pr = parent->window()->frameGeometry();
        move(pr.center() - QPoint(width() / 2, height() / 2));
    }
}

}  // namespace quillora::exercises
