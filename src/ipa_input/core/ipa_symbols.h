// IPA input by trigger keys: the trigger rule, the fixed candidate list of every trigger, the
// Japanese names of the IPA symbols, and the candidate state shared by the candidate window and
// the guide. Standard library only.
//
// Each candidate is one UTF-16 code unit. The combining marks of ":" and "@" are kept bare: they
// attach to whatever the user typed before the caret.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillora::ipa {

// The candidate state of the last trigger. Entries of CandAr beyond CandCnt are left as an
// earlier, longer list put them; nothing may offer them (every reader bounds by CandCnt).
struct IpaCandidateState {
    char16_t Trigger = 0;                      // last key accepted as a trigger
    std::array<std::u16string, 9> CandAr;      // candidates of Trigger, display order
    int CandCnt = 0;                           // valid entries of CandAr
    int CandSelIndex = 0;                      // highlighted candidate of the candidate window
    int CallNumber = 0;                        // 0 pronunciation line, 1 TRegFrm, 2 TModFrm, 3 TSearchFrm
    std::array<std::u16string, 10> IPACandAr;  // the guide's row: 0 the trigger, 1..n candidates
    int IPACandCnt = 0;
};

// The process-wide state (one user-interface thread uses it).
IpaCandidateState& CandState();

// Caller codes of the candidate window.
inline constexpr int CallMainPronunciation = 0;
inline constexpr int CallRegistration = 1;
inline constexpr int CallEdit = 2;
inline constexpr int CallSearch = 3;

// The candidates of trigger `tg` as one string of code units; empty for a non-trigger.
std::u16string_view CandidateList(char16_t tg);

// The triggers in the guide's row order: ":", "@", "/", then "A" to "Z".
std::u16string_view GuideTriggers();

// True for "A".."Z", "/", ":" and "@"; then st.Trigger := c. Otherwise st is unchanged.
bool IsTrigger(char16_t c, IpaCandidateState& st = CandState());

// Copies the list of `tg` into CandAr[0..n-1] and sets CandCnt := n (0 without a list).
void SetCandAr(char16_t tg, IpaCandidateState& st = CandState());

// Empties IPACandAr, puts the trigger in entry 0 (only when it has a list) and the list in
// entries 1..n; IPACandCnt := n.
void SetIPACandAr(char16_t tg, IpaCandidateState& st = CandState());

// Japanese name of the first character of `s`; empty for an unnamed character or empty `s`.
std::u16string GetIPAName(std::u16string_view s);

// "Unicode: 0254/開いたO": the first character's code, four upper-case hex digits, and its name.
std::u16string GetIPAInfo(std::u16string_view s);

// "025B/ エプシロン": the guide's tool tip of a cell.
std::u16string GuideTip(std::u16string_view s);

// Four upper-case hexadecimal digits of a code unit.
std::u16string Hex4(char16_t c);

// Whether `c` is a combining mark of the lists (drawn on a dotted circle, inserted alone).
bool IsCombiningMark(char16_t c);

}  // namespace quillora::ipa
