#include "cand_sections.h"
#include "child_controls.h"
#include "drawing_strip.h"
#include "field_table.h"
#include "page_dialog.h"
#include "page_factory.h"
#include "page_host.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_param_dialog.h"
#include "test_skins.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

// The field tables as the rest of the editor reads them: a row by any of its controls, a
// control by its row's name, and names that say what the page shows beside the field.

namespace {

constexpr int kPages[] = {PageStatus, PageHorzCand, PageVertCand, PagePreview};

TEST(FieldTableTest, EveryRowIsFoundByItsControlsAndByItsUniqueName) {
    for (int page : kPages) {
        SCOPED_TRACE(page);
        const bool vertical = UsesVerticalColumn(page);
        QSet<QString> names;
        for (const FieldRow& row : FieldTableOf(page)->rows) {
            if (!row.IsField() || !row.InWindow(vertical))
                continue;
            const QString name = FieldRowName(page, row);
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(names.contains(name));
            names.insert(name);
            EXPECT_EQ(FieldControlId(page, name), row.id);
            for (int id : {row.id, row.partnerId, row.chooseId})
                if (id >= 0) {
                    EXPECT_EQ(FindFieldRow(page, id), &row) << id;
                }
        }
    }
    // Labels, the other window's rows and unknown names or pages find nothing.
    EXPECT_EQ(FindFieldRow(PageHorzCand, CandId::kDistanceLabel), nullptr);
    EXPECT_EQ(FindFieldRow(PageVertCand, CandId::kItemSpacing), nullptr);
    EXPECT_NE(FindFieldRow(PageHorzCand, CandId::kItemSpacing), nullptr);
    EXPECT_EQ(FieldControlId(PageVertCand, u"候选设置：候选项间距"), -1);
    EXPECT_EQ(FieldControlId(PageHorzCand, u"左不拉伸"), -1);
    EXPECT_EQ(FindFieldRow(7, 4625), nullptr);
    EXPECT_EQ(FieldControlId(PageHorzCand, u"背景设置：左不拉伸"), 4625);
    EXPECT_EQ(FieldControlId(PagePreview, u"皮肤作者设置：绘制位置 y"), 4892);
}

class FieldTablePageTest : public ::testing::TestWithParam<int>, protected ShownEditorPage {};

TEST_P(FieldTablePageTest, EveryControlOfThePageBelongsToARowNamedAsThePageShowsIt) {
    CSkinParamDialog& dialog = Show(GetParam());
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int id = ControlId(control);
        if (id < 0 || id == IDC_TITLE || ControlKindOf(control) == ControlKind::Static)
            continue;
        SCOPED_TRACE(::testing::Message() << "control " << id);
        const FieldRow* row = dialog.RowOf(id);
        ASSERT_NE(row, nullptr) << "a control outside the table";
        // Each word of the row's name is read out for its field: the row stands where its
        // section and labels are.
        const QWidget* field = dialog.GetDlgItem(row->id);
        const QString spoken = field->accessibleName();
        for (const QString& word :
             FieldRowName(GetParam(), *row)
                 .split(QRegularExpression(QStringLiteral("[： ]")), Qt::SkipEmptyParts))
            EXPECT_TRUE(spoken.contains(word))
                << spoken.toStdString() << " lacks " << word.toStdString();
    }
}

// What a column looks like to anything that reaches it: every control with its place, text,
// state and name, and the Tab order, independent of the order the controls were made in.
std::vector<std::string> Snapshot(CSkinParamDialog& dialog) {
    QStringList controls;
    QWidget* first = nullptr;
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect box = control->geometry();
        controls.append(QStringLiteral("%1 %2 %3,%4 %5x%6 \"%7\" %8%9 %10 %11")
                            .arg(ControlId(control))
                            .arg(QString::fromLatin1(control->metaObject()->className()))
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(ControlText(control))
                            .arg(control->isEnabled() ? 'E' : 'e')
                            .arg(control->isVisibleTo(&dialog) ? 'V' : 'v')
                            .arg(control->accessibleName(), control->toolTip()));
        if (!first && (control->focusPolicy() & Qt::TabFocus))
            first = control;
    }
    controls.sort(); // the Tab order, appended last, stays last
    QStringList tabs;
    for (QWidget* at = first; at && tabs.size() < 200; at = at->nextInFocusChain()) {
        if (at->focusPolicy() & Qt::TabFocus)
            tabs.append(QString::number(ControlId(at)));
        if (at->nextInFocusChain() == first)
            break;
    }
    controls.append(tabs.join(u' '));
    std::vector<std::string> lines;
    for (const QString& line : controls)
        lines.push_back(line.toStdString());
    return lines;
}

