/*
 * Turns a line of text into a syllable cut, kana and IPA readings, pattern numbers and a trust
 * colour. YomiEngine::TablesFor looks up the lists a conversion needs and caches them in a
 * ConversionTables by cache epoch, folder and list options; the free YomiConv1/YomiConv2 instead
 * build them once in a throwaway cache. Convert hides the input's own engine code characters,
 * encodes quotes and spaces, expands abbreviations, splits the text into runs of equal character
 * class, converts each run by its type, then decodes and picks the colour. Guarded wraps every
 * conversion so that an exception yields the input back, coloured red. BeginBatch/EndBatch let
 * consecutive conversions skip the folder poll.
 */
#include "pronunciation/engine/yomi.h"

#include "pronunciation/engine/abbreviation.h"
#include "pronunciation/engine/notation.h"
#include "pronunciation/engine/thai_number.h"

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>

namespace quillora::yomi {

namespace {

const std::u16string kZ = u"\u03A6Z";    // a space of the input
const std::u16string kSP = u"\u03A6SP";  // a space around an expanded abbreviation
constexpr char16_t kQuoteCode = u'\u2016';
// First character of both kZ and kSP; SpaceDecode tests for it before doing any replacement.
constexpr char16_t kPhi = u'\u03A6';

// Builds a new string; the extra 8 reserved units are only a first guess, and append grows the
// string as needed.
std::u16string ReplaceChar(std::u16string_view s, char16_t from, std::u16string_view to) {
    std::u16string out;
    out.reserve(s.size() + 8);
    for (char16_t c : s) {
        if (c == from) out.append(to);
        else out.push_back(c);
    }
    return out;
}

// C++20 std::erase removes every occurrence in place.
void RemoveChar(std::u16string& s, char16_t c) { std::erase(s, c); }

}  // namespace

// Every list one conversion may use, looked up together after one poll of the cache.
struct ConversionTables {
    // What they were looked up for: the cache's epoch, the table folder, the list options.
    std::uint64_t epoch = 0;
    // Compared by native string in Fit, so two spellings of one folder (for example "Tbl" and
    // "./Tbl") count as different.
    std::filesystem::path folder;
    bool precutFlg = false, seqConsFlg = false, midCutFlg = false, filesFlg = false;

    std::shared_ptr<const AbbreviationList> abbreviation;
    std::shared_ptr<const ThaiNumberList> number;
    std::shared_ptr<const CutList> precut, preCut2, midCut;
    // The index order matches scanPaths in LoadTables and SkippedEntries; run.external and the
    // merged scan are built from these indices.
    std::array<std::shared_ptr<const WordList>, 9> words;  // scan order
    std::shared_ptr<const MergedScan> merged;
    RunTables run;  // the lists above as the Thai runs use them

    // Compares pointer identity, not contents: lists count as new only when the cache handed out
    // different objects. TablesFor uses this to advance generation_.
    bool SameLists(const ConversionTables& o) const {
        return abbreviation == o.abbreviation && number == o.number && precut == o.precut &&
               preCut2 == o.preCut2 && midCut == o.midCut && words == o.words;
    }

