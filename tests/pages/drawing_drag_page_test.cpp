#include "cand_page.h"
#include "child_controls.h"
#include "field_table.h"
#include "page_factory.h"
#include "page_host.h"
#include "preview_page.h"
#include "preview_sections.h"
#include "scripted_prompts.h"
#include "status_page.h"
#include "status_sections.h"
#include "test_skins.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

// Designing on the pages' drawings through the drawings' own mouse and key events: what a drag
// writes (through the column's fields, exactly the bytes of their rows, within their ranges) at
// each zoom and resolution, and that a click which drags nothing stays a click.

namespace {

constexpr Zoom kHalf = Zoom::Reduction(2), kQuarter = Zoom::Reduction(4);
const int kLangX = FieldControlId(PageStatus, u"语言按钮设置：x");
const int kLangY = FieldControlId(PageStatus, u"语言按钮设置：y");
const int kLangCx = FieldControlId(PageStatus, u"语言按钮设置：cx");
const int kLangCy = FieldControlId(PageStatus, u"语言按钮设置：cy");
constexpr QRgb kLanguageColour = 0xFFFF0000;

bool SameBytes(const SkinParams& a, const SkinParams& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Presses at `from`, moves there in `steps` moves and releases at `to`; logical pixels of the
// drawing, which are its device pixels here.
void Drag(QWidget* drawing, QPoint from, QPoint to, int steps = 3) {
    QTest::mousePress(drawing, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(drawing, from + (to - from) * i / steps);
    QTest::mouseRelease(drawing, Qt::LeftButton, {}, to);
}

// The pointer over the drawing with no button held, straight to it.
void Hover(QWidget* drawing, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), drawing->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(drawing, &move);
}

// Lays a page's drawing out for a new view, as the view strip does.
void ApplyView(CSkinEditPage& page, CSkinImageDialog& drawing, DrawingView view) {
    drawing.SetView(std::move(view));
    SendNotify(&page, page.PageId(), 0);
    SendNotify(&page, page.PageId(), 0);
    QCoreApplication::processEvents();
}

// A status bar of 120 × 30 with the language button at (10, 5) of 20 × 20, the shape button
// beside it and a logo under the language button's right half.
std::unique_ptr<CSkinData> StatusSkin() {
    auto skin = MinimalSkin();
    skin->PutPicture(Status, SolidPicture(120, 30, Qt::gray));
    skin->PutPicture(SChineseButton, SolidPicture(20, 20, QColor::fromRgb(kLanguageColour)));
    skin->PutPicture(TChineseButton, SolidPicture(20, 20, Qt::green));
    skin->PutPicture(FullShapeButton, SolidPicture(20, 20, Qt::black));
    skin->PutPicture(HalfShapeButton, SolidPicture(20, 20, Qt::white));
    SkinParams& p = skin->params;
    p.logoRect = {20, 0, 30, 30};
    p.langButtonRect = {10, 5, 20, 20};
    p.shapeButtonRect = {60, 5, 20, 20};
    p.symbolButtonRect = p.softkbButtonRect = p.menuButtonRect = {0, 0, 0, 0};
    return skin;
}

class StatusDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        skin = StatusSkin();
        page = std::make_unique<CStatusPage>(&helpOn, prompts);
        ShowPageInHost(*page, host, skin.get());
        host.notifies.clear();
    }
    CStatusImageDialog& Drawing() const { return page->StatusDrawing(); }
    QString Field(int id) const { return ControlText(page->ParamDialog()->GetDlgItem(id)); }
    // A point of the status bar (its pixels) in the drawing's pixels at the view's zoom.
    QPoint At(QPoint inBar) {
        Drawing().RenderBuffer();
        return Drawing().PictureOriginInClient() + ZoomPoint(inBar, Drawing().View().zoom);
    }
    void SetZoom(Zoom zoom) {
        DrawingView view;
        view.zoom = zoom;
        ApplyView(*page, Drawing(), view);
    }
    int Changes() const {
        return int(std::count(host.notifies.begin(), host.notifies.end(),
                              std::pair<intptr_t, intptr_t>{PageStatus, 1}));
    }

    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin;
    std::unique_ptr<CStatusPage> page;
};

