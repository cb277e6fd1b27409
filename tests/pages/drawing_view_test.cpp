#include "cand_page.h"
#include "cand_window.h"
#include "drawing_strip.h"
#include "drawing_view.h"
#include "page_host.h"
#include "pixel_checks.h"
#include "scripted_prompts.h"
#include "skin_canvas.h"
#include "status_page.h"
#include "test_skins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr QRgb kBlocks[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000}; // last: clear
constexpr QRgb kLanguage = 0xFF00FF00, kStatusFace = 0xFF808080;

// A status bar of 2 × 2 pixels, one of each of kBlocks, without buttons.
std::unique_ptr<CSkinData> TinyStatusSkin() {
    auto skin = MinimalSkin();
    QImage pixels(2, 2, QImage::Format_ARGB32);
    for (int i = 0; i < 4; ++i)
        pixels.setPixel(i % 2, i / 2, kBlocks[i]);
    skin->PutPicture(Status, std::make_unique<Picture>(pixels));
    for (SkinRect* rect : {&skin->params.logoRect, &skin->params.langButtonRect,
                           &skin->params.shapeButtonRect, &skin->params.symbolButtonRect,
                           &skin->params.softkbButtonRect, &skin->params.menuButtonRect})
        *rect = {0, 0, 0, 0};
    return skin;
}

// A status bar of 120 × 30 with only the language button, at (10, 5) and 20 × 20.
std::unique_ptr<CSkinData> ButtonStatusSkin() {
    auto skin = TinyStatusSkin();
    skin->PutPicture(Status, SolidPicture(120, 30, QColor::fromRgb(kStatusFace)));
    for (SkinPicture slot : {SChineseButton, TChineseButton, EnglishButton, CapsLockButton})
        skin->PutPicture(slot, SolidPicture(20, 20, QColor::fromRgb(kLanguage)));
    skin->params.langButtonRect = {10, 5, 20, 20};
    return skin;
}

TEST(DrawingViewArithmetic, ZoomStepsAndTheUnzoomedSpace) {
    EXPECT_EQ(StepZoom(1, 1), 2);
    EXPECT_EQ(StepZoom(4, 1), 8);
    EXPECT_EQ(StepZoom(8, 1), 8);
    EXPECT_EQ(StepZoom(2, -1), 1);
    EXPECT_EQ(StepZoom(1, -3), 1);
    EXPECT_EQ(ClampZoom(0), 1);
    EXPECT_EQ(ClampZoom(5), 4);
    EXPECT_EQ(ClampZoom(99), 8);
    struct Case {
        QPoint device;
        int zoom;
        QPoint skin;
    } cases[] = {{{0, 0}, 4, {0, 0}},     {{3, 7}, 4, {0, 1}},   {{8, 8}, 4, {2, 2}},
                 {{-1, -4}, 4, {-1, -1}}, {{-5, 9}, 2, {-3, 4}}, {{13, 13}, 1, {13, 13}}};
    for (const Case& c : cases)
        EXPECT_EQ(UnzoomPoint(c.device, c.zoom), c.skin) << c.device.x() << "," << c.zoom;
    EXPECT_EQ(UnzoomSize({801, 799}, 8), QSize(100, 99));
    EXPECT_EQ(UnzoomSize({801, 799}, 1), QSize(801, 799));
    // The part of a 10 × 5 picture at 800 % under an area: whole skin pixels.
    const ZoomedPart part = ZoomedPartIn({10, 10, 80, 40}, 8, {30, 0, 20, 100});
    EXPECT_EQ(part.source, QRect(2, 0, 3, 5));
    EXPECT_EQ(part.destination, QRect(26, 10, 24, 40));
    EXPECT_TRUE(ZoomedPartIn({10, 10, 80, 40}, 8, {0, 0, 10, 10}).source.isEmpty());
}

