/*
 * Checks what a skin canvas paints and measures, pixel by pixel where the result is exact and
 * within small tolerances where anti-aliasing or font metrics come in. Many tests pass a lambda to
 * Drawn, which runs it on a canvas over a fresh transparent picture and returns the image once
 * that canvas is gone. Others build the canvas themselves, because they need a background, a
 * chosen quality, a premultiplied surface or only measurements at a given resolution. Expected
 * text positions are computed from font metrics or from a second drawing of the same text, so no
 * glyph shapes are hard-coded.
 */
#include "pixel_checks.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_font.h"

#include <QFontMetricsF>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Canvas colours keep red in the low byte and blue in the third, the reverse of QRgb, so 0x0000FF
// here is red and must not be handed to QRgb functions.
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;

PicturePtr Blank(int width, int height) {
    return Picture::CreateBlank(width, height);
}

// Draws `source` into a transparent picture of `size` through one canvas call.
template <class Draw> QImage Drawn(QSize size, Draw draw) {
    PicturePtr target = Blank(size.width(), size.height());
    {
        // The inner block destroys the canvas before Image() is read, so the returned pixels are
        // those left after the canvas has finished with its target.
        CanvasPtr canvas = CSkinCanvas::Create(*target, CSkinCanvas::kDefaultQuality);
        draw(*canvas);
    }
    return target->Image();
}

TEST(SkinCanvasTest, ExactPictureOfEqualSizeCopiesPixelsAndAlpha) {
    PicturePtr source = Blank(4, 2);
    // The values cover opaque, fully transparent, partial and nearly opaque pixels. An 8-bit
    // premultiplied round trip would show up here: green 200 at alpha 128 becomes 100 and comes
    // back as 199, while the test demands 200.
    const QRgb pixels[8] = {qRgba(255, 0, 0, 255),     qRgba(10, 200, 30, 128),
                            qRgba(0, 0, 0, 0),         qRgba(90, 60, 250, 200),
                            qRgba(255, 255, 255, 255), qRgba(1, 2, 3, 255),
                            qRgba(200, 100, 50, 254),  qRgba(40, 80, 120, 64)};
    for (int i = 0; i < 8; ++i)
        source->Image().setPixel(i % 4, i / 4, pixels[i]);
    const QImage out = Drawn({4, 2}, [&](CSkinCanvas& c) {
        c.DrawPicture(*source, QRect(0, 0, 4, 2), QRect(0, 0, 4, 2), true);
    });
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(PixelAt(out, i % 4, i / 4), Hex(QColor::fromRgba(pixels[i]))) << "pixel " << i;
}

TEST(SkinCanvasTest, ExactScalingSamplesSourcePixelCentres) {
    PicturePtr source = Blank(12, 1);
    // Steps of 20 give each source column its own red value, at most 220, so a wrongly chosen
    // column cannot pass for the right one.
    for (int x = 0; x < 12; ++x)
        source->Image().setPixel(x, 0, qRgb(x * 20, 0, 0));
    const QImage out = Drawn({42, 1}, [&](CSkinCanvas& c) {
        c.DrawPicture(*source, QRect(0, 0, 42, 1), QRect(0, 0, 12, 1), true);
    });
    for (int x = 0; x < 42; ++x) {
        // The centre x + 0.5 scaled by 12 / 42, kept in integers. x = 2 gives 60 / 84 = 0, x = 3
        // gives 84 / 84 = 1, and x = 41 gives 996 / 84 = 11. A centre exactly on a boundary, as at
        // x = 3, belongs to the source pixel on its right.
        const int sampled = (2 * x + 1) * 12 / 84; // the source pixel under this pixel's centre
        EXPECT_EQ(qRed(out.pixel(x, 0)), sampled * 20) << "column " << x;
    }
}

