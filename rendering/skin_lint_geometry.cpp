// The geometry rules of the lint: backgrounds, display areas, the status bar's rectangles and
// pictures, page buttons and foregrounds.
#include "skin_data.h"
#include "skin_lint_context.h"

#include <QSize>
#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// Finds skins whose recorded numbers don't fit together: margins against the background picture or
// the laid-out window, status bar rectangles against their pictures and each other, page buttons
// and foregrounds against what is drawn. Each check reads the skin and, where the resolution
// matters, the layout that LintContext::Window measures on first use, then gives the sink a
// finding with English and Chinese text, a field and regions. The checks keep no state of their
// own and can run in any order. Candidate window checks loop over this array, so horizontal
// findings come first; status bar checks walk the table of StatusElements.
constexpr bool kBothWindows[] = {true, false};

// Takes 64 bits because LintRect's Width and Height may exceed an int; the int sizes of pictures
// and layouts widen without loss.
QString SizeText(qint64 width, qint64 height) {
    return QStringLiteral("%1 × %2").arg(width).arg(height);
}

QString SizeText(const Picture& picture) {
    return SizeText(picture.Width(), picture.Height());
}

// Returns a reference into the skin's own parameters, so it must not be kept longer than the skin.
const Margins& BackMargins(const SkinParams& params, bool horizontal) {
    return horizontal ? params.horzBackMargins : params.vertBackMargins;
}

// Tests the sides one by one, since a sum would let -3 and 3 cancel out.
bool AllZero(const Margins& m) {
    return m.left == 0 && m.top == 0 && m.right == 0 && m.bottom == 0;
}

// One axis of a background: the two margins against a length (of the picture or the window).
struct MarginAxis {
    const char* direction; // "width" or "height"
    // MarginField builds the finding's field from these two names as well, so rewording them for
    // the message would also change the field.
    const char* first;     // "left" or "top", also the margin's member
    const char* second;
    const char16_t* directionZh;
    const char16_t* firstZh;
    const char16_t* secondZh;
    // Kept with their sign: CheckBackgroundMarginsInPicture has to see negative margins.
    int firstMargin, secondMargin, length;

    // In 64 bits: two margins of the record may add up beyond an int.
    qint64 MarginSum() const { return qint64(firstMargin) + secondMargin; }
};

// Pairs left and right with the width, top and bottom with the height, in that order. Margins of
// left 10, right 12, top 5, bottom 6 against 100 × 40 become 10 + 12 against 100 and 5 + 6 against
// 40. The texts are literals, so the pointers stay valid in the returned copy.
std::array<MarginAxis, 2> AxesOf(const Margins& m, int width, int height) {
    return {{{"width", "left", "right", u"宽度", u"左", u"右", m.left, m.right, width},
             {"height", "top", "bottom", u"高度", u"上", u"下", m.top, m.bottom, height}}};
}

// No length is passed, so the text must end with a null character, as the u"" literals here do.
QString Zh(const char16_t* text) {
    return QString::fromUtf16(text);
}

// "backMargins.left": the field of one margin.
QString MarginField(const char* margins, const char* side) {
    return QString::fromLatin1(margins) + QLatin1Char('.') + QString::fromLatin1(side);
}

// The whole window in its drawing, when it is drawn.
std::vector<QRect> WindowRegion(LintContext& context, bool horizontal) {
    if (const LintWindow* window = context.Window(horizontal))
        return {window->WholeInDrawing()};
    // A finding may go without regions, so callers pass the empty list on without testing it.
    return {};
}

// The logo and the buttons of the status bar, with their pictures in state order.
struct StatusElement {
    // Names the finding's element, and its field too wherever a check leaves the field unset.
    const char* name;
    // A pointer to a member rather than a rectangle: the table holds nothing of a particular skin,
    // and each check applies it to the skin in hand with skin.params.*element.rect.
    SkinRect SkinParams::*rect;
    // The order matters to the checks: the first missing picture becomes the field to fill, and
    // the first present one sets the size the others are compared with.
    std::vector<SkinPicture> pictures;
};