TEST_F(StatusDragTest, DraggingAButtonMovesExactlyItsPositionAndTheFieldsFollowLive) {
    SkinParams expected = skin->params;
    expected.langButtonRect.x = 20;
    expected.langButtonRect.y = 8;
    const QPoint from = At({12, 10}); // over the logo too: the button is drawn over it
    QTest::mousePress(&Drawing(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&Drawing(), from + QPoint(5, 0));
    EXPECT_EQ(Field(kLangX), QStringLiteral("15")) << "the column follows during the drag";
    QTest::mouseMove(&Drawing(), from + QPoint(10, 3));
    QTest::mouseRelease(&Drawing(), Qt::LeftButton, {}, from + QPoint(10, 3));
    EXPECT_TRUE(SameBytes(skin->params, expected));
    EXPECT_EQ(Field(kLangX), QStringLiteral("20"));
    EXPECT_EQ(Field(kLangY), QStringLiteral("8"));
    EXPECT_EQ(Drawing().SelectedSection(), 2);
    EXPECT_EQ(Drawing().States().language, 0) << "a drag is no click";
    EXPECT_GT(Changes(), 0);
}

TEST_F(StatusDragTest, AClickThatDoesNotDragStillCyclesTheButtonAndMovesNothing) {
    const SkinParams before = skin->params;
    const QPoint at = At({15, 10});
    QTest::mousePress(&Drawing(), Qt::LeftButton, {}, at);
    QTest::mouseMove(&Drawing(), at + QPoint(1, 1)); // a hand's tremble
    QTest::mouseRelease(&Drawing(), Qt::LeftButton, {}, at + QPoint(1, 1));
    EXPECT_EQ(Drawing().States().language, 1);
    EXPECT_TRUE(SameBytes(skin->params, before));
    EXPECT_EQ(Changes(), 0);
    QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, At({65, 10}));
    EXPECT_EQ(Drawing().States().shape, 0);
    EXPECT_EQ(Drawing().SelectedSection(), 3);
}

TEST_F(StatusDragTest, CornerHandlesResizeAtEveryZoomAndTheRangesStopTheDrag) {
    for (Zoom zoom : {kQuarter, kHalf, Zoom(1), Zoom(2), Zoom(8)}) {
        SCOPED_TRACE(ZoomText(zoom).toStdString());
        skin->params.langButtonRect = {10, 5, 20, 20};
        page->ParamDialog()->SetSkin(skin.get());
        SetZoom(zoom);
        QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, At({15, 10})); // selects it
        // Bottom-right: 8 skin pixels right and 4 down, whatever the zoom (at 25 % two device
        // pixels and one, just past the drag's threshold).
        Drag(&Drawing(), At({30, 25}), At({38, 29}));
        EXPECT_EQ(skin->params.langButtonRect, (SkinRect{10, 5, 28, 24}));
        // Top-left towards the corner of the bar: x stops at 0 and the width with it, so the
        // right edge stays.
        Drag(&Drawing(), At({10, 5}), At({-20, 1}));
        EXPECT_EQ(skin->params.langButtonRect, (SkinRect{0, 1, 38, 28}));
        EXPECT_EQ(Field(kLangCx), QStringLiteral("38"));
        EXPECT_EQ(Field(kLangCy), QStringLiteral("28"));
    }
    // A move stops at the range's end and keeps the size.
    SetZoom(1);
    Drag(&Drawing(), At({5, 10}), At({5, -100}));
    EXPECT_EQ(skin->params.langButtonRect, (SkinRect{0, 0, 38, 28}));
}