TEST(SkinCanvasTest, SmoothScalingBlendsNeighbours) {
    PicturePtr source = Blank(2, 1);
    source->Image().setPixel(0, 0, qRgb(0, 0, 0));
    source->Image().setPixel(1, 0, qRgb(255, 255, 255));
    const QImage out = Drawn({1, 1}, [&](CSkinCanvas& c) {
        // The last argument, false, asks for blending instead of the exact sampling above. The
        // single target pixel covers black and white equally, so grey is expected near 127.5.
        c.DrawPicture(*source, QRect(0, 0, 1, 1), QRect(0, 0, 2, 1), false);
    });
    EXPECT_NEAR(qGray(out.pixel(0, 0)), 128, 2);
}

TEST(SkinCanvasTest, BoxFillsOutlinesOrBothBySignedWidth) {
    // Box (2, 2)-(12, 8): pixels 2..11 × 2..7.
    auto box = [](int width) {
        // Blue is the outline and red the fill. Width 0 gives the fill alone, a negative width the
        // outline alone, and a positive width both.
        return Drawn({16, 10},
                     [&](CSkinCanvas& c) { c.DrawBox(2, 2, 12, 8, kBlue, kRed, width, false); });
    };
    const QColor red(255, 0, 0), blue(0, 0, 255), none(0, 0, 0, 0);

    const QImage fill = box(0);
    // This rectangle and the next form a cross that covers the box except its four corner pixels,
    // which even an unrounded box slightly softens.
    EXPECT_TRUE(AllNear(fill, QRect(2, 3, 10, 4), red));
    EXPECT_TRUE(AllNear(fill, QRect(3, 2, 8, 6), red));
    EXPECT_TRUE(AllNear(fill, QRect(12, 0, 4, 10), none));
    EXPECT_TRUE(AllNear(fill, QRect(0, 8, 16, 2), none));

    // A one-pixel outline stays within the box: with the right edge at 12 it occupies column 11,
    // and column 12 stays empty.
    const QImage outline = box(-1);
    EXPECT_TRUE(AllNear(outline, QRect(2, 3, 1, 4), blue));  // left column
    EXPECT_TRUE(AllNear(outline, QRect(11, 3, 1, 4), blue)); // one inside the right edge
    EXPECT_TRUE(AllNear(outline, QRect(3, 2, 8, 1), blue));
    EXPECT_TRUE(AllNear(outline, QRect(3, 7, 8, 1), blue)); // one inside the bottom edge
    EXPECT_TRUE(AllNear(outline, QRect(3, 3, 8, 4), none)); // no fill
    EXPECT_TRUE(AllNear(outline, QRect(12, 0, 4, 10), none));

    const QImage both = box(2);
    EXPECT_TRUE(AllNear(both, QRect(2, 3, 1, 4), blue));
    // The pen is centred on column 2, from 1.5 to 3.5, so column 3 mixes blue and red. The same
    // happens at the other sides, which leaves columns 4 to 9 and rows 4 to 5 as pure fill.
    EXPECT_TRUE(AllNear(both, QRect(4, 4, 6, 2), red));
    // The 2-pixel pen straddles the outline: half of it falls on each neighbouring column.
    EXPECT_TRUE(PixelNear(both, {1, 5}, QColor(0, 0, 255, 128)));
}

TEST(SkinCanvasTest, BoxRadius) {
    EXPECT_EQ(BoxRadius(100, 30, true), 2.0f);
    EXPECT_EQ(BoxRadius(100, 30, false), 0.5f);
    // A larger box that is not rounded keeps the radius of the smaller one.
    EXPECT_EQ(BoxRadius(500, 400, false), 0.5f);
    EXPECT_EQ(BoxRadius(15, 40, true), 0.0f); // under 20 pixels: square corners
}

