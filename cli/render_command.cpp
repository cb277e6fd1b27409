/*
 * Draws a skin into PNG files: four separate pictures at one resolution in a folder, or one
 * contact sheet with several resolutions. RunRender settles the mode, the resolutions and the
 * sample text before it reads the skin, then hands over to RenderPictures or RenderSheet. Both
 * report each file they write with its size. In the folder mode a picture that cannot be drawn is
 * reported and does not fail the command, while in the sheet mode a missing sheet does.
 */
#include "cand_window.h"
#include "cli_parser.h"
#include "commands.h"
#include "contact_sheet.h"
#include "file_write.h"
#include "preview.h"
#include "printable_name.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "status_bar.h"

#include <QDir>

namespace {

// The texts are plain pointers and are not freed here, so they have to be string literals or live
// as long. A null picture is a normal state and makes WritePicture print whatIsMissing instead of
// writing.
struct RenderedPicture {
    const char* fileName;
    const char* whatIsMissing; // said when the picture cannot be drawn
    PicturePtr picture;
};

void PrintCannotWrite(const QString& path, const FileWriteResult& result) {
    PrintError(QStringLiteral("qiro-skin render: cannot write %1: %2")
                   .arg(PrintableName(path), result.Reason()));
}

// Why no sheet was drawn: most often it would be larger than a picture may be.
void PrintCannotDrawSheet(QSize laidOut) {
    // Four bytes a pixel. The width is widened to qint64 before the multiplication, since int
    // would overflow at sizes this check is meant to catch: 30000 x 20000 x 4 is 2,400,000,000.
    const qint64 bytes = qint64(laidOut.width()) * laidOut.height() * 4;
    constexpr qint64 kLimit = qint64(Picture::kAllocationLimitMegabytes) * 1024 * 1024;
    // Within the limit the size is not the reason, so the advice about --dpi would mislead.
    if (bytes <= kLimit) {
        PrintError(QStringLiteral("qiro-skin render: cannot draw the sheet"));
        return;
    }
    // The size is rounded up to whole MiB, so a sheet one byte over the limit is not shown as
    // equal to it. For example, 10000 x 8000 pixels take 320,000,000 bytes, about 305.2 MiB, and
    // are shown as 306.
    PrintError(QStringLiteral("qiro-skin render: the sheet is too large to draw: %1 x %2 pixels "
                              "take %3 MiB, more than the %4 MiB a picture may take; give fewer "
                              "resolutions with --dpi")
                   .arg(QString::number(laidOut.width()), QString::number(laidOut.height()),
                        QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)),
                        QString::number(Picture::kAllocationLimitMegabytes)));
}

// Writes one picture into `folder`, or says why there is none; false when writing fails.
bool WritePicture(const QDir& folder, const RenderedPicture& rendered) {
    const QString name = QString::fromLatin1(rendered.fileName);
    // Counts as success: a skin without, say, a vertical window still renders with exit code 0.
    if (!rendered.picture) {
        PrintOut(
            QStringLiteral("no %1: %2").arg(name, QString::fromLatin1(rendered.whatIsMissing)));
        return true;
    }
    const QString path = folder.filePath(name);
    if (const FileWriteResult result = rendered.picture->SavePngFile(path); !result) {
        PrintCannotWrite(path, result);
        return false;
    }
    // One arg call, so that a "%2" in the path is not filled in.
    PrintOut(QStringLiteral("wrote %1 (%2 x %3)")
                 .arg(PrintableName(path), QString::number(rendered.picture->Width()),
                      QString::number(rendered.picture->Height())));
    return true;
}

// Why a window is not drawn: the skin has no background for it, or its picture would have no
// area or be larger than a picture may be (a long sample text at a high resolution).
const char* WindowNotDrawn(const CSkinData& skin, SkinPicture background, const char* missing) {
    // Called for each window whether or not it was drawn; the text is used only when the picture
    // is null. `missing` is the wording for a skin that has no such background.
    return skin.HasPicture(background)
               ? "the window cannot be drawn at this resolution: it would have no area or be "
                 "larger than a picture may be"
               : missing;
}

