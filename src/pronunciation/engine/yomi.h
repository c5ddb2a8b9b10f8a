// The engine's entry points: a line of Thai (mixed with anything else) in, the syllable cut,
// the kana and IPA readings, the pattern numbers and a trust colour out.
//
//   quillora::yomi::YomiEngine engine;                 // keeps the parsed table files
//   auto r = engine.YomiConv2(u"สวัสดี", options, tableFolder);
//
// The engine keeps no state between conversions besides that cache; options travel with
// every call, so two conversions never disturb each other.
#pragma once

#include "pronunciation/engine/reference_files.h"
#include "pronunciation/engine/segment.h"
#include "pronunciation/engine/yomi_options.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::yomi {

// Colours in the 0x00BBGGRR layout.
inline constexpr std::uint32_t kColorWhite = 0xFFFFFF;
inline constexpr std::uint32_t kColorBlue = 0xFF0000;
inline constexpr std::uint32_t kColorRed = 0x0000FF;
inline constexpr std::uint32_t kColorYellow = 0x00FFFF;
inline constexpr std::uint32_t kColorGreen = 0x008000;  // laboratory: abbreviation expanded
inline constexpr std::uint32_t kColorLime = 0x00FF00;   // laboratory: series collapsed

struct YomiResult {
    std::u16string allThai;  // input re-written with one space between syllables
    std::u16string allKana;  // katakana with tone arrows; a word space becomes three spaces
    std::u16string allIPA;   // IPA with tone signs; a word space becomes two spaces
    std::u16string allPat;   // " n" per syllable
    std::uint32_t yColor = kColorWhite;
    bool AbbreFlg = false;   // an abbreviation was expanded
    bool SeriesFlg = false;  // a run of repeated characters was collapsed
};

// Per-character class: '1' Thai letter or sign, '5' Thai digit, '3' anything else.
std::u16string JudgeState(std::u16string_view s1);
// Maximal runs of equal class.
std::vector<std::u16string> GetBaseThai(std::u16string_view s1, std::u16string_view classes);
// 1 Thai letters, 5 Thai digits, 3 anything else or an empty run (by the first character).
int GetType(std::u16string_view run);
// True when "ΦZ" (a coded space) occurs exactly once.
bool IsInOneSpace(std::u16string_view s1);

std::u16string DoubleQuoteEncode(std::u16string s);  // '"' -> "‖"
std::u16string DoubleQuoteDecode(std::u16string s);  // "‖" -> '"'
std::u16string SpaceEncode(std::u16string s);        // ' ' -> "ΦZ"
std::u16string SpaceDecode(std::u16string s);        // "ΦZ" -> ' ', then "ΦSP" -> ' '

// Pass-through of a run that is not Thai; a single coded space widens to three in the kana
// and two in the IPA.
RunResult NoConv(std::u16string_view run);

// Every list one conversion may use, looked up together (defined with the engine).
struct ConversionTables;

// A line of a table file that the conversions leave out because it cannot work (see
// SkipReason in reference_files.h).
struct SkippedEntry {
    std::filesystem::path file;
    int line = 0;         // 1-based
    std::u16string text;  // the line as read, cut to 200 characters
    SkipReason reason = SkipReason::BlankWord;
    std::u16string reasonText;  // the reason in Japanese (SkipReasonText)
};

class YomiEngine {
public:
    // The table cache learns of edited tables through the system's folder watcher, or through
    // `watcher` (platform::MakeNullFolderWatcher(): every file checked at every conversion).
    YomiEngine() = default;
    explicit YomiEngine(std::unique_ptr<platform::FolderWatcher> watcher) : cache_(std::move(watcher)) {}

    // The conversion of the main window and the word registration windows.
    YomiResult YomiConv2(std::u16string_view s1, const YomiOptions& opt,
                         const std::filesystem::path& tableFolder);
    // The same strings; the laboratory's colours (green, lime) for the yellow cases. With
    // `tones`, it is filled with every syllable read and the reason of its tone (the
    // laboratory's "why this tone" panel).
    YomiResult YomiConv1(std::u16string_view s1, const YomiOptions& opt,
                         const std::filesystem::path& tableFolder,
                         std::vector<SyllableTone>* tones = nullptr);

    TableCache& Cache() { return cache_; }

    // The lines of the table files in `tableFolder` that conversions with `opt` leave out, by
    // file in reading order, then by line. Reads the files the options call for if needed (as
    // a conversion would).
    std::vector<SkippedEntry> SkippedEntries(const std::filesystem::path& tableFolder,
                                             const YomiOptions& opt);
    // Moves on whenever the engine takes up lists it has not used before (a file was read
    // again, another folder or other list options): a caller showing the skipped entries asks
    // for them again when this changed.
    std::uint64_t TablesGeneration();

    // Between BeginBatch and EndBatch, a conversion with the folder and list options of the one
    // before reuses its lists without looking at the table folders: a tool answering a block of
    // lines read together looks once per block instead of once per line.
    void BeginBatch();
    void EndBatch();

private:
    // The lists for this conversion: those of the previous one while the cache reports no change
    // and the folder and the list options are the same, so that a conversion usually costs one
    // poll instead of a lookup per file.
    std::shared_ptr<const ConversionTables> TablesFor(const std::filesystem::path& tableFolder,
                                                      const YomiOptions& opt);

    TableCache cache_;
    std::mutex tablesMu_;
    std::filesystem::path pathsFolder_;
    std::shared_ptr<const YomiPaths> paths_;
    std::shared_ptr<const ConversionTables> tables_;      // reusable while the cache's epoch stays
    std::shared_ptr<const ConversionTables> lastTables_;  // those of the last conversion
    std::uint64_t generation_ = 0;
    bool batch_ = false;
};

// One-off conversions without a kept cache (every table file is read afresh).
YomiResult YomiConv2(std::u16string_view s1, const YomiOptions& opt,
                     const std::filesystem::path& tableFolder);
YomiResult YomiConv1(std::u16string_view s1, const YomiOptions& opt, const std::filesystem::path& tableFolder,
                     std::vector<SyllableTone>* tones = nullptr);

// Colour names for tools and logs: "white", "blue", "red", "yellow", "green", "lime".
const char* ColorName(std::uint32_t color);

}  // namespace quillora::yomi
