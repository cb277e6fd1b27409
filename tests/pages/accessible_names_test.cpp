#include "cand_page.h"
#include "cand_sections.h"
#include "child_controls.h"
#include "page_dialog.h"
#include "page_factory.h"
#include "page_host.h"
#include "preview_page.h"
#include "preview_sections.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_image_dialog.h"
#include "status_page.h"
#include "status_sections.h"
#include "test_skins.h"

#include <QAccessible>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

// What a screen reader hears for the fields of the pages: every control that takes input
// carries a name of its own made of its section, its row and its label.

namespace {

bool TakesInput(const QWidget* control) {
    switch (ControlKindOf(control)) {
    case ControlKind::Edit:
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::ComboBox:
    case ControlKind::UpDown:
        return true;
    default:
        return false;
    }
}

class AccessibleNamesTest : public ::testing::TestWithParam<int>, protected ShownEditorPage {};

TEST_P(AccessibleNamesTest, EveryControlOfThePageHasANameOfItsOwnUnderItsSection) {
    CSkinParamDialog& dialog = Show(GetParam());
    // The titles of the sections and subsections, as the names say them.
    QStringList titles;
    for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (ControlId(control) == IDC_TITLE)
            titles.append(ControlText(control).remove(QChar(u'：')).simplified() + u' ');
    ASSERT_GE(titles.size(), 4);
    QSet<QString> names;
    int named = 0;
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!TakesInput(control))
            continue;
        const QString name = control->accessibleName();
        SCOPED_TRACE(::testing::Message()
                     << "control " << ControlId(control) << " \"" << name.toStdString() << "\"");
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(std::any_of(titles.begin(), titles.end(),
                                [&](const QString& title) { return name.startsWith(title); }));
        EXPECT_FALSE(name.contains(QStringLiteral("...")));
        EXPECT_FALSE(name.contains(QChar(u'：')));
        // An up-down is the same field as its edit; every other control is told apart.
        if (ControlKindOf(control) != ControlKind::UpDown) {
            EXPECT_FALSE(names.contains(name));
            names.insert(name);
        }
        ++named;
    }
    EXPECT_GT(named, 10);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, AccessibleNamesTest,
                         ::testing::Values(PageStatus, PageHorzCand, PageVertCand, PagePreview));

struct ExpectedName {
    int page;
    int id;
    const char* name;
};

TEST_F(AccessibleNamesTest, NamesReadAsTheSectionTheRowAndTheLabel) {
    auto row = [](int page, const char16_t* name) {
        return FindFieldRow(page, FieldControlId(page, QStringView(name)));
    };
    const FieldRow* languageX = row(PageStatus, u"语言按钮设置：x");
    const FieldRow* simplified = row(PageStatus, u"语言按钮设置：简体按钮");
    ASSERT_TRUE(languageX && simplified);
    const ExpectedName expected[] = {
        {PageStatus, kStatusBackgroundField, "背景图设置 背景图片"},
        {PageStatus, languageX->id, "语言按钮设置 按钮位置 x"},
        {PageStatus, FieldControlId(PageStatus, u"语言按钮设置：y"), "语言按钮设置 按钮位置 y"},
        {PageStatus, FieldControlId(PageStatus, u"语言按钮设置：cy"), "语言按钮设置 按钮大小 cy"},
        {PageStatus, languageX->partnerId, "语言按钮设置 按钮位置 x"},
        {PageStatus, simplified->id, "语言按钮设置 简体按钮"},
        {PageStatus, simplified->partnerId, "语言按钮设置 简体按钮 浏览图片"},
        // Two fields on a line, each with a label of its own.
        {PageHorzCand, FieldControlId(PageHorzCand, u"背景设置：上不拉伸"), "背景设置 上不拉伸"},
        // A row label the section repeats belongs to the picture above it.
        {PageHorzCand, CandId::kFg2Left, "前景设置 前景图二 对齐方式 左边"},
        {PageHorzCand, CandId::kRoundBox, "候选设置 圆角选择框"},
        {PageVertCand, CandId::kCodePlace, "编码设置 编码位置"},
        {PageVertCand, row(PageVertCand, u"编码设置：编码颜色")->partnerId,
         "编码设置 编码颜色 取色"},
        {PagePreview, FieldControlId(PagePreview, u"预览图设置：横候选栏 y"),
         "预览图设置 横候选栏 y"},
        {PagePreview, FieldControlId(PagePreview, u"皮肤名称设置：绘制字体颜色"),
         "皮肤名称设置 绘制字体颜色 选择字体"},
    };
    int shown = -1;
    for (const ExpectedName& row : expected) {
        SCOPED_TRACE(row.name);
        if (row.page != shown)
            Show(shown = row.page);
        const QWidget* control = page->ParamDialog()->GetDlgItem(row.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName().toStdString(), row.name);
    }
}

TEST_F(AccessibleNamesTest, ARelabelledRowIsNamedByItsNewLabel) {
    // Code beside the candidates: the separator's margins are above and below it.
    skin->params.horzCodePlace = 2;
    const CSkinParamDialog& dialog = Show(PageHorzCand);
    EXPECT_EQ(dialog.GetDlgItem(4646)->accessibleName(), QStringLiteral("分隔线设置 隔线上边距"));
    // The same page of a skin whose code stands above the candidates.
    auto other = MinimalSkin();
    other->params.horzCodePlace = 0;
    page->SetSkin(other.get());
    EXPECT_EQ(dialog.GetDlgItem(4646)->accessibleName(), QStringLiteral("分隔线设置 隔线左边距"));
    page->SetSkin(skin.get());
}

TEST_F(AccessibleNamesTest, TheDrawingIsAGraphicNamedByWhatItShows) {
    // The status bar is drawn at its background's size, the windows at the screen's resolution
    // (the name gives the pixels drawn); the vertical window of a skin without its background
    // draws nothing.
    struct Case {
        int page;
        const char* name;
        bool sized;
    };
    skin->PutPicture(Status, SolidPicture(130, 22, Qt::white));
    for (const Case& c :
         {Case{PageStatus, "状态栏", true}, Case{PageHorzCand, "横排候选栏", true},
          Case{PageVertCand, "竖排候选栏", false}, Case{PagePreview, "预览图", true}}) {
        SCOPED_TRACE(c.name);
        Show(c.page);
        CSkinImageDialog* drawing = page->DrawingDialog();
        ASSERT_NE(drawing, nullptr);
        drawing->RenderBuffer();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(drawing);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Graphic);
        const QSize drawn = drawing->GetDrawnSize();
        const QString expected = c.sized ? QStringLiteral("%1, %2 × %3")
                                               .arg(QString::fromUtf8(c.name))
                                               .arg(drawn.width())
                                               .arg(drawn.height())
                                         : QString::fromUtf8(c.name);
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), expected.toStdString());
        if (c.page == PageStatus)
            EXPECT_EQ(expected.toStdString(), "状态栏, 130 × 22");
    }
}

} // namespace
