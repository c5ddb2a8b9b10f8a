// Quillora's entry: one instance per user, the folder variables, the main window, the message
// loop. The main window's close handler restores the keyboard layout and writes the settings.
#include "app/AppStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return quillora::app::RunQuillora(app);
}
