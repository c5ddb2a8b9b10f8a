#include "wordbook/search/CallTimer.h"

#include "app/FeatureContext.h"
#include "wordbook/MainFrmWordBook.h"

#include <QPointer>
#include <QTimer>

namespace quillora::wordbook {

QTimer* CallTimer(const app::FeatureContext& ctx) {
    if (auto* t = ctx.window->findChild<QTimer*>(QStringLiteral("CallTimer"), Qt::FindDirectChildrenOnly))
        return t;
    auto* t = new QTimer(ctx.window);
    t->setObjectName(QStringLiteral("CallTimer"));
    t->setInterval(800);
    QObject* f = ctx.window;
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
    if (MainFrmWordBook* wb = WordBooks(ctx)) {
        QPointer<QTimer> guard(t);
        wb->stopCallTimer = [guard] {
            if (guard) guard->stop();
        };
    }
    return t;
}

void StartCallTimer(const app::FeatureContext& ctx, const QString& NumStr) {
    QTimer* t = CallTimer(ctx);
    t->setProperty("NumStr", NumStr);
    t->start();
}

}  // namespace quillora::wordbook
