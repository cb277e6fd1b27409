// Draws the pictures of the bundled sample skin "霁川蓝" and writes it as a skin file.
// Everything in the sample comes from this generator: run `./dev sample` after changing it.

#include "cjk_fonts.h"
#include "skin_data.h"
#include "template_pictures.h"
#include "unattended_prompts.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

constexpr QRgb kDeepBlue = qRgb(0x1d, 0x5f, 0xa8);
constexpr QRgb kLightBlue = qRgb(0xe8, 0xf2, 0xfc);
constexpr QRgb kMidBlue = qRgb(0x6f, 0xa8, 0xdc);
// Darker than kMidBlue: the index numbers stand on the light background with a contrast of 3:1 or
// more.
constexpr QRgb kNumberBlue = qRgb(0x3d, 0x7e, 0xc4);

// Packs a colour for the skin's parameters with red in the low byte and blue in the third, the
// reverse of QRgb's order; alpha is dropped and the top byte stays 0. kDeepBlue, 0x1d5fa8, becomes
// 0x00a85f1d. A QRgb stored without this step would have red and blue swapped.
uint32_t StoredColor(QRgb rgb) {
    return qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16;
}

// A rounded panel with a one-pixel border: the candidate window backgrounds.
PicturePtr Panel(int width, int height) {
    return PaintPicture(width, height, [](QPainter& p, QRectF r) {
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, Qt::white);
        fill.setColorAt(1, QColor(kLightBlue));
        p.setPen(QPen(QColor(kMidBlue), 1));
        p.setBrush(fill);
        // A one-pixel pen is centred on its path, so insetting the outline by half a pixel makes
        // the border cover exactly the outermost pixels. For the 40 × 40 panels the path runs from
        // 0.5 to 39.5; without the inset, half of the border would fall outside the picture.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    });
}

// A square button face with a short label: the status bar buttons.
PicturePtr Button(const QString& label, QRgb face) {
    return PaintPicture(20, 20, [&](QPainter& p, QRectF r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(face));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
        QFont font(QStringLiteral("微软雅黑"));
        // Sizes are in pixels, so the label does not depend on the screen's dpi. A single
        // character gets 11 pixels and a longer label 8, to fit the 16-pixel face; every label
        // FillPictures passes is one character long.
        font.setPixelSize(label.size() > 1 ? 8 : 11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, label);
    });
}

// A blue triangle for the top-right corner of a candidate window, rounded like the panel.
PicturePtr CornerTab() {
    return PaintPicture(20, 20, [](QPainter& p, QRectF r) {
        // The outline repeats Panel's top-right corner: 0.5 pixels inside the picture, with radius
        // 4. It reaches from -20 to 19.5 across and down to 40.5, so its other three corners lie
        // outside the 20 × 20 picture and do not shape the tab. A change to Panel's inset or
        // radius has to be repeated here.
        QPainterPath panelCorner;
        panelCorner.addRoundedRect(QRectF(-20, 0.5, 40 - 0.5, 40), 4, 4);
        QPainterPath triangle;
        triangle.moveTo(r.left() + 2, r.top());
        triangle.lineTo(r.right(), r.top());
        triangle.lineTo(r.right(), r.bottom() - 2);
        triangle.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kMidBlue));
        p.drawPath(triangle.intersected(panelCorner));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(r.right() - 5.5, r.top() + 5.5), 2, 2);
    });
}

// A 16 × 32 strip: the top square is the usable button, the bottom one a dimmed copy.
PicturePtr PageArrow(bool forward, bool toEnd) {
    return PaintPicture(16, 32, [&](QPainter& p, QRectF) {
        for (int row = 0; row < 2; ++row) {
            const QColor colour = row == 0 ? QColor(kDeepBlue) : QColor(kMidBlue);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            const double top = row * 16;
            QPainterPath arrow;
            // The forward arrow has its tip at x = 12 and its base at x = 5; the backward one
            // mirrors both about the centre at 8, giving 4 and 11. In row 1 top is 16, so the same
            // triangle lands in the lower square with its tip at y = 24.
            const double tip = forward ? 12 : 4, back = forward ? 5 : 11;
            arrow.moveTo(tip, top + 8);
            arrow.lineTo(back, top + 3);
            arrow.lineTo(back, top + 13);
            arrow.closeSubpath();
            p.drawPath(arrow);
            if (toEnd)
                p.drawRect(QRectF(forward ? 12 : 3, top + 3, 1.5, 10));
        }
    });
}

