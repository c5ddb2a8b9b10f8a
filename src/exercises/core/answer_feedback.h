// Where a wrong answer differs from the correct one, told in Japanese by character cluster
// (a Thai consonant with its vowel and tone marks is one cluster), so a learner sees at once
// that only a tone mark is missing or a vowel sign is wrong. Cluster boundaries come from ICU's
// character break iterator. This is advice only: scoring stays character by character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillora::exercises {

// ICU's extended grapheme clusters of `text` (Thai locale), in order.
std::vector<std::u16string> SplitClusters(std::u16string_view text);

struct ClusterDiff {
    enum Kind {
        ToneDiffers,       // same letter, another tone mark
        ToneMissing,       // the tone mark was left out
        ToneExtra,         // a tone mark where there is none
        MarkDiffers,       // same letter, other vowel or silent marks above or below
        VowelDiffers,      // a vowel letter (เ แ โ ใ ไ ะ า ำ ...) stands for another
        ConsonantDiffers,  // another consonant
        CharDiffers,       // anything else replaced
        Missing,           // a cluster of the correct answer is not in the answer
        Extra,             // the answer has a cluster too many
    };
    Kind kind;
    int position;             // 1-based cluster number in the correct answer (Extra: in the answer)
    std::u16string expected;  // empty for Extra
    std::u16string given;     // empty for Missing
};

// The differences of `answer` (already trimmed) from `correct`, by the fewest cluster edits.
// Empty when they are equal.
std::vector<ClusterDiff> CompareByCluster(std::u16string_view answer, std::u16string_view correct);

// One Japanese sentence for a difference, e.g. "2文字目「ก่」: 声調記号が違います（解答は「ก้」）".
std::u16string DescribeDiff(const ClusterDiff& d);

// All differences, one per line (at most `maxLines`, then "…").
std::u16string FeedbackText(const std::vector<ClusterDiff>& diffs, std::size_t maxLines = 3);

}  // namespace quillora::exercises
