#include "colour_picker.h"
#include "colour_portal.h"
#include "dialog.h"
#include "window_styles.h"

#include <QApplication>
#include <QDBusArgument>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr uint32_t kRed = 0x000000FF; // 0x00BBGGRR
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBefore = 0x00123456; // the owner's colour before the pick

// A screen picture: red on the left half, white on the right.
QImage RedAndWhiteScreen() {
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    QImage screen(size, QImage::Format_RGB32);
    screen.fill(Qt::white);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width() / 2; ++x)
            screen.setPixel(x, y, qRgb(255, 0, 0));
    }
    return screen;
}

// A screen picture at 1.5 device pixels per logical pixel, each device pixel's colour telling
// where it lies: red = x, green = y.
QImage CoordinateScreen() {
    QImage screen(QGuiApplication::primaryScreen()->geometry().size() * 3 / 2,
                  QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x)
            screen.setPixel(x, y, qRgb(x % 256, y % 256, 0));
    }
    screen.setDevicePixelRatio(1.5);
    return screen;
}

uint32_t CoordinateColour(QPoint devicePixel) {
    return static_cast<uint32_t>(devicePixel.x() % 256) |
           static_cast<uint32_t>(devicePixel.y() % 256) << 8;
}

bool AnyPickerWindowShows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Qiro_Picker_Window") && window->isVisible())
            return true;
    }
    return false;
}

// The owner of a pick, as the candidate dialog is: it deletes the picker when the end arrives,
// and notes what it saw then.
class PickOwner : public CDialog {
public:
    struct Ending {
        intptr_t how;
        intptr_t lParam;
        bool windowGone; // hidden, no longer grabbing, forgotten by the picker
    };

    uint32_t colour = kBefore;
    std::unique_ptr<CPickerWindow> picker = std::make_unique<CPickerWindow>(&colour);
    std::vector<Ending> endings;

    intptr_t OnUserMessage(int message, intptr_t wParam, intptr_t lParam) override {
        if (message != kPickEndedMessage || !picker)
            return 0;
        const bool gone = !picker->Window() && !AnyPickerWindowShows() &&
                          !QWidget::mouseGrabber() && !QWidget::keyboardGrabber();
        endings.push_back({wParam, lParam, gone});
        picker.reset();
        return 0;
    }

protected:
    const DialogTemplate& Template() const override {
        static const DialogTemplate t{200, 100, WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, {}};
        return t;
    }
};

class ColourPicker : public testing::Test {
protected:
    void SetUp() override {
        top.resize(400, 300);
        owner.Create(&top);
        top.show();
    }

    void TearDown() override {
        owner.picker.reset();
        // Retired windows go with their deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Starts a pick over the screen picture; the picker's window.
    QWidget* Start(const QImage& screen) {
        EXPECT_TRUE(owner.picker->Create(&owner, screen));
        return owner.picker->Window();
    }

    static void Mouse(QWidget* window, QEvent::Type type, QPointF pos,
                      Qt::MouseButton button = Qt::NoButton) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, pos, window->mapToGlobal(pos), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
    static void Move(QWidget* window, QPointF pos) { Mouse(window, QEvent::MouseMove, pos); }
    static void Release(QWidget* window, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(window, QEvent::MouseButtonRelease, pos, button);
    }

    QWidget top;
    PickOwner owner;
};

TEST_F(ColourPicker, CoversThePrimaryScreenWithTheEyedropperAndGrabsInput) {
    QWidget* window = Start(RedAndWhiteScreen());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(QWidget::mouseGrabber(), window);
    EXPECT_EQ(QWidget::keyboardGrabber(), window);
    EXPECT_TRUE(owner.picker->IsRunning());
    // A second start while one runs is refused and changes nothing.
    EXPECT_FALSE(owner.picker->Create(&owner, RedAndWhiteScreen()));
    EXPECT_EQ(owner.picker->Window(), window);

    // The window looks like the screen it covers, with the owner's window shown live over it
    // (so its swatch can follow the pointer).
    QImage expected = RedAndWhiteScreen().convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        painter.drawPixmap(top.mapToGlobal(QPoint(0, 0)) - window->geometry().topLeft(),
                           top.grab());
    }
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, expected);

    // The hot spot is the pipette's tip: the opaque pixel furthest down and to the left.
    const QCursor cursor = window->cursor();
    ASSERT_EQ(cursor.hotSpot(), QPoint(7, 24));
    const QImage image = cursor.pixmap().toImage();
    EXPECT_EQ(cursor.pixmap().devicePixelRatio(), 1.0); // the hot spot is in its pixels
    const auto downLeft = [](QPoint p) { return p.y() - p.x(); };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0 && QPoint(x, y) != cursor.hotSpot()) {
                ASSERT_LT(downLeft({x, y}), downLeft(cursor.hotSpot())) << x << "," << y;
            }
        }
    }
    EXPECT_NE(qAlpha(image.pixel(cursor.hotSpot())), 0);
}