void FillPictures(CSkinData& skin) {
    // 130 × 22 has to hold the row laid out in FillParams: the last button starts at 108 and is 20
    // wide, ending 2 pixels before the right edge, and 1 pixel remains above and below.
    skin.PutPicture(Status, PaintPicture(130, 22, [](QPainter& p, QRectF r) {
                        QLinearGradient fill(r.topLeft(), r.bottomLeft());
                        fill.setColorAt(0, QColor(kMidBlue));
                        fill.setColorAt(1, QColor(kDeepBlue));
                        p.setPen(Qt::NoPen);
                        p.setBrush(fill);
                        p.drawRoundedRect(r, 5, 5);
                    }));
    skin.PutPicture(Logo, PaintPicture(20, 20, [](QPainter& p, QRectF r) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(Qt::white);
                        p.drawEllipse(r.adjusted(3, 3, -3, -3));
                        p.setBrush(QColor(kDeepBlue));
                        p.drawEllipse(r.adjusted(7, 7, -7, -7));
                    }));
    const QRgb button = qRgb(0x2f, 0x7b, 0xc8);
    skin.PutPicture(SChineseButton, Button(QStringLiteral("中"), button));
    skin.PutPicture(TChineseButton, Button(QStringLiteral("繁"), button));
    skin.PutPicture(EnglishButton, Button(QStringLiteral("英"), button));
    skin.PutPicture(CapsLockButton, Button(QStringLiteral("A"), button));
    skin.PutPicture(FullShapeButton, Button(QStringLiteral("全"), button));
    skin.PutPicture(HalfShapeButton, Button(QStringLiteral("半"), button));
    skin.PutPicture(CSymbolButton, Button(QStringLiteral("。"), button));
    skin.PutPicture(ESymbolButton, Button(QStringLiteral("."), button));
    skin.PutPicture(SoftkbButton, Button(QStringLiteral("键"), button));
    skin.PutPicture(ConfigButton, Button(QStringLiteral("设"), button));
    skin.PutPicture(HorzCand, Panel(40, 40));
    skin.PutPicture(VertCand, Panel(40, 40));
    skin.PutPicture(HorzFGImage1, CornerTab());
    skin.PutPicture(VertFGImage1, CornerTab());
    skin.PutPicture(HPrevPage, PageArrow(false, false));
    skin.PutPicture(HNextPage, PageArrow(true, false));
    skin.PutPicture(HHomePage, PageArrow(false, true));
    skin.PutPicture(HEndPage, PageArrow(true, true));
    skin.PutPicture(VPrevPage, PageArrow(false, false));
    skin.PutPicture(VNextPage, PageArrow(true, false));
    skin.PutPicture(VHomePage, PageArrow(false, true));
    skin.PutPicture(VEndPage, PageArrow(true, true));
}

void FillParams(CSkinData& skin) {
    SkinParams& p = skin.params;
    p.flags = HorzFG1Top | VertFG1Top;
    p.logoRect = {4, 1, 20, 20};
    // The button rectangles follow each other every 20 pixels with no space between them; the
    // visible gap of 4 pixels comes from the 2-pixel transparent rim that Button leaves on each
    // side.
    p.langButtonRect = {28, 1, 20, 20};
    p.shapeButtonRect = {48, 1, 20, 20};
    p.symbolButtonRect = {68, 1, 20, 20};
    p.softkbButtonRect = {88, 1, 20, 20};
    p.menuButtonRect = {108, 1, 20, 20};
    p.horzTextMargins = p.vertTextMargins = {8, 6, 8, 6};
    // The margins must contain the panel's rounded corners: 6 pixels cover the radius of 4 and
    // leave 28 of the picture's 40 pixels between them.
    p.horzBackMargins = p.vertBackMargins = {6, 6, 6, 6};
    p.horzSeparator.color = p.vertSeparator.color = StoredColor(kMidBlue);
    p.horzSeparator.startMargin = p.vertSeparator.startMargin = 6;
    p.horzSeparator.endMargin = p.vertSeparator.endMargin = 6;
    p.horzSeparator.spacing = p.vertSeparator.spacing = 2;
    // The horizontal window shows its page buttons after the candidates and a dashed
    // separator, the vertical one its buttons after the code and a solid line.
    p.horzPageButtonPlace = 0;
    p.horzPageButtonOffset = 6;
    p.horzSeparator.lineStyle = 1;
    p.vertPageButtonPlace = 1;
    p.vertPageButtonOffset = 6;
    p.horzCodeColor = p.vertCodeColor = StoredColor(kDeepBlue);
    for (CandStyle* style : {&p.horzStyle, &p.vertStyle}) {
        style->selectBox = 2;
        SetStyleColor(*style, NumberColorIndex, StoredColor(kNumberBlue));
        SetStyleColor(*style, CandColorIndex, StoredColor(qRgb(0x22, 0x22, 0x22)));
        SetStyleColor(*style, SuffixColorIndex, StoredColor(qRgb(0x88, 0x88, 0x88)));
        SetStyleColor(*style, SelectBoxColorIndex, StoredColor(kDeepBlue));
        SetStyleColor(*style, SelectedColorIndex, StoredColor(qRgb(0xff, 0xff, 0xff)));
    }
    p.horzStyle.itemHeight = 1.6f;
    p.vertStyle.itemHeight = 1.6f;
    p.previewStatusPos = {10, 10};
    p.previewHorzPos = {10, 50};
    p.previewVertPos = {10, 140};
    SetText(p.nameText.text, QStringLiteral("霁川蓝"));
    SetText(p.versionText.text, QStringLiteral("1.0"));
    SetText(p.authorText.text, QStringLiteral("霁川皮肤编辑器"));
    SetText(p.infoText.text, QStringLiteral("编辑器自带的示例皮肤"));
    // The four texts share one column, with y going 140, 166, 192, 218.
    int row = 0;
    for (InfoText* info : {&p.nameText, &p.versionText, &p.authorText, &p.infoText}) {
        info->x = 220;
        info->y = 140 + 26 * row++;
        info->color = StoredColor(kDeepBlue);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is constructed, so it has to be set
    // before that. The offscreen platform lets the generator run without a display, and a value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallCjkFontSubstitutions();
    // Checked after QGuiApplication, which takes argc by reference and removes the options it
    // recognises, such as -platform; what remains must be the program name and one output path.
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate-sample-skin OUTPUT.ims\n");
        return 2;
    }
    CSkinData skin;
    // The defaults go in first so that FillParams and FillPictures have the last word on what they
    // set.
    skin.SetNewSkinDefaults(96);
    FillParams(skin);
    FillPictures(skin);
    UnattendedPrompts prompts(/*echoMessages=*/true);
    // The exit code is 0 when the skin was saved and 1 when saving failed; 2 is kept for wrong
    // usage.
    return skin.SaveToFile(QString::fromLocal8Bit(argv[1]), prompts) ? 0 : 1;
}
