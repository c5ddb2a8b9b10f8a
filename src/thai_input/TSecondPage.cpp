/*
 * Latin upper page: a TLatinKeybdPage with upper true, object name "SecondPage".
 */
#include "thai_input/TSecondPage.h"

TSecondPage::TSecondPage(QWidget* parent) : TLatinKeybdPage(parent, /*upper=*/true) {
    setObjectName(QStringLiteral("SecondPage"));
}