const std::vector<StatusElement>& StatusElements() {
    // Built once on the first call and shared by the checks from then on. The entries' order is
    // the order of the findings. CheckStatusRectOverlap also says that the later entry covers the
    // earlier one, so the table has to follow the order in which the status bar is drawn.
    static const std::vector<StatusElement> elements = {
        {"logoRect", &SkinParams::logoRect, {Logo}},
        {"langButtonRect",
         &SkinParams::langButtonRect,
         {SChineseButton, TChineseButton, EnglishButton, CapsLockButton}},
        {"shapeButtonRect", &SkinParams::shapeButtonRect, {FullShapeButton, HalfShapeButton}},
        {"symbolButtonRect", &SkinParams::symbolButtonRect, {CSymbolButton, ESymbolButton}},
        {"softkbButtonRect", &SkinParams::softkbButtonRect, {SoftkbButton}},
        {"menuButtonRect", &SkinParams::menuButtonRect, {ConfigButton}},
    };
    return elements;
}

// The slot's value indexes kPictureNames directly, so that table must stay in the order of the
// enumeration. The name is also used as a finding's field.
QString SlotName(SkinPicture slot) {
    return QString::fromLatin1(kPictureNames[slot].slotName);
}

// Writes position and size, not two corners: x 4, y 2, cx 20, cy 16 reads "(4, 2, 20 × 16)".
QString RectText(const SkinRect& r) {
    return QStringLiteral("(%1, %2, %3 × %4)").arg(r.x).arg(r.y).arg(r.cx).arg(r.cy);
}

// One state's picture is enough; CheckStatusStatesComplete deals with the states that lack theirs.
bool HasAnyPicture(const CSkinData& skin, const StatusElement& element) {
    for (SkinPicture slot : element.pictures) {
        if (skin.HasPicture(slot))
            return true;
    }
    return false;
}

// The shown, non-empty rectangles: an element without any picture draws nothing.
bool IsDrawn(const CSkinData& skin, const StatusElement& element) {
    const SkinRect& r = skin.params.*element.rect;
    // A negative size counts as empty just as zero does. Checks that pass this test may rely on a
    // rectangle with positive sides.
    return HasAnyPicture(skin, element) && r.cx > 0 && r.cy > 0;
}

// At takes 64-bit arguments, so the values are widened before they are added: x 2147483640 with cx
// 20 gives a right edge of 2147483660, which an int could not hold.
LintRect LintRectOf(const SkinRect& r) {
    return LintRect::At(r.x, r.y, r.cx, r.cy);
}

// A rectangle of the status bar as the drawing marks it; none while it is empty.
std::vector<QRect> StatusRegion(const SkinRect& r) {
    // Returns either no rectangle or exactly one. CheckStatusRectOverlap takes the front of the
    // result and so depends on a positive size giving one.
    if (r.cx <= 0 || r.cy <= 0)
        return {};
    return {LintRectOf(r).ToRegion()};
}

// Row 0 is the horizontal window, row 1 the vertical one. The first slot of a row is also the
// field that CheckPageButtonsWithoutPictures reports.
constexpr SkinPicture kPageButtons[2][4] = {{HPrevPage, HNextPage, HHomePage, HEndPage},
                                            {VPrevPage, VNextPage, VHomePage, VEndPage}};

// Keeps the order of kPageButtons. An empty result means that the window has no page button
// picture at all, which two of the checks below test for.
std::vector<SkinPicture> PresentPageButtons(const CSkinData& skin, bool horizontal) {
    std::vector<SkinPicture> present;
    for (SkinPicture slot : kPageButtons[horizontal ? 0 : 1]) {
        if (skin.HasPicture(slot))
            present.push_back(slot);
    }
    return present;
}

} // namespace

