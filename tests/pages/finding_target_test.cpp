/*
 * Takes a skin from CleanLintSkin, breaks it in one way per case, lints it, and checks where
 * TargetOfFinding sends the designer: the page, the control and the regions to mark. The case
 * table supplies the change, the rule expected to report it and the kind of marking. For the
 * candidate windows the expected regions are rebuilt from the drawing guides, so the finding's own
 * rectangles are checked against a second source. Every case starts from a fresh skin, and the
 * rules met on the way are collected so that a rule without a case fails at the end. A second test
 * covers the scaling of regions from the linted resolution to the drawing's.
 */
#include "cand_sections.h"
#include "drawing_guides.h"
#include "field_table.h"
#include "finding_target.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_edit_page.h"
#include "status_sections.h"
#include "test_skins.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <set>

// Where each rule's finding leads: its page, the field that mends it and the regions the
// drawing marks, in the drawing's own pixels.

namespace {

// The last two numbers are a width and a height, not a right and bottom edge, so they go straight
// into QRect's x, y, width, height constructor.
QRect RectOf(const SkinRect& r) {
    return QRect(r.x, r.y, r.cx, r.cy);
}

// The candidate window and its cells in its drawing, as the guides (a layout of their own)
// place them at 96 DPI.
struct DrawnWindow {
    // Stays an empty rectangle unless the guides hold both an upright and a level line.
    QRect window;
    // In the order of the guides; Marks::Cells compares whole vectors, so that order counts.
    std::vector<QRect> cells;
};

DrawnWindow DrawnWindowOf(const CSkinData& skin, bool horizontal) {
    // The same 96 DPI is given to LintSkin and TargetOfFinding in the table test, so rectangles
    // from both sides compare without scaling.
    const QImage dc = CreateDeviceContext(96);
    const std::vector<DrawingGuide> guides =
        CandWindowGuides(skin, dc, horizontal, DefaultSampleText());
    DrawnWindow drawn;
    std::optional<QLine> upright, across;
    for (const DrawingGuide& guide : guides) {
        if (guide.shape == DrawingGuide::Shape::Line) {
            // The nine-piece lines run across the whole window.
            if (guide.line.x1() == guide.line.x2() && !upright)
                upright = guide.line;
            // Only the first line of each direction is kept; one of each is enough to give the
            // window's extent.
            if (guide.line.y1() == guide.line.y2() && !across)
                across = guide.line;
        } else if (guide.color == QColor(0, 180, 0)) {
            // A cell is known by this colour alone. If the guides drew cells in another green, the
            // list would stay empty and the Cells and OneCell cases would fail.
            drawn.cells.push_back(guide.box);
        }
    }
    // The level line gives the left and right ends, the upright one the top and bottom. QRect
    // counts both corner points as inside: a level line from x 0 to 99 and an upright one from y 0
    // to 49 give a window of 100 by 50.
    if (upright && across)
        drawn.window =
            QRect(QPoint(across->x1(), upright->y1()), QPoint(across->x2(), upright->y2()));
    return drawn;
}

// How the expected regions of a case are found. Exact asks the case itself, while the window and
// cell kinds are checked against DrawnWindowOf.
enum class Marks {
    None,     // nothing to mark
    Exact,    // the rectangles `exact` gives
    Window,   // the whole candidate window
    Cells,    // every candidate cell
    OneCell,  // one candidate cell
    InWindow, // boxes inside the window (the page buttons)
    Beyond,   // one box starting inside the window and reaching past its right edge
};

// Filled by position in Cases(), so a new member belongs at the end with a default, or the
// existing entries shift.
struct TargetCase {
    const char* name;
    std::function<void(CSkinData&)> change;
    const char* rule;
    int page;
    int controlId;
    Marks marks;
    // Called for Marks::Exact only, and after the change, so it reads the changed rectangles. An
    // Exact case must supply it, since calling an empty std::function throws.
    std::function<std::vector<QRect>(const CSkinData&)> exact = {};
    // Goes to the lint only; DrawnWindowOf keeps to the default sample text whatever stands here.
    SampleText sample = DefaultSampleText();
};

// The control of the field row of that name, which a finding leads to.
int Field(int page, const char16_t* rowName) {
    // A row name that matches nothing is reported here, while the table is being built. EXPECT is
    // used because ASSERT can't return from a function with a result.
    const int id = FieldControlId(page, QStringView(rowName));
    EXPECT_GE(id, 0) << QString::fromUtf16(rowName).toStdString();
    return id;
}

// A colour leads to its "选色" button.
int Chooser(int page, const char16_t* rowName) {
    const FieldRow* row = FindFieldRow(page, QStringView(rowName));
    EXPECT_TRUE(row) << QString::fromUtf16(rowName).toStdString();
    // With no such row, -1 is returned and the test goes on to its other cases, the failure being
    // already recorded.
    return row ? row->chooseId : -1;
}

// Made when a test runs: the fields are looked up in the pages' tables.
std::vector<TargetCase> Cases() {
    return {
        // The whole skin: the page whose picture is missing.
        {"no status bar",
         [](CSkinData& s) {
             s.ClearPicture(Status);
             s.params.nameText.y = 120;
         },
         "skin-incomplete", PageStatus, kStatusBackgroundField, Marks::None},
        {"no candidate window",
         [](CSkinData& s) {
             // With both windows' pictures gone, the finding is expected on the horizontal page.
             s.ClearPicture(HorzCand);
             s.ClearPicture(VertCand);
         },
         "skin-incomplete", PageHorzCand, CandId::kBackground, Marks::None},
        // Backgrounds and display areas: the margin, and the window marked.
        {"margins leave no width",
         [](CSkinData& s) {
             s.params.horzBackMargins = {20, 1, 20, 1};
         },
         "background-no-stretch", PageHorzCand, Field(PageHorzCand, u"背景设置：左不拉伸"),
         Marks::Window},
        {"margin beyond the picture",
         [](CSkinData& s) {
             s.params.vertBackMargins = {1, 50, 1, 1};
         },
         "background-margin-outside", PageVertCand, Field(PageVertCand, u"背景设置：上不拉伸"),
         Marks::Window},
        {"window lower than its margins",
         [](CSkinData& s) {
             // The margins fit this picture: 45 + 45 leaves 10 of its 100 rows to stretch. What
             // they exceed is the height of the window, which is the point of this rule.
             s.PutPicture(HorzCand, SolidPicture(40, 100, Qt::white));
             s.params.horzBackMargins = {1, 45, 1, 45};
         },
         "window-smaller-than-margins", PageHorzCand, Field(PageHorzCand, u"背景设置：上不拉伸"),
         Marks::Window},
        {"text margin pushes the rows out",
         [](CSkinData& s) { s.params.horzTextMargins.top = -40; }, "display-area-too-small",
         PageHorzCand, Field(PageHorzCand, u"显示区设置：上边距"), Marks::Window},
        {"rows lower than the text", [](CSkinData& s) { s.params.vertStyle.itemHeight = 0.8f; },
         "row-lower-than-text", PageVertCand, CandId::kItemHeight, Marks::Cells},
        {"a code string longer than the window",
         [](CSkinData&) {},
         "text-overflow",
         PageHorzCand,
         Field(PageHorzCand, u"显示区设置：右边距"),
         Marks::Beyond,
         {},
         MakeSampleText(QString(40, u'a'), {{QStringLiteral("工"), QString()}})},
        // The status bar: the rectangle's x, or the picture, and the rectangles marked.
        {"button with an empty rectangle", [](CSkinData& s) { s.params.langButtonRect.cx = 0; },
         "status-rect-empty", PageStatus, Field(PageStatus, u"语言按钮设置：x"), Marks::None},
        {"button outside the status bar", [](CSkinData& s) { s.params.menuButtonRect.x = 120; },
         "status-rect-outside", PageStatus, Field(PageStatus, u"功能菜单按钮设置：x"), Marks::Exact,
         [](const CSkinData& s) { return std::vector{RectOf(s.params.menuButtonRect)}; }},
        {"overlapping buttons", [](CSkinData& s) { s.params.shapeButtonRect.x = 30; },
         "status-rect-overlap", PageStatus, Field(PageStatus, u"语言按钮设置：x"), Marks::Exact,
         [](const CSkinData& s) {
             // Compared as a vector, so the language button has to come before the shape button.
             return std::vector{RectOf(s.params.langButtonRect), RectOf(s.params.shapeButtonRect)};
         }},
        {"a state without its picture", [](CSkinData& s) { s.ClearPicture(CapsLockButton); },
         "status-states-incomplete", PageStatus, Field(PageStatus, u"语言按钮设置：CapsLock"),
         Marks::Exact,
         [](const CSkinData& s) { return std::vector{RectOf(s.params.langButtonRect)}; }},
        {"state pictures of two sizes",
         [](CSkinData& s) { s.PutPicture(HalfShapeButton, SolidPicture(24, 24, Qt::blue)); },
         "status-state-sizes", PageStatus, Field(PageStatus, u"全半角按钮设置：半角按钮"),
         Marks::Exact,
         [](const CSkinData& s) { return std::vector{RectOf(s.params.shapeButtonRect)}; }},
        {"a picture scaled into its rectangle",
         [](CSkinData& s) { s.PutPicture(Logo, SolidPicture(16, 16, Qt::blue)); },
         "status-picture-scaled", PageStatus, Field(PageStatus, u"输入法Logo设置：Logo图片"),
         Marks::Exact, [](const CSkinData& s) { return std::vector{RectOf(s.params.logoRect)}; }},
        // Page buttons and foregrounds.
        {"buttons placed without pictures", [](CSkinData& s) { s.params.horzPageButtonPlace = 0; },
         "page-buttons-missing", PageHorzCand, CandId::kPrevPage, Marks::InWindow},
        {"pictures without a placement",
         [](CSkinData& s) {
             for (SkinPicture slot : {VPrevPage, VNextPage})
                 s.PutPicture(slot, SolidPicture(16, 16, Qt::darkGray));
         },
         "page-buttons-unused", PageVertCand, CandId::kNoPageButtons, Marks::None},
        {"button square past its picture",
         [](CSkinData& s) {
             // Wider than high, 16 by 8. Pictures are needed here because the same placement
             // without them is the page-buttons-missing case above.
             for (SkinPicture slot : {HPrevPage, HNextPage, HHomePage, HEndPage})
                 s.PutPicture(slot, SolidPicture(16, 8, Qt::darkGray));
             s.params.horzPageButtonPlace = 0;
         },
         "page-button-square", PageHorzCand, CandId::kPrevPage, Marks::None},
        {"foreground over the whole window",
         [](CSkinData& s) { s.PutPicture(VertFGImage2, SolidPicture(400, 400, Qt::red)); },
         "foreground-covers-window", PageVertCand, CandId::kForeground2, Marks::Window},
        // Contrast: the colour's chooser, and the text marked where it is worst.
        {"light grey candidates on white",
         [](CSkinData& s) { SetStyleColor(s.params.horzStyle, CandColorIndex, 0xAAAAAA); },
         "contrast-low", PageHorzCand, Chooser(PageHorzCand, u"候选设置：候选项颜色"),
         Marks::OneCell},
        {"white suffix on white, moved by a foreground",
         [](CSkinData& s) {
             // Three equal channels read the same in either byte order, so the case doesn't depend
             // on how the record stores a colour.
             SetStyleColor(s.params.vertStyle, SuffixColorIndex, 0xF8F8F8);
             // Docked at the left and the top, a larger foreground moves the window right and down.
             s.PutPicture(VertFGImage1, SolidPicture(60, 70, Qt::white));
         },
         "contrast-unreadable", PageVertCand, Chooser(PageVertCand, u"候选设置：后缀项颜色"),
         Marks::OneCell},
        // The preview's texts: the text, or its position.
        {"no name", [](CSkinData& s) { SetText(s.params.nameText.text, QString()); }, "name-empty",
         PagePreview, Field(PagePreview, u"皮肤名称设置：皮肤名称"), Marks::None},
        {"long information text",
         [](CSkinData& s) { SetText(s.params.infoText.text, QString(31, u'字')); },
         "info-text-long", PagePreview, Field(PagePreview, u"其他信息设置：其他信息"), Marks::None},
        {"text outside the preview",
         [](CSkinData& s) {
             // A text is set along with the far position, so that there is something to be drawn
             // outside.
             SetText(s.params.authorText.text, QStringLiteral("作者"));
             s.params.authorText.x = 900;
         },
         "info-text-outside", PagePreview, Field(PagePreview, u"皮肤作者设置：绘制位置 x"),
         Marks::None},
    };
}

// The first finding of the rule, or null. The pointer leads into the vector passed in, which must
// outlive it.
const LintFinding* FindingOf(const std::vector<LintFinding>& findings, const char* rule) {
    for (const LintFinding& finding : findings) {
        if (finding.rule == QLatin1String(rule))
            return &finding;
    }
    return nullptr;
}

TEST(FindingTarget, EachRuleLeadsToItsPageFieldAndRegions) {
    std::set<std::string> covered;
    for (const TargetCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto skin = CleanLintSkin();
        c.change(*skin);
        // Linted after the change, with the case's own sample text.
        const std::vector<LintFinding> findings = LintSkin(*skin, 96, c.sample);
        const LintFinding* finding = FindingOf(findings, c.rule);
        // Stops the whole test, not just this case, because the finding is dereferenced below. The
        // rule counts as covered only once it has been reported.
        ASSERT_TRUE(finding) << c.rule;
        covered.insert(c.rule);
        const FindingTarget target = TargetOfFinding(*finding, 96, 96);
        EXPECT_EQ(target.page, c.page);
        EXPECT_EQ(target.controlId, c.controlId) << finding->field.toStdString();

        // False for the status and preview pages too. The vertical window is then built for them,
        // but their cases use None or Exact and don't look at it.
        const bool horizontal = c.page == PageHorzCand;
        const DrawnWindow drawn = DrawnWindowOf(*skin, horizontal);
        switch (c.marks) {
        case Marks::None:
            EXPECT_TRUE(target.regions.empty());
            break;
        case Marks::Exact:
            EXPECT_EQ(target.regions, c.exact(*skin));
            break;
        case Marks::Window:
            // Without this, guides that gave no lines would turn the comparison into one with an
            // empty rectangle.
            ASSERT_FALSE(drawn.window.isEmpty());
            EXPECT_EQ(target.regions, std::vector{drawn.window});
            break;
        case Marks::Cells:
            EXPECT_EQ(target.regions, drawn.cells);
            break;
        case Marks::OneCell:
            // Guards the index below.
            ASSERT_EQ(target.regions.size(), 1u);
            // Which cell holds the worst text is left open; the region only has to equal one of
            // the drawn cells exactly.
            EXPECT_NE(std::find(drawn.cells.begin(), drawn.cells.end(), target.regions[0]),
                      drawn.cells.end())
                << "(" << target.regions[0].x() << ", " << target.regions[0].y() << ")";
            break;
        case Marks::Beyond:
            ASSERT_EQ(target.regions.size(), 1u);
            // Both halves are needed: the box starts inside the window, so it belongs to the text
            // drawn there, and ends past the right edge.
            EXPECT_TRUE(drawn.window.contains(target.regions[0].topLeft()));
            EXPECT_GT(target.regions[0].right(), drawn.window.right());
            break;
        case Marks::InWindow:
            // An empty list would pass the loop below without a single check.
            ASSERT_FALSE(target.regions.empty());
            for (const QRect& region : target.regions)
                EXPECT_TRUE(drawn.window.contains(region) && !region.isEmpty());
            break;
        }
    }
    // A new rule comes with its case.
    for (const LintRule& rule : LintRules())
        EXPECT_TRUE(covered.count(rule.id)) << rule.id;
}

// One skin carries two faults, one on the status bar and one in the candidate window, so a single
// lint gives a finding of each kind.
TEST(FindingTarget, RegionsFollowTheDrawingsResolutionOnTheWindowsOnly) {
    auto skin = CleanLintSkin();
    skin->params.menuButtonRect.x = 120;
    skin->params.horzBackMargins = {20, 1, 20, 1};
    const std::vector<LintFinding> findings = LintSkin(*skin, 96);
    const LintFinding* button = FindingOf(findings, "status-rect-outside");
    const LintFinding* window = FindingOf(findings, "background-no-stretch");
    // Both pointers are dereferenced below, and both lead into `findings`.
    ASSERT_TRUE(button && window);
    // The status bar is drawn in its own pixels at any resolution.
    EXPECT_EQ(TargetOfFinding(*button, 96, 192).regions, button->regions);
    ASSERT_EQ(window->regions.size(), 1u);
    // From 96 to 192 DPI everything doubles: a region at (10, 20) of 30 by 40 is expected at (20,
    // 40) with 60 by 80. Position and size are doubled rather than the corners, because QRect's
    // right edge is x + width - 1: doubling 39 gives 78, while the doubled region ends at 79.
    const QRect at96 = window->regions[0];
    EXPECT_EQ(TargetOfFinding(*window, 96, 192).regions,
              std::vector{QRect(at96.topLeft() * 2, at96.size() * 2)});

    // A finding no page edits leads nowhere.
    EXPECT_EQ(TargetOfFinding(UnreadableFileFinding(QStringLiteral("x")), 96, 96), FindingTarget{});
}

} // namespace
