// The text rules of the lint: the candidate colours' contrast against the drawn window, the
// skin's name and the information texts of the preview.
#include "bgr_colour.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_lint_context.h"

#include <QColor>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// sRGB channel to linear light, from a table: the contrast rules convert every pixel under
// the texts.
double Linear(int channel) {
    // The lambda runs once, on the first call, and the language makes that safe with several
    // threads. Later calls cost one lookup instead of a std::pow per channel.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> linear{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // The sRGB curve is straight near black and a power above it. Channel 10 gives c =
            // 0.0392 and takes the straight part, about 0.0030; channel 11 gives 0.0431 and takes
            // the power. Channel 255 gives 1.
            linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    // The mask keeps the index within the 256 entries whatever int is passed.
    return table[channel & 0xFF];
}

// Expects linear channels, not sRGB ones. The weights add up to 1, so white gives 1 and black
// gives 0.
double Luminance(double r, double g, double b) {
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// The alpha of the colour is not read: it is weighed as if opaque.
double LuminanceOf(QRgb color) {
    return Luminance(Linear(qRed(color)), Linear(qGreen(color)), Linear(qBlue(color)));
}

// The order of the two does not matter, since the lighter one is always divided by the darker. The
// 0.05 keeps the divisor above zero and bounds the result: equal luminances give 1, white and
// black give 1.05 / 0.05 = 21.
double RatioOfLuminances(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Mean luminance of `area` of a straight-alpha picture laid over white and over black: a
// window's transparent parts show whatever desktop lies behind.
std::pair<double, double> MeanLuminances(const QImage& image, QRect area) {
    // The loops below read raw scan lines without a bounds check, so the area must be cut to the
    // image first.
    area = area.intersected(image.rect());
    double overWhite = 0, overBlack = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = line[x];
            const double alpha = qAlpha(p) / 255.0;
            const double r = Linear(qRed(p)), g = Linear(qGreen(p)), b = Linear(qBlue(p));
            overBlack += alpha * Luminance(r, g, b);
            // The share a pixel lets through adds nothing over black and its full weight over
            // white, whose luminance is 1. With alpha 0.6 and luminance 0.5, black gets 0.3 and
            // white 0.3 + 0.4 = 0.7.
            overWhite += alpha * Luminance(r, g, b) + (1 - alpha);
        }
    }
    // An area wholly outside the image has a count of 0; the floor of 1 avoids dividing by it, and
    // both means are then 0.
    const double count = std::max(1, area.width() * area.height());
    return {overWhite / count, overBlack / count};
}

QString ColorText(uint32_t bgr) {
    return QtColorOf(bgr).name().toUpper();
}

QRgb RgbOf(uint32_t bgr) {
    return QtColorOf(bgr).rgb();
}

// One text colour on one place of the window.
struct TextOnBackdrop {
    // Also the key by which CheckContrast merges the places of one colour into a single report.
    QString colorName; // the colour's member: "horzCodeColor", "candColor"
    QString field;     // the same for both windows: "codeColor", "candColor"
    uint32_t color;
    LintText place;
    // In pixels of the window's backdrop image, before the window's offset is added.
    QRect area;
};

// Lists what CheckContrast has to measure: the code string if it was laid out, then the cells. One
// cell can appear up to three times, once for each colour drawn in it.
std::vector<TextOnBackdrop> TextsOf(const CSkinData& skin, const LintWindow& window) {
    const CandStyle& style = window.horizontal ? skin.params.horzStyle : skin.params.vertStyle;
    const uint32_t cand = GetStyleColor(style, CandColorIndex);
    const uint32_t number = GetStyleColor(style, NumberColorIndex);
    const uint32_t suffix = GetStyleColor(style, SuffixColorIndex);
    // A LayoutBox ends before its right and bottom, while a QRect made from two points includes
    // the second one. A box from 10 to 30 must become pixels 10 to 29, again 20 wide.
    const auto qrect = [](const LayoutBox& b) {
        return QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
    };
    std::vector<TextOnBackdrop> texts;
    const CandLayout& layout = window.layout;
    if (layout.code) {
        const uint32_t code =
            window.horizontal ? skin.params.horzCodeColor : skin.params.vertCodeColor;
        texts.push_back(
            {window.horizontal ? QStringLiteral("horzCodeColor") : QStringLiteral("vertCodeColor"),
             QStringLiteral("codeColor"),
             code,
             {QStringLiteral("the code string"), QStringLiteral("编码串")},
             qrect(*layout.code)});
    }
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const QRect cell = qrect(layout.cells[i]);
        const LintText place =
            LintText{QStringLiteral("candidate %1"), QStringLiteral("第 %1 个候选")}.arg(i + 1);
        // The first cell stands for the selected candidate and is tested with selectedColor alone;
        // the candidate, number and suffix colours are tested from the second cell on.
        if (i == 0) {
            texts.push_back(
                {QStringLiteral("selectedColor"), QStringLiteral("selectedColor"),
                 GetStyleColor(style, SelectedColorIndex),
                 layout.selectionBox
                     ? LintText{QStringLiteral("the selection box"), QStringLiteral("选择框")}
                     : LintText{QStringLiteral("the selected candidate"),
                                QStringLiteral("选中的候选")},
                 cell});
            continue;
        }
        // Black number and suffix colours are drawn in the candidate colour.
        texts.push_back(
            {QStringLiteral("candColor"), QStringLiteral("candColor"), cand, place, cell});
        // For zero, the candColor entry just added already covers this cell.
        if (number != 0)
            texts.push_back({QStringLiteral("numberColor"), QStringLiteral("numberColor"), number,
                             place, cell});
        if (suffix != 0)
            texts.push_back({QStringLiteral("suffixColor"), QStringLiteral("suffixColor"), suffix,
                             place, cell});
    }
    return texts;
}