// Draws the four pictures into `folder` at one resolution. A preview without a window that the
// skin has would show another skin: it is not written then.
int RenderPictures(const CSkinData& skin, const QString& folderPath, int resolution,
                   const SampleText& sample) {
    // mkpath(".") creates the folder itself along with its missing parents, and succeeds when it
    // is already there.
    const QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral("."))) {
        PrintError(QStringLiteral("qiro-skin render: cannot create the folder %1")
                       .arg(PrintableName(folder.path())));
        return kExitFailure;
    }
    // The image hands the resolution to the window and preview drawing. DrawStatusBar is not given
    // it.
    const QImage dc = CreateDeviceContext(resolution);
    PicturePtr horizontal = DrawCandWindow(skin, dc, true, sample);
    PicturePtr vertical = DrawCandWindow(skin, dc, false, sample);
    // Has to be worked out before the array below, which moves both pictures away. A window counts
    // as missing only when the skin has its background: without a VertCand picture, `vertical` is
    // null but the preview is still drawn.
    const bool windowMissing =
        (!horizontal && skin.HasPicture(HorzCand)) || (!vertical && skin.HasPicture(VertCand));
    RenderedPicture pictures[] = {
        {"status.png", "the skin has no status bar picture",
         DrawStatusBar(skin, kPreviewLanguageState, kPreviewShapeState, kPreviewSymbolState)},
        {"horz.png",
         WindowNotDrawn(skin, HorzCand, "the skin has no horizontal candidate window background"),
         std::move(horizontal)},
        {"vert.png",
         WindowNotDrawn(skin, VertCand, "the skin has no vertical candidate window background"),
         std::move(vertical)},
        {"preview.png",
         windowMissing ? "a candidate window of the skin cannot be drawn at this resolution"
                       : "the skin has nothing to preview",
         windowMissing ? nullptr : DrawPreview(skin, dc, sample)},
    };
    bool written = true;
    // WritePicture stands before the &&, so one failed write does not keep the remaining pictures
    // from being written; the failure is still remembered for the exit code.
    for (const RenderedPicture& rendered : pictures)
        written = WritePicture(folder, rendered) && written;
    return written ? kExitOk : kExitFailure;
}

int RenderSheet(const CSkinData& skin, const QString& path, const std::vector<int>& resolutions,
                const SampleText& sample) {
    // Filled in by DrawContactSheet and needed when it returns no sheet: PrintCannotDrawSheet
    // works out from it whether the size was the reason.
    QSize laidOut;
    const PicturePtr sheet = DrawContactSheet(skin, resolutions, &laidOut, sample);
    if (!sheet) {
        PrintCannotDrawSheet(laidOut);
        return kExitFailure;
    }
    // The PNG is encoded in memory first, so a failed encoding ends the command before the target
    // file is touched, and gets a message of its own.
    const QByteArray png = EncodeSheetPng(*sheet);
    if (png.isEmpty()) {
        PrintError(QStringLiteral("qiro-skin render: cannot encode the sheet (%1 x %2) as PNG")
                       .arg(QString::number(sheet->Width()), QString::number(sheet->Height())));
        return kExitFailure;
    }
    if (const FileWriteResult result = WriteWholeFile(path, png); !result) {
        PrintCannotWrite(path, result);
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
    // The default value is left empty because it depends on the mode, which is known only after
    // parsing.
    const QCommandLineOption dpi = DpiOption(
        QStringLiteral("With --out: draw as on a screen of N dots per inch (96). With --sheet:\n"
                       "a column for each of the comma-separated resolutions (96,144,192)."),
        QStringLiteral("N|LIST"), QString());
    parser.addOption(out);
    parser.addOption(sheet);
    const QCommandLineOption sample = SampleOption();
    parser.addOption(dpi);
    parser.addOption(sample);
    if (auto exit = ParseCommandLine(parser, QStringLiteral("render"), arguments, 1))
        return *exit;
    // An option with an empty value counts as not given, so --out "" --sheet a.png draws the
    // sheet. Equal flags mean both or neither were given, and either case is a usage error.
    const bool toSheet = parser.isSet(sheet) && !parser.value(sheet).isEmpty();
    const bool toFolder = parser.isSet(out) && !parser.value(out).isEmpty();
    if (toSheet == toFolder) {
        PrintError(QStringLiteral(
            "qiro-skin render: give either --out DIR or --sheet OUT.png; see --help"));
        return kExitUsage;
    }
    QString dpiValue = parser.value(dpi);
    // Also taken when --dpi is given an empty value.
    if (dpiValue.isEmpty())
        dpiValue = toSheet ? QStringLiteral("96,144,192") : QStringLiteral("96");
    std::optional<std::vector<int>> resolutions;
    // Both modes end up with a vector. For --out it holds exactly one number, which is the front()
    // passed to RenderPictures; for --sheet each entry is a column.
    if (toSheet)
        resolutions = ParseDpiList(dpiValue, QStringLiteral("render"));
    else if (const std::optional<int> one = ParseDpi(dpiValue, QStringLiteral("render")))
        resolutions = std::vector<int>{*one};
    if (!resolutions)
        return kExitUsage;
    const std::optional<SampleText> sampleText =
        SampleFromOption(parser, sample, QStringLiteral("render"));
    if (!sampleText)
        return kExitUsage;

    const QString path = parser.positionalArguments().first();
    CSkinData skin;
    // The skin is read only after every option has passed, so a usage error is reported as such
    // even when the file is unreadable too.
    if (!ReadSkinForCommand(skin, QStringLiteral("render"), path))
        return kExitFailure;
    if (toSheet)
        return RenderSheet(skin, parser.value(sheet), *resolutions, *sampleText);
    return RenderPictures(skin, parser.value(out), resolutions->front(), *sampleText);
}
