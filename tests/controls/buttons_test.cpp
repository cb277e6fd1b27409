/*
 * Drives a navigation button and a close button with mouse, keyboard and accessibility actions,
 * and checks their state, their drawn colours and the commands they give. The fixture puts both on
 * a CommandHost inside a shown window. A click only posts its command, so the tests call
 * processEvents before they look at the host's list, and check that list for the exact commands
 * and their number.
 */
#include "buttons.h"
#include "dialog.h"
#include "dialog_units.h"
#include "mouse.h"
#include "pixel_checks.h"
#include "resource_picture.h"
#include "window_styles.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

class CommandHost : public CDialog {
public:
    // In order of arrival; a click on a button comes with code 0.
    std::vector<std::pair<int, int>> commands; // (code, id)
    void OnCommand(int code, int id, QWidget*) override { commands.emplace_back(code, id); }

protected:
    const DialogTemplate& Template() const override {
        // Static because the function returns a reference, which has to stay valid after the call.
        static const DialogTemplate t{200, 200, WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, {}};
        return t;
    }
};

class Buttons : public testing::Test {
protected:
    void SetUp() override {
        host.Create(&top);
        top.resize(600, 600);
        top.show();
        button.Create(&host, "打开...", QRect(0, 105, 110, 15), 4357, kIconOpen);
        close.Create(&host, QRect(200, 0, 32, 29), kPictureClose, kPictureCloseHot, 4369);
    }

    QColor PixelOf(QWidget& widget, QPoint at) { return widget.grab().toImage().pixelColor(at); }
    QPoint Centre(const QWidget& w) const { return w.rect().center(); }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // buttons go before the host and the host before the window; a parent destroyed earlier would
    // try to delete children that are members, not heap objects.
    QWidget top;
    CommandHost host;
    CNavigateButton button;
    CCloseButton close;
};

} // namespace

TEST_F(Buttons, ClickPostsExactlyOneCommandAndEndsNormal) {
    // The rectangle given to Create is in dialog units, the geometry in pixels.
    EXPECT_EQ(button.geometry(), DialogUnitsToPixels(&host, QRect(0, 105, 110, 15)));
    Move(&button, Centre(button));
    Press(&button, Centre(button));
    EXPECT_EQ(button.GetState(), CBaseicButton::Pressed);
    Release(&button, Centre(button));
    // Normal although the mouse is still over the button: a release resets the state, and only the
    // next move, even by one pixel, makes it hot again.
    EXPECT_EQ(button.GetState(), CBaseicButton::Normal);
    EXPECT_TRUE(host.commands.empty()); // posted, not sent
    QCoreApplication::processEvents();
    EXPECT_EQ(host.commands, (std::vector<std::pair<int, int>>{{0, 4357}}));
    // A second round would bring in a command that had been posted twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.commands.size(), 1u);

    Move(&button, Centre(button) + QPoint(1, 0));
    EXPECT_EQ(button.GetState(), CBaseicButton::Hot);
}

TEST_F(Buttons, APressThatLeavesPostsNothing) {
    // Five pixels left of the button, at mid height.
    const QPoint outside(-5, Centre(button).y());
    // Out by a move while the press holds the mouse, or by the leave notice.
    for (bool byLeaveNotice : {false, true}) {
        Press(&button, Centre(button));
        if (byLeaveNotice)
            Leave(&button);
        else
            Move(&button, outside, Qt::LeftButton);
        EXPECT_FALSE(button.IsPressed());
        EXPECT_EQ(button.GetState(), CBaseicButton::Normal);
        // The release must not revive the press that has ended. The host's list isn't cleared
        // between the passes, so it has to stay empty through both.
        Release(&button, outside);
        QCoreApplication::processEvents();
        EXPECT_TRUE(host.commands.empty()) << byLeaveNotice;
    }
}

TEST_F(Buttons, BackgroundFollowsTheMouse) {
    const QPoint plain(button.width() - 2, 1); // away from icon and caption
    EXPECT_EQ(PixelOf(button, plain), QColor::fromRgb(kButtonNormalColor));
    Move(&button, Centre(button));
    EXPECT_EQ(PixelOf(button, plain), QColor::fromRgb(kButtonHotColor));
    // A press has no colour of its own; the background stays the hot one.
    Press(&button, Centre(button));
    EXPECT_EQ(PixelOf(button, plain), QColor::fromRgb(kButtonHotColor));
    // No release came before this, so leaving must also end the look of the press.
    Leave(&button);
    EXPECT_EQ(PixelOf(button, plain), QColor::fromRgb(kButtonNormalColor));
}

