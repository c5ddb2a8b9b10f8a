// The options dialog ("オプション", 設定 › 一般): four pages of check boxes and drop-down boxes,
// each bound to one option variable and applied at once; "すべてを初期値にする" resets the
// variables to their initial values. The dialog writes no file: the settings file is written
// when the program closes.
#pragma once

#include "app/FeatureContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace quillora::app {

class TOptionFrm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionFrm(const FeatureContext& ctx);

    // Items of the three transfer size boxes.
    static const QList<int>& TransferSizes();

    QTabWidget* PageControl() const { return pages_; }
    QComboBox* IPAFontBox() const { return ipaFont_; }
    QComboBox* KanaFontBox() const { return kanaFont_; }
    QComboBox* MainSizeBox() const { return mainSize_; }
    QComboBox* IPASizeBox() const { return ipaSize_; }
    QComboBox* KanaSizeBox() const { return kanaSize_; }
    QCheckBox* OtherJpBox() const { return otherJp_; }
    QCheckBox* TransRenBox() const { return transRen_; }
    QCheckBox* TransClearBox() const { return transClear_; }
    QCheckBox* ResetInputBox() const { return resetInput_; }
    QCheckBox* RegClearBox() const { return regClear_; }
    QCheckBox* LastVisibleBox() const { return lastVisible_; }
    QCheckBox* HintKanaBox() const { return hintKana_; }
    QPushButton* ResetButton() const { return reset_; }
    QPushButton* CloseButton() const { return close_; }

    // The handlers, as the controls run them.
    void TransRenClick(bool checked);
    void MainSizeChange(const QString& text);
    void IPASizeChange(const QString& text);
    void KanaSizeChange(const QString& text);
    void IPAFontChange(const QString& text);
    void KanaFontChange(const QString& text);
    void ResetClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void FormShow();
    void applyIPABufferSize();

    FeatureContext ctx_;
    QTabWidget* pages_ = nullptr;
    QComboBox* ipaFont_ = nullptr;
    QComboBox* kanaFont_ = nullptr;
    QComboBox* mainSize_ = nullptr;
    QComboBox* ipaSize_ = nullptr;
    QComboBox* kanaSize_ = nullptr;
    QCheckBox* otherJp_ = nullptr;
    QCheckBox* transRen_ = nullptr;
    QCheckBox* transClear_ = nullptr;
    QCheckBox* resetInput_ = nullptr;
    QCheckBox* regClear_ = nullptr;
    QCheckBox* lastVisible_ = nullptr;
    QCheckBox* hintKana_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* close_ = nullptr;
    bool shown_ = false;
};

// Binds 設定 › 一般 (called once by WireMainWindow): a modal options dialog per run.
void WireOptions(const FeatureContext& ctx);

}  // namespace quillora::app
