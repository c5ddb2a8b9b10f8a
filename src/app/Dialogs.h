// Message boxes and file dialogs go through this one interface, so a window test can answer
// "はい/いいえ" and pick a file without a human, and every window shows them the same way.
#pragma once

#include <QString>

class QWidget;

namespace quillora::app {

struct FileDialogOptions {
    QString title;                 // empty: the platform's default caption
    QString startFolder;           // folder the dialog opens in
    QString filter;                // pairs "caption|pattern|caption|pattern" as the file commands name them
    QString defaultSuffix;         // without dot, e.g. "txt"
    QString fileName;              // name offered in the name field (save dialogs)
    bool confirmOverwrite = true;  // false: the caller asks itself before replacing a file
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A warning with the single button はい.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // A plain notice with the single button はい.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // A question with はい and いいえ; true for はい.
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // The chosen file's full path, or an empty string when the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogOptions& options) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogOptions& options) = 0;
};

// The real boxes and dialogs of the toolkit.
class QtDialogs : public Dialogs {
public:
    void warning(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& text) override;
    QString openFileName(QWidget* parent, const FileDialogOptions& options) override;
    QString saveFileName(QWidget* parent, const FileDialogOptions& options) override;

    // "Text files (*.txt)|*.txt|Any file (*.*)|*.*" -> "Text files (*.txt);;Any file (*.*)".
    static QString toQtFilter(const QString& pipeFilter);
};

}  // namespace quillora::app