TEST_F(StatusDragTest, ADragKeepsThePressesZoomWhenTheDrawingTakesAnotherOnTheWay) {
    SetZoom(2);
    const QPoint from = At({15, 10});
    QTest::mousePress(&Drawing(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&Drawing(), from + QPoint(10, 0));
    EXPECT_EQ(skin->params.langButtonRect.x, 15);
    // A fitted drawing refits while the button is held (a picture the drag grows).
    DrawingView view = Drawing().View();
    view.zoom = kHalf;
    Drawing().SetView(view);
    QTest::mouseMove(&Drawing(), from + QPoint(20, 0));
    QTest::mouseRelease(&Drawing(), Qt::LeftButton, {}, from + QPoint(20, 0));
    EXPECT_EQ(skin->params.langButtonRect.x, 20) << "20 device pixels at 200 %, not at 50 %";
}

TEST_F(StatusDragTest, ArrowKeysNudgeTheSelectedRectangleWithinItsRange) {
    QTest::keyClick(&Drawing(), Qt::Key_Right);
    EXPECT_EQ(skin->params.langButtonRect.x, 10) << "nothing selected yet";
    QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, At({15, 10}));
    QTest::keyClick(&Drawing(), Qt::Key_Right);
    QTest::keyClick(&Drawing(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(skin->params.langButtonRect, (SkinRect{11, 15, 20, 20}));
    EXPECT_EQ(Field(kLangY), QStringLiteral("15"));
    QTest::keyClick(&Drawing(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&Drawing(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(skin->params.langButtonRect.x, 0) << "held at the range's end";
    // A click beside every rectangle drops the selection: the keys move nothing.
    QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, At({100, 2}));
    EXPECT_EQ(Drawing().SelectedSection(), -1);
    QTest::keyClick(&Drawing(), Qt::Key_Right);
    EXPECT_EQ(skin->params.langButtonRect.x, 0);
}

TEST_F(StatusDragTest, TheHandleFrameIsDrawnOverTheDrawingOnlyWhileSelected) {
    constexpr QRgb kTraditional = 0xFF00FF00;
    const QPoint corner = At({10, 5});
    QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, At({15, 10})); // selects, shows traditional
    ASSERT_EQ(Drawing().States().language, 1);
    EXPECT_NE(Drawing().RenderBuffer().pixel(corner), kTraditional);
    EXPECT_EQ(Drawing().RenderBuffer().pixel(At({20, 15})), kTraditional) << "inside: the skin";
    QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, At({100, 2}));
    EXPECT_EQ(Drawing().RenderBuffer().pixel(corner), kTraditional);
}

// The editor's first column builds its lower rows after the first frame; a drag that comes
// before them still reads, ranges and writes their fields.
TEST(DragColumn, AFieldOfARowStillWaitingIsReadAndWrittenAsABuiltOne) {
    struct NoWaiting {
        ~NoWaiting() { CSkinParamDialog::SetRowsWaitForFirstFrame(false); }
    } noWaiting;
    CSkinParamDialog::SetRowsWaitForFirstFrame(true);
    auto skin = StatusSkin();
    skin->params.menuButtonRect = {1, 2, 3, 4};
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    auto page = MakeEditorPage(PageStatus, &helpOn, prompts);
    page->CreatePage(PageHost::PageRect(), &host, skin.get());
    page->SetSkin(skin.get());
    CSkinParamDialog& column = *page->ParamDialog();
    ASSERT_TRUE(column.HasWaitingRows()) << "the menu button's section is below the column";
    const int cy = FieldControlId(PageStatus, u"功能菜单按钮设置：cy");
    EXPECT_EQ(column.NumberFieldValue(cy), 4);
    EXPECT_EQ(column.NumberRange(cy).maximum, kStatusNumberMax);
    column.SetNumberFieldValue(cy, 9);
    EXPECT_EQ(skin->params.menuButtonRect.cy, 9);
    EXPECT_EQ(ControlText(column.GetDlgItem(cy)), QStringLiteral("9"));
}

// --- Candidate windows ------------------------------------------------------------------------

class CandDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        skin = MinimalSkin();
        skin->PutPicture(HorzCand, SolidPicture(60, 30, QColor(200, 220, 240)));
        skin->params.horzBackMargins = {3, 4, 5, 6};
        skin->params.horzTextMargins = {8, 2, 8, 2};
        page = std::make_unique<CCandPage>(false, &helpOn, prompts);
        ShowPageInHost(*page, host, skin.get());
        Guides(true, 1);
    }
    CCandImageDialog& Drawing() const {
        return static_cast<CCandImageDialog&>(*page->DrawingDialog());
    }
    void Guides(bool on, Zoom zoom) {
        DrawingView view;
        view.guides = on;
        view.zoom = zoom;
        ApplyView(*page, Drawing(), view);
        Drawing().RenderBuffer();
    }
    // A point on a line (its first device pixel across, its middle along).
    QPoint OnLine(int index) {
        const QLine line = Drawing().MarginLines()[index].line;
        return Drawing().PictureOriginInClient() + ZoomPoint(line.center(), Drawing().View().zoom);
    }

    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin;
    std::unique_ptr<CCandPage> page;
};