TEST(DrawingViewArithmetic, BackdropsFillTheWholeBuffer) {
    QImage buffer(32, 16, QImage::Format_ARGB32_Premultiplied);
    DrawingView view;
    PaintBackdrop(buffer, view, buffer.rect());
    EXPECT_TRUE(AllNear(buffer, buffer.rect(), Qt::white, 0));
    view.backdrop = DrawingBackdrop::Dark;
    PaintBackdrop(buffer, view, buffer.rect());
    EXPECT_TRUE(AllNear(buffer, buffer.rect(), QColor(0x20, 0x21, 0x24), 0));
    view.backdrop = DrawingBackdrop::Checkerboard;
    PaintBackdrop(buffer, view, buffer.rect());
    EXPECT_NE(buffer.pixel(0, 0), buffer.pixel(8, 0));
    EXPECT_EQ(buffer.pixel(0, 0), buffer.pixel(8, 8));
    EXPECT_EQ(buffer.pixel(7, 7), buffer.pixel(0, 0));
    view.backdrop = DrawingBackdrop::Picture; // without a picture: white
    PaintBackdrop(buffer, view, buffer.rect());
    EXPECT_TRUE(AllNear(buffer, buffer.rect(), Qt::white, 0));
    view.backdropPicture = QImage(3, 3, QImage::Format_ARGB32);
    view.backdropPicture.fill(Qt::darkCyan);
    PaintBackdrop(buffer, view, buffer.rect());
    EXPECT_TRUE(AllNear(buffer, buffer.rect(), Qt::darkCyan, 0));
}

class DrawingViewPageTest : public ::testing::Test {
protected:
    void OpenStatus(std::unique_ptr<CSkinData> newSkin) {
        skin = std::move(newSkin);
        status = std::make_unique<CStatusPage>(&helpOn, prompts);
        ShowPageInHost(*status, host, skin.get());
    }
    void OpenCand() {
        skin = MinimalSkin();
        cand = std::make_unique<CCandPage>(false, &helpOn, prompts);
        ShowPageInHost(*cand, host, skin.get());
    }
    CSkinEditPage& Page() const { return status ? *(CSkinEditPage*)status.get() : *cand; }
    CSkinImageDialog& Drawing() const { return *Page().DrawingDialog(); }
    CDrawingStrip& Strip() const { return *Page().DrawingStrip(); }
    void Zoom(int zoom) {
        Strip().ZoomBox()->setCurrentText(QString::number(zoom * 100) + "%");
        ASSERT_EQ(Drawing().View().zoom, zoom);
    }
    void ChooseBackdrop(DrawingBackdrop backdrop) {
        Strip().BackdropBox()->setCurrentIndex(int(backdrop));
        Q_EMIT Strip().BackdropBox()->activated(int(backdrop));
    }
    // The device pixel of the drawing where the status bar's pixel `at` starts.
    QPoint StatusPixel(QSize background, QPoint at) const {
        const int zoom = Drawing().View().zoom;
        const QPoint origin =
            StatusBarOrigin(UnzoomSize(Drawing().DeviceClientSize(), zoom), background);
        return (origin + at) * zoom;
    }
    // Where the unzoomed drawing centres a picture of `size` in the drawing area.
    QRect CentredInArea(QSize size) const {
        const QSize area = Page().DrawingContainer()->size();
        const int x = size.width() < area.width() ? (area.width() - size.width()) / 2 : 0;
        const int y = size.height() < area.height() ? (area.height() - size.height()) / 2 : 0;
        return QRect(QPoint(x, y), size);
    }
    void ClickStatus(QPoint device) {
        QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, device); // offscreen: ratio 1
    }

    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin;
    std::unique_ptr<CStatusPage> status;
    std::unique_ptr<CCandPage> cand;
};

TEST_F(DrawingViewPageTest, AZoomedPictureIsMagnifiedIntoSharpBlocksOverTheBackdrop) {
    OpenStatus(TinyStatusSkin());
    Zoom(4);
    for (DrawingBackdrop backdrop : {DrawingBackdrop::White, DrawingBackdrop::Dark}) {
        ChooseBackdrop(backdrop);
        const QImage drawing = Drawing().RenderBuffer();
        const QRgb behind = backdrop == DrawingBackdrop::White ? 0xFFFFFFFF : 0xFF202124;
        const QPoint corner = StatusPixel({2, 2}, {0, 0});
        for (int i = 0; i < 4; ++i) {
            const QRect block(corner + QPoint(i % 2, i / 2) * 4, QSize(4, 4));
            const QRgb expected = kBlocks[i] ? kBlocks[i] : behind; // the clear pixel: backdrop
            EXPECT_TRUE(AllNear(drawing, block, QColor::fromRgba(expected), 0)) << i;
        }
        EXPECT_TRUE(PixelNear(drawing, corner - QPoint(1, 1), QColor::fromRgb(behind), 0));
        EXPECT_TRUE(PixelNear(drawing, corner + QPoint(8, 8), QColor::fromRgb(behind), 0));
    }
}

