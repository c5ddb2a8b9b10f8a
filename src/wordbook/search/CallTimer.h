// The main window's CallTimer: 800 ms after the search window's "編集" or the exercise's edit
// button it opens the edit window on a word of the book just opened. It ticks until the word
// list has that many rows; the edit window stops it when it shows.
#pragma once

#include <QString>

class QTimer;

namespace quillora::app {
struct FeatureContext;
}

namespace quillora::wordbook {

// Starts (or restarts) the timer for word number `NumStr` (1 when it is not a number).
void StartCallTimer(const app::FeatureContext& ctx, const QString& NumStr);
// The timer itself (made on first use, a child of the main window named "CallTimer").
QTimer* CallTimer(const app::FeatureContext& ctx);

}  // namespace quillora::wordbook
