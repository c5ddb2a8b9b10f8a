// Quillora's entry: one instance per user, the folder variables, the main window, the message
// loop. The main window's close handler restores the keyboard layout and writes the settings.
#include "app/AppStart.h"

int main(int argc, char** argv) { return quillora::app::RunQuillora(argc, argv); }
