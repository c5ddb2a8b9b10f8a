// The help window ("ヘルプ"): four pages of help texts from the help folder, a link to the
// program's web page and "閉じる". Not modal, at most one at a time; its place and size are
// remembered for the rest of the run.
#pragma once

#include "app/FeatureContext.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace quillora::app {

class THelpFrm : public QWidget {
    Q_OBJECT
public:
    // The help files, one per page, in page order.
    static const QStringList& HelpFiles();
    // Where the link line leads.
    static const QString WebPage;

    // `HelpFrmRect`: the place and size remembered within the run (-1: not yet shown).
    THelpFrm(const FeatureContext& ctx, std::shared_ptr<QRect> HelpFrmRect);

    QTabWidget* PageControl() const { return pages_; }
    QTextEdit* Page(int i) const { return texts_.at(i); }
    QLabel* LinkLabel() const { return link_; }
    QPushButton* CloseButton() const { return close_; }

    // The help command: opens the window unless one is open.
    static void HelpExecute(const FeatureContext& ctx, std::shared_ptr<QRect> HelpFrmRect);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    FeatureContext ctx_;
    std::shared_ptr<QRect> HelpFrmRect_;
    QTabWidget* pages_ = nullptr;
    QList<QTextEdit*> texts_;
    QLabel* link_ = nullptr;
    QPushButton* close_ = nullptr;
    bool placed_ = false;
};

// Binds ヘルプ › ヘルプ (called once by WireMainWindow).
void WireHelp(const FeatureContext& ctx);

}  // namespace quillora::app
