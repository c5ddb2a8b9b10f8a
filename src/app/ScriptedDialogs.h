// A Dialogs double for window tests: answers come from queues the test fills, and every box
// shown is recorded so the test can check its text.
#pragma once

#include "app/Dialogs.h"

#include <QQueue>
#include <QStringList>

namespace quillora::app {

class ScriptedDialogs : public Dialogs {
public:
    QStringList warnings;          // texts of warnings shown, in order
    QStringList informations;      // texts of notices shown
    QStringList questions;         // texts of questions asked
    QQueue<bool> questionAnswers;  // answers to questions; empty queue answers いいえ
    QQueue<QString> openAnswers;   // paths for open dialogs; empty queue cancels
    QQueue<QString> saveAnswers;   // paths for save dialogs; empty queue cancels
    QList<FileDialogOptions> openRequests;
    QList<FileDialogOptions> saveRequests;

    void warning(QWidget*, const QString& text) override { warnings << text; }
    void information(QWidget*, const QString& text) override { informations << text; }
    bool question(QWidget*, const QString& text) override {
        questions << text;
        return questionAnswers.isEmpty() ? false : questionAnswers.dequeue();
    }
    QString openFileName(QWidget*, const FileDialogOptions& o) override {
        openRequests << o;
        return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
    }
    QString saveFileName(QWidget*, const FileDialogOptions& o) override {
        saveRequests << o;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    }
};

}  // namespace quillora::app
