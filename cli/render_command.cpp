/*
 * Draws a skin into PNG files, either as separate pictures in a folder or as one contact sheet.
 * RunRender settles the target and the resolutions first, then reads the skin and calls
 * RenderPictures or RenderSheet. In a folder, a picture the skin cannot supply is reported without
 * counting as a failure, and a failed write does not stop the remaining pictures. The sheet is a
 * single file that is either written whole or reported as failed.
 */
#include "cand_window.h"
#include "cli_parser.h"
#include "commands.h"
#include "contact_sheet.h"
#include "preview.h"
#include "printable_name.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "status_bar.h"

#include <QDir>
#include <QSaveFile>

namespace {

// One output file and its drawing. A null picture means that there is nothing to draw, and
// whatIsMissing then gives the reason.
struct RenderedPicture {
    const char* fileName;
    const char* whatIsMissing; // said when the picture cannot be drawn
    PicturePtr picture;
};

// Writes one picture into `folder`, or says why there is none; false when writing fails.
bool WritePicture(const QDir& folder, const RenderedPicture& rendered) {
    const QString name = QString::fromLatin1(rendered.fileName);
    // Returns true, so a skin with only one kind of candidate window can still end with kExitOk.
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

// Draws the four pictures into `folder` at one resolution.
int RenderPictures(const CSkinData& skin, const QString& folderPath, int resolution) {
    const QDir folder(folderPath);
    // mkpath(".") creates the folder itself along with missing parents, and succeeds when it
    // already exists, so a folder can be used again.
    if (!folder.mkpath(QStringLiteral("."))) {
        PrintError(QStringLiteral("qiro-skin render: cannot create the folder %1")
                       .arg(PrintableName(folder.path())));
        return kExitFailure;
    }
    // Passes the resolution to the candidate windows and the preview. The status bar call does not
    // take it.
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
    // WritePicture stands before the && so that it runs for each picture; the other way round, the
    // first failure would skip the rest.
    for (const RenderedPicture& rendered : pictures)
        written = WritePicture(folder, rendered) && written;
    return written ? kExitOk : kExitFailure;
}

int RenderSheet(const CSkinData& skin, const QString& path, const std::vector<int>& resolutions) {
    const PicturePtr sheet = DrawContactSheet(skin, resolutions);
    // A sheet that could not be drawn gives empty bytes, so the test below covers it together with
    // a failed encoding. Past that test the sheet is not null and its size can be read.
    const QByteArray png = sheet ? EncodeSheetPng(*sheet) : QByteArray();
    QSaveFile file(path);
    // The tests stop at the first failure, so the file is not opened for empty data, and commit()
    // runs only after all bytes were accepted. QSaveFile replaces an existing file only at
    // commit(); until then the old one stays as it was.
    if (png.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(png) != png.size() ||
        !file.commit()) {
        PrintError(QStringLiteral("qiro-skin render: cannot write %1").arg(PrintableName(path)));
        return kExitFailure;
    }
    PrintOut(QStringLiteral("wrote %1 (%2 x %3)")
                 .arg(PrintableName(path), QString::number(sheet->Width()),
                      QString::number(sheet->Height())));
    return kExitOk;
}

} // namespace

int RunRender(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draw a skin's status bar, candidate windows and preview as PNG files (--out), or all\n"
        "of them in every state and at several resolutions on one labelled sheet (--sheet)."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The skin file (.ims)."));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("The folder to write the pictures into."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption sheet(QStringLiteral("sheet"),
                                   QStringLiteral("The contact sheet to write (PNG)."),
                                   QStringLiteral("OUT.png"));
    const QCommandLineOption dpi = DpiOption(
        QStringLiteral("With --out: draw as on a screen of N dots per inch (96). With --sheet:\n"
                       "a column for each of the comma-separated resolutions (96,144,192)."),
        QStringLiteral("N|LIST"), QString());
    parser.addOption(out);
    parser.addOption(sheet);
    parser.addOption(dpi);
    if (auto exit = ParseCommandLine(parser, QStringLiteral("render"), arguments, 1))
        return *exit;
    // An option with an empty value counts as not given. Otherwise an empty --out would mean the
    // current folder.
    const bool toSheet = parser.isSet(sheet) && !parser.value(sheet).isEmpty();
    const bool toFolder = parser.isSet(out) && !parser.value(out).isEmpty();
    // Equal means both or neither, and both cases are refused. From here on exactly one target is
    // set, so toSheet alone tells the mode.
    if (toSheet == toFolder) {
        PrintError(QStringLiteral(
            "qiro-skin render: give either --out DIR or --sheet OUT.png; see --help"));
        return kExitUsage;
    }
    // The default depends on the target, so it is chosen here: three columns for a sheet, one
    // resolution for a folder. An empty value given by the user takes the same path.
    QString dpiValue = parser.value(dpi);
    if (dpiValue.isEmpty())
        dpiValue = toSheet ? QStringLiteral("96,144,192") : QStringLiteral("96");
    // Stays empty when the value is refused in either mode, so one test covers both. A single
    // resolution becomes a vector of one element, which front() reads below.
    std::optional<std::vector<int>> resolutions;
    if (toSheet)
        resolutions = ParseDpiList(dpiValue, QStringLiteral("render"));
    else if (const std::optional<int> one = ParseDpi(dpiValue, QStringLiteral("render")))
        resolutions = std::vector<int>{*one};
    if (!resolutions)
        return kExitUsage;

    const QString path = parser.positionalArguments().first();
    CSkinData skin;
    if (!ReadSkinForCommand(skin, QStringLiteral("render"), path))
        return kExitFailure;
    if (toSheet)
        return RenderSheet(skin, parser.value(sheet), *resolutions);
    return RenderPictures(skin, parser.value(out), resolutions->front());
}
