/*
 * Checks the help tips attached to static labels: when they show and hide, their font and
 * wrapping, and what happens when the label or its title object goes first. Enter and leave events
 * are sent by hand, but the show delay runs on a real timer, so the tests wait in the event loop.
 * SetHelpText makes the tip window and switches the tip on, while ClearHelpText hides it and
 * empties its texts. The fixture's label lives in a small dialog, whose font and units it takes.
 */
#include "child_controls.h"
#include "dialog.h"
#include "dialog_units.h"
#include "help_tooltip.h"
#include "mouse.h"
#include "page_dialog.h"
#include "window_styles.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The pointer comes onto the label.
void Hover(QWidget* label) {
    const QPointF inside(5, 5);
    // The event is delivered at once without moving the real pointer; the tip itself follows
    // later, from its timer.
    QEnterEvent enter(inside, inside, label->mapToGlobal(inside));
    QCoreApplication::sendEvent(label, &enter);
}

// The tip shows soon after the pointer comes to rest on its label.
bool ShowsSoon(const CQirToolTip& tip) {
    // Keeps the event loop running so that the delay can elapse, for at most 2000 ms. The window
    // is tested for null first because none exists until a help text is set.
    return QTest::qWaitFor([&tip] { return tip.TipWindow() && tip.TipWindow()->isVisible(); },
                           2000);
}

class TitleHost : public CDialog {
protected:
    const DialogTemplate& Template() const override {
        static const DialogTemplate t{200, 200, WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, {}};
        return t;
    }
};

class HelpTooltips : public testing::Test {
protected:
    void SetUp() override {
        top.resize(600, 600);
        // The dialog must exist before the label, which is created in it and placed in its units.
        host.Create(&top);
        top.show();
        title.Create(&host, 7, 7, 120, 10, "候选框背景", IDC_TITLE);
    }

    // Valid only once title.Create has succeeded; it stays valid after the label is deleted, which
    // GoWithTheirLabel relies on.
    CQirToolTip& Tip() { return *title.ToolTip(); }

    // The :: is needed because this member hides the free function of the same name.
    void Hover() { ::Hover(title.Window()); }
    bool TipShows() { return ShowsSoon(Tip()); }
    // Given far more than the show delay, the tip stays hidden.
    bool TipStaysHidden() {
        QTest::qWait(10 * kHelpTipShowDelayMs);
        return !Tip().TipWindow() || !Tip().TipWindow()->isVisible();
    }

    static bool AnyTooltipWindowShows() {
        // Looks through the application's windows instead of asking a tip, so it also finds a
        // window whose tip object is gone.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowType() == Qt::ToolTip && window->isVisible())
                return true;
        }
        return false;
    }

    QWidget top;
    TitleHost host;
    CQirStatic title;
};

} // namespace

TEST_F(HelpTooltips, TitleIsAStaticOfItsDialogWithATipBehindIt) {
    QWidget* label = title.Window();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(ControlKindOf(label), ControlKind::Static);
    EXPECT_EQ(FindControl(&host, IDC_TITLE), label);
    // Comparing with the whole mask requires both bits; a plain & test would pass with just one.
    EXPECT_EQ(ControlStyle(label) & (SS_CENTERIMAGE | SS_NOTIFY), SS_CENTERIMAGE | SS_NOTIFY);
    EXPECT_EQ(ControlText(label), "候选框背景");
    EXPECT_EQ(label->geometry(), DialogUnitsToPixels(&host, QRect(7, 7, 120, 10)));
    EXPECT_EQ(label->font(), host.font());
    ASSERT_NE(title.ToolTip(), nullptr);
    EXPECT_EQ(Tip().TipWindow(), nullptr);

    // The title already has a label, so a second Create is refused with null.
    EXPECT_EQ(title.Create(&host, 7, 20, 120, 10, "again", IDC_TITLE), nullptr);
    CQirStatic orphan;
    EXPECT_EQ(orphan.Create(nullptr, 0, 0, 10, 10, "x", 1), nullptr);
    orphan.SetHelpText("标题", "正文"); // no label, no tip: nothing happens
    EXPECT_EQ(orphan.ToolTip(), nullptr);
}

TEST_F(HelpTooltips, ShowOnlyWhileHelpIsOnAndKeepTheirTexts) {
    // Help off from the start: nothing to show and no tip window made.
    Tip().ClearHelpText();
    Hover();
    EXPECT_TRUE(TipStaysHidden());
    EXPECT_EQ(Tip().TipWindow(), nullptr);
    title.SetHelpText("标题", ""); // an empty text switches nothing on
    EXPECT_EQ(Tip().TipWindow(), nullptr);

    title.SetHelpText("候选框背景", "背景图片会被拉伸。\r\n边距以内不拉伸。");
    EXPECT_TRUE(Tip().IsActive());
    Hover();
    ASSERT_TRUE(TipShows());
    EXPECT_EQ(Tip().Heading(), "候选框背景");
    EXPECT_EQ(Tip().Text(), "背景图片会被拉伸。\r\n边距以内不拉伸。");
    // Leaving hides the tip with no delay, but keeps its window for the next hover.
    Leave(title.Window());
    EXPECT_FALSE(Tip().TipWindow()->isVisible());

    title.ClearHelpText();
    EXPECT_FALSE(Tip().IsActive());
    EXPECT_EQ(Tip().Heading(), "");
    EXPECT_EQ(Tip().Text(), "");
    Hover();
    EXPECT_TRUE(TipStaysHidden());
    EXPECT_FALSE(AnyTooltipWindowShows());
    // Ends this hover, so that the next one counts as a fresh entry.
    Leave(title.Window());

    title.SetHelpText("候选框背景", "背景图片会被拉伸。\r\n边距以内不拉伸。");
    Hover();
    ASSERT_TRUE(TipShows());
    EXPECT_EQ(Tip().Heading(), "候选框背景");
    EXPECT_EQ(Tip().Text(), "背景图片会被拉伸。\r\n边距以内不拉伸。");

    // Switching help off while the tip shows hides it at once.
    title.ClearHelpText();
    EXPECT_FALSE(AnyTooltipWindowShows());
}

