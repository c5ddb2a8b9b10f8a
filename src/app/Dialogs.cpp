#include "app/Dialogs.h"

#include "thai_input/core/ime_switch.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace quillora::app {

namespace {

// Boxes name their buttons in Japanese whatever the system language is.
int runBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text, bool withNo) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = nullptr;
    if (withNo) no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(withNo ? static_cast<QAbstractButton*>(no) : yes);
    box.exec();
    return box.clickedButton() == yes ? 1 : 0;
}

QFileDialog::Options dialogOptions() {
#if defined(Q_OS_WIN)
    return {};  // the system's common dialogs
#else
    // The toolkit's own dialog: the same look on every desktop, and no hang when a desktop
    // portal is missing.
    return QFileDialog::DontUseNativeDialog;
#endif
}

// A file dialog takes file names: the Japanese layout while it is open, then the layout of
// before (a Thai layout would turn "test" into Thai letters).
struct PlainLayoutWhileOpen {
    PlainLayoutWhileOpen() { quillora::thai::EnterPlainField(); }
    ~PlainLayoutWhileOpen() { quillora::thai::LeavePlainField(); }
    PlainLayoutWhileOpen(const PlainLayoutWhileOpen&) = delete;
    PlainLayoutWhileOpen& operator=(const PlainLayoutWhileOpen&) = delete;
};

}  // namespace

void QtDialogs::warning(QWidget* parent, const QString& text) {
    runBox(parent, QMessageBox::Warning, QStringLiteral("警告"), text, false);
}

void QtDialogs::information(QWidget* parent, const QString& text) {
    runBox(parent, QMessageBox::Information, QStringLiteral("情報"), text, false);
}

bool QtDialogs::question(QWidget* parent, const QString& text) {
    return runBox(parent, QMessageBox::Question, QStringLiteral("確認"), text, true) == 1;
}

QString QtDialogs::toQtFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        // The caption usually names its pattern already; add it when it does not.
        if (!caption.contains(QLatin1Char('('))) caption += QStringLiteral(" (%1)").arg(parts[i + 1]);
        out << caption;
    }
    return out.join(QStringLiteral(";;"));
}

QString QtDialogs::openFileName(QWidget* parent, const FileDialogOptions& o) {
    QFileDialog dlg(parent, o.title, o.startFolder, toQtFilter(o.filter));
    dlg.setOptions(dialogOptions());
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!o.defaultSuffix.isEmpty()) dlg.setDefaultSuffix(o.defaultSuffix);
    PlainLayoutWhileOpen plain;
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

QString QtDialogs::saveFileName(QWidget* parent, const FileDialogOptions& o) {
    QFileDialog dlg(parent, o.title, o.startFolder, toQtFilter(o.filter));
    dlg.setOptions(dialogOptions());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (!o.defaultSuffix.isEmpty()) dlg.setDefaultSuffix(o.defaultSuffix);
    if (!o.confirmOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!o.fileName.isEmpty()) dlg.selectFile(o.fileName);
    PlainLayoutWhileOpen plain;
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

}  // namespace quillora::app
