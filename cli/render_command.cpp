#include "cand_window.h"
#include "cli_parser.h"
#include "commands.h"
#include "preview.h"
#include "printable_name.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_file.h"
#include "status_bar.h"

#include <QDir>

namespace {

struct RenderedPicture {
    const char* fileName;
    const char* whatIsMissing; // said when the picture cannot be drawn
    PicturePtr picture;
};

// Writes one picture into `folder`, or says why there is none; false when writing fails.
bool WritePicture(const QDir& folder, const RenderedPicture& rendered) {
    const QString name = QString::fromLatin1(rendered.fileName);
    if (!rendered.picture) {
        PrintOut(
            QStringLiteral("no %1: %2").arg(name, QString::fromLatin1(rendered.whatIsMissing)));
        return true;
    }
    const QString path = folder.filePath(name);
    if (!rendered.picture->SavePngFile(path)) {
        PrintError(QStringLiteral("qiro-skin render: cannot write %1").arg(PrintableName(path)));
        return false;
    }
    // One arg call, so that a "%2" in the path is not filled in.
    PrintOut(QStringLiteral("wrote %1 (%2 x %3)")
                 .arg(PrintableName(path), QString::number(rendered.picture->Width()),
                      QString::number(rendered.picture->Height())));
    return true;
}

} // namespace

int RunRender(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draw a skin's status bar, candidate windows and preview as PNG files."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The skin file (.ims)."));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("The folder to write the pictures into."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("Draw as on a screen of N dots per inch (96)."),
                                 QStringLiteral("N"), QStringLiteral("96"));
    parser.addOption(out);
    parser.addOption(dpi);
    if (auto exit = ParseCommandLine(parser, QStringLiteral("render"), arguments, 1))
        return *exit;
    if (!parser.isSet(out) || parser.value(out).isEmpty()) {
        PrintError(QStringLiteral("qiro-skin render: --out DIR is required; see --help"));
        return kExitUsage;
    }
    bool isNumber = false;
    const int resolution = parser.value(dpi).toInt(&isNumber);
    if (!isNumber || resolution < kLowestDpi || resolution > kHighestDpi) {
        PrintError(QStringLiteral("qiro-skin render: --dpi takes a whole number from %1 to %2")
                       .arg(kLowestDpi)
                       .arg(kHighestDpi));
        return kExitUsage;
    }

    const QString path = parser.positionalArguments().first();
    CSkinData skin;
    if (const SkinReadResult result = ReadSkinFile(skin, path); result != SkinReadResult::Ok) {
        PrintError(QStringLiteral("qiro-skin render: %1: %2")
                       .arg(PrintableName(path), DescribeReadResult(result)));
        return kExitFailure;
    }
    const QDir folder(parser.value(out));
    if (!folder.mkpath(QStringLiteral("."))) {
        PrintError(QStringLiteral("qiro-skin render: cannot create the folder %1")
                       .arg(PrintableName(folder.path())));
        return kExitFailure;
    }

    const QImage dc = CreateDeviceContext(resolution);
    const RenderedPicture pictures[] = {
        {"status.png", "the skin has no status bar picture",
         DrawStatusBar(skin, kPreviewLanguageState, kPreviewShapeState, kPreviewSymbolState)},
        {"horz.png", "the skin has no horizontal candidate window background",
         DrawCandWindow(skin, dc, true)},
        {"vert.png", "the skin has no vertical candidate window background",
         DrawCandWindow(skin, dc, false)},
        {"preview.png", "the skin has nothing to preview", DrawPreview(skin, dc)},
    };
    bool written = true;
    for (const RenderedPicture& rendered : pictures)
        written = WritePicture(folder, rendered) && written;
    return written ? kExitOk : kExitFailure;
}
