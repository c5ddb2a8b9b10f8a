// The program's start-up sequence, kept out of main() so it stays small and the parts that
// plug into the main window are wired in one place.
#pragma once

namespace quillora::app {

class TMainFrm;

// Single instance, folder variables (QUILLORA_HOME relocates every user folder), missing
// folders created with their warnings, the main window, the message loop. Returns the exit
// code; 0 at once when another instance runs.
//
// Two environment switches serve measuring and documentation:
//   QUILLORA_EXIT_AFTER_SHOW=1       close the main window as soon as it is on the screen
//   QUILLORA_GRAB_AFTER_SHOW=<file>  save a picture of the main window when it is shown
int RunQuillora(int& argc, char** argv);

// Loads the toolkit's own Japanese texts (file dialogs, the standard context menus) from the
// toolkit's translation folder or a "translations" folder beside the program. True when found.
bool InstallToolkitTranslations();

// Connects the parts of the program that plug into the main window (keyboard pages, input
// methods, commands). Called once, after construction and before the window is shown; window
// tests call it to get the same window the user gets.
void WireMainWindow(TMainFrm& frm);

// The program ends with its main window, even while a non-modal window (help, chart) is open,
// once the window has written the settings and any warning about them has been seen.
void QuitWithMainWindow(TMainFrm& frm);

}  // namespace quillora::app