TEST(SkinCanvasTest, RoundedBoxCutsItsCornersBySquareOnesBarely) {
    auto box = [](bool rounded) {
        return Drawn({100, 30},
                     [&](CSkinCanvas& c) { c.DrawBox(0, 0, 100, 30, kRed, kRed, 0, rounded); });
    };
    const QImage rounded = box(true), square = box(false);
    // A radius of 2 leaves less than half of the corner pixel covered, hence an alpha below 128.
    EXPECT_LT(qAlpha(rounded.pixel(0, 0)), 128); // radius 2
    // The arc meets the top edge at x = 2, so from this column on the top row is fully covered.
    EXPECT_TRUE(PixelNear(rounded, {2, 0}, QColor(255, 0, 0)));
    // A radius of 0.5 cuts off 0.25 × (1 - π / 4), about 0.05 of the pixel, which leaves an alpha
    // near 241.
    EXPECT_GT(qAlpha(square.pixel(0, 0)), 230); // radius 0.5
    EXPECT_TRUE(AllNear(rounded, QRect(2, 2, 96, 26), QColor(255, 0, 0)));
}

TEST(SkinCanvasTest, ScaleRoundsToNearestAtTheResolution) {
    const QImage at96 = CreateDeviceContext(96), at120 = CreateDeviceContext(120);
    CanvasPtr c96 = CSkinCanvas::CreateForMeasuring(at96, CSkinCanvas::kDefaultQuality);
    CanvasPtr c120 = CSkinCanvas::CreateForMeasuring(at120, CSkinCanvas::kDefaultQuality);
    // 96 dots per inch is the unit scale, so lengths pass through unchanged; at 120 they grow by
    // 120 / 96 = 1.25.
    EXPECT_EQ(c96->ScaleX(10), 10);
    EXPECT_EQ(c120->ScaleX(10), 13); // 12.5
    // Halves round away from zero on both sides: -12.5 becomes -13, so mirrored offsets stay
    // symmetrical.
    EXPECT_EQ(c120->ScaleX(-10), -13);
    EXPECT_EQ(c120->ScaleY(100), 125);
    // 1.25 times the largest int does not fit in an int, so the result has to stop at the maximum
    // instead of wrapping round.
    EXPECT_EQ(c120->ScaleX(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

TEST(SkinCanvasTest, LineStylesDashInPenWidthsFromTheLinesStart) {
    struct Case {
        int style;
        bool backwards; // drawn from x = 12 to x = 0 (or y = 12 to y = 0)
        const char* row;
    };
    // With a pen one pixel wide, each character is one pen width: a dash is three on and one off,
    // a dot one on and one off. Rows are read from pixel 0 upwards whatever the drawing direction,
    // so a backwards line shows its pattern mirrored.
    const Case cases[] = {
        {LineSolid, false, "111111111111"},
        {LineDash, false, "111011101110"},
        {LineDot, false, "101010101010"},
        {LineDashDot, false, "111010111010"},
        {LineDashDotDot, false, "111010101110"},
        // The pattern starts where the line starts, whichever way it runs.
        {LineDashDot, true, "010111010111"},
        {LineDash, true, "011101110111"},
    };
    for (const Case& test : cases) {
        const int from = test.backwards ? 12 : 0, to = test.backwards ? 0 : 12;
        // Each style is drawn along both axes and compared with the same string, so horizontal and
        // vertical lines must dash identically.
        const QImage across = Drawn(
            {16, 5}, [&](CSkinCanvas& c) { c.DrawLine(kBlack, 1, from, 2, to, 2, test.style); });
        const QImage down = Drawn(
            {5, 16}, [&](CSkinCanvas& c) { c.DrawLine(kBlack, 1, 2, from, 2, to, test.style); });
        std::string row, column;
        for (int i = 0; i < 12; ++i) {
            // Only full alpha counts as on. A dash shifted by half a pixel would leave partly
            // covered pixels, read as 0, and fail the comparison.
            row += qAlpha(across.pixel(i, 2)) == 255 ? '1' : '0';
            column += qAlpha(down.pixel(2, i)) == 255 ? '1' : '0';
        }
        EXPECT_EQ(row, test.row) << "style " << test.style << " " << test.backwards;
        EXPECT_EQ(column, test.row) << "style " << test.style << " " << test.backwards;
        // Alphas are never negative, so a zero sum means both neighbouring rows are empty and the
        // line has not spread beyond row 2.
        EXPECT_EQ(qAlpha(across.pixel(6, 1)) + qAlpha(across.pixel(6, 3)), 0);
    }
}

TEST(SkinCanvasTest, DefaultFormatPadsRunsBySixthOfEmEachSide) {
    const QImage dc = CreateDeviceContext(96);
    CanvasPtr canvas = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kDefaultQuality);
    const QFont font = CreateSkinFont(QStringLiteral("微软雅黑"), 12); // 16 pixels per em
    const QFontMetricsF metrics(font, &dc);
    const QString text = QStringLiteral("工期");
    const QSize padded = canvas->MeasureText(&dc, text, font, false);
    // The em is 16 pixels, so a sixth on each side adds 16 / 3, about 5.33, to the advance. The
    // cast drops the fraction, and does so after the padding is added.
    EXPECT_EQ(padded.width(), int(metrics.horizontalAdvance(text) + 16.0 / 3));
    EXPECT_EQ(padded.height(), int(metrics.lineSpacing()));
    const QSize device = canvas->MeasureText(&dc, text, font, true);
    EXPECT_LT(device.width(), padded.width());
    // A null device or an empty text yields a zero size, so callers can measure optional texts
    // without checking first.
    EXPECT_EQ(canvas->MeasureText(nullptr, text, font, true), QSize(0, 0));
    EXPECT_EQ(canvas->MeasureText(&dc, QString(), font, false), QSize(0, 0));
    // A candidate sums its runs' unrounded widths.
    const QSizeF a = canvas->MeasureRun(QStringLiteral("3."), font),
                 b = canvas->MeasureRun(text, font),
                 c = canvas->MeasureRun(QStringLiteral("d"), font);
    // The fraction is dropped once, after adding: widths of 10.6 and 20.6 make 31, where
    // truncating each first would make 30. The height comes from the middle run alone.
    EXPECT_EQ(
        canvas->MeasureCandidate(&dc, QStringLiteral("3."), text, QStringLiteral("d"), font, false),
        QSize(int(a.width() + b.width() + c.width()), int(b.height())));
    // An empty suffix adds nothing.
    EXPECT_EQ(
        canvas->MeasureCandidate(&dc, QStringLiteral("3."), text, QString(), font, false).width(),
        int(a.width() + b.width()));
}

TEST(SkinCanvasTest, TextIsDrawnWithAlpha254) {
    const QFont font = CreateSkinFont(QStringLiteral("微软雅黑"), 30);
    const QImage out = Drawn({80, 60}, [&](CSkinCanvas& c) {
        c.DrawTextInRect(QStringLiteral("工"), 0, 0, 80, 60, kBlack, font, AlignCentre,
                         AlignVCentre, false);
    });
    // The strongest pixel stands for a fully covered one; at 30 points the strokes are thick
    // enough to contain some. Fully covered text thus stays one step below opaque.
    int strongest = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            strongest = std::max(strongest, qAlpha(out.pixel(x, y)));
    EXPECT_EQ(strongest, 254);
}

// Source-over of straight-alpha pixels, in floating point: what any text pixel over a background
// must be, given the same text's pixel over transparency.
QColor StraightOver(QRgb source, QRgb target) {
    // For white at alpha 128 over (30, 30, 30) at alpha 200, the combined alpha is 0.502 + 0.784 ×
    // 0.498 = 0.893, stored as 228, and each channel is (128 + 11.7) / 0.893, rounded to 157.
    const double sa = qAlpha(source) / 255.0, da = qAlpha(target) / 255.0;
    const double alpha = sa + da * (1 - sa);
    // When both pixels are transparent there is no colour to weigh, and the division below would
    // be by zero.
    if (alpha == 0)
        return QColor(0, 0, 0, 0);
    auto channel = [&](int s, int t) { return qRound((s * sa + t * da * (1 - sa)) / alpha); };
    return QColor(channel(qRed(source), qRed(target)), channel(qGreen(source), qGreen(target)),
                  channel(qBlue(source), qBlue(target)), qRound(alpha * 255));
}

TEST(SkinCanvasTest, TextEdgesAreStraightAlphaInTheTextsOwnColour) {
    const QFont font = CreateSkinFont(QStringLiteral("微软雅黑"), 14);
    const QString text = QStringLiteral("工期 Ag");
    struct Case {
        const char* name;
        int quality;
        std::function<void(CSkinCanvas&, uint32_t)> draw;
    };
    const Case cases[] = {
        {"run", CSkinCanvas::kDefaultQuality,
         [&](CSkinCanvas& c, uint32_t color) {
             c.DrawRun(text, font, color, {3, 2});
         }},
        {"candidate quality", CSkinCanvas::kCandidateQuality,
         [&](CSkinCanvas& c, uint32_t color) {
             c.DrawRun(text, font, color, {3, 2});
         }},
        {"in a rectangle", CSkinCanvas::kDefaultQuality,
         [&](CSkinCanvas& c, uint32_t color) {
             c.DrawTextInRect(text, 2, 2, 118, 38, color, font, AlignCentre, AlignVCentre, false);
         }},
        {"vertical", CSkinCanvas::kDefaultQuality,
         [&](CSkinCanvas& c, uint32_t color) {
             c.DrawTextInRect(QStringLiteral("工期"), 40, 0, 80, 40, color, font, AlignLeft,
                              AlignTop, true);
         }},
    };
    // A partly transparent background tests the alpha formula as well as the colours; over an
    // opaque one the resulting alpha would be 255 whatever the text's coverage.
    const QColor background(30, 30, 30, 200);
    for (const Case& test : cases) {
        for (const QColor colour : {QColor(255, 255, 255), QColor(29, 95, 168)}) {
            // Packs the colour in the canvas's byte order: (29, 95, 168) becomes 0xA85F1D.
            const uint32_t stored = colour.red() | colour.green() << 8 | colour.blue() << 16;
            auto drawOn = [&](QColor fill) {
                PicturePtr target = Blank(120, 40);
                target->Image().fill(fill);
                CanvasPtr canvas = CSkinCanvas::Create(*target, test.quality);
                test.draw(*canvas, stored);
                canvas.reset();
                return target->Image();
            };
            // Both pictures come from the same drawing call at the same place, so each pixel of
            // the first gives the text's coverage for the same pixel of the second.
            const QImage alone = drawOn(Qt::transparent), over = drawOn(background);
            int edges = 0;
            for (int y = 0; y < alone.height(); ++y) {
                for (int x = 0; x < alone.width(); ++x) {
                    const QRgb pixel = alone.pixel(x, y);
                    // A fully transparent pixel has no meaningful colour to compare.
                    if (qAlpha(pixel) == 0)
                        continue;
                    // Fully covered text has alpha 254, so anything lower is an edge pixel.
                    edges += qAlpha(pixel) < 254 ? 1 : 0;
                    QColor expected = colour;
                    expected.setAlpha(qAlpha(pixel));
                    // Straight alpha means that an edge keeps the full text colour and only its
                    // alpha drops. Premultiplied values left unconverted would darken it:
                    // half-covered white would read as about (128, 128, 128). The assertion ends
                    // the test at the first wrong pixel instead of reporting thousands.
                    ASSERT_TRUE(PixelNear(alone, {x, y}, expected))
                        << test.name << " " << Hex(colour).toStdString();
                    ASSERT_TRUE(PixelNear(over, {x, y}, StraightOver(pixel, background.rgba())))
                        << test.name << " over a background, " << Hex(colour).toStdString();
                }
            }
            // Without this count a blank drawing would pass, since every pixel would be skipped
            // above.
            EXPECT_GT(edges, 20) << test.name; // anti-aliased, so there are edges to look at
        }
    }
}

TEST(SkinCanvasTest, RunInkBoundsHoldEverythingARunPaints) {
    struct Case {
        const char* text;
        double points;
        bool italic, underline, strikeOut;
    };
    // Slanted glyphs can reach past their advance, and underlines and strike-outs paint outside
    // the glyph shapes; the sizes run from 7 to 30 points because line thickness and overhang vary
    // with size.
    const Case cases[] = {
        {"工期 Ag", 12, false, false, false}, {"fjq|Ty", 30, true, false, false},
        {"霁川 Skin", 9, false, true, false}, {"霁川 Skin", 20, true, true, true},
        {"gy", 7, false, true, false},
    };
    for (const Case& test : cases) {
        QFont font = CreateSkinFont(QStringLiteral("微软雅黑"), test.points);
        font.setItalic(test.italic);
        font.setUnderline(test.underline);
        font.setStrikeOut(test.strikeOut);
        const QString text = QString::fromUtf8(test.text);
        // A fractional origin puts ink across pixel borders, so bounds that were only right at
        // whole positions would be caught.
        const QPointF at(20.3, 10.6);
        // On a premultiplied surface the painter draws the run directly, unbounded.
        QImage surface(300, 100, QImage::Format_ARGB32_Premultiplied);
        surface.fill(Qt::transparent);
        CanvasPtr canvas = CSkinCanvas::Create(surface, CSkinCanvas::kDefaultQuality);
        canvas->DrawRun(text, font, kBlack, at);
        const QRect painted =
            InkBounds(surface, surface.rect(), [](QRgb pixel) { return qAlpha(pixel) > 0; });
        // toAlignedRect rounds outwards, so a left edge at 20.3 becomes column 20. Any pixel with
        // non-zero alpha, however faint, must lie inside.
        const QRect bounds = canvas->RunInkBounds(text, font, at).toAlignedRect();
        canvas.reset();
        EXPECT_TRUE(bounds.contains(painted))
            << test.text << " at " << test.points << " points: painted " << painted.x() << ","
            << painted.y() << " " << painted.width() << "×" << painted.height() << ", bounds "
            << bounds.x() << "," << bounds.y() << " " << bounds.width() << "×" << bounds.height();
    }
}

TEST(SkinCanvasTest, CandidateBlockIsCentredAndShiftedByDescent) {
    const QFont font = CreateSkinFont(QStringLiteral("微软雅黑"), 12);
    const QRect area(0, 0, 200, 80);
    // The threshold leaves out faint fringes, so the ink bounds follow the strokes instead of
    // flickering with anti-aliasing.
    auto ink = [](QRgb pixel) { return qAlpha(pixel) > 100; };
    auto candidate = [&](int flags) {
        return InkBounds(Drawn(area.size(),
                               [&](CSkinCanvas& c) {
                                   c.DrawCandidate(0, 0, 200, 80, font, QStringLiteral("3."),
                                                   kBlack, QStringLiteral("工期"), kBlack,
                                                   QStringLiteral("d"), kBlack, flags);
                               }),
                         area, ink);
    };
    const QRect topLeft = candidate(0), centred = candidate(AlignCentre | AlignVCentre);
    // The same runs drawn plainly from the top-left corner.
    const QRect plain =
        InkBounds(Drawn(area.size(),
                        [&](CSkinCanvas& c) {
                            c.DrawRun(QStringLiteral("3.工期d"), font, kBlack, QPointF(0, 0));
                        }),
                  area, ink);

    const QImage dc = CreateDeviceContext(96);
    CanvasPtr measuring = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kDefaultQuality);
    // The three runs are measured separately because the candidate lays them side by side as
    // separate runs; the string drawn in one piece above serves only for its top edge.
    const double total = measuring->MeasureRun(QStringLiteral("3."), font).width() +
                         measuring->MeasureRun(QStringLiteral("工期"), font).width() +
                         measuring->MeasureRun(QStringLiteral("d"), font).width();
    const double wordHeight = measuring->MeasureRun(QStringLiteral("工期"), font).height();
    const SkinFontMetrics metrics = MetricsOf(font, dc);
    // The part of the line spacing left after the ascent share: a spacing of 20 with a share of
    // 0.8 gives 4. A share above 1 makes this negative, which the last check counts as no shift.
    const double descent = metrics.lineSpacing - CellAscentPerEm(font, dc) * metrics.lineSpacing;

    // Anti-aliased ink moves by whole pixels only: one pixel of tolerance.
    EXPECT_NEAR(centred.left() - topLeft.left(), (200 - total) / 2, 1.0);
    EXPECT_NEAR(centred.top() - topLeft.top(), (80 - wordHeight) / 2, 1.0);
    EXPECT_NEAR(topLeft.top() - plain.top(), std::max(descent, 0.0), 1.0);
}

TEST(SkinFontTest, LogicalFontRecordHeights) {
    // At 120 dots per inch a 20-pixel em is 12 points, but at 96 it would be 15, so a conversion
    // that ignored the device would be noticed.
    const QImage dc = CreateDeviceContext(120);
    LogFont record{};
    SetText(record.faceName, QStringLiteral("微软雅黑"));
    record.height = -20; // character height
    record.weight = 700;
    record.italic = 1;
    QFont font = CreateSkinFont(record, dc);
    EXPECT_NEAR(MetricsOf(font, dc).emPixels, 20.0, 1e-9);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    // The way back also yields the negative form, so a record written from a font states the em
    // height.
    EXPECT_EQ(LogFontOf(font, dc).height, -20);

    // A positive height covers the whole cell, so the em comes out smaller than 30. The tolerance
    // allows for metrics that do not land exactly on the requested height.
    record.height = 30; // cell height: ascent + descent
    font = CreateSkinFont(record, dc);
    const QFontMetricsF metrics(font, &dc);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 30.0, 0.5);
}

