#include "wordbook/search/word_search.h"

#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"

#include <algorithm>
#include <system_error>

namespace quillora::wordbook {

namespace {

const std::u16string& ItemField(const BookItem& it, int k) {
    switch (k) {
    case 1: return it.pron;
    case 2: return it.kana;
    case 3: return it.japanese;
    case 4: return it.notes;
    default: return it.word;
    }
}

bool EndsWithUtx(const std::u16string& name) {
    if (name.size() < 4) return false;
    std::u16string ext = name.substr(name.size() - 4);
    for (char16_t& c : ext)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return ext == u".utx";
}

}  // namespace

const std::u16string& HitField(const SearchHit& h, int k) {
    switch (k) {
    case 1: return h.pron;
    case 2: return h.kana;
    case 3: return h.japanese;
    case 4: return h.notes;
    default: return h.word;
    }
}

SearchResult SearchMain5(const std::filesystem::path& folder, int k, std::u16string_view text) {
    SearchResult r;
    if (k < 0 || k > 4) k = 0;
    const std::u16string s = Trim(text);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        r.folderExists = false;
        return r;
    }
    if (s.empty()) return r;

    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        if (EndsWithUtx(it->path().filename().u16string())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());

    std::vector<SearchHit> exact;
    std::string bytes;
    for (const std::filesystem::path& p : files) {
        if (!ReadWholeFile(p, bytes).ok) continue;
        const ParsedBook book = ParseBookBytes(bytes);
        if (!book.hasHeader) continue;
        const std::u16string file = p.filename().u16string();
        int no = 0;
        for (const BookItem& it : book.items) {
            ++no;
            const std::u16string& f = ItemField(it, k);
            const bool isExact = f == s;
            if (!isExact && f.find(s) == std::u16string::npos) continue;
            SearchHit h{it.word, it.pron, it.kana, it.japanese, it.notes, no, book.title, file, isExact};
            (isExact ? exact : r.hits).push_back(std::move(h));
        }
    }
    // Each exact hit went to the top of the list as it was found: the latest is first.
    std::reverse(exact.begin(), exact.end());
    r.hits.insert(r.hits.begin(), std::make_move_iterator(exact.begin()), std::make_move_iterator(exact.end()));
    return r;
}

}  // namespace quillora::wordbook
