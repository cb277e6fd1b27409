// Writes the editor's and the skin document's icons into the folder given, laid out as the
// hicolor icon theme wants them: every size of the theme as PNG and, where Qt's SVG module was
// built in, a scalable picture of the same drawing.
#include "resource_drawings.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#ifdef QIRO_WITH_SVG
#include <QSvgGenerator>
#endif

#include <cstdio>

namespace {

// The two icons at these ten sizes give twenty PNG files, with the scalable pictures on top of
// that.
constexpr int kHicolorSizes[] = {16, 22, 24, 32, 48, 64, 96, 128, 256, 512};

// One picture of the theme: `context` is the folder below the size, `name` the file name without
// its ending and also the title of the SVG. `paint` gets the side length of the square that it has
// to fill.
struct ThemeIcon {
    const char* context;
    const char* name;
    void (*paint)(QPainter&, int);
};
constexpr ThemeIcon kIcons[] = {
    {"apps", "qiro-skin-editor", PaintApplicationIcon},
    {"mimetypes", "application-x-vozuvadi", PaintDocumentIcon},
};

bool WritePng(const QString& path, const ThemeIcon& icon, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted and saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        icon.paint(painter, size);
    }
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

bool WriteSvg(const QString& path, const ThemeIcon& icon) {
#ifdef QIRO_WITH_SVG
    // Size and view box are the same square, so one painter unit is one unit of the SVG.
    constexpr int kUnits = 256;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kUnits, kUnits));
    svg.setViewBox(QRect(0, 0, kUnits, kUnits));
    svg.setTitle(QString::fromLatin1(icon.name));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    icon.paint(painter, kUnits);
    // Ending the painter completes the SVG, so its result decides whether the file counts as
    // written.
    return painter.end();
#else
    Q_UNUSED(path);
    Q_UNUSED(icon);
    return true;
#endif
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // A wrong call gives 2, so a script can tell it from 1, which means that some file could not
    // be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate-hicolor-icons FOLDER\n");
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const ThemeIcon& icon : kIcons) {
        for (int size : kHicolorSizes) {
            // Both `%1` take the size: 22 and "apps" give "22x22/apps".
            const QString folder =
                QStringLiteral("%1x%1/%2").arg(size).arg(QLatin1String(icon.context));
            const QString path = theme.filePath(folder + QLatin1Char('/') +
                                                QLatin1String(icon.name) + QStringLiteral(".png"));
            // A failure is reported and counted but does not stop the loops, so one run names
            // every file that failed.
            if (!theme.mkpath(folder) || !WritePng(path, icon, size)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                ++failures;
            }
        }
#ifdef QIRO_WITH_SVG
        const QString folder = QStringLiteral("scalable/") + QLatin1String(icon.context);
        const QString path = theme.filePath(folder + QLatin1Char('/') + QLatin1String(icon.name) +
                                            QStringLiteral(".svg"));
        if (!theme.mkpath(folder) || !WriteSvg(path, icon)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
#endif
    }
    return failures == 0 ? 0 : 1;
}
