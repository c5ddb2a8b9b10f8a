/*
 * Builds the lower-case Latin keyboard page from the shared Latin page, with upper set false.
 */
#include "thai_input/TFirstPage.h"

// Passing false selects the lower-case caption table and makes the page a lower page, so it gets
// the note field.
TFirstPage::TFirstPage(QWidget* parent) : TLatinKeybdPage(parent, /*upper=*/false) {
    setObjectName(QStringLiteral("FirstPage"));
}
