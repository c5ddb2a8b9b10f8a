#include "ipa_input/IpaWiring.h"

#include "app/AppFonts.h"
#include "app/TMainFrm.h"
#include "ipa_input/IpaInput.h"
#include "ipa_input/TGuideFrm.h"
#include "ipa_input/TIPAFrm.h"
#include "ipa_input/core/ipa_symbols.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

namespace quillora::ipa {

void PlaceGuide(TGuideFrm& guide, app::TMainFrm& frm) {
    // Beside the input area, just below the main window's tool bar.
    QWidget* memo = frm.Memo1();
    const int x = frm.frameGeometry().left() + memo->mapTo(&frm, QPoint(0, 0)).x() + memo->width() + 16;
    const int y = frm.centralWidget() ? frm.centralWidget()->mapToGlobal(QPoint(0, 0)).y()
                                      : frm.geometry().top();
    QPoint p(x, y);
    if (QScreen* screen = frm.screen()) {
        // Keep the whole guide, title bar included, on the screen.
        const QRect avail = screen->availableGeometry();
        const QSize outer = guide.frameGeometry().size().expandedTo(guide.size());
        p.setX(std::clamp(p.x(), avail.left(), std::max(avail.left(), avail.right() - outer.width() + 1)));
        p.setY(std::clamp(p.y(), avail.top(), std::max(avail.top(), avail.bottom() - outer.height() + 1)));
    }
    guide.move(p);
}

void WireIpaInput(app::TMainFrm& frm) {
    SetCaptionFontFamily(app::appFonts().japanese);
    auto ipaFont = [&frm] {
        const QString f = QString::fromStdU16String(frm.settings().UsrIPAFont);
        SetIpaFontFamily(f.isEmpty() ? app::appFonts().ipa : f);
    };
    ipaFont();
    QObject::connect(&frm, &app::TMainFrm::mainFontChanged, &frm, ipaFont);

    // The pronunciation line takes trigger keys while it shows IPA (not kana).
    AttachIpaInput(frm.Edit1(), CallMainPronunciation, [&frm, ipaFont] {
        ipaFont();
        return !frm.settings().KanaFlg;
    });

    frm.bindCommand(app::TMainFrm::CmdIpaGuide, [&frm] {
        TGuideFrm guide(&frm);
        PlaceGuide(guide, frm);
        guide.exec();
    });
}

}  // namespace quillora::ipa
