#include "wordbook/search/word_search.h"

#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <system_error>

namespace quillora::wordbook {

namespace {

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

namespace {

// The file's text after a byte-order mark, UTF-16 LE, an odd last byte ignored (as the format's
// own reader does).
std::u16string DecodeText(const std::string& b) {
    std::size_t start = 0;
    if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xFE)
        start = 2;
    const std::size_t units = (b.size() - start) / 2;
    std::u16string all(units, u'\0');
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + start;
    for (std::size_t k = 0; k < units; ++k) all[k] = static_cast<char16_t>(p[2 * k] | (p[2 * k + 1] << 8));
    return all;
}

// The line as the program writes it: "f1","f2","f3","f4","f5","" with no other double quote.
// Such a line splits into six fields at once; the starts and ends of fields 1 to 5 are given.
bool CanonicalLine(std::u16string_view line, std::array<std::u16string_view, 5>& f) {
    if (line.size() < 17 || line.front() != u'"' || line.substr(line.size() - 4) != u"\",\"\"") return false;
    std::size_t pos = 1;
    for (int k = 0; k < 5; ++k) {
        const std::size_t close = line.find(u'"', pos);
        if (close == std::u16string_view::npos || close + 2 >= line.size() || line[close + 1] != u',' ||
            line[close + 2] != u'"')
            return false;
        f[static_cast<std::size_t>(k)] = line.substr(pos, close - pos);
        pos = close + 3;
    }
    // What is left is the empty reserve field's closing quote.
    return pos == line.size() - 1 && line[pos] == u'"';
}

// QuoteDecoder, without its work for the usual field that holds no escape.
std::u16string Decoded(std::u16string_view f) {
    if (f.find(u'#') == std::u16string_view::npos) return std::u16string(f);
    return QuoteDecoder(f);
}

}  // namespace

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
    // Decoding a field only removes double quotes' escapes, so without a '"' in the text a line
    // that does not hold the text as it stands cannot hold it in any field.
    const bool prefilter = s.find(u'"') == std::u16string::npos;

    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        if (EndsWithUtx(it->path().filename().u16string())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());

    std::vector<SearchHit> exact;
    std::string bytes;
    std::array<std::u16string_view, 5> views;
    for (const std::filesystem::path& p : files) {
        if (!ReadWholeFile(p, bytes).ok) continue;
        const std::u16string all = DecodeText(bytes);
        const std::u16string_view body(all);
        std::u16string title;
        std::u16string file;
        std::size_t lineNo = 0;
        int no = 0;  // the word list's number of the last item line
        std::size_t b = 0;
        const std::size_t n = body.size();
        while (b < n) {
            std::size_t e = b;
            while (e < n && body[e] != u'\r' && body[e] != u'\n') ++e;
            const std::u16string_view line = body.substr(b, e - b);
            if (e < n && body[e] == u'\r' && e + 1 < n && body[e + 1] == u'\n') ++e;
            b = e + 1;
            ++lineNo;
            if (lineNo == 1) title.assign(line);
            if (lineNo <= 3) continue;
            std::array<std::u16string, 5> decoded;
            bool haveDecoded = false;
            if (!CanonicalLine(line, views)) {
                std::vector<std::u16string> parts = SplitItemLine(line);
                if (!IsItemFieldCount(parts.size())) continue;
                for (std::size_t f = 0; f < 5; ++f) decoded[f] = QuoteDecoder(parts[f]);
                haveDecoded = true;
            }
            ++no;
            if (prefilter && line.find(s) == std::u16string_view::npos) continue;
            if (!haveDecoded)
                for (std::size_t f = 0; f < 5; ++f) decoded[f] = Decoded(views[f]);
            const std::u16string& field = decoded[static_cast<std::size_t>(k)];
            const bool isExact = field == s;
            if (!isExact && field.find(s) == std::u16string::npos) continue;
            if (file.empty()) file = p.filename().u16string();
            SearchHit h{std::move(decoded[0]),
                        std::move(decoded[1]),
                        std::move(decoded[2]),
                        std::move(decoded[3]),
                        std::move(decoded[4]),
                        no,
                        title,
                        file,
                        isExact};
            (isExact ? exact : r.hits).push_back(std::move(h));
        }
    }
    // Each exact hit went to the top of the list as it was found: the latest is first.
    if (!exact.empty()) {
        std::reverse(exact.begin(), exact.end());
        exact.reserve(exact.size() + r.hits.size());
        std::move(r.hits.begin(), r.hits.end(), std::back_inserter(exact));
        r.hits = std::move(exact);
    }
    return r;
}

}  // namespace quillora::wordbook