// The lines of one snapshot the other lacks, for a readable failure.
std::vector<std::string> Lacking(const std::vector<std::string>& a,
                                 const std::vector<std::string>& b) {
    std::vector<std::string> lacking;
    std::set_difference(a.begin(), a.end() - 1, b.begin(), b.end() - 1,
                        std::back_inserter(lacking));
    if (a.back() != b.back())
        lacking.push_back("tab order " + a.back());
    return lacking;
}

class WaitingRowsTest : public ::testing::Test {
protected:
    ~WaitingRowsTest() override { CSkinParamDialog::SetRowsWaitForFirstFrame(false); }
    std::unique_ptr<CSkinEditPage> Made(bool wait) {
        CSkinParamDialog::SetRowsWaitForFirstFrame(wait);
        auto made = MakeEditorPage(PageStatus, &helpOn, prompts);
        made->CreatePage(PageHost::PageRect(), &host, skin.get());
        made->SetSkin(skin.get());
        return made;
    }

    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 1;
    std::unique_ptr<CSkinData> skin = MinimalSkin();
};

TEST_F(WaitingRowsTest, TheRowsBelowTheColumnsVisiblePartComeWholeOnDemandOrAfterTheFirstPaint) {
    skin->params.menuButtonRect = {1, 2, 3, 4};
    const std::vector<std::string> whole = Snapshot(*Made(false)->ParamDialog());

    // Asked for before the first paint: a control of a waiting row is there, and so is the
    // rest of the column, as if it had been built at once.
    auto asked = Made(true);
    CSkinParamDialog& params = *asked->ParamDialog();
    ASSERT_TRUE(params.HasWaitingRows()) << "the menu button's section is below the column";
    const int menuBrowse = FindFieldRow(PageStatus, u"功能菜单按钮设置：按钮图片")->partnerId;
    ASSERT_NE(params.GetDlgItem(menuBrowse), nullptr);
    EXPECT_FALSE(params.HasWaitingRows());
    EXPECT_EQ(Lacking(whole, Snapshot(params)), std::vector<std::string>{});
    EXPECT_EQ(Lacking(Snapshot(params), whole), std::vector<std::string>{});
    EXPECT_EQ(ControlText(params.GetDlgItem(FieldControlId(PageStatus, u"功能菜单按钮设置：cy"))),
              QStringLiteral("4"));
    ASSERT_NE(asked->DrawingStrip(), nullptr) << "the view strip comes with the rest";
    EXPECT_TRUE(asked->DrawingStrip()->isVisibleTo(asked.get()));
    asked.reset();

    // Not asked for: built right after the window's first paint.
    auto shown = Made(true);
    ASSERT_TRUE(shown->ParamDialog()->HasWaitingRows());
    auto next = MakeEditorPage(PageStatus, &helpOn, prompts);
    next->CreatePage(PageHost::PageRect(), &host, skin.get());
    EXPECT_FALSE(next->ParamDialog()->HasWaitingRows()) << "only the first column waits";
    next.reset();
    ASSERT_NE(shown->DrawingStrip(), nullptr) << "asked for: built at once";
    shown = Made(true);
    shown->show();
    SendNotify(shown.get(), PageStatus, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->ParamDialog()->HasWaitingRows(); }, 5000));
    EXPECT_EQ(Lacking(whole, Snapshot(*shown->ParamDialog())), std::vector<std::string>{});
    EXPECT_EQ(Lacking(Snapshot(*shown->ParamDialog()), whole), std::vector<std::string>{});
    EXPECT_TRUE(shown->DrawingStrip()->isVisible());
    EXPECT_TRUE(host.notifies.empty() || host.notifies.back().second == 0) << "no change";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FieldTablePageTest, ::testing::ValuesIn(kPages));

} // namespace
