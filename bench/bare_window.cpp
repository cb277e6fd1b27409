// The baseline of the editor's start-up: a Qt Widgets program that shows one empty window the
// way the editor shows its own and ends once the window has first been painted.
#include "first_paint_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaintWindow window;
    window.resize(900, 525);
    window.show();
    return app.exec();
}
