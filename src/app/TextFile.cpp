#include "app/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace quillora::app {

bool loadUtf16Text(const QString& path, QString* text) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;

    QStringConverter::Encoding enc = QStringConverter::Utf16LE;
    qsizetype skip = 0;
    if (bytes.startsWith("\xFF\xFE")) {
        enc = QStringConverter::Utf16LE;
        skip = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        enc = QStringConverter::Utf16BE;
        skip = 2;
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        enc = QStringConverter::Utf8;
        skip = 3;
    }
    QStringDecoder dec(enc, QStringConverter::Flag::Stateless);
    QString s = dec.decode(QByteArrayView(bytes).sliced(skip));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    *text = s;
    return true;
}

bool saveUtf16Text(const QString& path, const QString& text) {
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + body.size() * 2);
    for (QChar c : body) {
        const char16_t u = c.unicode();
        bytes.append(static_cast<char>(u & 0xFF));
        bytes.append(static_cast<char>(u >> 8));
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace quillora::app