TEST(SkinCanvasTest, TextAlignsInItsRectangle) {
    const QFont font = CreateSkinFont(QStringLiteral("微软雅黑"), 12);
    const QRect area(10, 10, 100, 40);
    auto inkOf = [&](int hAlign, int vAlign) {
        // The picture leaves 10 pixels around the text's rectangle, so ink that strays outside
        // would be seen and not clipped away.
        return InkBounds(Drawn({120, 60},
                               [&](CSkinCanvas& c) {
                                   c.DrawTextInRect(QStringLiteral("工工"), 10, 10, 110, 50, kBlack,
                                                    font, hAlign, vAlign, false);
                               }),
                         QRect(0, 0, 120, 60), [](QRgb p) { return qAlpha(p) > 100; });
    };
    const QRect topLeft = inkOf(AlignLeft, AlignTop);
    const QRect centred = inkOf(AlignCentre, AlignVCentre);
    const QRect bottomRight = inkOf(AlignRight, AlignBottom);
    // Ink starts and ends within a glyph's side bearing (2 pixels) of the aligned edge.
    EXPECT_NEAR(topLeft.left(), area.left(), 2);
    // QRect::right() is the last column inside, 109 for this area, while the canvas takes the
    // exclusive edge 110; adding 1 to both sides compares exclusive edges.
    EXPECT_NEAR(bottomRight.right() + 1, area.right() + 1, 2);
    EXPECT_NEAR(centred.center().x(), area.center().x(), 1.5);
    EXPECT_GE(topLeft.top(), area.top());
    EXPECT_LE(bottomRight.bottom(), area.bottom());
    // The line, line-spacing high, moves by the free height: half of it centred, all at the bottom.
    const QImage dc = CreateDeviceContext(96);
    const double free = area.height() - MetricsOf(font, dc).lineSpacing;
    EXPECT_NEAR(centred.top() - topLeft.top(), free / 2, 1.0);
    EXPECT_NEAR(bottomRight.top() - topLeft.top(), free, 1.0);
}

} // namespace