TEST_F(Buttons, SelectedNavigationButtonShowsItsBar) {
    const QPoint inBar(2, button.height() / 2);
    const QPoint aboveBar(2, 1);
    EXPECT_EQ(PixelOf(button, inBar), QColor::fromRgb(kButtonNormalColor));
    button.SetSelected(true);
    EXPECT_EQ(PixelOf(button, inBar), QColor::fromRgb(kSelectionBarColor));
    // The bar's right border is exact: x = 4 still has the bar's colour, and x = 5, checked below,
    // has the normal one.
    EXPECT_EQ(PixelOf(button, QPoint(4, button.height() - 3)), QColor::fromRgb(kSelectionBarColor));
    EXPECT_EQ(PixelOf(button, aboveBar), QColor::fromRgb(kButtonNormalColor));
    EXPECT_EQ(PixelOf(button, QPoint(5, button.height() / 2)), QColor::fromRgb(kButtonNormalColor));
    button.SetSelected(false);
    EXPECT_EQ(PixelOf(button, inBar), QColor::fromRgb(kButtonNormalColor));
}

TEST_F(Buttons, IconSitsAtAFifthOfTheWidthAtItsOwnSize) {
    PicturePtr icon;
    ASSERT_EQ(LoadResourcePicture(kIconOpen, icon), 1);
    const QImage drawn = button.grab().toImage();
    // Both are integer divisions, as the drawing has to round the same way: a button of 192 by 25
    // pixels puts the icon at 192 / 5 = 38 and (25 - 16) / 2 = 4.
    const int left = button.width() / 5;
    const int top = (button.height() - 16) / 2;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Only fully opaque pixels are compared; the others are blended with the background
            // and differ from the icon's own.
            if (qAlpha(icon->Image().pixel(x, y)) == 255) {
                ASSERT_EQ(drawn.pixel(left + x, top + y), icon->Image().pixel(x, y))
                    << x << "," << y;
            }
        }
    }
}

TEST_F(Buttons, CloseButtonTurnsRedUnderTheMouseAndWhilePressed) {
    const QColor red(232, 17, 35);
    // The corner pixel is away from the cross, so it shows the background alone.
    EXPECT_EQ(PixelOf(close, QPoint(0, 0)), QColor(Qt::white));
    Move(&close, Centre(close));
    EXPECT_EQ(PixelOf(close, QPoint(0, 0)), red);
    Press(&close, Centre(close));
    EXPECT_EQ(PixelOf(close, QPoint(0, 0)), red);
    Release(&close, Centre(close));
    EXPECT_EQ(PixelOf(close, QPoint(0, 0)), QColor(Qt::white));
    QCoreApplication::processEvents();
    EXPECT_EQ(host.commands, (std::vector<std::pair<int, int>>{{0, 4369}}));
}

TEST_F(Buttons, TheFocusedButtonDrawsTheFocusFrameAndTheKeysClickIt) {
    // In Qt a widget has the focus only while its window is active, so the test must wait for that
    // before it checks hasFocus().
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    // A band along the right edge, away from the icon and the caption.
    const QRect band(button.width() - 6, 0, 6, button.height());
    const QColor normal = QColor::fromRgb(kButtonNormalColor);
    // Activating the window may already have given the button the focus, so it is taken away for
    // the first picture.
    button.clearFocus();
    EXPECT_TRUE(AllNear(button.grab().toImage(), band, normal, 0));
    button.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button.hasFocus());
    // One differing pixel in the band is enough, which leaves the look of the focus frame open.
    EXPECT_LT(CountNear(button.grab().toImage(), band, normal, 0), band.width() * band.height());
    // Nothing is delivered between the keys, so all three commands wait in the queue and arrive
    // together, one for each key.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&button, key);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.commands, (std::vector<std::pair<int, int>>{{0, 4357}, {0, 4357}, {0, 4357}}));
    button.clearFocus();
    EXPECT_TRUE(AllNear(button.grab().toImage(), band, normal, 0));
}

TEST_F(Buttons, AssistiveToolsSeePushButtonsWithTheirCaptionAndAPressAction) {
    struct Case {
        CBaseicButton* widget;
        const char* name;
        bool tabStop;
        int commandId;
    };
    for (const Case& c :
         {Case{&button, "打开...", true, 4357}, Case{&close, "关闭", false, 4369}}) {
        SCOPED_TRACE(c.name);
        // Qt keeps and owns this interface, so the test doesn't delete it.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), c.name);
        // The close button is no tab stop, yet its press action below has to work all the same.
        EXPECT_EQ(face->state().focusable, c.tabStop);
        EXPECT_EQ(bool(c.widget->focusPolicy() & Qt::TabFocus), c.tabStop);
        QAccessibleActionInterface* actions = face->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The host serves both cases; without this the second would still see the first one's
        // command.
        host.commands.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        EXPECT_EQ(host.commands, (std::vector<std::pair<int, int>>{{0, c.commandId}}));
    }
    // A navigation button is checked while its page shows.
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(&button);
    EXPECT_TRUE(page->state().checkable);
    EXPECT_FALSE(page->state().checked);
    // The same interface is asked again afterwards, so its state must be read from the button at
    // each call.
    button.SetSelected(true);
    EXPECT_TRUE(page->state().checked);
}
