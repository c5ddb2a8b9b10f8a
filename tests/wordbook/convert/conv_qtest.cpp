// The converter window and its folder chooser in the wired main window, offscreen: listing,
// converting (a short file reported, the others converted), "反映する", the folder mends.
#include "../../app/mainfrm_test_base.h"

#include "wordbook/MainFrmWordBook.h"
#include "wordbook/convert/TConvFrm.h"
#include "wordbook/convert/TDirFrm.h"
#include "wordbook/convert/legacy_convert.h"
#include "wordbook/core/catalogue.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace quillora::app;
using namespace quillora::wordbook;

namespace {

std::string Enc(const std::u16string& s, int cp) {
    std::string out;
    EncodeCodePage(s, cp, out);
    return out;
}

// Writes the bytes to path as they are; if the file cannot be opened, QVERIFY returns from this
// helper and records the running test as failed, but the caller goes on.
void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// An older Thai book: title and count, then Japanese, kana, notes (932) and the word (874).
std::string ThaiBook(const std::string& count, int items) {
    // The count line is written as given and not taken from items, so ThaiBook("3", 1) promises
    // three items but holds one. Each item is meaning, kana, an empty notes line, then the word in
    // 874. Items must stay at 3 or fewer, the size of the arrays.
    std::string out = Enc(u"旧単語帳", 932) + "\r\n" + count + "\r\n";
    const std::u16string words[] = {u"แมว", u"หมา", u"นก"};
    const std::u16string meanings[] = {u"猫", u"犬", u"鳥"};
    for (int i = 0; i < items; ++i)
        out += Enc(meanings[i], 932) + "\r\n" + Enc(u"カナ", 932) + "\r\n\r\n" + Enc(words[i], 874) + "\r\n";
    return out;
}

// Keeps the list's own order, so the QCOMPARE calls below also check the order of the names.
QStringList items(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// With QUILLORA_SHOT_DIR set, the test also saves a picture of the window for the docs.
void maybeShot(QWidget* w, const char* name) {
    // Without the variable no picture is taken.
    const QString dir = qEnvironmentVariable("QUILLORA_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + "/" + QString::fromLatin1(name));
}

}  // namespace

class ConverterTest : public MainFrmTestBase {
    Q_OBJECT

private:
    QString catFolder() { return WordBooks(*frm_)->CatFolder; }
    bool listed(const QString& file) {
        // A non-negative index from FindCatalogueFile counts as listed.
        return FindCatalogueFile(WordBooks(*frm_)->catalogueModel()->rows(), file.toStdU16String()) >= 0;
    }

private slots:
    // Runs before each test: a fresh home and a freshly started window. Either failing stops that
    // test.
    void init() {
        QVERIFY(prepareHome());
        QVERIFY(startWindow());
    }
    void cleanup() { tearDown(); }

    void listConvertAndReflect() {
        QTemporaryDir src;
        WriteFile(src.path() + "/cats.twd", ThaiBook("2", 2));
        WriteFile(src.path() + "/short.twd", ThaiBook("3", 1));
        WriteFile(src.path() + "/zz.twd", ThaiBook("1", 1));
        // Its extension is not .twd, so the *.twd mask keeps it out of the listing at the search.
        WriteFile(src.path() + "/other.kwd", ThaiBook("1", 1));
        TConvFrm conv(quillora::app::MakeFeatureContext(*frm_));
        conv.show();
        QCOMPARE(conv.MaskLabel()->text(), QStringLiteral("*.twd"));
        QCOMPARE(conv.DestEdit()->text(), QDir::toNativeSeparators(catFolder()));
        QCOMPARE(conv.SourceEdit()->text(),
                 QDir::toNativeSeparators(TConvFrm::ProductFolder("C:\\Harrowby\\Quillora\\bookA")));

        conv.SourceEdit()->setText(src.path());
        QTest::mouseClick(conv.SearchBtn(), Qt::LeftButton);
        // Only the three .twd names are listed.
        QCOMPARE(items(conv.ListBox1()), (QStringList{"cats.twd", "short.twd", "zz.twd"}));
        QTest::mouseClick(conv.ConvertBtn(), Qt::LeftButton);
        // All three are written, including short.twd, which promises three items but holds one.
        QCOMPARE(items(conv.ListBox2()), (QStringList{"cats.utx", "short.utx", "zz.utx"}));
        // The short file is reported; the file after it was still converted.
        QCOMPARE(dialogs_->warnings.size(), 1);
        QVERIFY(dialogs_->warnings[0].contains(QStringLiteral("short.twd")));
        QVERIFY(!dialogs_->warnings[0].contains(QStringLiteral("cats.twd")));
        // Every book here has the same title, so this checks the header lines the converter puts
        // in the memo, not which book is shown.
        QVERIFY(conv.Memo1()->toPlainText().startsWith(QStringLiteral("旧単語帳\n変換File\nTYPE_A_J")));
        maybeShot(&conv, "converter.png");

        std::string bytes;
        QVERIFY(ReadWholeFile(std::filesystem::path((catFolder() + "/cats.utx").toStdU16String()), bytes).ok);
        const ParsedBook book = ParseBookBytes(bytes);
        QCOMPARE(book.items.size(), std::size_t(2));
        // Item 1 comes from index 1 of ThaiBook's arrays: หมา with 犬.
        QCOMPARE(QString::fromStdU16String(book.items[1].word), QStringLiteral("หมา"));
        QCOMPARE(QString::fromStdU16String(book.items[1].japanese), QStringLiteral("犬"));
        QVERIFY(
            ReadWholeFile(std::filesystem::path((catFolder() + "/short.utx").toStdU16String()), bytes).ok);
        // short.utx keeps the one complete item it held.
        QCOMPARE(ParseBookBytes(bytes).items.size(), std::size_t(1));

        // The catalogue shows the new books only after "反映する".
        QVERIFY(!listed("cats.utx"));
        QTest::mouseClick(conv.ReflectBtn(), Qt::LeftButton);
        QVERIFY(listed("cats.utx"));
    }

    void foldersProductsAndNothingFound() {
        QTemporaryDir src;
        TConvFrm conv(quillora::app::MakeFeatureContext(*frm_));
        // A folder that does not exist gives a warning naming the path. Nothing is listed.
        conv.SourceEdit()->setText(src.path() + "/gone");
        conv.SearchFiles();
        QCOMPARE(dialogs_->warnings.value(0), "変換元フォルダーが見つかりません: " + src.path() + "/gone");
        conv.SourceEdit()->setText(src.path());
        // An existing but empty folder gives an information message instead.
        conv.SearchFiles();
        QCOMPARE(dialogs_->informations.value(0), QStringLiteral("ファイルが見つかりませんでした"));
        QCOMPARE(conv.ListBox1()->count(), 0);

        // Corvalette keeps the source folder; Marnova sets its own.
        conv.ComboBox1()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which QComboBox sends only on user choice, so
        // the test emits it to run the product switch.
        emit conv.ComboBox1()->activated(1);
        // Index 1 changes only the mask. The source folder set at 127 stays.
        QCOMPARE(conv.MaskLabel()->text(), QStringLiteral("*.ewd"));
        conv.ComboBox1()->setCurrentIndex(2);
        emit conv.ComboBox1()->activated(2);
        QCOMPARE(conv.MaskLabel()->text(), QStringLiteral("*.rwd"));
        QCOMPARE(conv.SourceEdit()->text(),
                 QDir::toNativeSeparators(TConvFrm::ProductFolder("C:\\Harrowby\\Marnova\\bookA")));

        // "参照": the chooser's answer goes into the field; closing it without OK changes nothing.
        QStringList asked;
        // Records every call and returns the temporary folder for the source button. For the
        // destination button it returns an empty string, which acts as a chooser closed without
        // OK.
        conv.runFolderChooser = [&](bool source, const QString& start) {
            asked << QString("%1:%2").arg(source).arg(start);
            return source ? src.path() : QString();
        };
        QTest::mouseClick(conv.SourceRefBtn(), Qt::LeftButton);
        QCOMPARE(conv.SourceEdit()->text(), src.path());
        QTest::mouseClick(conv.DestRefBtn(), Qt::LeftButton);
        // The empty answer leaves the destination at its default.
        QCOMPARE(conv.DestEdit()->text(), QDir::toNativeSeparators(catFolder()));
        QCOMPARE(asked.size(), 2);
    }

    void folderChooserStartsAtTheNearestFolderAndHandsItBack() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("a/b"));
        // a/missing/deeper does not exist, so the chooser starts at a, the nearest folder that
        // does.
        TDirFrm chooser(dir.path() + "/a/missing/deeper", frm_.get());
        QCOMPARE(chooser.currentFolder(), dir.path() + "/a");
        chooser.setCurrentFolder(dir.path() + "/a/b");
        QCOMPARE(chooser.PathLabel()->text(), QDir::toNativeSeparators(dir.path() + "/a/b"));
        chooser.show();
        // The button is found by its object name.
        QTest::mouseClick(chooser.findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
        QCOMPARE(chooser.chosen(), QDir::toNativeSeparators(dir.path() + "/a/b"));
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(ConverterTest)
#include "conv_qtest.moc"
