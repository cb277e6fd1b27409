/*
 * Builds a complete skin in memory from pictures drawn by code, so that the benchmarks have a
 * full-sized skin with no input file and no randomness. A table gives each slot its size; each
 * entry is painted, roughened with grain and put into the skin. The entry's position in the table
 * sets both its colours and its grain, so reordering the table changes the pictures and with them
 * their PNG sizes. A separate count tells how much memory the decoded pixels of a skin take.
 */
#include "synthetic_skin.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

struct PictureShape {
    SkinPicture slot;
    int width;
    int height;
};

// Sizes taken from typical skins: a status strip, two candidate backgrounds, foreground
// ornaments, 24-pixel state buttons and 16 × 32 page buttons (two states stacked).
constexpr PictureShape kPictures[] = {
    {Status, 280, 40},         {Logo, 32, 32},
    {SChineseButton, 24, 24},  {TChineseButton, 24, 24},
    {EnglishButton, 24, 24},   {CapsLockButton, 24, 24},
    {FullShapeButton, 24, 24}, {HalfShapeButton, 24, 24},
    {CSymbolButton, 24, 24},   {ESymbolButton, 24, 24},
    {SoftkbButton, 24, 24},    {ConfigButton, 24, 24},
    {HorzCand, 420, 96},       {VertCand, 220, 320},
    {HorzFGImage1, 96, 48},    {HorzFGImage2, 64, 64},
    {VertFGImage1, 96, 48},    {VertFGImage2, 64, 64},
    {HPrevPage, 16, 32},       {HNextPage, 16, 32},
    {HHomePage, 16, 32},       {HEndPage, 16, 32},
    {VPrevPage, 16, 32},       {VNextPage, 16, 32},
    {VHomePage, 16, 32},       {VEndPage, 16, 32},
};
// Checks the number of entries only; a slot listed twice in place of another would still pass.
static_assert(std::size(kPictures) == kPictureCount - 1, "every slot but the preview");

// A deterministic grain of ±3 levels, like the paper or brushed textures of real skins.
void AddGrain(QImage& image, uint32_t seed) {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The same seed always
    // gives the same grain.
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the row as QRgb needs an image with 32 bits per pixel.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // The top three bits give 0 to 7, so the shift runs from -3 to 4. One shift serves all
            // three colour channels of a pixel, which changes its brightness rather than its hue.
            const int delta = int(state >> 29) - 3;
            const QRgb p = row[x];
            // Clamping keeps bright pixels bright: 253 + 4 becomes 255 instead of spilling into
            // the next channel. Alpha is passed on unchanged.
            const auto shift = [delta](int c) { return std::clamp(c + delta, 0, 255); };
            row[x] = qRgba(shift(qRed(p)), shift(qGreen(p)), shift(qBlue(p)), qAlpha(p));
        }
    }
}

// `index` spreads the hues around the colour circle. For index 10 the gradient starts at 370 % 360
// = 10 and ends at 430 % 360 = 70.
PicturePtr Draw(const PictureShape& shape, int index) {
    PicturePtr picture = Picture::CreateBlank(shape.width, shape.height);
    QImage& image = picture->Image();
    {
        // The inner block ends the painter before AddGrain writes to the pixels directly.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset lets the 1-pixel pen cover whole pixels at the edge: a width of 24
        // runs from 0.5 to 23.5.
        const QRectF area(0.5, 0.5, shape.width - 1.0, shape.height - 1.0);
        QLinearGradient fill(area.topLeft(), area.bottomRight());
        fill.setColorAt(0, QColor::fromHsv((index * 37) % 360, 90, 250));
        fill.setColorAt(1, QColor::fromHsv((index * 37 + 60) % 360, 160, 190));
        painter.setPen(QPen(QColor(40, 60, 90, 220), 1.0));
        painter.setBrush(fill);
        const double radius = std::min(shape.width, shape.height) / 6.0;
        painter.drawRoundedRect(area, radius, radius);
        // An ornament: a translucent arc across the picture, as glossy buttons and frames have.
        QPainterPath gloss;
        gloss.moveTo(area.topLeft());
        // The curve bends only halfway towards its control point, so the gloss reaches about a
        // quarter of the way down; filling closes it along the top edge.
        gloss.quadTo(area.center(), area.topRight());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 70));
        painter.drawPath(gloss);
    }
    AddGrain(image, uint32_t(index + 1));
    return picture;
}

} // namespace

// Draws everything anew on each call and hands the skin to the caller, so call it outside timed
// loops.
std::unique_ptr<CSkinData> SyntheticSkin() {
    auto skin = std::make_unique<CSkinData>();
    skin->SetNewSkinDefaults(96);
    SetText(skin->params.nameText.text, QStringLiteral("基准皮肤"));
    SetText(skin->params.versionText.text, QStringLiteral("1.0"));
    int index = 0;
    for (const PictureShape& shape : kPictures)
        skin->PutPicture(shape.slot, Draw(shape, index++));
    return skin;
}

uint64_t DecodedPictureBytes(const CSkinData& skin) {
    uint64_t bytes = 0;
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        // Counts four bytes per pixel, so a 280 × 40 picture adds 44,800; empty slots add nothing.
        if (const Picture* picture = skin.GetPicture(SkinPicture(slot)))
            bytes += uint64_t(picture->Width()) * uint64_t(picture->Height()) * 4;
    }
    return bytes;
}
