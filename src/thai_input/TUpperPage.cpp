/*
 * Constructs the Thai keyboard page in its shifted form, named UpperPage.
 */
#include "thai_input/TUpperPage.h"

TUpperPage::TUpperPage(QWidget* parent) : TThaiKeybdPage(parent, /*upper=*/true) {
    setObjectName(QStringLiteral("UpperPage"));
}