TEST_F(ColourPicker, MovesWriteTheColourAndAClickEndsWithAPostedZero) {
    QWidget* window = Start(RedAndWhiteScreen());
    ASSERT_NE(window, nullptr);
    const int half = window->width() / 2;
    QPointer<QWidget> watched(window);

    Move(window, {10, 10});
    EXPECT_EQ(owner.colour, kRed);
    Move(window, {half + 10.0, 10});
    EXPECT_EQ(owner.colour, kWhite);
    // Outside the screen's picture (another monitor) the last colour stays.
    for (QPointF outside : {QPointF(-1, 5), QPointF(5, -1), QPointF(window->width(), 5)}) {
        Move(window, outside);
        EXPECT_EQ(owner.colour, kWhite);
    }
    Move(window, {half - 1.0, 20});
    EXPECT_EQ(owner.colour, kRed);

    Release(window, {half - 1.0, 20});
    EXPECT_TRUE(owner.endings.empty()); // posted: the click's handling comes first
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(owner.endings.size(), 1u);
    EXPECT_EQ(owner.endings[0].how, kPickEndedByClick);
    EXPECT_EQ(owner.endings[0].lParam, 0);
    EXPECT_TRUE(owner.endings[0].windowGone);
    EXPECT_EQ(owner.colour, kRed);
    EXPECT_EQ(owner.picker, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ColourPicker, EscapeEndsAtOnceAndOtherInputDoesNothing) {
    QWidget* window = Start(RedAndWhiteScreen());
    ASSERT_NE(window, nullptr);
    Move(window, {10, 10});

    for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Q})
        QTest::keyClick(window, key);
    Release(window, {10, 10}, Qt::RightButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(owner.endings.empty());
    ASSERT_NE(owner.picker, nullptr);
    EXPECT_TRUE(owner.picker->IsRunning());
    EXPECT_TRUE(window->isVisible());

    // The owner deletes the picker inside the sent message, while the key is being handled.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_EQ(owner.endings.size(), 1u);
    EXPECT_EQ(owner.endings[0].how, kPickEndedByEscape);
    EXPECT_EQ(owner.endings[0].lParam, 0);
    EXPECT_TRUE(owner.endings[0].windowGone);
    EXPECT_EQ(owner.colour, kRed); // restoring is the owner's part
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(owner.endings.size(), 1u);
}

TEST_F(ColourPicker, DeletingTheRunningPickerLeavesNoWindowAndSendsNothing) {
    QWidget* window = Start(RedAndWhiteScreen());
    ASSERT_NE(window, nullptr);
    QPointer<QWidget> watched(window);
    owner.picker.reset();
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(AnyPickerWindowShows());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(owner.endings.empty());
    EXPECT_EQ(owner.colour, kBefore);
}

TEST_F(ColourPicker, ReadsTheDevicePixelUnderTheTipAtOneAndAHalf) {
    QWidget* window = Start(CoordinateScreen());
    ASSERT_NE(window, nullptr);
    // Logical positions as the window system gives them for whole device pixels, and between.
    const struct {
        QPointF logical;
        QPoint device;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{1, 1}, {1, 1}},
        {{2, 2}, {3, 3}},
        {{7 / 1.5, 1 / 1.5}, {7, 1}},
        {{100 / 1.5, 201 / 1.5}, {100, 201}},
        {{10.4, 20.9}, {15, 31}},
    };
    for (const auto& c : cases) {
        Move(window, c.logical);
        EXPECT_EQ(owner.colour, CoordinateColour(c.device))
            << c.logical.x() << "," << c.logical.y();
    }
}