// Measures the margins against the picture's own size, so the verdict is the same at every
// resolution; the layout serves just to mark the window in the drawing.
void CheckBackgroundStretch(LintContext& context, LintSink& sink) {
    for (bool horizontal : kBothWindows) {
        const Picture* picture = context.Skin().GetPicture(horizontal ? HorzCand : VertCand);
        const Margins& m = BackMargins(context.Skin().params, horizontal);
        if (!picture || AllZero(m)) // all zero: stretched whole
            continue;
        for (const MarginAxis& a : AxesOf(m, picture->Width(), picture->Height())) {
            // Equality is already a finding: 30 + 30 in a picture 60 wide leaves 0 columns to
            // stretch, while 30 + 29 leaves one and passes.
            if (a.MarginSum() < a.length)
                continue;
            // The values are turned into strings first and go in through one arg call, which
            // replaces all markers in a single pass; both languages must therefore number their
            // markers alike.
            const LintText text{
                QStringLiteral("%1 %2: non-stretch %3 %4 + %5 %6 = %7 leaves no %8 to stretch")
                    .arg(WindowName(horizontal), SizeText(*picture), QString::fromLatin1(a.first),
                         QString::number(a.firstMargin), QString::fromLatin1(a.second),
                         QString::number(a.secondMargin), QString::number(a.MarginSum()),
                         QString::fromLatin1(a.direction)),
                QStringLiteral("%1 %2：%3不拉伸 %4 + %5不拉伸 %6 = %7，没有可拉伸的%8")
                    .arg(WindowName(horizontal), SizeText(*picture), Zh(a.firstZh),
                         QString::number(a.firstMargin), Zh(a.secondZh),
                         QString::number(a.secondMargin), QString::number(a.MarginSum()),
                         Zh(a.directionZh))};
            // Both margins make up the sum, but a finding has one field, so the first of the pair
            // stands for both.
            sink.Add(WindowArea(horizontal), WindowName(horizontal), text,
                     {MarginField("backMargins", a.first), WindowRegion(context, horizontal)});
        }
    }
}

// Looks at each margin alone, which the sum in CheckBackgroundStretch cannot replace: left -10 and
// right 105 in a picture 100 wide add up to 95 and pass there, yet both are reported here. One
// window can give up to four findings.
void CheckBackgroundMarginsInPicture(LintContext& context, LintSink& sink) {
    for (bool horizontal : kBothWindows) {
        const Picture* picture = context.Skin().GetPicture(horizontal ? HorzCand : VertCand);
        if (!picture)
            continue;
        const Margins& m = BackMargins(context.Skin().params, horizontal);
        for (const MarginAxis& a : AxesOf(m, picture->Width(), picture->Height())) {
            for (const auto& [side, margin] :
                 {std::pair{a.first, a.firstMargin}, std::pair{a.second, a.secondMargin}}) {
                // Both ends of the range pass: a margin of 0 and one that equals the whole length.
                if (margin <= a.length && margin >= 0)
                    continue;
                // Compares addresses, not characters. It works because side is a copy of a.first
                // or a.second, and these point to different literals.
                const bool first = side == a.first;
                const LintText text{
                    QStringLiteral("%1 %2: non-stretch %3 %4 lies outside the picture's %5 %6")
                        .arg(WindowName(horizontal), SizeText(*picture), QString::fromLatin1(side),
                             QString::number(margin), QString::fromLatin1(a.direction),
                             QString::number(a.length)),
                    QStringLiteral("%1 %2：%3不拉伸 %4 超出图片的%5 %6")
                        .arg(WindowName(horizontal), SizeText(*picture),
                             Zh(first ? a.firstZh : a.secondZh), QString::number(margin),
                             Zh(a.directionZh), QString::number(a.length))};
                sink.Add(WindowArea(horizontal), WindowName(horizontal), text,
                         {MarginField("backMargins", side), WindowRegion(context, horizontal)});
            }
        }
    }
}

// Sets the same margins against the window as laid out for the sample text at the context's
// resolution, so a skin may pass at one dpi and fail at another.
void CheckWindowHoldsMargins(LintContext& context, LintSink& sink) {
    for (bool horizontal : kBothWindows) {
        const LintWindow* window = context.Window(horizontal);
        if (!window)
            continue;
        const Margins& m = BackMargins(context.Skin().params, horizontal);
        for (const MarginAxis& a : AxesOf(m, window->layout.width, window->layout.height)) {
            // Unlike the stretch rule, equality passes: with 40 + 40 in a window 80 wide the edges
            // just meet, while at 79 they overlap by one pixel. Margins of zero need no exception
            // here, as their sum is 0.
            if (a.MarginSum() <= a.length)
                continue;
            const QString size = SizeText(window->layout.width, window->layout.height);
            const LintText text{
                QStringLiteral("%1 window %2 at %3 dpi: its %4 %5 is less than non-stretch "
                               "%6 %7 + %8 %9; the edges overlap")
                    .arg(WindowName(horizontal), size, QString::number(context.Dpi()),
                         QString::fromLatin1(a.direction), QString::number(a.length),
                         QString::fromLatin1(a.first), QString::number(a.firstMargin),
                         QString::fromLatin1(a.second), QString::number(a.secondMargin)),
                QStringLiteral("%1 候选框 %2（%3 dpi）：%4 %5 小于%6不拉伸 %7 + %8不拉伸 %9，"
                               "边缘相互重叠")
                    .arg(WindowName(horizontal), size, QString::number(context.Dpi()),
                         Zh(a.directionZh), QString::number(a.length), Zh(a.firstZh),
                         QString::number(a.firstMargin), Zh(a.secondZh),
                         QString::number(a.secondMargin))};
            sink.Add(WindowArea(horizontal), WindowName(horizontal), text,
                     {MarginField("backMargins", a.first), {window->WholeInDrawing()}});
        }
    }
}

