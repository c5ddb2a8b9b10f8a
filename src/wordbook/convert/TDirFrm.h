// The folder chooser of the converter ("フォルダー指定フォーム"): drives (Windows) and a folder
// tree; a double click makes a folder current, "OK" hands its path back.
#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

namespace quillora::wordbook {

class TDirFrm : public QDialog {
    Q_OBJECT
public:
    // startFolder: the folder current at the start (the source or destination field).
    TDirFrm(const QString& startFolder, QWidget* parent);

    QTreeView* DirectoryListBox1() const { return tree_; }
    QComboBox* DriveComboBox1() const { return drives_; }
    QLabel* PathLabel() const { return label_; }
    // The folder current in the folder list.
    QString currentFolder() const { return current_; }
    void setCurrentFolder(const QString& folder);
    // The path chosen by "OK" (empty when closed without OK).
    QString chosen() const { return chosen_; }
    // Whether it serves the source (true) or the destination (false) field.
    bool SourceFlg = true;

private:
    QTreeView* tree_;
    QComboBox* drives_;
    QLabel* label_;
    QFileSystemModel* model_;
    QString current_;
    QString chosen_;
};

}  // namespace quillora::wordbook
