// "ひらがなタイ文字変換ツール": hiragana -> romaji -> IPA -> Thai in three steps, each started by
// its own button (or Enter in its field) and each field open to correction before the next.
#pragma once

#include "kana_tool/core/kana_conv.h"
#include "platform/platform.h"

#include <QDialog>

#include <array>
#include <filesystem>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quillora::app {
class Dialogs;
}

namespace quillora::kana {

// The address of the "Google翻訳" link (a translation service that reads Thai aloud).
inline constexpr char16_t kKanaToolTranslateUrl[] = u"https://translate.google.com/?sl=th&tl=ja&op=translate";

class TJTConvFrm : public QDialog {
    Q_OBJECT
public:
    struct Fonts {
        QString thai;      // SysMainFont
        QString japanese;  // "Yu Gothic UI" on Windows
        QString ipa;       // "Segoe UI" on Windows
    };
    // `AO_flg` is the stored option (changed by the check box); `tableFolder` is UsrTblFolder.
    TJTConvFrm(QWidget* parent, platform::Platform& platform, app::Dialogs& dialogs,
               std::filesystem::path tableFolder, bool& AO_flg, const Fonts& fonts);

    // The three steps and the other buttons.
    void Button1Click();  // step 1: hiragana -> romaji
    void Button2Click();  // step 2: romaji -> IPA
    void Button3Click();  // step 3: IPA -> Thai
    void Button4Click();  // COPY
    void ClearExecute();  // F2 / クリア
    void LinkClick();     // "Google翻訳"

    QLineEdit* Edit(int n) const { return edit_.at(n); }        // 1..4
    QPushButton* Button(int n) const { return button_.at(n); }  // 1..5 (5 = 閉じる)
    QToolButton* ClearButton() const { return clear_; }
    QCheckBox* CheckBox1() const { return checkBox1_; }
    QLabel* LinkLabel() const { return link_; }
    QLabel* DroppedLabel() const { return dropped_; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void finishStep(int target, const QString& text);
    // Says in the notice line which of a step's tables is missing; false when none is.
    bool tellMissing(std::initializer_list<std::filesystem::path> tables);

    platform::Platform& platform_;
    app::Dialogs& dialogs_;
    std::filesystem::path tableFolder_;
    bool& ao_;
    std::array<QLineEdit*, 5> edit_{};
    std::array<QPushButton*, 6> button_{};
    QToolButton* clear_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QLabel* link_ = nullptr;
    QLabel* dropped_ = nullptr;
};

}  // namespace quillora::kana