// Moves the window's edges inwards by the text margins, cuts the result to the window and asks
// whether some width and the height of one row are left.
void CheckDisplayArea(LintContext& context, LintSink& sink) {
    for (bool horizontal : kBothWindows) {
        const LintWindow* window = context.Window(horizontal);
        if (!window)
            continue;
        const Margins& t = window->params.text;
        const CandLayout& layout = window->layout;
        // What of the display area lies inside the window: a negative margin reaches outside.
        const LintRect inside = LintRect::At(0, 0, layout.width, layout.height);
        // Without the cut, a left margin of -50 would count 50 columns that lie outside the
        // window. Margins that cross, such as 110 left and 100 right in a window 200 wide, give
        // edges 110 and 90...
        const LintRect display =
            LintRect{t.left, t.top, inside.right - t.right, inside.bottom - t.bottom}.Intersected(
                inside);
        const int row = window->metrics.itemHeight;
        // A height of exactly one row is enough. In a window 60 high, margins of 20 above and
        // below leave 20 pixels, too few for a row of 24.
        if (display.Width() > 0 && display.Height() >= row)
            continue;
        // The position in the list is the marker's number less one: args[0] fills %1 and args[8]
        // fills %9, in both languages.
        const QStringList args = {WindowName(horizontal),
                                  SizeText(layout.width, layout.height),
                                  QString::number(context.Dpi()),
                                  QString::number(t.left),
                                  QString::number(t.top),
                                  QString::number(t.right),
                                  QString::number(t.bottom),
                                  SizeText(display.Width(), display.Height()),
                                  QString::number(row)};
        const LintText text{
            QStringLiteral("%1 window %2 at %3 dpi: text margins left %4, top %5, right %6, "
                           "bottom %7 leave a display area of %8 inside the window, less "
                           "than one candidate row of %9 px"),
            QStringLiteral("%1 候选框 %2（%3 dpi）：左边距 %4、上边距 %5、右边距 %6、下边距 %7 "
                           "在候选框内只留下 %8 的显示区，不足一行 %9 像素的候选")};
        // No width: a side margin is too large; else the top or bottom one.
        sink.Add(WindowArea(horizontal), WindowName(horizontal),
                 text.arg(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7],
                          args[8]),
                 {display.Width() > 0 ? QStringLiteral("textMargins.top")
                                      : QStringLiteral("textMargins.left"),
                  {window->WholeInDrawing()}});
    }
}

// Compares two pixel heights from the metrics; rows exactly as high as a line touch without
// overlapping and pass.
void CheckRowHeight(LintContext& context, LintSink& sink) {
    for (bool horizontal : kBothWindows) {
        const LintWindow* window = context.Window(horizontal);
        if (!window || window->metrics.itemHeight >= window->metrics.lineHeight)
            continue;
        // Needed for the message alone: it shows the skin's own row height, the value to change,
        // beside the pixels that were compared.
        const CandStyle& style =
            horizontal ? context.Skin().params.horzStyle : context.Skin().params.vertStyle;
        // Marks each candidate's cell instead of the whole window, shifted by InDrawing to where
        // the window stands in the merged drawing.
        std::vector<QRect> cells;
        for (const LayoutBox& cell : window->layout.cells)
            cells.push_back(window->InDrawing(cell));
        const LintText text{QStringLiteral("%1: row height %2 × line height %3 = %4 px at %5 dpi "
                                           "is lower than one line of text; rows overlap"),
                            QStringLiteral("%1：行高 %2 × 文字行高 %3 = %4 像素（%5 dpi），"
                                           "低于一行文字，各行相互重叠")};
        sink.Add(WindowArea(horizontal), WindowName(horizontal),
                 text.arg(WindowName(horizontal), QString::number(style.itemHeight),
                          QString::number(window->metrics.lineHeight),
                          QString::number(window->metrics.itemHeight),
                          QString::number(context.Dpi())),
                 {QStringLiteral("itemHeight"), std::move(cells)});
    }
}

