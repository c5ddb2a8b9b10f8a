/*
 * Builds and shows the modal version dialog: an emblem, the product name and version in sunken
 * panels, a motto, a developer group with a home-page link and a licence line, and an OK button,
 * all in one fixed-size grid. The link opens through the platform service in the context, and the
 * dialog centres itself on the main window each time it is shown.
 */
#include "app/TVerInfoFrm.h"

#include "common/qt/qt_text.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "app/THelpFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef QUILLORA_VERSION
// A build that defines no version still compiles and shows "0"; the macro has to expand to a
// string literal for QStringLiteral.
#define QUILLORA_VERSION "0"
#endif

namespace quillora::app {

const QString TVerInfoFrm::Motto = QStringLiteral("書いて、読んで、届ける。");
const QString TVerInfoFrm::LicenceLine = QStringLiteral("© Brenwick. All rights reserved.");

// Prefixes the build's version string with the version caption.
QString TVerInfoFrm::VersionText() {
    return QStringLiteral("バージョン：") + QStringLiteral(QUILLORA_VERSION);
}

TVerInfoFrm::TVerInfoFrm(const FeatureContext& ctx) : QDialog(ctx.window), ctx_(ctx) {
    setObjectName(QStringLiteral("VerInfoFrm"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont f(appFonts().japanese);
    f.setPixelSize(13);
    setFont(f);
    setFixedSize(394, 271);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(12);

    auto* emblem = new QLabel(this);
    emblem->setObjectName(QStringLiteral("Image1"));
    emblem->setFixedSize(128, 128);
    emblem->setScaledContents(true);  // the emblem is stretched to the box
    emblem->setPixmap(QPixmap(QStringLiteral(":/quillora/quillora.png")));
    grid->addWidget(emblem, 0, 0, 2, 1, Qt::AlignTop);

    // Each panel gets its own copy of the dialog font at the given pixel size, and a minimum
    // height of twice that size: 48 px for the name, 30 px for the version.
    auto panel = [this](const QString& text, int px, bool bold) {
        auto* l = new QLabel(text, this);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        QFont pf = font();
        pf.setPixelSize(px);
        pf.setBold(bold);
        l->setFont(pf);
        l->setMinimumHeight(px * 2);
        return l;
    };
    QLabel* name = panel(QStringLiteral("Quillora"), 24, true);
    name->setObjectName(QStringLiteral("ProductName"));
    version_ = panel(VersionText(), 15, false);
    version_->setObjectName(QStringLiteral("Version"));
    auto* names = new QVBoxLayout;
    names->addWidget(name);
    names->addWidget(version_);
    names->addStretch(1);
    grid->addLayout(names, 0, 1);

    auto* motto = new QLabel(Motto, this);
    motto->setObjectName(QStringLiteral("Motto"));
    motto->setAlignment(Qt::AlignCenter);
    grid->addWidget(motto, 2, 0);

    auto* dev = new QGroupBox(QStringLiteral("開発者情報"), this);
    auto* dl = new QVBoxLayout(dev);
    dl->setContentsMargins(8, 4, 8, 6);
    dl->addWidget(new QLabel(QStringLiteral("Brenwick　Quillora 開発チーム"), dev));
    link_ =
        new QLabel(QStringLiteral("<a href=\"%1\">Quillora のホームページ</a>").arg(THelpFrm::WebPage), dev);
    link_->setToolTip(THelpFrm::WebPage);
    link_->setObjectName(QStringLiteral("LinkLabel"));
    link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open links itself; linkActivated passes the URL, converted to UTF-16, to
    // the platform's shell open.
    connect(link_, &QLabel::linkActivated, this,
            [this](const QString& url) { ctx_.platform.shellOpen(u16(url)); });
    dl->addWidget(link_);
    auto* licence = new QLabel(LicenceLine, dev);
    licence->setWordWrap(true);
    licence->setObjectName(QStringLiteral("Licence"));
    dl->addWidget(licence);
    // The developer group spans rows 1 and 2 of the right column, beside the lower part of the
    // emblem and the motto.
    grid->addWidget(dev, 1, 1, 2, 1);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OkButton"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* bl = new QHBoxLayout;
    bl->addStretch(1);
    bl->addWidget(ok_);
    // Row 3 spans both columns, and the stretch pushes OK to the right edge.
    grid->addLayout(bl, 3, 0, 1, 2);
}

// Unlike the options dialog, this one centres on the main window at every show, after the base
// show has set its frame.
void TVerInfoFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const QRect m = ctx_.window->frameGeometry();
    move(m.x() + (m.width() - frameGeometry().width()) / 2,
         m.y() + (m.height() - frameGeometry().height()) / 2);
}

void WireVersion(const FeatureContext& ctx) {
    // A fresh modal dialog per command; it is destroyed when exec returns.
    ctx.bindCommand(MainFrmIds::CmdVersion, [ctx] {
        TVerInfoFrm dlg(ctx);
        dlg.exec();
    });
}

}  // namespace quillora::app
