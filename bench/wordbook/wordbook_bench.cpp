// Word-book core figures, each beside a plain read of the same bytes:
//   catalogue of 1,000 books x 100 items rebuilt (scan + sort), a 10,000-item book opened,
//   one registration saved into it (written whole, flushed to disk), the book sorted by a
//   column, 100,000 items from TSV to a book file and back.
#include "../wordbook_books.h"
#include "wordbook/core/book_tsv.h"
#include "wordbook/core/catalogue.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/word_book.h"

#include "common/utf8.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
namespace wb = quillora::wordbook;

namespace {

using quillora::bench::Items;
using quillora::bench::Num;

struct Fixture {
    fs::path root;
    fs::path catalogue;  // 1,000 books
    fs::path bigFolder;  // big.utx with 10,000 items
    Fixture() {
        root = fs::temp_directory_path() / ("quillora-wb-bench-" + std::to_string(std::random_device{}()));
        catalogue = root / "cat";
        bigFolder = root / "big";
        fs::create_directories(catalogue);
        fs::create_directories(bigFolder);
        quillora::bench::WriteCatalogueBooks(U(catalogue));
        wb::ReplaceFileAtomically(bigFolder / "big.utx",
                                  wb::EncodeBook(u"大", u"G", u"語彙力増強", Items(10000, 7)));
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::u16string U(const fs::path& p) const { return quillora::text::FromUtf8(p.string()); }
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_CatalogueRebuild(benchmark::State& st) {
    wb::CatalogueSortState sort;
    for (auto _ : st) {
        wb::CatalogueScan scan = wb::ScanCatalogue(F().U(F().catalogue));
        wb::SortAfterRebuild(scan.rows, sort);
        benchmark::DoNotOptimize(scan.rows.data());
    }
}
BENCHMARK(BM_CatalogueRebuild)->Unit(benchmark::kMillisecond);

void BM_CatalogueFolderPlainRead(benchmark::State& st) {
    std::string bytes;
    for (auto _ : st) {
        std::size_t total = 0;
        for (const auto& e : fs::directory_iterator(F().catalogue)) {
            wb::ReadWholeFile(e.path(), bytes);
            total += bytes.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CatalogueFolderPlainRead)->Unit(benchmark::kMillisecond);

void BM_OpenBook10k(benchmark::State& st) {
    for (auto _ : st) {
        wb::OpenBook book;
        wb::LoadWB(F().U(F().bigFolder), u"big.utx", true, book);
        benchmark::DoNotOptimize(book.rows.data());
    }
}
BENCHMARK(BM_OpenBook10k)->Unit(benchmark::kMillisecond);

void BM_BookPlainRead10k(benchmark::State& st) {
    std::string bytes;
    for (auto _ : st) {
        wb::ReadWholeFile(F().bigFolder / "big.utx", bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_BookPlainRead10k)->Unit(benchmark::kMillisecond);

// Add one row and write the whole 10,000-item book (temp file, fsync, rename).
void BM_SaveOneRegistration10k(benchmark::State& st) {
    wb::OpenBook book;
    wb::LoadWB(F().U(F().bigFolder), u"big.utx", true, book);
    for (auto _ : st) {
        wb::AddRow(book.rows, wb::BuildRow(u"ใหม่", u"màj", u"マイ↓", u"新しい", u"", true));
        wb::SaveResult r = wb::SaveCurrentWB(F().U(F().bigFolder), book, true);
        if (r.status != wb::SaveStatus::Saved) st.SkipWithError("save failed");
        st.PauseTiming();
        book.rows.pop_back();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_SaveOneRegistration10k)->Unit(benchmark::kMillisecond);

// The same bytes written plainly (no temp file, no fsync): what the safety costs.
void BM_PlainWrite10k(benchmark::State& st) {
    std::string bytes;
    wb::ReadWholeFile(F().bigFolder / "big.utx", bytes);
    const fs::path p = F().bigFolder / "plain.bin";
    for (auto _ : st) {
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}
BENCHMARK(BM_PlainWrite10k)->Unit(benchmark::kMillisecond);

void BM_SortBook10k(benchmark::State& st) {
    wb::OpenBook book;
    wb::LoadWB(F().U(F().bigFolder), u"big.utx", true, book);
    wb::WordListSortState sort;
    const int column = static_cast<int>(st.range(0));
    for (auto _ : st) {
        wb::SortWordList(book.rows, sort, column, true);
        benchmark::DoNotOptimize(book.rows.data());
    }
}
// Column 0 (main-language word, lower-cased) and column 4 (the Japanese, as it stands).
BENCHMARK(BM_SortBook10k)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

// quillora-book import of 100,000 items without the process, as it does it: the TSV read item by
// item straight into the book's bytes (checked as UTF-8 on the way), then written.
void BM_Import100k(benchmark::State& st) {
    const std::string tsv = wb::ItemsToTsv(Items(100000, 11));
    const fs::path out = F().root / "import.utx";
    for (auto _ : st) {
        std::string bytes = wb::EncodeUtxLines({u"t", u"g", u"語彙力増強"});
        bytes.reserve(bytes.size() + 3 * tsv.size());
        wb::TsvParse p = wb::ForEachTsvItem(tsv, [&](wb::BookItem& it) { wb::AppendItemLine(bytes, it); });
        if (p.badUtf8At != std::string_view::npos) st.SkipWithError("not UTF-8");
        wb::ReplaceFileAtomically(out, bytes);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * tsv.size()));
}
BENCHMARK(BM_Import100k)->Unit(benchmark::kMillisecond);

void BM_Export100k(benchmark::State& st) {
    const fs::path in = F().root / "export.utx";
    wb::ReplaceFileAtomically(in, wb::EncodeBook(u"t", u"g", u"語彙力増強", Items(100000, 12)));
    std::string bytes;
    for (auto _ : st) {
        // As quillora-book export does it: straight from the bytes.
        wb::ReadWholeFile(in, bytes);
        std::string tsv;
        wb::BookBytesToTsv(bytes, tsv, nullptr);
        benchmark::DoNotOptimize(tsv.data());
    }
}
BENCHMARK(BM_Export100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    F();  // the 1,000 books and the big book are written before any timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
