// Hiragana to Thai script in three table-driven steps: hiragana -> romaji tokens -> IPA tokens
// -> Thai. Each step reads its tables afresh from the table folder, so an edited table takes
// effect at the next conversion; nothing is kept between calls.
//
// Tokens are separated by single blanks in the romaji and IPA texts; "$SP$" is a word break;
// a token that begins and ends with "$" (a special phrase) passes steps 2 and 3 unchanged until
// n_special.txt gives its Thai; "?" ending an IPA token is a geminate settled by the next token.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillora::kana {

// The four tables (jp1File .. jp4File).
struct KanaFiles {
    std::filesystem::path kanaRome;  // kana_rome.txt: kana, romaji
    std::filesystem::path romeIpa;   // rome_ipa.txt: romaji, IPA
    std::filesystem::path ipaThai;   // ipa_thai.txt: IPA, Thai
    std::filesystem::path nSpecial;  // n_special.txt: kana phrase, token, Thai, message
};
KanaFiles KanaFilesIn(const std::filesystem::path& tableFolder);

// The tables among `wanted` that are not there (no such file, or not a file). Without them the steps still
// run as written (kana pass through, no IPA, no Thai), so the caller says which file is missing.
std::vector<std::filesystem::path> MissingKanaTables(std::initializer_list<std::filesystem::path> wanted);

inline constexpr std::u16string_view kWordBreak = u"$SP$";

// A two-field table ordered for lookup (newdata1): descending key length, equal lengths in file
// order. Records whose key is empty are skipped: such a key would match everywhere and consume
// nothing. A missing file gives an empty table and `found` false.
struct PairTable {
    std::vector<std::pair<std::u16string, std::u16string>> entries;
    bool found = false;
    std::size_t maxKeyLength = 0;
    // The value of the first entry whose key equals `key`, or nullptr.
    const std::u16string* Find(const std::u16string& key) const;

private:
    friend PairTable LoadPairTable(const std::filesystem::path& file);
    std::unordered_map<std::u16string, std::size_t> first_;  // key -> first entry
};
PairTable LoadPairTable(const std::filesystem::path& file);

struct SpecialRecord {
    std::u16string phrase, token, thai, message;
};
// n_special.txt in list order (newdata2: the file's lines in reverse order); records without a
// phrase or token are skipped.
std::vector<SpecialRecord> LoadSpecials(const std::filesystem::path& file, bool* found = nullptr);

// The message of the first record whose token equals `token`, or empty.
std::u16string GetSpMessage(const std::vector<SpecialRecord>& specials, std::u16string_view token);

// The confirmation asked in step 1 for a special phrase found in the input.
std::u16string SpecialQuestion(const SpecialRecord& r, const std::vector<SpecialRecord>& specials);

// Replace-all of the shared routine unit: every `sub` by `rep`, through a placeholder so that
// `rep` may contain `sub`.
void ReplaceStr(std::u16string& s, std::u16string_view sub, std::u16string_view rep);

// True for a token that begins and ends with "$" (and is longer than one character).
bool IsPassToken(std::u16string_view t);

// All four tables read once, for a batch of conversions (the window reads them at every step).
struct KanaTables {
    PairTable kanaRome, romeIpa, ipaThai;
    std::vector<SpecialRecord> specials;
    bool specialsFound = false;
    static KanaTables Load(const KanaFiles& files);
};

// Step 1. `confirm` gets the question for each special phrase found in the input and answers
// yes (take the phrase whole) or no; without a callback every special phrase is accepted.
using ConfirmFn = std::function<bool(const std::u16string& question)>;
std::u16string GetKanaToRome(std::u16string_view s1, const KanaFiles& files, const ConfirmFn& confirm);
std::u16string GetKanaToRome(std::u16string_view s1, const KanaTables& tables, const ConfirmFn& confirm);

// Step 2. Without rome_ipa.txt the result is empty.
std::u16string GetRomeToIPA(std::u16string_view s1, const KanaFiles& files, bool AO_flg);
std::u16string GetRomeToIPA(std::u16string_view s1, const KanaTables& tables, bool AO_flg);

// Step 3. Tokens without a Thai entry are dropped; `dropped` counts them so the caller can say so.
struct ThaiResult {
    std::u16string thai;
    int dropped = 0;
    std::vector<std::u16string> droppedTokens;
};
ThaiResult GetIPAToThai(std::u16string_view s1, const KanaFiles& files);
ThaiResult GetIPAToThai(std::u16string_view s1, const KanaTables& tables);

}  // namespace quillora::kana
