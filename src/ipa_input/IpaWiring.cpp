/*
 * Connects the IPA input pieces to the main window: it sets the caption and IPA font families,
 * hooks the trigger filter onto the pronunciation line and binds the guide command. PlaceGuide
 * computes where the guide dialog opens and keeps it on the screen.
 */
#include "ipa_input/IpaWiring.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "ipa_input/IpaInput.h"
#include "ipa_input/TGuideFrm.h"
#include "ipa_input/TIPAFrm.h"
#include "ipa_input/core/ipa_symbols.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

namespace quillora::ipa {

void PlaceGuide(TGuideFrm& guide, const app::FeatureContext& ctx) {
    // Beside the input area, just below the main window's tool bar.
    QWidget* memo = ctx.Memo1;
    // The global x is the window's frame left plus the memo's offset inside the window and the
    // memo's width, then a 16-pixel gap.
    const int x =
        ctx.window->frameGeometry().left() + memo->mapTo(ctx.window, QPoint(0, 0)).x() + memo->width() + 16;
    // The top of the central widget in global coordinates lies just below the menu and tool bars;
    // without a central widget, the window's client top is used.
    const int y = ctx.window->centralWidget() ? ctx.window->centralWidget()->mapToGlobal(QPoint(0, 0)).y()
                                              : ctx.window->geometry().top();
    QPoint p(x, y);
    if (QScreen* screen = ctx.window->screen()) {
        // Keep the whole guide, title bar included, on the screen.
        const QRect avail = screen->availableGeometry();
        const QSize outer = guide.frameGeometry().size().expandedTo(guide.size());
        // The max keeps the upper bound at or above the lower one, as std::clamp requires, when
        // the guide is larger than the screen; the guide is then pinned to the left or top edge.
        p.setX(std::clamp(p.x(), avail.left(), std::max(avail.left(), avail.right() - outer.width() + 1)));
        p.setY(std::clamp(p.y(), avail.top(), std::max(avail.top(), avail.bottom() - outer.height() + 1)));
    }
    guide.move(p);
}

void WireIpaInput(const app::FeatureContext& ctx) {
    SetCaptionFontFamily(app::appFonts().japanese);
    // Re-reads UsrIPAFont on each call; an empty setting falls back to the application's IPA font.
    auto ipaFont = [ctx] {
        const QString f = QString::fromStdU16String(ctx.settings.UsrIPAFont);
        SetIpaFontFamily(f.isEmpty() ? app::appFonts().ipa : f);
    };
    ipaFont();
    QObject::connect(ctx.events, &app::FeatureEvents::mainFontChanged, ctx.window, ipaFont);

    // The pronunciation line takes trigger keys while it shows IPA (not kana).
    AttachIpaInput(ctx.Edit1, CallMainPronunciation, [ctx, ipaFont] {
        // Refreshing the font on every key means the candidate window opened by this key draws in
        // the current setting.
        ipaFont();
        return !ctx.settings.KanaFlg;
    });

    ctx.bindCommand(app::MainFrmIds::CmdIpaGuide, [ctx] {
        // A local modal dialog that is destroyed when exec returns.
        TGuideFrm guide(ctx.window);
        PlaceGuide(guide, ctx);
        guide.exec();
    });
}

}  // namespace quillora::ipa