// Reports rectangles that have a picture but no area. An element without pictures is passed over,
// since it would show nothing anyway. There is no region to mark, and the field falls back to the
// element's name.
void CheckStatusRectEmpty(LintContext& context, LintSink& sink) {
    const CSkinData& skin = context.Skin();
    for (const StatusElement& element : StatusElements()) {
        const SkinRect& r = skin.params.*element.rect;
        if (HasAnyPicture(skin, element) && (r.cx <= 0 || r.cy <= 0))
            sink.Add(LintArea::StatusBar, QString::fromLatin1(element.name),
                     LintText{QStringLiteral("%1 %2 is empty: its picture is never shown"),
                              QStringLiteral("%1 %2 为空：其图片从不显示")}
                         .arg(QString::fromLatin1(element.name), RectText(r)));
    }
}

void CheckStatusRectOutside(LintContext& context, LintSink& sink) {
    const CSkinData& skin = context.Skin();
    // The bar is as large as its picture, so without one there are no bounds to measure against.
    const Picture* status = skin.GetPicture(Status);
    if (!status)
        return;
    const LintRect bar = LintRect::At(0, 0, status->Width(), status->Height());
    for (const StatusElement& element : StatusElements()) {
        const SkinRect& r = skin.params.*element.rect;
        // IsDrawn comes first because Contains expects a rectangle that is not empty. Right and
        // bottom edges are exclusive: in a bar 200 wide, x 190 with cx 10 ends at 200 and fits,
        // while cx 11 is reported.
        if (!IsDrawn(skin, element) || bar.Contains(LintRectOf(r)))
            continue;
        sink.Add(LintArea::StatusBar, QString::fromLatin1(element.name),
                 LintText{QStringLiteral("%1 %2 reaches outside the status bar %3 and is cut off"),
                          QStringLiteral("%1 %2 超出状态栏 %3，被截去")}
                     .arg(QString::fromLatin1(element.name), RectText(r), SizeText(*status)),
                 {QString(), StatusRegion(r)});
    }
}

// Starts j after i, so each pair is looked at once and no element is compared with itself: the
// table's six entries make 15 pairs.
void CheckStatusRectOverlap(LintContext& context, LintSink& sink) {
    const CSkinData& skin = context.Skin();
    const std::vector<StatusElement>& elements = StatusElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            // This also guards the front() calls below: a drawn element has positive sides, so
            // StatusRegion returns a rectangle for it.
            if (!IsDrawn(skin, elements[i]) || !IsDrawn(skin, elements[j]))
                continue;
            const SkinRect& a = skin.params.*elements[i].rect;
            const SkinRect& b = skin.params.*elements[j].rect;
            // Rectangles that merely touch do not overlap: x 0 with cx 20 beside x 20 gives a
            // common left and right edge of 20, which is empty. With the second at x 15, five
            // columns are shared.
            const LintRect common = LintRectOf(a).Intersected(LintRectOf(b));
            if (common.IsEmpty())
                continue;
            const LintText text{
                QStringLiteral("%1 %2 and %3 %4 overlap by %5; the later one covers the other"),
                QStringLiteral("%1 %2 与 %3 %4 重叠 %5，后者遮住前者")};
            // Filed under the earlier element, though the regions mark both rectangles.
            sink.Add(LintArea::StatusBar, QString::fromLatin1(elements[i].name),
                     text.arg(QString::fromLatin1(elements[i].name), RectText(a),
                              QString::fromLatin1(elements[j].name), RectText(b),
                              SizeText(common.Width(), common.Height())),
                     {QString(), {StatusRegion(a).front(), StatusRegion(b).front()}});
        }
    }
}