    // Ignores epoch on purpose: batch mode checks only this, while the normal path also compares
    // the epoch.
    bool Fit(const std::filesystem::path& tableFolder, const YomiOptions& opt) const {
        return precutFlg == opt.DoPreCutFlg && seqConsFlg == opt.DoSeqConsFlg &&
               midCutFlg == opt.DoMidCutFlg && filesFlg == opt.UseFilesFlg &&
               folder.native() == tableFolder.native();
    }
};

namespace {

// Looks up the lists `opt` calls for; the cache has been polled just before.
std::shared_ptr<ConversionTables> LoadTables(TableCache& cache, const YomiPaths& paths,
                                             const YomiOptions& opt) {
    // A fresh object on every call; TablesFor fills epoch and folder afterwards, and OneOffTables
    // leaves them at their defaults.
    auto t = std::make_shared<ConversionTables>();
    t->precutFlg = opt.DoPreCutFlg;
    t->seqConsFlg = opt.DoSeqConsFlg;
    t->midCutFlg = opt.DoMidCutFlg;
    t->filesFlg = opt.UseFilesFlg;
    // The abbreviation and number lists are always looked up; each other list only under its flag,
    // so its pointer and its run entry stay unset when the flag is off.
    t->abbreviation = cache.Abbreviation(paths.abbreviationFile, true);
    t->number = cache.ThaiNumber(paths.thaiNumberFile, true);
    RunTables& run = t->run;
    if (opt.DoPreCutFlg) {
        t->precut = cache.Precut(paths.precutFile, true);
        run.precut = t->precut.get();
    }
    if (opt.DoSeqConsFlg) {
        t->preCut2 = cache.PreCut2(paths.preCut2File, true);
        run.preCut2 = t->preCut2.get();
    }
    if (opt.DoMidCutFlg) {
        t->midCut = cache.MidCut(paths.midCutFile, true);
        run.midCut = t->midCut.get();
    }
    if (opt.UseFilesFlg) {
        const std::filesystem::path* scanPaths[9] = {
            &paths.mokuonFile,      &paths.shortToLongFile, &paths.foreignFile,
            &paths.tokuSpecialFile, &paths.overTwoFile,     &paths.longToShortFile,
            &paths.doubleReadFile,  &paths.extractFile,     &paths.lastWordFile};
        for (int k = 0; k < 9; ++k) {
            t->words[k] = cache.Words(*scanPaths[k], true);
            run.scan[k] = t->words[k].get();
        }
        // External cut: doubleRead, foreign, longToShort, mokuon, overTwo, shortToLong,
        // tokuSpecial, extract (the scan indices of those lists).
        const int externalOrder[8] = {6, 2, 5, 0, 4, 1, 3, 7};
        for (int k = 0; k < 8; ++k) run.external[k] = run.scan[externalOrder[k]];
        // The merged scan is built from all nine word lists at once.
        t->merged = cache.Merged(t->words);
        run.merged = t->merged.get();
    }
    return t;
}

// A conversion with a cache of its own (thrown away afterwards).
std::shared_ptr<ConversionTables> OneOffTables(TableCache& cache, const std::filesystem::path& tableFolder,
                                               const YomiOptions& opt) {
    // LoadTables expects the cache to have been polled just before.
    cache.Poll();
    return LoadTables(cache, InitYomiThaiVars(tableFolder).paths, opt);
}

// Characters of the input that the engine uses as its own codes ("Φ" and "‖") are swapped for
// two private-use characters absent from the input, and swapped back at the end, so that such
// input passes through unchanged instead of turning into spaces or quotes.
struct CodeGuard {
    bool active = false;
    char16_t phi = 0, bar = 0;

