// Helpers of the window tests (Qt Test, offscreen): a modal window handled as soon as it opens,
// and pictures of a window for the docs.
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs `f` on the modal window of type Dlg as soon as it is open (the command that opens it is
// blocked in its exec meanwhile). `ran` tells the test it happened. Gives up after about 5 s.
template <class Dlg>
std::shared_ptr<bool> onModal(std::function<void(Dlg*)> f) {
    auto ran = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, f, ran, waited] {
        if (auto* d = qobject_cast<Dlg*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            *ran = true;
            QApplication::setActiveWindow(d);  // as the window manager does for a new dialog
            f(d);
            // a failed check inside f returns early: never leave the window hanging open
            if (QApplication::activeModalWidget() == d) d->reject();
        } else if (++*waited > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
    return ran;
}

// With QUILLORA_SHOT_DIR set, the test also saves a picture of the window for the docs.
inline void maybeShot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("QUILLORA_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + "/" + QString::fromLatin1(name));
}