// Reports elements that have some of their state pictures but not all.
void CheckStatusStatesComplete(LintContext& context, LintSink& sink) {
    const CSkinData& skin = context.Skin();
    for (const StatusElement& element : StatusElements()) {
        QStringList missing;
        for (SkinPicture slot : element.pictures) {
            if (!skin.HasPicture(slot))
                missing << SlotName(slot);
        }
        // With every picture missing the element is simply left out of the skin, which is no fault
        // for this rule. An element with a single picture can thus not be reported, as it lacks
        // either none or all.
        if (missing.isEmpty() || qsizetype(missing.size()) == qsizetype(element.pictures.size()))
            continue;
        // The first missing picture's field is the one to fill.
        sink.Add(
            LintArea::StatusBar, QString::fromLatin1(element.name),
            LintText{QStringLiteral("%1: no picture for %2; the button disappears in that state"),
                     QStringLiteral("%1：%2 没有图片，按钮在该状态下消失")}
                .arg(QString::fromLatin1(element.name), missing.join(QStringLiteral(", "))),
            {missing.front(), StatusRegion(skin.params.*element.rect)});
    }
}

// Takes the first present picture as the measure for the rest; states without a picture are
// skipped and left to CheckStatusStatesComplete.
void CheckStatusStateSizes(LintContext& context, LintSink& sink) {
    const CSkinData& skin = context.Skin();
    for (const StatusElement& element : StatusElements()) {
        QStringList sizes;
        // A default QSize is invalid (-1 × -1), which marks that no picture has been met yet.
        QSize first;
        QString differing; // the first picture whose size differs from the first one's
        for (SkinPicture slot : element.pictures) {
            const Picture* picture = skin.GetPicture(slot);
            if (!picture)
                continue;
            const QSize size(picture->Width(), picture->Height());
            // Once set, differing stays as it is, so the field names the first odd picture. For
            // language buttons 20, 20, 24 and 24 wide with equal heights, that is the third,
            // EnglishButton.
            if (differing.isEmpty() && first.isValid() && size != first)
                differing = SlotName(slot);
            if (!first.isValid())
                first = size;
            // Sizes that agree are listed too, so that the message shows which pictures form the
            // majority.
            sizes << SlotName(slot) + QLatin1Char(' ') + SizeText(*picture);
        }
        if (!differing.isEmpty())
            sink.Add(LintArea::StatusBar, QString::fromLatin1(element.name),
                     LintText{QStringLiteral(
                                  "%1: state pictures of different sizes (%2); give them one size"),
                              QStringLiteral("%1：各状态图片大小不一（%2），应统一大小")}
                         .arg(QString::fromLatin1(element.name), sizes.join(QStringLiteral(", "))),
                     {differing, StatusRegion(skin.params.*element.rect)});
    }
}

// Gives a finding for each picture, not for each element, as the states may differ in size.
void CheckStatusPictureScaled(LintContext& context, LintSink& sink) {
    const CSkinData& skin = context.Skin();
    for (const StatusElement& element : StatusElements()) {
        const SkinRect& r = skin.params.*element.rect;
        for (SkinPicture slot : element.pictures) {
            const Picture* picture = skin.GetPicture(slot);
            // Any difference counts, in either direction: a picture of 20 × 20 in a rectangle of
            // 20 × 22 is reported. Elements that are not drawn are skipped, since nothing is
            // scaled for them.
            if (!picture || !IsDrawn(skin, element) ||
                (picture->Width() == r.cx && picture->Height() == r.cy))
                continue;
            // The element is the picture's slot, so the field falls back to the picture and not to
            // the rectangle, while the region marks the rectangle.
            sink.Add(LintArea::StatusBar, SlotName(slot),
                     LintText{QStringLiteral("%1 %2 is scaled into %3 %4"),
                              QStringLiteral("%1 %2 被缩放到 %3 %4")}
                         .arg(SlotName(slot), SizeText(*picture), QString::fromLatin1(element.name),
                              SizeText(r.cx, r.cy)),
                     {QString(), StatusRegion(r)});
        }
    }
}

void CheckPageButtonsWithoutPictures(LintContext& context, LintSink& sink) {
    for (bool horizontal : kBothWindows) {
        const LintWindow* window = context.Window(horizontal);
        // The forward button's presence in the layout stands for the placement showing page
        // buttons at all. One picture out of the four is enough to pass.
        if (!window || !window->layout.forwardButton ||
            !PresentPageButtons(context.Skin(), horizontal).empty())
            continue;
        std::vector<QRect> buttons;
        // The condition above tested the forward button alone, so each is tested again before it
        // is dereferenced.
        for (const auto& button : {window->layout.backwardButton, window->layout.forwardButton}) {
            if (button)
                buttons.push_back(window->InDrawing(*button));
        }
        sink.Add(WindowArea(horizontal), WindowName(horizontal),
                 LintText{QStringLiteral("%1: page buttons are placed (place %2) but none of the "
                                         "four page button pictures is present"),
                          QStringLiteral("%1：已放置翻页按钮（位置 %2），但四个翻页按钮图片都没有")}
                     .arg(WindowName(horizontal), QString::number(window->params.pageButtonPlace)),
                 {SlotName(kPageButtons[horizontal ? 0 : 1][0]), std::move(buttons)});
    }
}