TEST_F(CandDragTest, EachLineDragsItsMarginAndOnlyThat) {
    // Lines 0-3: nine-piece left, top, right, bottom; 4-7: the display area's.
    const struct {
        int line;
        Zoom zoom;
        QPoint by; // device pixels
        Margins back, text;
    } cases[] = {
        {0, 1, {4, 9}, {7, 4, 5, 6}, {8, 2, 8, 2}},
        {0, 4, {8, 0}, {5, 4, 5, 6}, {8, 2, 8, 2}},
        {2, 1, {3, 0}, {3, 4, 2, 6}, {8, 2, 8, 2}}, // the right margin shrinks going right
        {1, 2, {0, 6}, {3, 7, 5, 6}, {8, 2, 8, 2}},
        {3, 1, {0, -3}, {3, 4, 5, 9}, {8, 2, 8, 2}},
        {4, 1, {3, 0}, {3, 4, 5, 6}, {11, 2, 8, 2}},
        {6, 8, {-16, 0}, {3, 4, 5, 6}, {8, 2, 10, 2}},
        {5, 1, {0, 3}, {3, 4, 5, 6}, {8, 5, 8, 2}},
        {0, 1, {-50, 0}, {0, 4, 5, 6}, {8, 2, 8, 2}}, // stops at 0
        // Reduced, each device pixel is 2 or 4 skin pixels.
        {0, kHalf, {4, 0}, {11, 4, 5, 6}, {8, 2, 8, 2}},
        {3, kHalf, {0, -3}, {3, 4, 5, 12}, {8, 2, 8, 2}},
        {4, kQuarter, {3, 0}, {3, 4, 5, 6}, {20, 2, 8, 2}},
        {1, kQuarter, {0, 3}, {3, 16, 5, 6}, {8, 2, 8, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SCOPED_TRACE(ZoomText(c.zoom).toStdString());
        skin->params.horzBackMargins = {3, 4, 5, 6};
        skin->params.horzTextMargins = {8, 2, 8, 2};
        page->ParamDialog()->SetSkin(skin.get());
        Guides(true, c.zoom);
        SkinParams expected = skin->params;
        expected.horzBackMargins = c.back;
        expected.horzTextMargins = c.text;
        const QPoint from = OnLine(c.line);
        EXPECT_EQ(Drawing().cursor().shape(), Qt::ArrowCursor);
        Hover(&Drawing(), from);
        EXPECT_EQ(Drawing().cursor().shape(),
                  c.line % 2 == 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        Drag(&Drawing(), from, from + c.by);
        EXPECT_TRUE(SameBytes(skin->params, expected));
        Hover(&Drawing(), from + QPoint(0, 1000)); // below the window
    }
}

TEST_F(CandDragTest, WithoutTheGuidesTheLinesStayPutAndTheValueShowsOnlyWhileDragging) {
    const QPoint from = OnLine(0);
    const QImage still = Drawing().RenderBuffer();
    QTest::mousePress(&Drawing(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&Drawing(), from + QPoint(4, 0));
    ASSERT_TRUE(Drawing().IsDragging());
    const QImage dragging = Drawing().RenderBuffer();
    QTest::mouseRelease(&Drawing(), Qt::LeftButton, {}, from + QPoint(4, 0));
    // The label stands beside the pointer, right of and below it, in the drawing only.
    const QRect beside(from + QPoint(4, 0) + QPoint(10, 10), QSize(10, 8));
    int differing = 0;
    for (int y = beside.top(); y <= beside.bottom(); ++y)
        for (int x = beside.left(); x <= beside.right(); ++x)
            differing += dragging.pixel(x, y) != still.pixel(x, y);
    EXPECT_GT(differing, 20);
    EXPECT_EQ(skin->params.horzBackMargins.left, 7);
    EXPECT_EQ(page->ParamDialog()->LastChange().name, QStringLiteral("背景设置：左不拉伸"));

    Guides(false, 1);
    const SkinParams before = skin->params;
    Drag(&Drawing(), OnLine(0), OnLine(0) + QPoint(4, 0));
    EXPECT_TRUE(SameBytes(skin->params, before));
}

// --- Preview --------------------------------------------------------------------------------

TEST(PreviewDrag, PartsArePlacedInSkinPixelsAtTheResolutionDrawn) {
    auto skin = std::make_unique<CSkinData>();
    skin->SetNewSkinDefaults(96);
    skin->PutPicture(Status, SolidPicture(100, 22, Qt::gray));
    skin->PutPicture(HorzCand, SolidPicture(40, 40, Qt::white));
    skin->PutPicture(VertCand, SolidPicture(40, 40, QColor(0, 0, 200)));
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    CPreviewPage page(&helpOn, prompts);
    ShowPageInHost(page, host, skin.get());
    auto& drawing = static_cast<CPreviewImageDialog&>(*page.DrawingDialog());
    int row = 0;
    // Each section's text, then its place's fields.
    const char16_t* const texts[4][3] = {
        {u"皮肤名称设置：皮肤名称", u"皮肤名称设置：绘制位置 x", u"皮肤名称设置：绘制位置 y"},
        {u"皮肤版本设置：皮肤版本", u"皮肤版本设置：绘制位置 x", u"皮肤版本设置：绘制位置 y"},
        {u"皮肤作者设置：作者名称", u"皮肤作者设置：绘制位置 x", u"皮肤作者设置：绘制位置 y"},
        {u"其他信息设置：其他信息", u"其他信息设置：绘制位置 x", u"其他信息设置：绘制位置 y"},
    };
    for (const auto& names : texts) {
        const int ids[3] = {FieldControlId(PagePreview, names[0]),
                            FieldControlId(PagePreview, names[1]),
                            FieldControlId(PagePreview, names[2])};
        ASSERT_TRUE(ids[0] >= 0 && ids[1] >= 0 && ids[2] >= 0);
        SetControlText(page.ParamDialog()->GetDlgItem(ids[0]), QStringLiteral("皮肤"));
        page.ParamDialog()->SetNumberFieldValues({{ids[1], 10}, {ids[2], 200 + 40 * row++}});
    }
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        DrawingView view;
        view.dpi = dpi;
        ApplyView(page, drawing, view);
        // Each part by a point of it that no later part covers.
        for (std::size_t i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            drawing.RenderBuffer();
            const std::vector<CPreviewImageDialog::Element> elements = drawing.Elements();
            ASSERT_EQ(elements.size(), 3u + 4u) << "three pictures and four texts";
            std::optional<QPoint> free;
            for (int y = elements[i].box.top(); y <= elements[i].box.bottom() && !free; ++y)
                for (int x = elements[i].box.left(); x <= elements[i].box.right() && !free; ++x)
                    if (std::none_of(elements.begin() + i + 1, elements.end(),
                                     [&](const auto& e) { return e.box.contains(x, y); }))
                        free = QPoint(x, y);
            ASSERT_TRUE(free);
            CSkinParamDialog& column = *page.ParamDialog();
            const int x = column.NumberFieldValue(elements[i].xEditId);
            const int y = column.NumberFieldValue(elements[i].yEditId);
            const QPoint at = drawing.PictureOriginInClient() + *free;
            Hover(&drawing, at);
            EXPECT_EQ(drawing.cursor().shape(), Qt::SizeAllCursor);
            // 15 by 6 device pixels: 15 and 6 skin pixels at 96 DPI, 10 and 4 at 144.
            Drag(&drawing, at, at + QPoint(15, 6));
            EXPECT_EQ(column.NumberFieldValue(elements[i].xEditId), x + (dpi == 96 ? 15 : 10));
            EXPECT_EQ(column.NumberFieldValue(elements[i].yEditId), y + (dpi == 96 ? 6 : 4));
        }
    }
}

} // namespace
