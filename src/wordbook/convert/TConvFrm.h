// The converter of older word books (単語帳変換ツール): lists the files of an older product in
// a source folder and writes each as a word book into the destination folder, normally the
// current word-book folder. The conversion itself is the toolkit-free legacy_convert.
#pragma once

#include "app/FeatureContext.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quillora::wordbook {

class TConvFrm : public QDialog {
    Q_OBJECT
public:
    explicit TConvFrm(const app::FeatureContext& ctx);

    QLineEdit* SourceEdit() const { return source_; }
    QLineEdit* DestEdit() const { return dest_; }
    QPushButton* SourceRefBtn() const { return sourceRef_; }
    QPushButton* DestRefBtn() const { return destRef_; }
    QLabel* MaskLabel() const { return mask_; }
    QListWidget* ListBox1() const { return found_; }
    QListWidget* ListBox2() const { return written_; }
    QPushButton* SearchBtn() const { return searchBtn_; }
    QPushButton* ConvertBtn() const { return convertBtn_; }
    QPlainTextEdit* Memo1() const { return memo_; }
    QComboBox* ComboBox1() const { return products_; }
    QPushButton* ReflectBtn() const { return reflectBtn_; }
    QPushButton* CloseBtn() const { return closeBtn_; }
    QString PreviousExt() const;

    // Choosing an older product: mask, and for four of them the source folder (and then the
    // destination := CatFolder).
    void ProductChanged(int index);
    // SearchFiles ("検索").
    void SearchFiles();
    // "変換": every listed file; failures are reported together at the end.
    void ConvertFiles();
    // "反映する": the catalogue is rebuilt.
    void Reflect();
    // "参照": the folder chooser, for the source (true) or the destination (false).
    void ChooseFolder(bool SourceFlg);

    // The folder chooser itself (TDirFrm, modal); tests replace it. Returns the chosen path, or
    // an empty string when closed without OK.
    std::function<QString(bool SourceFlg, const QString& start)> runFolderChooser;

    // The source folders of the older products; Windows keeps the products' own folders, other
    // systems the same folders under the home folder.
    static QString ProductFolder(const QString& windowsFolder);

private:
    app::FeatureContext ctx_;
    QString sourceDir_;
    QString destDir_;
    QString mask_text_;
    QLineEdit* source_;
    QLineEdit* dest_;
    QPushButton* sourceRef_;
    QPushButton* destRef_;
    QLabel* mask_;
    QListWidget* found_;
    QListWidget* written_;
    QPushButton* searchBtn_;
    QPushButton* convertBtn_;
    QPlainTextEdit* memo_;
    QComboBox* products_;
    QPushButton* reflectBtn_;
    QPushButton* closeBtn_;
};

// 単語帳変換ツール in the tools menu. Called once by WireMainWindow.
void WireConverter(const app::FeatureContext& ctx);

}  // namespace quillora::wordbook
