// The program's font families by role. On Windows these are the names the program has always
// used; elsewhere the first installed family of a short list, picked once at start.
#pragma once

#include <QString>
#include <QStringList>

namespace quillora::app {

struct AppFonts {
    QString thai;      // SysMainFont: the default Thai font of the input area
    QString japanese;  // window font, the kana font ("Yu Gothic UI" on Windows)
    QString ipa;       // the IPA font ("Segoe UI" on Windows)
    QString latin;     // Latin main-language text ("Segoe UI" on Windows too)
};

// Candidate lists of the non-Windows systems, best first.
QStringList thaiFontCandidates();
QStringList japaneseFontCandidates();
QStringList ipaFontCandidates();
QStringList latinFontCandidates();

// First of `candidates` that `installed` holds (compared without case); the first candidate
// when none is installed, so the toolkit substitutes as it would for any unknown name.
QString firstInstalledFamily(const QStringList& candidates, const QStringList& installed);

// Picks the fonts for this system. On Windows the Thai font depends on the system's major
// version: "Leelawadee" for 6, else "Leelawadee UI".
AppFonts pickAppFonts();

// The fonts picked for this run (computed at the first call, then kept).
const AppFonts& appFonts();

}  // namespace quillora::app
