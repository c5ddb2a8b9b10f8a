// Folder creation at start-up and the first-run installation of the shipped data
// (engine tables and sample word books) from ProgFolder into the user's folders.
//
// Nothing here shows a window: warnings come back as Japanese texts, and the window layer
// shows each one in a warning box with a single Yes button, in the order returned.
#pragma once

#include "app/core/folders.h"
#include "common/text_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillora::app {

// Data version of the shipped data; gives the marker name "Leaf110.txt".
inline constexpr std::u16string_view DataVersion = u"11";
// The one line of the marker file.
inline constexpr std::u16string_view LeafContent = u"GF-RD1";

// Warning texts (shown as they stand).
inline constexpr std::u16string_view MsgFolderNotMade = u"フォルダが作れませんでした。";  // after the path
inline constexpr std::u16string_view MsgSysFolderNotMade = u"システムフォルダが作れませんでした。";
inline constexpr std::u16string_view MsgTblFolderNotMade = u"テーブルフォルダが作れませんでした。";
inline constexpr std::u16string_view MsgUsrTextFolderNotMade =
    u"ユーザーテキストフォルダが作れませんでした。";

// The folder-creating part of SetFolderVars, in its order: the 18 word-book folders (class 0
// to 5, bookA/bookG/bookS), then SysFolder, UsrTblFolder, UsrTextFolder. Each missing folder
// is created with its parents. Returns one warning per folder that could not be made
// ("<path>フォルダが作れませんでした。" for a word-book folder, the fixed texts above for the
// other three); empty when all is well. Nothing under ProgFolder is created.
std::vector<std::u16string> CreateMissingFolders(const Folders& f);

// "Leaf" + n + ".txt" from a data-version text: "." removed, then 1 character -> value*100,
// 2 -> value*10, 3 or 4 -> value, anything else (or not a number) -> 999.
std::u16string MakeLeafFileName(std::u16string_view dataVersion = DataVersion);

// Writes the marker (the single line "GF-RD1") as sysFolder\name. False when it cannot.
bool MakeLeafFile(const std::u16string& sysFolder, const std::u16string& name);

// Deletes every file in sysFolder matching "Leaf*.txt" (ASCII case ignored, as on Windows)
// whose name differs from `name`. Folders are left alone.
void DeleteOldLeafFiles(const std::u16string& sysFolder, const std::u16string& name);

// A file the installation could not put in place, and why.
struct CopyFailure {
    std::u16string target;
    text::FileError error;
};

// Copies the files (not sub-folders: no recursion) of fromDir into toDir. A target that
// exists is overwritten only when overWriteFlg is true; an empty target (left by a copy a full
// disk cut short) counts as missing. Each file is written safely (temporary file, then
// replace). Nothing happens when either folder is missing; a failed copy is skipped, the rest
// goes on, and the failures come back.
std::vector<CopyFailure> DirCopyFiles2(const std::u16string& fromDir, const std::u16string& toDir,
                                       bool overWriteFlg);

// Copies the shipped data, in this order:
//   ProgFolder\Tbl                  -> UsrTblFolder            (overwritten)
//   ProgFolder\Shelf\Class0\bookA   -> UsrFolder\Class0\bookA  (existing kept)
//   ProgFolder\Shelf\Class0\bookG   -> UsrFolder\Class0\bookG  (existing kept)
//   ProgFolder\Shelf\Class0\bookS   -> UsrFolder\Class0\bookS  (existing kept)
// Failed copies are added to `failures` when given.
void InstallProc(const Folders& f, std::vector<CopyFailure>* failures = nullptr);

// The installation check that ends the main window's creation: when SysFolder\Leaf110.txt
// is missing, runs InstallProc, then, only when every copy succeeded, writes the marker and
// deletes older markers; so an installation cut short (a full disk) is tried again at the next
// start. Returns true when it installed (false: marker present, nothing done); `failures`
// (when given) receives what could not be put in place, the marker included.
bool InstallCheck(const Folders& f, std::u16string_view dataVersion = DataVersion,
                  std::vector<CopyFailure>* failures = nullptr);

// The one warning for an installation that did not complete.
inline constexpr std::u16string_view MsgInstallIncomplete =
    u"データのインストールを完了できませんでした（ディスクの空き容量や書き込みの権限を確認してください）。"
    u"次回の起動時にもう一度インストールします。";

}  // namespace quillora::app