    void Prepare(std::u16string_view s) {
        if (s.find(kPhi) == std::u16string_view::npos && s.find(kQuoteCode) == std::u16string_view::npos)
            return;
        std::vector<char> used(0xF900 - 0xE000, 0);
        for (char16_t c : s)
            if (c >= 0xE000 && c < 0xF900) used[c - 0xE000] = 1;
        int found = 0;
        for (char16_t c = 0xE000; c < 0xF900 && found < 2; ++c) {
            if (used[c - 0xE000]) continue;
            (found++ == 0 ? phi : bar) = c;
        }
        active = found == 2;  // an input holding all 6400 private-use characters keeps the codes
    }
    // Must run before the quote and space encoding, so that a real Φ in the input cannot be read
    // as part of ΦZ.
    std::u16string Hide(std::u16string s) const {
        if (!active) return s;
        for (char16_t& c : s) {
            if (c == kPhi) c = phi;
            else if (c == kQuoteCode) c = bar;
        }
        return s;
    }
    // Must run after all decoding, once the engine's own codes have already become spaces and
    // quotes.
    void Restore(std::u16string& s) const {
        if (!active) return;
        for (char16_t& c : s) {
            if (c == phi) c = kPhi;
            else if (c == bar) c = kQuoteCode;
        }
    }
};

YomiResult Convert(std::u16string_view input, const YomiOptions& opt, const ConversionTables& tables,
                   bool lab, std::vector<SyllableTone>* tones = nullptr) {
    if (tones) tones->clear();
    YomiResult res;
    res.yColor = kColorWhite;

    CodeGuard guard;
    guard.Prepare(input);

    // chk1 is the reference that chk2 must equal for blue. Under AbbreSkipFlg it becomes the
    // masked text, so masking alone does not turn the result red.
    std::u16string chk1(input);
    // Order: hide the code characters, then '"' becomes ‖, then ' ' becomes ΦZ.
    std::u16string s2 = SpaceEncode(DoubleQuoteEncode(guard.Hide(std::u16string(input))));

    bool abbre = false;
    s2 = AbbreviDecoder(std::move(s2), tables.abbreviation.get(), opt, abbre);
    if (opt.AbbreSkipFlg) {
        chk1 = SpaceDecode(DoubleQuoteDecode(s2));
        guard.Restore(chk1);
    }

    // One class character per unit of s2, aligned index by index.
    const std::u16string classes = JudgeState(s2);
    bool series = false, unread = false;
    std::u16string chk2;  // the characters the conversion accounts for
    std::size_t start = 0;
    const std::size_t n = s2.size();
    auto convertRun = [&](std::u16string_view run) {
        RunResult r;
        switch (GetType(run)) {
        case 1:
            r = ConvNormThai(run, opt, tables.run, tones);
            chk2 += r.thai;
            break;
        case 5:
            r = ConvThaiNumber(run, tables.number.get(), opt);
            // A digit run read completely stands for its own digits; the braces and the
            // wording are the display, not a change of the text.
            if (!r.unread) chk2 += run;
            if (tones) {
                SyllableTone st{std::u16string(run), r.ipa, r.kana, 0, {}};
                st.why.source = ToneSource::Number;
                tones->push_back(std::move(st));
            }
            break;
        default:
            r = NoConv(run);
            chk2 += r.thai;
            break;
        }
        // series and unread are sticky: one run setting either marks the whole line.
        series = series || r.series;
        unread = unread || r.unread;
        res.allThai += r.thai;
        res.allKana += r.kana;
        res.allIPA += r.ipa;
        // Each run adds a leading space plus its pattern; for example, an empty input gives " 0"
        // through NoConv.
        res.allPat += u' ';
        res.allPat += r.pat;
    };
    // An empty input still converts once, as an empty run of type 3.
    if (n == 0) convertRun(std::u16string_view());
    // Same splitting as GetBaseThai; classes "1133" gives the runs [0,2) and [2,4).
    for (std::size_t i = 1; i <= n; ++i) {
        if (i == n || classes[i] != classes[start]) {
            convertRun(std::u16string_view(s2).substr(start, i - start));
            start = i;
        }
    }

    res.allThai = DoubleQuoteDecode(std::move(res.allThai));
    res.allKana = DoubleQuoteDecode(std::move(res.allKana));
    res.allIPA = DoubleQuoteDecode(std::move(res.allIPA));
    chk2 = DoubleQuoteDecode(std::move(chk2));
    // The length mark is removed after conversion, from the line and from each syllable's IPA
    // alike.
    if (!opt.LengthMarkFlg) RemoveChar(res.allIPA, u'\u02D0');
    if (tones && !opt.LengthMarkFlg)
        for (SyllableTone& st : *tones) RemoveChar(st.ipa, u'\u02D0');
    // Done before SpaceDecode: only the syllable spaces added by the run conversions are dropped,
    // while the input's spaces, still coded as ΦZ, come back as spaces to match chk1.
    RemoveChar(chk2, u' ');
    res.allThai = SpaceDecode(std::move(res.allThai));
    chk2 = SpaceDecode(std::move(chk2));
    res.allKana = SpaceDecode(std::move(res.allKana));
    res.allIPA = SpaceDecode(std::move(res.allIPA));
    guard.Restore(res.allThai);
    guard.Restore(res.allKana);
    guard.Restore(res.allIPA);
    guard.Restore(chk2);

    res.AbbreFlg = abbre;
    res.SeriesFlg = series;
    // Precedence: abbreviation, then series, then blue only for a complete read that gives back
    // exactly chk1; everything else is red.
    if (abbre) res.yColor = lab ? kColorGreen : kColorYellow;
    else if (series) res.yColor = lab ? kColorLime : kColorYellow;
    else if (!unread && chk1 == chk2) res.yColor = kColorBlue;
    else res.yColor = kColorRed;
    return res;
}

}  // namespace

// Digits are tested before letters, so a character passing both tests is classed '5'.
std::u16string JudgeState(std::u16string_view s1) {
    std::u16string r(s1.size(), u'3');
    for (std::size_t i = 0; i < s1.size(); ++i) {
        if (IsThaiNumber(s1[i])) r[i] = u'5';
        else if (IsNormThai(s1[i])) r[i] = u'1';
    }
    return r;
}

// Uses the shorter of the two lengths; an empty result still holds one empty run.
std::vector<std::u16string> GetBaseThai(std::u16string_view s1, std::u16string_view classes) {
    std::vector<std::u16string> runs;
    const std::size_t n = std::min(s1.size(), classes.size());
    if (n == 0) {
        runs.emplace_back();
        return runs;
    }
    std::size_t start = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        if (i == n || classes[i] != classes[start]) {
            runs.emplace_back(s1.substr(start, i - start));
            start = i;
        }
    }
    return runs;
}

