#include "cand_sections.h"
#include "child_controls.h"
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
#include <gtest/gtest.h>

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

class FieldTablePageTest : public ::testing::TestWithParam<int> {
protected:
    CSkinParamDialog& Show() {
        page = MakeEditorPage(GetParam(), &helpOn, prompts);
        ShowPageInHost(*page, host, skin.get());
        return *page->ParamDialog();
    }

    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin = MinimalSkin();
    std::unique_ptr<CSkinEditPage> page;
};

TEST_P(FieldTablePageTest, EveryControlOfThePageBelongsToARowNamedAsThePageShowsIt) {
    CSkinParamDialog& dialog = Show();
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

INSTANTIATE_TEST_SUITE_P(EveryPage, FieldTablePageTest, ::testing::ValuesIn(kPages));

} // namespace