TEST_F(HelpTooltips, FontIsTheLabelsOnePointLarger) {
    const int dpi = title.Window()->logicalDpiY();
    struct Case {
        QFont labelFont;
        int tipPoints;
    };
    QFont bigPixels = host.font();
    // At 96 DPI, 12 points are 12 * 96 / 72 = 16 pixels. The tip must then have 13 points, 17.33
    // rounded to 17 pixels, so a size given in pixels has to be turned into points before one is
    // added.
    bigPixels.setPixelSize(MulDiv(12, dpi, 72)); // 12 points given in pixels
    const Case cases[] = {{host.font(), 10}, {bigPixels, 13}};
    for (const Case& c : cases) {
        CQirStatic label;
        // Set before Create, because the label takes over the dialog's font when it is made.
        host.setFont(c.labelFont);
        label.Create(&host, 7, 30, 120, 10, "字体", 2001);
        label.SetHelpText("标题", "正文");
        const QFont tipFont = label.ToolTip()->TipFont();
        EXPECT_EQ(tipFont.pixelSize(), MulDiv(c.tipPoints, dpi, 72)) << c.tipPoints;
        EXPECT_EQ(tipFont.family(), c.labelFont.family());
        EXPECT_EQ(label.ToolTip()->TipWindow()->font(), tipFont);
        // Removes the label from the host, so the next round can reuse the id 2001.
        delete label.Window();
    }
}

TEST_F(HelpTooltips, BodyWrapsAtTheTipWidthAndBreaksLinesAtCrLf) {
    const int frameAndMargins = kHelpTipMargins.left() + kHelpTipMargins.right() + 2;
    const QString chinese = QString("动态提示帮助").repeated(20);
    const QString latin = QString("x").repeated(300); // one word longer than a line
    for (const QString& longLine : {chinese, latin}) {
        // Text wider than three wrap widths needs at least four lines, which is what the height
        // check below builds on.
        ASSERT_GT(QFontMetrics(Tip().TipFont()).horizontalAdvance(longLine), 3 * Tip().WrapWidth());
        title.SetHelpText("标题", "短");
        // The heading is the same in both measurements, so the difference in height comes from the
        // body alone.
        const int oneLine = Tip().TipWindow()->height();
        title.SetHelpText("标题", longLine);
        EXPECT_LE(Tip().TipWindow()->width(), kHelpTipWrapWidth + frameAndMargins);
        // Three extra lines at least, with one pixel of tolerance for each.
        EXPECT_GE(Tip().TipWindow()->height() - oneLine,
                  3 * QFontMetrics(Tip().TipFont()).height() - 3);
    }

    auto heightOf = [this](const char* text) {
        title.SetHelpText("标题", text);
        return Tip().TipWindow()->height();
    };
    const int lineHeight = QFontMetrics(Tip().TipFont()).height();
    const int one = heightOf("甲");
    const int two = heightOf("甲\r\n乙");
    const int three = heightOf("甲\r\n\r\n乙");
    // "\r\n" is one break, not two; twice it leaves one empty line.
    EXPECT_NEAR(two - one, lineHeight, 1);
    EXPECT_NEAR(three - two, lineHeight, 1);
}

TEST_F(HelpTooltips, GoWithTheirLabel) {
    title.SetHelpText("候选框背景", "正文");
    Hover();
    ASSERT_TRUE(TipShows());
    // No leave event is sent here; hiding the label is enough to hide the tip.
    host.hide(); // the label hides with its dialog
    EXPECT_FALSE(Tip().TipWindow()->isVisible());
    host.show();

    Hover();
    ASSERT_TRUE(TipShows());
    // Deleting the label clears the title's pointer to it and takes the tip window along, while
    // the tip object remains and can still be asked.
    delete title.Window();
    EXPECT_EQ(title.Window(), nullptr);
    EXPECT_EQ(Tip().TipWindow(), nullptr);
    EXPECT_FALSE(AnyTooltipWindowShows());
    title.SetHelpText("候选框背景", "正文"); // no label any more: nothing is made
    title.ClearHelpText();
    EXPECT_EQ(Tip().TipWindow(), nullptr);

    // The other order: the title object goes while its label stays.
    {
        // The scope ends while the tip is showing, so the destructor has to remove a visible
        // window. The label belongs to the host and is found again below by its id.
        CQirStatic shortLived;
        shortLived.Create(&host, 7, 30, 120, 10, "字体", 2001);
        shortLived.SetHelpText("标题", "正文");
        ::Hover(shortLived.Window());
        ASSERT_TRUE(ShowsSoon(*shortLived.ToolTip()));
    }
    EXPECT_FALSE(AnyTooltipWindowShows());
    QWidget* label = FindControl(&host, 2001);
    ASSERT_NE(label, nullptr);
    ::Hover(label); // no filter of the gone tip is left on the label
    // A leftover timer or filter would need the show delay to reveal itself, so the check waits
    // ten times as long.
    QTest::qWait(10 * kHelpTipShowDelayMs);
    EXPECT_FALSE(AnyTooltipWindowShows());
}