// Decided by the first character only; the run is assumed to be of a single class.
int GetType(std::u16string_view run) {
    if (run.empty()) return 3;
    if (IsThaiNumber(run[0])) return 5;
    if (IsNormThai(run[0])) return 1;
    return 3;
}

bool IsInOneSpace(std::u16string_view s1) {
    std::size_t count = 0;
    // Stops counting at the second occurrence.
    for (std::size_t p = s1.find(kZ); p != std::u16string_view::npos; p = s1.find(kZ, p + 1)) {
        if (++count > 1) return false;
    }
    return count == 1;
}

std::u16string DoubleQuoteEncode(std::u16string s) {
    for (char16_t& c : s)
        if (c == u'"') c = kQuoteCode;
    return s;
}

std::u16string DoubleQuoteDecode(std::u16string s) {
    for (char16_t& c : s)
        if (c == kQuoteCode) c = u'"';
    return s;
}

std::u16string SpaceEncode(std::u16string s) {
    if (s.find(u' ') == std::u16string::npos) return s;
    return ReplaceChar(s, u' ', kZ);
}

std::u16string SpaceDecode(std::u16string s) {
    // ΦZ is replaced before ΦSP, each by a single space.
    if (s.find(kPhi) == std::u16string::npos) return s;
    ReplaceStr(s, kZ, u" ");
    ReplaceStr(s, kSP, u" ");
    return s;
}

RunResult NoConv(std::u16string_view run) {
    RunResult r;
    r.pat.assign(1, u'0');  // (assign: GCC 12 warns falsely on = here)
    r.thai = std::u16string(run);
    // With exactly one ΦZ, kana gets ΦZΦZΦZ and IPA ΦZΦZ, which SpaceDecode later turns into three
    // and two spaces; runs with none or several coded spaces pass through unchanged.
    if (IsInOneSpace(run)) {
        r.kana = r.thai;
        ReplaceStr(r.kana, kZ, kZ + kZ + kZ);
        r.ipa = r.thai;
        ReplaceStr(r.ipa, kZ, kZ + kZ);
    } else {
        r.kana = r.ipa = r.thai;
    }
    return r;
}

std::shared_ptr<const ConversionTables> YomiEngine::TablesFor(const std::filesystem::path& tableFolder,
                                                              const YomiOptions& opt) {
    std::lock_guard<std::mutex> lock(tablesMu_);
    // Batch mode reuses the previous lists without polling, as long as folder and options fit.
    if (batch_ && tables_ && tables_->Fit(tableFolder, opt)) return tables_;
    // One look at the table folders per conversion; the lookups below rely on it.
    const std::uint64_t epoch = cache_.Poll();
    if (tables_ && tables_->epoch == epoch && tables_->Fit(tableFolder, opt)) return tables_;
    // The paths are rebuilt only when the folder changes.
    if (!paths_ || pathsFolder_.native() != tableFolder.native()) {
        paths_ = std::make_shared<const YomiPaths>(InitYomiThaiVars(tableFolder).paths);
        pathsFolder_ = tableFolder;
    }
    auto t = LoadTables(cache_, *paths_, opt);
    t->epoch = epoch;
    t->folder = tableFolder;
    // generation_ advances only when the lists differ from those of the last conversion, not on
    // every rebuild.
    if (!lastTables_ || !lastTables_->SameLists(*t)) ++generation_;
    lastTables_ = t;
    // Kept for the next conversions only when no lookup moved the epoch (every file vouched for
    // by its folder's watch); otherwise each conversion looks its files up again.
    tables_ = cache_.Epoch() == epoch ? t : nullptr;
    return t;
}