TEST_F(DrawingViewPageTest, ClicksHitTheButtonsAtEveryZoom) {
    OpenStatus(ButtonStatusSkin());
    int expectedLanguage = 0;
    for (int zoom : {1, 2, 4}) {
        Zoom(zoom);
        SCOPED_TRACE(zoom);
        EXPECT_GE(Drawing().width(), 120 * zoom) << "the zoomed drawing makes the area scroll";
        ClickStatus(StatusPixel({120, 30}, {10, 5}));                               // first pixel
        ClickStatus(StatusPixel({120, 30}, {29, 24}) + QPoint(zoom - 1, zoom - 1)); // last
        expectedLanguage += 2;
        EXPECT_EQ(status->StatusDrawing().States().language, expectedLanguage % 4);
        ClickStatus(StatusPixel({120, 30}, {30, 15})); // just right of the button
        ClickStatus(StatusPixel({120, 30}, {9, 15}) + QPoint(zoom - 1, 0));
        EXPECT_EQ(status->StatusDrawing().States().language, expectedLanguage % 4);
    }
}

TEST_F(DrawingViewPageTest, CtrlWheelKeepsThePointUnderThePointer) {
    OpenStatus(ButtonStatusSkin());
    Zoom(4); // wider than the area: from here on the drawing can scroll to keep the point
    QWidget* viewport = Page().DrawingContainer()->viewport();
    // Where the status bar's pixel `at` is shown, in the visible area's pixels.
    auto shownAt = [&](QPoint at) {
        return Drawing().mapTo(viewport, StatusPixel({120, 30}, at)); // offscreen: ratio 1
    };
    const QPoint button(20, 15); // the middle of the language button, left of the middle
    const QPoint pointer = shownAt(button);
    ASSERT_TRUE(viewport->rect().contains(pointer));
    for (auto [delta, zoom] : {std::pair{120, 8}, {-120, 4}}) {
        SCOPED_TRACE(zoom);
        const QPointF inDrawing = Drawing().mapFrom(viewport, pointer);
        QWheelEvent wheel(inDrawing, Drawing().mapToGlobal(inDrawing), {}, {0, delta}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Drawing(), &wheel);
        ASSERT_EQ(Drawing().View().zoom, zoom);
        const QPoint now = shownAt(button);
        EXPECT_LE((now - pointer).manhattanLength(), 2 * zoom) << now.x() << "," << now.y();
    }
}

TEST_F(DrawingViewPageTest, GuidesAreDrawnOverThePictureOnlyWhenOn) {
    OpenStatus(ButtonStatusSkin());
    EXPECT_TRUE(Strip().GuidesBox()->isVisible());
    EXPECT_FALSE(Strip().StressBox()->isVisible()) << "the status bar shows no sample";
    const QImage skinPixelsBefore = skin->GetPicture(Status)->Image();
    Zoom(2);
    const QPoint buttonCorner = StatusPixel({120, 30}, {10, 5});
    const QImage plain = Drawing().RenderBuffer();
    EXPECT_TRUE(PixelNear(plain, buttonCorner, QColor::fromRgb(kLanguage), 0));
    Strip().GuidesBox()->setChecked(true);
    const QImage guided = Drawing().RenderBuffer();
    EXPECT_TRUE(PixelNear(guided, buttonCorner, Qt::red, 0)) << "the button's box";
    EXPECT_TRUE(PixelNear(guided, buttonCorner + QPoint(20, 20), QColor::fromRgb(kLanguage), 0));
    EXPECT_EQ(skin->GetPicture(Status)->Image(), skinPixelsBefore);
    Strip().GuidesBox()->setChecked(false);
    EXPECT_EQ(Drawing().RenderBuffer(), plain);
}

