// A plain text window that stands for "another application" in the transfer test: it accepts
// pasted rich text and, after every change, writes what it holds to <out>:
//   line 1: the text as plain text, with "\n" written as the two characters \n
//   line 2: the font family of the first character
//   line 3: its point size
// and, once shown, its X window id to <out>.id.
//
// Usage: transfer_receiver <out> [title]
#include <QApplication>
#include <QMainWindow>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace {

void save(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(bytes);
    f.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString title = argc > 2 ? QString::fromUtf8(argv[2]) : QStringLiteral("受信テスト");

    QMainWindow w;
    w.setWindowTitle(title);
    auto* edit = new QTextEdit(&w);
    edit->setAcceptRichText(true);
    w.setCentralWidget(edit);
    w.resize(460, 260);
    w.move(760, 40);

    QObject::connect(edit, &QTextEdit::textChanged, &w, [edit, out] {
        QString text = edit->toPlainText();
        text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"))
            .replace(QStringLiteral("\n"), QStringLiteral("\\n"));
        QTextCursor c(edit->document());
        c.setPosition(edit->document()->characterCount() > 1 ? 1 : 0);
        const QTextCharFormat f = c.charFormat();
        const QStringList families = f.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? QString() : families.first();
        save(out, (text + QStringLiteral("\n") + family + QStringLiteral("\n") +
                   QString::number(f.fontPointSize()))
                          .toUtf8() +
                      "\n");
    });
    w.show();
    QTimer::singleShot(
        0, &w, [&w, out] { save(out + QStringLiteral(".id"), QByteArray::number(qulonglong(w.winId()))); });
    return app.exec();
}
