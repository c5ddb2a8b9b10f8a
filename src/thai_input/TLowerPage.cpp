/*
 * Thai lower page: a TThaiKeybdPage with upper false, object name "LowerPage".
 */
#include "thai_input/TLowerPage.h"

TLowerPage::TLowerPage(QWidget* parent) : TThaiKeybdPage(parent, /*upper=*/false) {
    setObjectName(QStringLiteral("LowerPage"));
}
