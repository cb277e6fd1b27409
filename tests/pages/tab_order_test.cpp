#include "cand_page.h"
#include "drawing_strip.h"
#include "page_host.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "status_page.h"
#include "test_skins.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

// Tab reads a page as it is laid out: the view switches over the drawing left to right, then
// the fields of the parameter column row by row; Shift+Tab goes back the same way.

namespace {

// A radio group is one stop of Tab (the arrow keys go through it), named by its first button.
const QWidget* StopOf(const QWidget* widget) {
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget))
        if (radio->group() && !radio->group()->buttons().isEmpty())
            return radio->group()->buttons().first();
    return widget;
}

bool TakesTab(const QWidget* widget) {
    if (StopOf(widget) != widget)
        return false;
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(widget->window()) &&
           widget->isEnabled();
}

// The usable controls among `parent`'s direct children, in reading order.
std::vector<QWidget*> InReadingOrder(QWidget& parent) {
    std::vector<QWidget*> controls;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (TakesTab(child))
            controls.push_back(child);
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->geometry().topLeft(), pb = b->geometry().topLeft();
        if (std::abs(pa.y() - pb.y()) > 4)
            return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    return controls;
}

std::string NameOf(const QWidget* widget) {
    if (!widget)
        return "(none)";
    widget = StopOf(widget);
    const QString name = widget->accessibleName();
    return (name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name)
        .toStdString();
}

class TabOrderTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Something of the main dialog that Tab reaches before the page.
        before = new QLineEdit(&host);
        before->setAccessibleName(QStringLiteral("before"));
        before->show();
        if (GetParam() == PageStatus)
            page = std::make_unique<CStatusPage>(&helpOn, prompts);
        else
            page = std::make_unique<CCandPage>(false, &helpOn, prompts);
        ShowPageInHost(*page, host, skin.get());
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }
    // Where the focus goes from `start` with `count` presses of the key.
    std::vector<std::string> Walk(QWidget* start, int count, bool back) {
        start->setFocus(Qt::TabFocusReason);
        std::vector<std::string> seen{NameOf(QApplication::focusWidget())};
        for (int i = 1; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            seen.push_back(NameOf(QApplication::focusWidget()));
        }
        return seen;
    }

    PageHost host;
    QLineEdit* before = nullptr;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin = MinimalSkin();
    std::unique_ptr<CSkinEditPage> page;
};

TEST_P(TabOrderTest, TabGoesThroughTheViewStripAndThenTheFieldsRowByRowAndRoundAgain) {
    std::vector<QWidget*> expected{before};
    const std::vector<QWidget*> strip = InReadingOrder(*page->DrawingStrip());
    ASSERT_GE(strip.size(), 4u);
    expected.insert(expected.end(), strip.begin(), strip.end());
    const std::vector<QWidget*> fields = InReadingOrder(*page->ParamDialog());
    ASSERT_GT(fields.size(), 10u);
    expected.insert(expected.end(), fields.begin(), fields.end());
    std::vector<std::string> names;
    for (const QWidget* widget : expected)
        names.push_back(NameOf(widget));
    // Once round, back at the start.
    names.push_back(names.front());
    EXPECT_EQ(Walk(expected.front(), int(names.size()), false), names);
    std::reverse(names.begin(), names.end());
    EXPECT_EQ(Walk(expected.front(), int(names.size()), true), names);
}

INSTANTIATE_TEST_SUITE_P(StatusAndCandidatePages, TabOrderTest,
                         ::testing::Values(PageStatus, PageHorzCand));

} // namespace
