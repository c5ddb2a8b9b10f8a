/*
 * Loads and saves the input area's text through the common text-file helpers, and turns a read or
 * write failure into a Japanese sentence. Qt paths are converted to std::filesystem paths, and
 * line breaks are normalised both ways: LF inside the program, CR LF on disk.
 */
#include "app/TextFile.h"

#include "common/text_file.h"

#include <QFile>

#include <filesystem>

namespace quillora::app {

namespace {

// On Windows the path goes over as wide characters. Elsewhere QFile::encodeName gives the local
// 8-bit bytes, copied with their explicit size.
std::filesystem::path FsPath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    const QByteArray local = QFile::encodeName(path);
    return std::filesystem::path(std::string(local.constData(), static_cast<std::size_t>(local.size())));
#endif
}

}  // namespace

text::FileResult loadUtf16Text(const QString& path, QString* out) {
    const text::FileBytes file = text::ReadFileBytes(FsPath(path));
    // On a failed read *out is left untouched and the helper's reason is passed back.
    if (!file) return file.result;
    QString s = QString::fromStdU16String(text::DecodeText(file.bytes, text::Unmarked::Utf16LE));
    // CR LF is folded first, so a CR still present after that becomes LF on its own; doing the two
    // steps the other way round would turn each CR LF into two breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    *out = s;
    return {};
}

text::FileResult saveUtf16Text(const QString& path, const QString& content) {
    QString body = content;
    // Existing CR LF pairs become LF first, so the next replace yields CR LF rather than CR CR LF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text::WriteFileAtomically(FsPath(path), text::EncodeUtf16LE(body.toStdU16String(), true));
}

QString fileErrorText(const text::FileResult& r) {
    switch (r.error) {
    case text::FileError::None: return QString();
    case text::FileError::NotFound: return QStringLiteral("ファイルが見つかりません。");
    case text::FileError::FolderMissing: return QStringLiteral("保存先のフォルダがありません。");
    case text::FileError::PermissionDenied: return QStringLiteral("アクセスが許可されていません。");
    case text::FileError::DiskFull: return QStringLiteral("ディスクの空き容量が足りません。");
    case text::FileError::NotAFile: return QStringLiteral("ファイルではありません（フォルダなど）。");
    case text::FileError::ReadFailed: return QStringLiteral("読み込み中にエラーが起きました。");
    // Other, and any value not listed, falls through to the generic write-error text.
    case text::FileError::Other: break;
    }
    return QStringLiteral("書き込み中にエラーが起きました。");
}

}  // namespace quillora::app