namespace {

// Nothing thrown inside (a file system failure, memory running out) may end the caller: such a
// conversion gives the input back unread (red).
template <class F>
YomiResult Guarded(std::u16string_view s1, F&& convert) {
    try {
        return convert();
    } catch (const std::exception&) {
        YomiResult r;
        // Copying the input may itself throw (memory); the result is then left empty but still
        // red.
        try {
            r.allThai = r.allKana = r.allIPA = std::u16string(s1);
        } catch (const std::exception&) {
            r = YomiResult{};
        }
        r.yColor = kColorRed;
        return r;
    }
}

}  // namespace

YomiResult YomiEngine::YomiConv2(std::u16string_view s1, const YomiOptions& opt,
                                 const std::filesystem::path& tableFolder) {
    return Guarded(s1, [&] { return Convert(s1, opt, *TablesFor(tableFolder, opt), false); });
}

YomiResult YomiEngine::YomiConv1(std::u16string_view s1, const YomiOptions& opt,
                                 const std::filesystem::path& tableFolder, std::vector<SyllableTone>* tones) {
    return Guarded(s1, [&] { return Convert(s1, opt, *TablesFor(tableFolder, opt), true, tones); });
}

// Returns an empty list if the lookup throws. Lists the options leave unloaded are null and add
// nothing.
std::vector<SkippedEntry> YomiEngine::SkippedEntries(const std::filesystem::path& tableFolder,
                                                     const YomiOptions& opt) {
    std::vector<SkippedEntry> out;
    std::shared_ptr<const ConversionTables> t;
    try {
        t = TablesFor(tableFolder, opt);
    } catch (const std::exception&) {
        return out;
    }
    // The paths are computed afresh from the folder rather than taken from paths_.
    const YomiPaths paths = InitYomiThaiVars(tableFolder).paths;
    auto add = [&](const std::filesystem::path& file, const std::vector<SkippedLine>* lines) {
        if (!lines) return;
        for (const SkippedLine& l : *lines)
            out.push_back({file, l.line, l.text, l.reason, SkipReasonText(l.reason)});
    };
    add(paths.abbreviationFile, t->abbreviation ? &t->abbreviation->skipped : nullptr);
    add(paths.thaiNumberFile, t->number ? &t->number->skipped : nullptr);
    add(paths.precutFile, t->precut ? &t->precut->skipped : nullptr);
    add(paths.preCut2File, t->preCut2 ? &t->preCut2->skipped : nullptr);
    add(paths.midCutFile, t->midCut ? &t->midCut->skipped : nullptr);
    const std::filesystem::path* scanPaths[9] = {
        &paths.mokuonFile,      &paths.shortToLongFile, &paths.foreignFile,
        &paths.tokuSpecialFile, &paths.overTwoFile,     &paths.longToShortFile,
        &paths.doubleReadFile,  &paths.extractFile,     &paths.lastWordFile};
    for (int k = 0; k < 9; ++k) add(*scanPaths[k], t->words[k] ? &t->words[k]->skipped : nullptr);
    return out;
}

void YomiEngine::BeginBatch() {
    std::lock_guard<std::mutex> lock(tablesMu_);
    batch_ = true;
}

void YomiEngine::EndBatch() {
    std::lock_guard<std::mutex> lock(tablesMu_);
    batch_ = false;
}

std::uint64_t YomiEngine::TablesGeneration() {
    std::lock_guard<std::mutex> lock(tablesMu_);
    return generation_;
}

YomiResult YomiConv2(std::u16string_view s1, const YomiOptions& opt,
                     const std::filesystem::path& tableFolder) {
    return Guarded(s1, [&] {
        // The cache lives only for this call, so every table file is read again each time.
        TableCache cache;
        return Convert(s1, opt, *OneOffTables(cache, tableFolder, opt), false);
    });
}

YomiResult YomiConv1(std::u16string_view s1, const YomiOptions& opt, const std::filesystem::path& tableFolder,
                     std::vector<SyllableTone>* tones) {
    return Guarded(s1, [&] {
        TableCache cache;
        return Convert(s1, opt, *OneOffTables(cache, tableFolder, opt), true, tones);
    });
}

// Any value other than the six colour constants gives "unknown".
const char* ColorName(std::uint32_t color) {
    switch (color) {
    case kColorWhite: return "white";
    case kColorBlue: return "blue";
    case kColorRed: return "red";
    case kColorYellow: return "yellow";
    case kColorGreen: return "green";
    case kColorLime: return "lime";
    default: return "unknown";
    }
}

}  // namespace quillora::yomi