// Reports each text colour at its lowest contrast on the window, when it is under `below` and
// at least `atLeast`.
void CheckContrast(LintContext& context, LintSink& sink, double atLeast, double below) {
    // Each window is judged by itself, so a colour that fails in both is reported twice, under
    // each window's name.
    for (bool horizontal : {true, false}) {
        const LintWindow* window = context.Window(horizontal);
        const Picture* backdrop = context.Backdrop(horizontal);
        if (!window || !backdrop || !backdrop->HasPixels())
            continue;
        // One entry for each colour name, in the order TextsOf first gives it, which is also the
        // order of the reports.
        std::vector<std::pair<TextOnBackdrop, double>> worst;
        for (const TextOnBackdrop& text : TextsOf(context.Skin(), *window)) {
            if (!text.area.intersects(backdrop->Image().rect()))
                continue; // outside the window: the display-area rule tells
            const auto [white, black] = MeanLuminances(backdrop->Image(), text.area);
            const double own = LuminanceOf(RgbOf(text.color));
            // The worse of the two extremes counts. White text on a fully transparent area has
            // 21:1 over black but 1:1 over white, so it gets 1.
            const double ratio =
                std::min(RatioOfLuminances(own, white), RatioOfLuminances(own, black));
            auto same = std::find_if(worst.begin(), worst.end(), [&](const auto& entry) {
                return entry.first.colorName == text.colorName;
            });
            // Only a strictly lower ratio replaces the entry, so among equal places the first one
            // is named.
            if (same == worst.end())
                worst.emplace_back(text, ratio);
            else if (ratio < same->second)
                *same = {text, ratio};
        }
        for (const auto& [text, ratio] : worst) {
            // The bounds are tested after the places are merged. Tested earlier, a colour with one
            // unreadable place and one merely weak place would turn up in both contrast rules.
            if (ratio < atLeast || ratio >= below)
                continue;
            // The numbered placeholders let the Chinese text put the ratio before the dpi with the
            // same arguments. The ratio is rounded only here; the test above used the full value.
            const LintText message{
                QStringLiteral("%1 %2 %3 on what lies behind %4 at %5 dpi: contrast %6:1, "
                               "under %7:1")
                    .arg(WindowName(horizontal), text.colorName, ColorText(text.color),
                         text.place.en, QString::number(context.Dpi()),
                         QString::number(ratio, 'f', 2), QString::number(below)),
                QStringLiteral("%1 %2 %3 在%4处与背后的对比度为 %6:1（%5 dpi），低于 %7:1")
                    .arg(WindowName(horizontal), text.colorName, ColorText(text.color),
                         text.place.zh, QString::number(context.Dpi()),
                         QString::number(ratio, 'f', 2), QString::number(below))};
            // The area is cut while still in the backdrop's pixels, and only then moved by the
            // window's offset.
            sink.Add(
                WindowArea(horizontal), WindowName(horizontal), message,
                {text.field,
                 {text.area.intersected(backdrop->Image().rect()).translated(window->offset)}});
        }
    }
}

// Holds a reference into the skin's parameters, so it must not outlive them.
struct NamedText {
    const char* name;
    const InfoText& text;
};

std::array<NamedText, 4> InfoTexts(const SkinParams& p) {
    return {{{"nameText", p.nameText},
             {"versionText", p.versionText},
             {"authorText", p.authorText},
             {"infoText", p.infoText}}};
}

// Only the position is scaled; the size is taken as it is.
LintRect PlacedAt(const CSkinCanvas& canvas, const PointI32& position, QSize size) {
    return LintRect::At(canvas.ScaleX(position.x), canvas.ScaleY(position.y), size.width(),
                        size.height());
}

