/*
 * Chooses one font family per script role (Thai, Japanese, IPA, Latin) and keeps the choice for
 * the whole run. On Windows the names are fixed, and only the Thai one depends on the system's
 * major version. Elsewhere each role scans its ranked candidate list against the families the font
 * database reports. appFonts makes the choice on its first call and returns the same object after
 * that.
 */
#include "app/AppFonts.h"

#include <QFontDatabase>
#include <QOperatingSystemVersion>

namespace quillora::app {

QStringList thaiFontCandidates() {
    return {QStringLiteral("Noto Sans Thai"), QStringLiteral("Noto Sans Thai UI"),
            QStringLiteral("Loma"),           QStringLiteral("Garuda"),
            QStringLiteral("Waree"),          QStringLiteral("Norasi"),
            QStringLiteral("Tlwg Typo"),      QStringLiteral("Kinnari")};
}

QStringList japaneseFontCandidates() {
    return {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
            QStringLiteral("VL Gothic"),        QStringLiteral("IPAexGothic"),
            QStringLiteral("IPAGothic"),        QStringLiteral("TakaoGothic")};
}

QStringList ipaFontCandidates() {
    // Charis SIL draws every tone mark over every vowel of the notation (ɯ̌, ə̀ ...); the
    // others lose some of them and stay only as stand-ins.
    return {QStringLiteral("Charis SIL"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
            QStringLiteral("Liberation Sans"), QStringLiteral("FreeSans")};
}

// A plain sans face for English text and the Latin keys; the IPA face is a serif one.
QStringList latinFontCandidates() {
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans"),
            QStringLiteral("FreeSans")};
}

// The outer loop runs over the candidates, so candidate rank decides and the order of the
// installed list does not: with both "Loma" and "Noto Sans Thai" installed, "Noto Sans Thai" wins.
QString firstInstalledFamily(const QStringList& candidates, const QStringList& installed) {
    for (const QString& c : candidates) {
        for (const QString& f : installed) {
            // Returns the installed spelling, so a candidate "dejavu sans" would yield "DejaVu
            // Sans" as the database names it.
            if (c.compare(f, Qt::CaseInsensitive) == 0) return f;
        }
    }
    // An empty candidate list gives a null QString.
    return candidates.isEmpty() ? QString() : candidates.first();
}

AppFonts pickAppFonts() {
    AppFonts f;
#if defined(Q_OS_WIN)
    // Major version 6 gives "Leelawadee"; any other, such as 10, gives "Leelawadee UI".
    f.thai = QOperatingSystemVersion::current().majorVersion() == 6 ? QStringLiteral("Leelawadee")
                                                                    : QStringLiteral("Leelawadee UI");
    f.japanese = QStringLiteral("Yu Gothic UI");
    f.ipa = QStringLiteral("Segoe UI");
    f.latin = QStringLiteral("Segoe UI");
#else
    // Queried once and shared by the four lookups below.
    const QStringList installed = QFontDatabase::families();
    f.thai = firstInstalledFamily(thaiFontCandidates(), installed);
    f.japanese = firstInstalledFamily(japaneseFontCandidates(), installed);
    f.ipa = firstInstalledFamily(ipaFontCandidates(), installed);
    f.latin = firstInstalledFamily(latinFontCandidates(), installed);
#endif
    return f;
}

const AppFonts& appFonts() {
    // A function-local static is initialised once, and thread-safely. Fonts installed later in the
    // run are never seen.
    static const AppFonts fonts = pickAppFonts();
    return fonts;
}

}  // namespace quillora::app