TEST_F(DrawingViewPageTest, CandidateGuidesMarkTheLayout) {
    OpenCand();
    const QImage plain = Drawing().RenderBuffer();
    Strip().GuidesBox()->setChecked(true);
    const QImage guided = Drawing().RenderBuffer();
    ASSERT_EQ(guided.size(), plain.size());
    EXPECT_NE(guided, plain);
    // Guides stay on the window: around it the drawing is as before.
    QImage changed(guided.size(), QImage::Format_ARGB32);
    for (int y = 0; y < guided.height(); ++y)
        for (int x = 0; x < guided.width(); ++x)
            changed.setPixel(x, y, guided.pixel(x, y) != plain.pixel(x, y) ? 0xFF000000 : 0);
    const QRect marked = InkBounds(changed, changed.rect(), [](QRgb p) { return p != 0; });
    EXPECT_FALSE(marked.isNull());
    EXPECT_TRUE(CentredInArea(Drawing().GetDrawnSize()).contains(marked));
}

TEST_F(DrawingViewPageTest, TheDefaultViewDrawsAsTheDrawingAlwaysDid) {
    OpenCand();
    EXPECT_EQ(Drawing().View().zoom, 1);
    const QImage drawing = Drawing().RenderBuffer();
    // As the drawing was made before it had a view: white, the window centred over it.
    QImage expected(drawing.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    const PicturePtr window =
        DrawCandWindow(*skin, CreateDeviceContext(GetWindowDpi(&Drawing()).y), true);
    ASSERT_TRUE(window);
    const QRect whole(0, 0, window->Width(), window->Height());
    CSkinCanvas::Create(expected, CSkinCanvas::kDefaultQuality)
        ->DrawPicture(*window, CentredInArea(whole.size()), whole, false);
    EXPECT_EQ(drawing, expected);
}

TEST_F(DrawingViewPageTest, ResolutionAndStressSampleChangeOnlyWhenChosen) {
    OpenCand();
    const QSize screen = Drawing().GetDrawnSize();
    Strip().DpiBox()->setCurrentIndex(1); // 96 DPI: the offscreen screen's own
    Drawing().RenderBuffer();
    EXPECT_EQ(Drawing().GetDrawnSize(), screen);
    Strip().DpiBox()->setCurrentText("192 DPI");
    ASSERT_EQ(Drawing().View().dpi, 192);
    Drawing().RenderBuffer();
    EXPECT_GT(Drawing().GetDrawnSize().width(), screen.width());
    EXPECT_GT(Drawing().GetDrawnSize().height(), screen.height());
    Strip().DpiBox()->setCurrentIndex(0);

    EXPECT_EQ(GetSampleContent(nullptr), QStringLiteral("aaa"));
    const std::vector<CandItem>& items = StressSampleText().items;
    const QString stressCode = StressSampleText().code;
    EXPECT_GT(stressCode.size(), 30);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[0].word.front().isHighSurrogate()) << "an extension B character";
    EXPECT_EQ(items[0].word.toUcs4().front(), 0x20000u);
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const CandItem& item) {
        return item.word.toUcs4().front() >= 0x1F600u; // an emoji
    }));
    ASSERT_TRUE(Strip().StressBox()->isVisible());
    Strip().ZoomBox()->setCurrentText("800%");
    Strip().StressBox()->setChecked(true);
    EXPECT_GE(Drawing().width(), Drawing().DrawnLogicalSize().width()) << "laid out at once";
    Strip().ZoomBox()->setCurrentText("100%");
    Drawing().RenderBuffer();
    EXPECT_GT(Drawing().GetDrawnSize().width(), screen.width()) << "the long code widens it";
    Strip().StressBox()->setChecked(false);
    Drawing().RenderBuffer();
    EXPECT_EQ(Drawing().GetDrawnSize(), screen);
}

TEST_F(DrawingViewPageTest, CtrlWheelZoomsAndAPictureBackdropIsAskedFor) {
    OpenCand();
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Drawing(), &event);
    };
    wheel(120, Qt::ControlModifier);
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(Drawing().View().zoom, 4);
    EXPECT_EQ(Strip().ZoomBox()->currentText(), QStringLiteral("400%"));
    wheel(-120, Qt::ControlModifier);
    wheel(120, Qt::NoModifier); // plain wheel scrolls, the zoom stays
    EXPECT_EQ(Drawing().View().zoom, 2);

    prompts.fileAnswers = {std::nullopt};
    ChooseBackdrop(DrawingBackdrop::Picture);
    EXPECT_EQ(Drawing().View().backdrop, DrawingBackdrop::White) << "cancelled";
    EXPECT_EQ(Strip().BackdropBox()->currentIndex(), 0);
    QTemporaryDir dir;
    const QString png = dir.filePath("desk.png");
    ASSERT_TRUE(SolidPicture(4, 4, Qt::darkGreen)->SavePngFile(png));
    prompts.fileAnswers = {png};
    ChooseBackdrop(DrawingBackdrop::Picture);
    EXPECT_EQ(Drawing().View().backdrop, DrawingBackdrop::Picture);
    EXPECT_TRUE(PixelNear(Drawing().RenderBuffer(), {0, 0}, Qt::darkGreen, 0));
}