TEST(DevicePixelAt, MapsLogicalPositionsBackToTheirDevicePixels) {
    for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        for (int device = 0; device < 4000; ++device) {
            const QPoint pixel = DevicePixelAt({device / ratio, (device + 1) / ratio}, ratio);
            ASSERT_EQ(pixel, QPoint(device, device + 1)) << ratio << " " << device;
        }
    }
    // Between whole device pixels: the pixel the position lies in.
    EXPECT_EQ(DevicePixelAt({10.4, 0.3}, 1.5), QPoint(15, 0));
    EXPECT_EQ(DevicePixelAt({-0.5, -1}, 1.5), QPoint(-1, -2)); // left of the screen stays outside
}

TEST_F(ColourPicker, CreateFailsWithoutAPictureAndShowsNothing) {
    EXPECT_FALSE(owner.picker->Create(&owner, QImage()));
    EXPECT_FALSE(owner.picker->IsRunning());
    EXPECT_EQ(owner.picker->Window(), nullptr);
    EXPECT_FALSE(AnyPickerWindowShows());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(owner.endings.empty());
    EXPECT_FALSE(CPickerWindow::UnavailableReason().isEmpty());
}

TEST_F(ColourPicker, StartsOverACaptureOfThePrimaryScreen) {
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        GTEST_SKIP() << "a Wayland session picks through the desktop portal";
    ASSERT_TRUE(owner.picker->Create(&owner));
    QWidget* window = owner.picker->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_EQ(owner.endings.size(), 1u);
    EXPECT_EQ(owner.endings[0].how, kPickEndedByEscape);
}

TEST(CaptureRefused, NullOrAllBlackUnderWayland) {
    QImage black(8, 4, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage almostBlack = black;
    almostBlack.setPixel(7, 3, qRgb(0, 0, 1));
    const struct {
        const QImage& capture;
        bool wayland;
        bool refused;
    } cases[] = {
        {QImage(), false, true},    {QImage(), true, true},
        {black, false, false},      {black, true, true}, // an X11 screen may well be black
        {almostBlack, true, false}, {RedAndWhiteScreen(), true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCaptureRefused(c.capture, c.wayland), c.refused)
            << c.capture.size().width() << " " << c.wayland;
}

TEST(PortalColour, ChannelsRoundAndClampIntoColourRef) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double red, green, blue;
        uint32_t colour;
    } cases[] = {
        {1, 0, 0, 0x0000FF},        {0, 1, 0, 0x00FF00},           {0, 0, 1, 0xFF0000},
        {0.2, 0.4, 0.6, 0x996633},  {0.5, 0.499, 0.002, 0x017F80}, // 127.5 up, 127.2 down, 0.51 up
        {1.5, -0.2, nan, 0x0000FF}, {-1e9, 1e9, 1, 0xFFFF00},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourRefFromUnitRgb(c.red, c.green, c.blue), c.colour)
            << c.red << " " << c.green << " " << c.blue;
}

TEST(PortalColour, OnlyAPickWithAColourIsAPick) {
    // A struct of three doubles arrives only from a bus; without one, every other answer.
    EXPECT_EQ(PortalPickedColour(1, {}), std::nullopt);
    EXPECT_EQ(PortalPickedColour(2, {{"color", QVariant()}}), std::nullopt);
    EXPECT_EQ(PortalPickedColour(0, {}), std::nullopt);
    EXPECT_EQ(PortalPickedColour(0, {{"color", QStringLiteral("#ff0000")}}), std::nullopt);
    EXPECT_EQ(PortalPickedColour(0, {{"color", QVariantList{1.0, 0.0, 0.0}}}), std::nullopt);
}

} // namespace
