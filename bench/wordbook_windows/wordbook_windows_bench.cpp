// Word-book windows in the wired main window (offscreen, fake platform, scripted dialogs):
//   - a 10,000-item book opened by the catalogue's open routine and the word list drawn;
//   - the catalogue of a folder of 1,000 books x 100 items rebuilt and drawn;
//   - one registration saved (the row added, the book written, the count corrected, drawn);
//   - the book sorted by a column (header click answered yes, written, drawn);
// each beside a plain read of the same bytes.
#include "../bench_home.h"
#include "../wordbook_books.h"
#include "app/AppStart.h"
#include "app/ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "app/core/folders.h"
#include "app/core/install.h"
#include "platform/fake/fake_platform.h"
#include "wordbook/MainFrmWordBook.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

namespace wb = quillora::wordbook;
using namespace quillora::app;

namespace {

using quillora::bench::Items;
using quillora::bench::Num;

// Notes long enough to be shortened with "..." in their column.
constexpr std::u16string_view kLongNotes =
    u"例文 \"一\"#$0D二行目 とても長い備考は列の幅で省略されて表示されます";

// A private home with the main window wired and shown, one class folder holding the big book
// and another the 1,000 books.
struct World {
    QTemporaryDir home;
    quillora::platform::FakePlatform platform;
    ScriptedDialogs dialogs;
    std::unique_ptr<Folders> folders;
    std::unique_ptr<TMainFrm> frm;
    wb::MainFrmWordBook* books = nullptr;
    std::u16string bigFolder, catFolder;

    World() {
        folders = std::make_unique<Folders>(quillora::bench::HomeFolders(home.path().toStdU16String()));
        bigFolder = folders->WordBookFolder(1, 0);
        catFolder = folders->WordBookFolder(2, 0);
        wb::ReplaceFileAtomically(wb::BookPath(bigFolder, u"big.utx"),
                                  wb::EncodeBook(u"大", u"G", u"語彙力増強", Items(10000, 7, kLongNotes)));
        quillora::bench::WriteCatalogueBooks(catFolder, kLongNotes);
        frm = std::make_unique<TMainFrm>(platform, dialogs, *folders);
        WireMainWindow(*frm);
        frm->resize(1180, 840);
        frm->show();
        QApplication::processEvents();
        books = wb::WordBooks(*frm);
    }
    void useFolder(const std::u16string& f) { books->CatFolder = QString::fromStdU16String(f); }
    // Paints the view now, as the next expose would.
    static void draw(QTreeView* v) { v->viewport()->repaint(); }
};

World& world() {
    static World w;
    return w;
}

std::size_t readBytes(const std::u16string& folder, const std::u16string& file) {
    std::string bytes;
    wb::ReadWholeFile(wb::BookPath(folder, file), bytes);
    return bytes.size();
}

void BM_PlainRead_BigBook(benchmark::State& st) {
    World& w = world();
    for (auto _ : st) benchmark::DoNotOptimize(readBytes(w.bigFolder, u"big.utx"));
}

void BM_OpenAndDraw_BigBook(benchmark::State& st) {
    World& w = world();
    w.useFolder(w.bigFolder);
    for (auto _ : st) {
        w.books->InitWordList();
        w.books->LoadWB(QStringLiteral("big.utx"));
        World::draw(w.books->wordListView());
    }
    st.counters["rows"] = static_cast<double>(w.books->book().rows.size());
}

void BM_RegisterOne_BigBook(benchmark::State& st) {
    World& w = world();
    w.useFolder(w.bigFolder);
    w.books->LoadWB(QStringLiteral("big.utx"));
    for (auto _ : st) {
        // what 追加 does after its check
        const std::size_t row =
            wb::AddRow(w.books->book().rows, wb::BuildRow(u"ใหม่", u"mày", u"マイ", u"新しい", u"", true));
        w.books->wordListModel()->rowsReset();
        w.books->selectRow(static_cast<int>(row));
        w.books->SaveCurrentWB();
        w.books->CorrectNumbers(QStringLiteral("big.utx"));
        World::draw(w.books->wordListView());
        st.PauseTiming();
        wb::DeleteRow(w.books->book().rows, row);  // keep the book at 10,000
        st.ResumeTiming();
    }
}

void BM_SortByColumn_BigBook(benchmark::State& st) {
    World& w = world();
    w.useFolder(w.bigFolder);
    w.books->LoadWB(QStringLiteral("big.utx"));
    int column = 0;
    for (auto _ : st) {
        w.dialogs.questionAnswers.enqueue(true);
        w.books->ListView2ColumnClick(column);  // question, sort, renumber, write
        World::draw(w.books->wordListView());
        column = column == 0 ? 4 : 0;
    }
}

void BM_PlainRead_Catalogue(benchmark::State& st) {
    World& w = world();
    for (auto _ : st) {
        std::size_t total = 0;
        for (int b = 0; b < 1000; ++b) total += readBytes(w.catFolder, u"book" + Num(b) + u".utx");
        benchmark::DoNotOptimize(total);
    }
}

void BM_CatalogueRebuildAndDraw(benchmark::State& st) {
    World& w = world();
    w.useFolder(w.catFolder);
    for (auto _ : st) {
        w.books->SearchCatFolder3();
        World::draw(w.books->catalogueView());
    }
    st.counters["books"] = static_cast<double>(w.books->catalogueModel()->rows().size());
}

}  // namespace

BENCHMARK(BM_PlainRead_BigBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndDraw_BigBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterOne_BigBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByColumn_BigBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead_Catalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueRebuildAndDraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    world().frm.reset();
    benchmark::Shutdown();
    return 0;
}
