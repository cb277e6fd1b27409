// Writes the program's pictures into the resources folder given as the only argument.
#include "resource_drawings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Exit code 2 marks wrong usage, so a build step can tell it from 1, a failed write.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate-resources RESOURCES_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const DrawnResource& resource : DrawResources()) {
        const QString path = folder.filePath(resource.path);
        // QImage::save creates no folders, so pictures/, icons/ and cursors/ must exist first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!resource.image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            // The loop goes on, so one run names each file that could not be written.
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
