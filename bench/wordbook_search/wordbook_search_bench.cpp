// Word-book search over one folder of 1,000 books with 100 items each (100,000 items):
//   - BM_Core: SearchMain5 of the core for one field;
//   - BM_Window: a click on "検索" in the search window of the wired main window (offscreen)
//     until the hit list is drawn;
// for each of the five fields, with a text found in about one item in a hundred, and once with
// a text every item holds (100,000 hits, the worst case for the list).
#include "../bench_home.h"
#include "../wordbook_books.h"
#include "app/AppStart.h"
#include "app/ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "app/core/folders.h"
#include "app/core/install.h"
#include "platform/fake/fake_platform.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"
#include "wordbook/core/word_book.h"
#include "wordbook/search/TSearchFrm.h"
#include "wordbook/search/word_search.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

namespace wb = quillora::wordbook;
using namespace quillora::app;

namespace {

// Texts found in about one item in a hundred, per field; and one every item holds.
const char16_t* const kSome[] = {u"ไก่42", u"kàj 42", u"カイ↓42", u"大人42番", u"備考42号"};
const char16_t* const kAll[] = {u"", u" ", u"", u"大人", u"例文"};

struct World {
    QTemporaryDir home;
    quillora::platform::FakePlatform platform;
    ScriptedDialogs dialogs;
    std::unique_ptr<Folders> folders;
    std::unique_ptr<TMainFrm> frm;
    wb::TSearchFrm* search = nullptr;
    std::u16string folder;

    World() {
        folders = std::make_unique<Folders>(quillora::bench::HomeFolders(home.path().toStdU16String()));
        folder = folders->WordBookFolder(2, 0);
        quillora::bench::WriteBooks(
            folder, 1000, [](int) { return std::u16string(u"G"); },
            [](int b) { return quillora::bench::TaggedItems(100, static_cast<unsigned>(b)); });
        frm = std::make_unique<TMainFrm>(platform, dialogs, *folders);
        WireMainWindow(*frm);
        frm->show();
        QApplication::processEvents();
        search = wb::OpenSearchWindow(MakeFeatureContext(*frm), std::make_shared<int>(3));
        search->ClassBox()->setCurrentIndex(2);
        emit search->ClassBox()->activated(2);
        QApplication::processEvents();
    }
};

World& world() {
    static World w;
    return w;
}

void BM_Core(benchmark::State& st) {
    World& w = world();
    const int k = static_cast<int>(st.range(0));
    const bool all = st.range(1) != 0;
    const std::u16string text = all ? kAll[k] : kSome[k];
    std::size_t hits = 0;
    for (auto _ : st) {
        const wb::SearchResult r = wb::SearchMain5(std::filesystem::path(w.folder), k, text);
        hits = r.hits.size();
        benchmark::DoNotOptimize(hits);
    }
    st.counters["hits"] = static_cast<double>(hits);
}

void BM_Window(benchmark::State& st) {
    World& w = world();
    const int k = static_cast<int>(st.range(0));
    const bool all = st.range(1) != 0;
    w.search->FieldBox()->setCurrentIndex(k);
    emit w.search->FieldBox()->activated(k);
    w.search->Edit1()->setText(QString::fromStdU16String(all ? kAll[k] : kSome[k]));
    for (auto _ : st) {
        QTest::mouseClick(w.search->SearchBtn(), Qt::LeftButton);
        w.search->ListView1()->viewport()->repaint();
    }
    st.counters["hits"] = static_cast<double>(w.search->model()->rowCount());
}

void Fields(benchmark::internal::Benchmark* b) {
    for (int k = 0; k < 5; ++k) b->Args({k, 0});
    b->Args({3, 1});  // every item: 100,000 hits
    b->Args({4, 1});
}

}  // namespace

BENCHMARK(BM_Core)->Apply(Fields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window)->Apply(Fields)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    world().frm.reset();
    benchmark::Shutdown();
    return 0;
}
