// The property window (単語帳のプロパティ変更): title, group and type of the open book.
#pragma once

#include "wordbook/TNewFrm.h"

namespace quillora::wordbook {

class TChPropFrm : public TBookFrmBase {
    Q_OBJECT
public:
    explicit TChPropFrm(MainFrmWordBook& wb, QWidget* parent = nullptr);
    // "反映": the new header written, the catalogue rebuilt and the book opened again.
    void ApplyExecute();

protected:
    void OkExecute() override { ApplyExecute(); }
};

}  // namespace quillora::wordbook
