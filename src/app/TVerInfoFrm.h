// The version window ("バージョン情報"): the emblem, the name and the version of this build,
// the motto, who made it, the licence line and "OK". Modal.
#pragma once

#include "app/FeatureContext.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace quillora::app {

class TVerInfoFrm : public QDialog {
    Q_OBJECT
public:
    static const QString Motto;
    static const QString LicenceLine;

    explicit TVerInfoFrm(const FeatureContext& ctx);

    // "バージョン：" and the version of this build.
    static QString VersionText();

    QLabel* VersionLabel() const { return version_; }
    QLabel* LinkLabel() const { return link_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    FeatureContext ctx_;
    QLabel* version_ = nullptr;
    QLabel* link_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Binds ヘルプ › バージョン情報 (called once by WireMainWindow).
void WireVersion(const FeatureContext& ctx);

}  // namespace quillora::app