// Takes the larger of each dimension: a 200 × 60 layout with a 150 × 80 foreground picture gives
// 200 × 80. Slots without a picture change nothing.
QSize DrawnWindowSize(const CSkinData& skin, const LintWindow& window) {
    QSize size(window.layout.width, window.layout.height);
    for (SkinPicture slot : window.horizontal ? std::array{HorzFGImage1, HorzFGImage2}
                                              : std::array{VertFGImage1, VertFGImage2}) {
        if (const Picture* picture = skin.GetPicture(slot))
            size = size.expandedTo(QSize(picture->Width(), picture->Height()));
    }
    return size;
}

} // namespace

// Symmetric in its arguments and blind to their alpha.
double ContrastRatio(QRgb a, QRgb b) {
    return RatioOfLuminances(LuminanceOf(a), LuminanceOf(b));
}

// A ratio of exactly kUnreadableContrast belongs to this rule, one of exactly kLowContrast to
// neither.
void CheckLowContrast(LintContext& context, LintSink& sink) {
    CheckContrast(context, sink, kUnreadableContrast, kLowContrast);
}

// The lower bound of 0 excludes nothing, as a ratio is at least 1.
void CheckUnreadableContrast(LintContext& context, LintSink& sink) {
    CheckContrast(context, sink, 0, kUnreadableContrast);
}

// Looks at the first character only, so a name made of spaces counts as a name.
void CheckNameEmpty(LintContext& context, LintSink& sink) {
    if (context.Skin().params.nameText.text[0] == 0)
        sink.Add(LintArea::Preview, QStringLiteral("nameText"),
                 LintText{QStringLiteral(
                              "nameText is empty: a skin needs a name to be saved and installed"),
                          QStringLiteral("nameText 为空：皮肤需要名称才能保存和安装")});
}

// The length is QString's, in UTF-16 units: a character outside the basic plane counts as two. A
// text of exactly kLongestInfoText units passes.
void CheckInfoTextLength(LintContext& context, LintSink& sink) {
    for (const NamedText& named : InfoTexts(context.Skin().params)) {
        const QString text = TextOf(named.text.text);
        if (text.size() > kLongestInfoText)
            sink.Add(LintArea::Preview, QString::fromLatin1(named.name),
                     LintText{QStringLiteral("%1 has %2 characters, more than %3"),
                              QStringLiteral("%1 有 %2 个字符，多于 %3 个")}
                         .arg(QString::fromLatin1(named.name), QString::number(text.size()),
                              QString::number(kLongestInfoText)));
    }
}

// Builds one box around the status bar and both windows at their scaled preview positions, then
// tests each text's position against it.
void CheckInfoTextPosition(LintContext& context, LintSink& sink) {
    const CSkinData& skin = context.Skin();
    CanvasPtr canvas =
        CSkinCanvas::CreateForMeasuring(context.Device(), CSkinCanvas::kDefaultQuality);
    // A single bounding box: a text in a gap between the elements still counts as inside.
    LintRect elements;
    if (const Picture* status = skin.GetPicture(Status))
        elements = elements.United(PlacedAt(*canvas, skin.params.previewStatusPos,
                                            QSize(status->Width(), status->Height())));
    for (bool horizontal : {true, false}) {
        if (const LintWindow* window = context.Window(horizontal))
            elements = elements.United(PlacedAt(
                *canvas, horizontal ? skin.params.previewHorzPos : skin.params.previewVertPos,
                DrawnWindowSize(skin, *window)));
    }
    // Without a status picture or a window there is nothing to compare the texts with.
    if (elements.IsEmpty())
        return;
    for (const NamedText& named : InfoTexts(skin.params)) {
        if (named.text.text[0] == 0)
            continue;
        // Only the point where the text is placed is tested, not its extent: a text that starts
        // inside and runs out is not reported. The message gives this scaled point, not the stored
        // one.
        const QPoint at(canvas->ScaleX(named.text.x), canvas->ScaleY(named.text.y));
        if (elements.Contains(at.x(), at.y()))
            continue;
        sink.Add(
            LintArea::Preview, QString::fromLatin1(named.name),
            LintText{QStringLiteral("%1 at (%2, %3) lies outside the status bar and windows of the "
                                    "preview, (%4, %5) to (%6, %7) at %8 dpi; the preview grows to "
                                    "hold it"),
                     QStringLiteral("%1 位于 (%2, %3)，在预览图的状态栏和候选框 (%4, %5) 至 "
                                    "(%6, %7)（%8 dpi）之外；预览图为容纳它而变大")}
                .arg(QString::fromLatin1(named.name), QString::number(at.x()),
                     QString::number(at.y()), QString::number(elements.left),
                     QString::number(elements.top), QString::number(elements.right),
                     QString::number(elements.bottom), QString::number(context.Dpi())));
    }
}