// A status bar of 3000 × 30 whose every pixel tells where it is, partly translucent, with the
// language button: wider than the drawing area at any zoom.
std::unique_ptr<CSkinData> WideStatusSkin() {
    auto skin = ButtonStatusSkin();
    QImage pixels(3000, 30, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixel(x, y, qRgba(x % 256, y * 8, x / 256 * 20, x % 7 ? 255 : 90));
    skin->PutPicture(Status, std::make_unique<Picture>(pixels));
    return skin;
}

// Every area drawn alone is a picture of its size with the pixels the whole drawing has there.
void ExpectAreasAsInTheWhole(CSkinImageDialog& drawing) {
    const QImage whole = drawing.RenderBuffer();
    const QSize drawn = drawing.GetDrawnSize();
    const QRect client(QPoint(0, 0), drawing.DeviceClientSize());
    const QRect areas[] = {{0, 0, 1, 1},
                           {3, 5, 17, 9},
                           {client.width() - 40, 10, 40, 30},
                           {client.width() / 2 - 33, client.height() / 2 - 21, 67, 43},
                           {client.width() - 5, client.height() - 5, 20, 20}}; // cut at the edge
    for (const QRect& area : areas) {
        SCOPED_TRACE(testing::Message()
                     << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
        const QImage part = drawing.RenderArea(area);
        EXPECT_EQ(part.size(), (area & client).size());
        EXPECT_TRUE(ImagesNear(part, whole.copy(area & client), 0));
        EXPECT_EQ(drawing.GetDrawnSize(), drawn);
    }
}

TEST_F(DrawingViewPageTest, AnExposedPartOfAStatusBarIsDrawnAlone) {
    OpenStatus(WideStatusSkin());
    ChooseBackdrop(DrawingBackdrop::Checkerboard);
    Strip().GuidesBox()->setChecked(true);
    for (int zoom : {1, 4}) {
        SCOPED_TRACE(zoom);
        Zoom(zoom);
        ASSERT_GT(Drawing().width(), Page().DrawingContainer()->width());
        ExpectAreasAsInTheWhole(Drawing());
    }
}

TEST_F(DrawingViewPageTest, AnExposedPartOfACandidateWindowIsDrawnAlone) {
    OpenCand();
    ChooseBackdrop(DrawingBackdrop::Checkerboard);
    Strip().GuidesBox()->setChecked(true);
    for (int zoom : {1, 8}) {
        SCOPED_TRACE(zoom);
        Zoom(zoom);
        ExpectAreasAsInTheWhole(Drawing());
    }
}

TEST_F(DrawingViewPageTest, ABackdropFileThatIsAFifoIsRefusedWithoutWaitingForAWriter) {
    OpenCand();
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("desk.png"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Should the choice wait for a writer, one comes after a while and ends the wait at once,
    // so that the failure shows instead of a hanging suite.
    std::mutex lock;
    std::condition_variable chosen;
    bool done = false, writerCame = false;
    std::thread writer([&] {
        std::unique_lock held(lock);
        if (chosen.wait_for(held, std::chrono::seconds(3), [&] { return done; }))
            return;
        writerCame = true;
        const int end = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (end >= 0)
            ::close(end);
    });
    prompts.fileAnswers = {QFile::decodeName(fifo)};
    ChooseBackdrop(DrawingBackdrop::Picture);
    {
        std::lock_guard held(lock);
        done = true;
    }
    chosen.notify_one();
    writer.join();
    EXPECT_FALSE(writerCame);
    EXPECT_EQ(Drawing().View().backdrop, DrawingBackdrop::White);
    EXPECT_EQ(Strip().BackdropBox()->currentIndex(), 0);
}

} // namespace