// The reverse of CheckPageButtonsWithoutPictures: pictures without buttons in the layout. The two
// cannot both report the same window, since one needs the list of pictures empty and the other
// needs it filled.
void CheckPageButtonPicturesUnused(LintContext& context, LintSink& sink) {
    for (bool horizontal : kBothWindows) {
        const LintWindow* window = context.Window(horizontal);
        const std::vector<SkinPicture> present = PresentPageButtons(context.Skin(), horizontal);
        if (!window || window->layout.forwardButton || present.empty())
            continue;
        QStringList names;
        for (SkinPicture slot : present)
            names << SlotName(slot);
        // No region is given, because the layout has no button to mark.
        sink.Add(WindowArea(horizontal), WindowName(horizontal),
                 LintText{QStringLiteral("%1: %2 present but the placement shows no page buttons"),
                          QStringLiteral("%1：有 %2，但翻页按钮位置设为不显示")}
                     .arg(WindowName(horizontal), names.join(QStringLiteral(", "))),
                 {QStringLiteral("pageButtonPlace")});
    }
}

// Needs no layout, so it also checks the buttons of a window that has no background picture.
void CheckPageButtonSquare(LintContext& context, LintSink& sink) {
    for (bool horizontal : kBothWindows) {
        for (SkinPicture slot : PresentPageButtons(context.Skin(), horizontal)) {
            // Used without a null test: the slots come from PresentPageButtons, which relies on
            // HasPicture and GetPicture agreeing.
            const Picture* picture = context.Skin().GetPicture(slot);
            // The square's side is the picture's width, so extra height does no harm: 16 × 48
            // shows its top 16 rows, while 16 × 12 lacks four of them.
            if (picture->Height() >= picture->Width())
                continue;
            sink.Add(
                WindowArea(horizontal), SlotName(slot),
                LintText{QStringLiteral("%1 %2: the button shows its top %3 × %3 square, "
                                        "which reaches past the picture's height"),
                         QStringLiteral("%1 %2：按钮显示其顶部 %3 × %3 的正方形，超出图片的高度")}
                    .arg(SlotName(slot), SizeText(*picture), QString::number(picture->Width())));
        }
    }
}

// Goes by size alone and compares with the window laid out at the context's resolution, so the
// result can change with the dpi and the sample text.
void CheckForegroundCovers(LintContext& context, LintSink& sink) {
    for (bool horizontal : kBothWindows) {
        const LintWindow* window = context.Window(horizontal);
        if (!window)
            continue;
        // Both branches are arrays of two slots and so have one type, which the conditional
        // operator requires; bare braced lists could not stand there.
        for (SkinPicture slot : horizontal ? std::array{HorzFGImage1, HorzFGImage2}
                                           : std::array{VertFGImage1, VertFGImage2}) {
            const Picture* picture = context.Skin().GetPicture(slot);
            // Being smaller in one direction is enough to pass: for a window of 300 × 80, a
            // foreground of 300 × 80 is reported and one of 400 × 60 is not.
            if (!picture || picture->Width() < window->layout.width ||
                picture->Height() < window->layout.height)
                continue;
            sink.Add(WindowArea(horizontal), SlotName(slot),
                     LintText{QStringLiteral("%1 %2 is as large as the %3 window %4 at %5 dpi or "
                                             "larger in both directions: it covers the candidates"),
                              QStringLiteral("%1 %2 在两个方向上都不小于 %3 候选框 %4（%5 dpi）："
                                             "它遮住了候选项")}
                         .arg(SlotName(slot), SizeText(*picture), WindowName(horizontal),
                              SizeText(window->layout.width, window->layout.height),
                              QString::number(context.Dpi())),
                     {QString(), {window->WholeInDrawing()}});
        }
    }
}
