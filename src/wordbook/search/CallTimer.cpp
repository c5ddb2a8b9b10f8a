#include "wordbook/search/CallTimer.h"

#include "app/TMainFrm.h"
#include "wordbook/MainFrmWordBook.h"

#include <QPointer>
#include <QTimer>

namespace quillora::wordbook {

QTimer* CallTimer(app::TMainFrm& frm) {
    if (auto* t = frm.findChild<QTimer*>(QStringLiteral("CallTimer"), Qt::FindDirectChildrenOnly)) return t;
    auto* t = new QTimer(&frm);
    t->setObjectName(QStringLiteral("CallTimer"));
    t->setInterval(800);
    app::TMainFrm* f = &frm;
    QObject::connect(t, &QTimer::timeout, t, [f, t] {
        bool ok = false;
        int n = t->property("NumStr").toString().toInt(&ok);
        if (!ok) n = 1;
        MainFrmWordBook* wb = WordBooks(*f);
        if (!wb) {
            t->stop();
            return;
        }
        // Fewer rows than n: the book is not there yet; wait for the next tick. Otherwise stop
        // before the modal edit window runs its own event loop, so no second tick opens another.
        if (n < 1 || static_cast<std::size_t>(n) > wb->book().rows.size()) return;
        t->stop();
        wb->EditWordAt(n);
    });
    if (MainFrmWordBook* wb = WordBooks(frm)) {
        QPointer<QTimer> guard(t);
        wb->stopCallTimer = [guard] {
            if (guard) guard->stop();
        };
    }
    return t;
}

void StartCallTimer(app::TMainFrm& frm, const QString& NumStr) {
    QTimer* t = CallTimer(frm);
    t->setProperty("NumStr", NumStr);
    t->start();
}

}  // namespace quillora::wordbook
