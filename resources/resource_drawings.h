#pragma once

#include <QImage>
#include <QString>
#include <vector>

// The program's own pictures, drawn in code: the close button's two pictures, the twelve icons
// of the navigation column, the application and skin document icons and the eyedropper cursor.
// generate-resources writes them as the PNG files that the build compiles in; after a change
// here, build the regenerate-resources target (the tests compare the files with the drawings).
struct DrawnResource {
    QString path; // relative to resources/, for example "pictures/close.png"
    QImage image; // ARGB32
};

std::vector<DrawnResource> DrawResources();

class QPainter;
// The application's and the skin document's icons painted into a square of `size` units from
// (0, 0): onto the PNG files, and onto a vector picture of the same drawing.
void PaintApplicationIcon(QPainter& painter, int size);
void PaintDocumentIcon(QPainter& painter, int size);
