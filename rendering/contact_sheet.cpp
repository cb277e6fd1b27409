/*
 * Draws the pictures of a skin, labels them, lays them out in columns and paints them on one
 * sheet, which can then be encoded as PNG. The pictures come first, because their sizes go into
 * the labels and, with the measured labels, into the layout; the sheet is created only once its
 * size is known. The columns refer to the pictures by bare pointer, so the vectors that own them
 * must last until painting ends. Columns, layout entries and layout places correspond by index.
 */
#include "contact_sheet.h"

#include "cand_window.h"
#include "preview.h"
#include "sheet_layout.h"
#include "skin_canvas.h"
#include "skin_font.h"
#include "status_bar.h"

#include <QBuffer>
#include <QImageWriter>
#include <cmath>

namespace {

// Qt maps a PNG quality of 80 to zlib level 1.
constexpr int kSheetPngQuality = 80;

// The labels: the program's default face at 9 points, drawn at 96 dots per inch whatever the
// column's resolution, so that every column reads alike.
constexpr int kLabelDpi = 96;
constexpr double kLabelPoints = 9;
constexpr uint32_t kLabelColor = 0x202020;
constexpr int kCheckerSquare = 8;
constexpr QRgb kCheckerLight = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb kCheckerDark = qRgb(0xD8, 0xD8, 0xD8);

struct LabelledPicture {
    QString label;
    const Picture* picture; // may be null: only the label is shown
};

// Writes each pixel as a 32-bit QRgb, so the image must have a 32-bit format. The parity of the
// square's column plus its row picks the shade: pixel (8, 0) gives 1 + 0 and is dark, pixel (8, 8)
// gives 1 + 1 and is light.
void FillCheckerboard(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] =
                ((x / kCheckerSquare + y / kCheckerSquare) % 2) ? kCheckerDark : kCheckerLight;
    }
}

QString Label(const QString& text, const Picture* picture) {
    if (!picture)
        return text + QStringLiteral(" (none)");
    return QStringLiteral("%1, %2 × %3").arg(text).arg(picture->Width()).arg(picture->Height());
}

} // namespace

PicturePtr DrawContactSheet(const CSkinData& skin, const std::vector<int>& resolutions,
                            QSize* laidOut, const SampleText& sample) {
    // The status bar has the size of its background at every resolution: drawn once.
    std::vector<PicturePtr> status;
    for (const StatusState& state : kSheetStatusStates)
        status.push_back(DrawStatusBar(skin, state.language, state.shape, state.symbol));
    std::vector<PicturePtr> drawn; // the windows and previews of every column
    std::vector<std::vector<LabelledPicture>> columns;
    for (int dpi : resolutions) {
        const QImage dc = CreateDeviceContext(dpi);
        std::vector<LabelledPicture> column{{QStringLiteral("%1 dpi").arg(dpi), nullptr}};
        for (std::size_t i = 0; i < status.size(); ++i)
            column.push_back(
                {Label(QString::fromLatin1(kSheetStatusStates[i].label), status[i].get()),
                 status[i].get()});
        std::pair<const char*, PicturePtr> pictures[] = {
            {"horizontal window", DrawCandWindow(skin, dc, true, sample)},
            {"vertical window", DrawCandWindow(skin, dc, false, sample)},
            {"preview", DrawPreview(skin, dc, sample)}};
        // The label and the bare pointer are taken before the move, which leaves `picture` empty.
        // The Picture itself stays where it is, also when `drawn` grows.
        for (auto& [label, picture] : pictures) {
            column.push_back({Label(QString::fromLatin1(label), picture.get()), picture.get()});
            drawn.push_back(std::move(picture));
        }
        columns.push_back(std::move(column));
    }

    const QImage labelDevice = CreateDeviceContext(kLabelDpi);
    const QFont font = CreateSkinFont(QStringLiteral("微软雅黑"), kLabelPoints);
    CanvasPtr measuring =
        CSkinCanvas::CreateForMeasuring(labelDevice, CSkinCanvas::kDefaultQuality);
    std::vector<std::vector<SheetEntry>> entries;
    for (const auto& column : columns) {
        std::vector<SheetEntry>& list = entries.emplace_back();
        for (const LabelledPicture& item : column) {
            // Rounded up so that a fraction of a pixel still gets its room: a width of 41.2 takes
            // 42.
            const QSizeF size = measuring->MeasureRun(item.label, font);
            const QSize picture =
                item.picture ? QSize(item.picture->Width(), item.picture->Height()) : QSize();
            list.push_back(
                {QSize(int(std::ceil(size.width())), int(std::ceil(size.height()))), picture});
        }
    }
    const SheetLayout layout = LayoutSheet(entries);
    // Set ahead of the steps that can fail, so the caller learns the size even when no sheet comes
    // back.
    if (laidOut)
        *laidOut = layout.size;
    PicturePtr sheet = CreateBlankPicture(layout.size.width(), layout.size.height(), labelDevice);
    if (!sheet)
        return nullptr;
    // The pattern replaces the sheet's pixels, so it has to precede the pictures, and it is
    // written before a painter is open on the same image.
    FillCheckerboard(sheet->Image());
    CanvasPtr canvas = CSkinCanvas::Create(*sheet, CSkinCanvas::kDefaultQuality);
    if (!canvas)
        return nullptr;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (std::size_t i = 0; i < columns[c].size(); ++i) {
            const LabelledPicture& item = columns[c][i];
            const SheetPlace& place = layout.columns[c][i];
            canvas->DrawRun(item.label, font, kLabelColor, place.label.topLeft());
            if (item.picture)
                canvas->DrawPicture(*item.picture, place.picture,
                                    QRect(0, 0, item.picture->Width(), item.picture->Height()),
                                    true);
        }
    }
    // Ends the canvas's painter on the sheet's image before the sheet is handed over.
    canvas.reset();
    return sheet;
}

QByteArray EncodeSheetPng(const Picture& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(kSheetPngQuality);
    // A failed write may leave part of a file in `bytes`; an empty array is returned in its place.
    if (!sheet.HasPixels() || !writer.write(sheet.Image()))
        return {};
    return bytes;
}
