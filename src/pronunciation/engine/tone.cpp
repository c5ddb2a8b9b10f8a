#include "pronunciation/engine/tone.h"

namespace quillora::yomi {

int GetToneNumber(std::u16string_view, int, int) { return 0; }
void GetToneSign(int, std::u16string& tsp, std::u16string& tsk) {
    tsp.clear();
    tsk.clear();
}
bool IsSokuon2(std::u16string_view) { return false; }

}  // namespace quillora::yomi
