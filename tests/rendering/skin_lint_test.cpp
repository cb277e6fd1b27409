/*
 * Damages a clean skin in one known way at a time and checks which rules LintSkin reports. The
 * kCases table drives two tests: one compares the reported rule ids with the expected set, the
 * other checks that the Chinese and English messages agree. Both build a new CleanLintSkin for
 * each case, so no change carries over to the next. The remaining tests pin exact messages, the
 * effect of the resolution, the contrast formula, numbers at the ends of int32_t, and a sample
 * skin that must give no findings.
 */
#include "skin_data.h"
#include "skin_lint.h"
#include "test_skins.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>

namespace {

// Fills the four slots alike, so the cases below depend on the picture's size and on the placement
// fields, not on a difference between buttons.
void PutPageButtons(CSkinData& skin, int width, int height) {
    for (SkinPicture slot : {HPrevPage, HNextPage, HHomePage, HEndPage})
        skin.PutPicture(slot, SolidPicture(width, height, Qt::darkGray));
}

// One row of the table. `change` runs on a fresh clean skin, and an empty `rules` means that
// LintSkin must find nothing at all.
struct LintCase {
    const char* name;
    std::function<void(CSkinData&)> change;
    std::set<std::string> rules; // the rules that must report, and no other
    // Rows that leave this out get the default text. The two code string cases set their own,
    // because their result depends on the text and not on a change to the skin.
    SampleText sample = DefaultSampleText();
};

// Many rows come in pairs around a limit, one just past it and one just within it. When a rule's
// limit moves, both rows of its pair need another look.
const LintCase kCases[] = {
    {"clean", [](CSkinData&) {}, {}},
    // Backgrounds.
    {"margins leave no width",
     [](CSkinData& s) {
         // Left 20 and right 20 use up all 40 columns of the picture, so none is left to stretch.
         s.params.horzBackMargins = {20, 1, 20, 1};
     },
     // The window's middle stays transparent: dark text on a dark desktop.
     {"background-no-stretch", "contrast-unreadable"}},
    {"margins leave one column",
     [](CSkinData& s) {
         // 19 + 20 = 39 of 40 columns, and the single one left is enough to stretch.
         s.params.horzBackMargins = {19, 1, 20, 1};
     },
     {}},
    {"all margins zero stretch the whole picture",
     [](CSkinData& s) {
         s.params.horzBackMargins = {0, 0, 0, 0};
     },
     {}},
    {"margin beyond the picture",
     [](CSkinData& s) {
         // One margin is larger than the picture by itself, so it is reported as outside as well
         // as leaving nothing to stretch. The text then loses its background, which brings in the
         // contrast rule.
         s.params.vertBackMargins = {1, 50, 1, 1};
     },
     {"background-margin-outside", "background-no-stretch", "contrast-unreadable"}},
    {"window lower than its margins",
     [](CSkinData& s) {
         // The picture is made 100 high so that margins of 45 + 45 = 90 still leave 10 rows to
         // stretch. Only the window's own height can then break a rule.
         s.PutPicture(HorzCand, SolidPicture(40, 100, Qt::white));
         s.params.horzBackMargins = {1, 45, 1, 45};
     },
     {"window-smaller-than-margins"}},
    // Display area.
    {"text margin pushes the rows out",
     [](CSkinData& s) { s.params.horzTextMargins.top = -40; },
     {"display-area-too-small"}},
    {"rows lower than the text",
     [](CSkinData& s) { s.params.vertStyle.itemHeight = 0.8f; },
     {"row-lower-than-text"}},
    {"rows one line high", [](CSkinData& s) { s.params.vertStyle.itemHeight = 1.0f; }, {}},
    // The code string above the candidates does not widen either window.
    {"a code string longer than the candidates",
     [](CSkinData&) {},
     {"text-overflow"},
     MakeSampleText(QString(40, u'a'), {{QStringLiteral("工"), QString()}})},
    {"a code string as long as the candidates",
     [](CSkinData&) {},
     {},
     MakeSampleText(QStringLiteral("a"), {{QStringLiteral("工"), QString()}})},
    // Status bar.
    {"button with an empty rectangle",
     [](CSkinData& s) { s.params.langButtonRect.cx = 0; },
     {"status-rect-empty"}},
    {"empty rectangle of a button without pictures",
     [](CSkinData& s) {
         // An empty rectangle is a fault only for a button that has a picture to show. With the
         // picture gone the same kind of rectangle passes.
         s.params.softkbButtonRect.cy = 0;
         s.ClearPicture(SoftkbButton);
     },
     {}},
    {"button outside the status bar",
     [](CSkinData& s) { s.params.menuButtonRect.x = 120; },
     {"status-rect-outside"}},
    {"button at the status bar's edge", [](CSkinData& s) { s.params.menuButtonRect.x = 110; }, {}},
    {"overlapping buttons",
     [](CSkinData& s) { s.params.shapeButtonRect.x = 30; },
     {"status-rect-overlap"}},
    {"a state without its picture",
     [](CSkinData& s) { s.ClearPicture(CapsLockButton); },
     {"status-states-incomplete"}},
    {"state pictures of two sizes",
     [](CSkinData& s) { s.PutPicture(HalfShapeButton, SolidPicture(24, 24, Qt::blue)); },
     {"status-state-sizes", "status-picture-scaled"}},
    {"a picture scaled into its rectangle",
     [](CSkinData& s) { s.PutPicture(Logo, SolidPicture(16, 16, Qt::blue)); },
     {"status-picture-scaled"}},
    // Page buttons.
    {"buttons placed without pictures",
     [](CSkinData& s) { s.params.horzPageButtonPlace = 0; },
     {"page-buttons-missing"}},
    {"pictures without a placement",
     [](CSkinData& s) { PutPageButtons(s, 16, 16); },
     {"page-buttons-unused"}},
    {"buttons after an embedded code string",
     [](CSkinData& s) {
         // Here the buttons do have a placement, unlike in the case before, but together with this
         // code place they still count as unused.
         PutPageButtons(s, 16, 16);
         s.params.horzPageButtonPlace = 1;
         s.params.horzCodePlace = 1;
     },
     {"page-buttons-unused"}},
    {"button square past its picture",
     [](CSkinData& s) {
         // A square as wide as this picture is 16 high and passes its 8 rows.
         PutPageButtons(s, 16, 8);
         s.params.horzPageButtonPlace = 0;
     },
     {"page-button-square"}},
    {"button strip of states",
     [](CSkinData& s) {
         // 16 × 32 holds two squares of 16, one above the other, so a picture higher than it is
         // wide is accepted.
         PutPageButtons(s, 16, 32);
         s.params.horzPageButtonPlace = 0;
     },
     {}},
    // Foregrounds.
    {"foreground over the whole window",
     [](CSkinData& s) { s.PutPicture(VertFGImage2, SolidPicture(400, 400, Qt::red)); },
     {"foreground-covers-window"}},
    {"foreground along one edge",
     [](CSkinData& s) { s.PutPicture(HorzFGImage1, SolidPicture(400, 20, Qt::red)); },
     {}},
    // Contrast, measured on the drawn window.
    {"light grey candidates on white",
     [](CSkinData& s) { SetStyleColor(s.params.horzStyle, CandColorIndex, 0xAAAAAA); },
     {"contrast-low"}},
    {"white suffix on white",
     [](CSkinData& s) { SetStyleColor(s.params.vertStyle, SuffixColorIndex, 0xF8F8F8); },
     {"contrast-unreadable"}},
    {"white on a dark selection box",
     [](CSkinData& s) {
         // White text would be unreadable on the white window. A clean result therefore shows that
         // the selected text is measured against the box drawn behind it.
         s.params.horzStyle.selectBox = 1;
         SetStyleColor(s.params.horzStyle, SelectBoxColorIndex, 0xA85F1D);
         SetStyleColor(s.params.horzStyle, SelectedColorIndex, 0xFFFFFF);
     },
     {}},
    {"selected text in the selection box's colour",
     [](CSkinData& s) {
         // Text and box share one colour, which gives a ratio of 1, the lowest there is.
         s.params.horzStyle.selectBox = 2;
         SetStyleColor(s.params.horzStyle, SelectBoxColorIndex, 0xA85F1D);
         SetStyleColor(s.params.horzStyle, SelectedColorIndex, 0xA85F1D);
     },
     {"contrast-unreadable"}},
    {"dark text on a transparent background",
     [](CSkinData& s) { s.PutPicture(VertCand, SolidPicture(40, 40, Qt::transparent)); },
     {"contrast-unreadable"}},
    // Texts.
    {"no name", [](CSkinData& s) { SetText(s.params.nameText.text, QString()); }, {"name-empty"}},
    {"long information text",
     [](CSkinData& s) { SetText(s.params.infoText.text, QString(31, u'字')); },
     {"info-text-long"}},
    {"thirty characters",
     [](CSkinData& s) { SetText(s.params.infoText.text, QString(30, u'字')); },
     {}},
    {"text outside the preview",
     [](CSkinData& s) {
         // Sets the text as well as its position, so the case does not depend on what the clean
         // skin has as its author.
         SetText(s.params.authorText.text, QStringLiteral("作者"));
         s.params.authorText.x = 900;
     },
     {"info-text-outside"}},
    {"no status bar",
     [](CSkinData& s) {
         // The button rectangles and pictures stay in the skin, yet without the bar's background
         // only the missing part is reported, and none of the status rules.
         s.ClearPicture(Status);
         s.params.nameText.y = 120; // on the horizontal window
     },
     {"skin-incomplete"}},
};

// Several findings of one rule become one entry, so the tests compare which rules report, not how
// often.
std::set<std::string> RulesOf(const std::vector<LintFinding>& findings) {
    std::set<std::string> rules;
    for (const LintFinding& finding : findings)
        rules.insert(finding.rule.toStdString());
    return rules;
}

// Each finding begins with a line break, so the result can follow a case name directly. Both
// values go into one arg call, which replaces them in a single pass: a "%1" inside a message would
// stay as it is.
QString Describe(const std::vector<LintFinding>& findings) {
    QString text;
    for (const LintFinding& f : findings)
        text += QStringLiteral("\n  [%1] %2").arg(f.rule, f.message);
    return text;
}

// Compares whole sets, so a case fails on an extra rule as well as on a missing one. The
// expectations do not stop the test, and one run shows every failing case.
TEST(SkinLint, EachRuleReportsItsFaultAndOnlyIt) {
    std::set<std::string> covered;
    for (const LintCase& c : kCases) {
        auto skin = CleanLintSkin();
        c.change(*skin);
        const std::vector<LintFinding> findings = LintSkin(*skin, 96, c.sample);
        EXPECT_EQ(RulesOf(findings), c.rules) << c.name << Describe(findings).toStdString();
        // Collects the expected ids, not the found ones; the comparison above already ties the two
        // together. A rule that is in LintRules but in no row fails in the loop below.
        covered.insert(c.rules.begin(), c.rules.end());
    }
    // A new rule comes with its cases.
    for (const LintRule& rule : LintRules())
        EXPECT_TRUE(covered.count(rule.id)) << rule.id;
}

// The numbers of a text, sorted: both languages format the same ones.
std::vector<QString> NumbersIn(const QString& text) {
    std::vector<QString> numbers;
    // Takes an optional minus sign and decimals. "40 × 40: left 20 + right 20 = 40" gives 20, 20,
    // 40, 40, 40: repeats are kept, so a number missing from one language shows up.
    static const QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?"));
    for (auto match = number.globalMatch(text); match.hasNext();)
        numbers.push_back(match.next().captured());
    // The order is that of strings, "130" before "22". It only has to be the same for both
    // languages, whose sentences may name the numbers in a different order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// One character from U+4E00 to U+9FFF is enough. Chinese punctuation alone does not count, and an
// empty text gives false.
bool HasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

TEST(SkinLint, EveryRuleAndFindingSaysItInBothLanguages) {
    std::set<QString> summaries;
    for (const LintRule& rule : LintRules()) {
        // Without a length, fromUtf16 reads up to the terminating zero, so each summary has to be
        // zero-terminated.
        const QString zh = QString::fromUtf16(rule.summaryZh);
        EXPECT_TRUE(HasChinese(zh)) << rule.id;
        // insert gives false in `second` when the text is already in the set, which is how two
        // rules with the same summary are found.
        EXPECT_TRUE(summaries.insert(zh).second) << rule.id << " shares its summary";
    }
    for (const LintCase& c : kCases) {
        auto skin = CleanLintSkin();
        c.change(*skin);
        // Runs with the default sample text, not with the row's own.
        for (const LintFinding& f : LintSkin(*skin, 96)) {
            SCOPED_TRACE(std::string(c.name) + ": " + f.message.toStdString());
            EXPECT_TRUE(HasChinese(f.messageZh)) << f.messageZh.toStdString();
            EXPECT_EQ(NumbersIn(f.messageZh), NumbersIn(f.message)) << f.messageZh.toStdString();
            // The element by the name its page gives it, not by its identifier.
            EXPECT_TRUE(f.messageZh.contains(ElementNameZh(f.element)))
                << f.messageZh.toStdString();
            // No identifier is left in it ("CapsLock" is what the page calls the button).
            EXPECT_FALSE(QString(f.messageZh)
                             .remove(QStringLiteral("CapsLock"))
                             .contains(QRegularExpression(QStringLiteral("[a-z][A-Z]"))))
                << f.messageZh.toStdString();
        }
    }
    // Made directly, because this finding is about a file that could not be read and so has no
    // skin to run the rules on.
    EXPECT_TRUE(HasChinese(UnreadableFileFinding(QStringLiteral("too short")).messageZh));
}

// Gives the first finding of the rule, or null. The pointer goes into the caller's vector, so that
// vector must outlive it and stay unchanged; callers assert that it is not null before they read
// from it.
const LintFinding* FindingOf(const std::vector<LintFinding>& findings, const char* rule) {
    for (const LintFinding& finding : findings) {
        if (finding.rule == QLatin1String(rule))
            return &finding;
    }
    return nullptr;
}

TEST(SkinLint, FindingsNameTheElementAndTheNumbers) {
    auto skin = CleanLintSkin();
    skin->params.horzBackMargins = {20, 1, 20, 1};
    // 120 + 20 = 140 reaches 10 past the bar's width of 130. The fault is independent of the
    // margins above, so one run gives both findings.
    skin->params.menuButtonRect.x = 120;
    const std::vector<LintFinding> findings = LintSkin(*skin, 96);
    const LintFinding* background = FindingOf(findings, "background-no-stretch");
    ASSERT_TRUE(background) << Describe(findings).toStdString();
    EXPECT_EQ(background->severity, LintSeverity::Error);
    EXPECT_EQ(background->area, LintArea::HorzCand);
    EXPECT_EQ(background->element, QStringLiteral("HorzCand"));
    EXPECT_EQ(background->message,
              QStringLiteral("HorzCand 40 × 40: non-stretch left 20 + right 20 = 40 leaves no "
                             "width to stretch"));
    const LintFinding* button = FindingOf(findings, "status-rect-outside");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->area, LintArea::StatusBar);
    EXPECT_EQ(button->element, QStringLiteral("menuButtonRect"));
    EXPECT_EQ(button->message,
              QStringLiteral("menuButtonRect (120, 1, 20 × 20) reaches outside the status bar "
                             "130 × 22 and is cut off"));
}

TEST(SkinLint, TheWindowsAreMeasuredAtTheGivenResolution) {
    // Rows of 1.6 lines fit a background margin band of 90 at 192 dpi, not at 96.
    auto skin = CleanLintSkin();
    // With 200 rows the margins of 90 leave 110 to stretch, so the picture itself is in order at
    // both resolutions.
    skin->PutPicture(HorzCand, SolidPicture(40, 200, Qt::white));
    skin->params.horzBackMargins = {1, 45, 1, 45};
    EXPECT_EQ(RulesOf(LintSkin(*skin, 96)), std::set<std::string>{"window-smaller-than-margins"});
    // Text and rows grow with the resolution, while the margins count pixels and stay at 90.
    EXPECT_TRUE(LintSkin(*skin, 192).empty());
}

TEST(SkinLint, ContrastRatioFollowsTheGuidelines) {
    // White has a luminance of 1 and black of 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21. The
    // next line swaps the colours, since the order must not matter.
    EXPECT_NEAR(ContrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(qRgb(255, 255, 255), qRgb(0, 0, 0)), 21.0, 1e-9);
    // This grey lies just under 4.5, the guidelines' minimum for normal text, so a small error in
    // the luminance curve would show.
    EXPECT_NEAR(ContrastRatio(qRgb(0x77, 0x77, 0x77), qRgb(255, 255, 255)), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(ContrastRatio(qRgb(12, 200, 90), qRgb(12, 200, 90)), 1.0);
}

// Every whole number of the record that the rules place, add or compare, with a name for
// the messages.
using FieldOf = int32_t* (*)(SkinParams&);
// Each entry gives the address of its field, so the test can write through it. The names are also
// keys: the pinned rows below find their field by exactly this text.
const std::pair<const char*, FieldOf> kGeometryFields[] = {
    {"logoRect.x", [](SkinParams& p) { return &p.logoRect.x; }},
    {"logoRect.y", [](SkinParams& p) { return &p.logoRect.y; }},
    {"logoRect.cx", [](SkinParams& p) { return &p.logoRect.cx; }},
    {"logoRect.cy", [](SkinParams& p) { return &p.logoRect.cy; }},
    {"menuButtonRect.x", [](SkinParams& p) { return &p.menuButtonRect.x; }},
    {"menuButtonRect.cx", [](SkinParams& p) { return &p.menuButtonRect.cx; }},
    {"horzBackMargins.left", [](SkinParams& p) { return &p.horzBackMargins.left; }},
    {"horzBackMargins.right", [](SkinParams& p) { return &p.horzBackMargins.right; }},
    {"vertBackMargins.top", [](SkinParams& p) { return &p.vertBackMargins.top; }},
    {"vertBackMargins.bottom", [](SkinParams& p) { return &p.vertBackMargins.bottom; }},
    {"horzTextMargins.left", [](SkinParams& p) { return &p.horzTextMargins.left; }},
    {"horzTextMargins.right", [](SkinParams& p) { return &p.horzTextMargins.right; }},
    {"vertTextMargins.top", [](SkinParams& p) { return &p.vertTextMargins.top; }},
    {"vertTextMargins.bottom", [](SkinParams& p) { return &p.vertTextMargins.bottom; }},
    {"previewStatusPos.x", [](SkinParams& p) { return &p.previewStatusPos.x; }},
    {"previewHorzPos.x", [](SkinParams& p) { return &p.previewHorzPos.x; }},
    {"previewVertPos.y", [](SkinParams& p) { return &p.previewVertPos.y; }},
    {"nameText.x", [](SkinParams& p) { return &p.nameText.x; }},
    {"nameText.y", [](SkinParams& p) { return &p.nameText.y; }},
};

TEST(SkinLint, ExtremeValuesAreMeasuredWithoutOverflow) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Every rule over each field at both ends of its range (the sanitizer build checks the
    // arithmetic), and what some of them must find: a rectangle beyond the bar overlaps
    // nothing, two margins add up past an int (and leave the window's middle transparent).
    const struct {
        const char* field;
        int32_t value;
        std::set<std::string> rules;   // at 96 dpi, and no other
        // Compared with the first finding only, so a row that sets it also depends on the order in
        // which LintSkin reports.
        const char* message = nullptr; // of the first finding, when given
    } pinned[] = {
        {"logoRect.x", kMax, {"status-rect-outside"}},
        {"menuButtonRect.x", kMin, {"status-rect-outside"}},
        {"horzBackMargins.left",
         kMax,
         {"background-no-stretch", "background-margin-outside", "window-smaller-than-margins",
          "contrast-unreadable"},
         "HorzCand 40 × 40: non-stretch left 2147483647 + right 1 = 2147483648 leaves no width "
         "to stretch"},
        {"vertBackMargins.bottom",
         kMax,
         {"background-no-stretch", "background-margin-outside", "window-smaller-than-margins",
          "contrast-unreadable"}},
    };
    // 19 fields, two extremes and two resolutions make 76 runs. Most have no pinned row and only
    // exercise the arithmetic.
    for (const auto& [name, field] : kGeometryFields) {
        for (int32_t extreme : {kMax, kMin}) {
            SCOPED_TRACE(std::string(name) + " = " + std::to_string(extreme));
            // A new skin for every extreme keeps exactly one field out of the ordinary.
            auto skin = CleanLintSkin();
            *field(skin->params) = extreme;
            for (int dpi : {96, 144}) {
                const std::vector<LintFinding> findings = LintSkin(*skin, dpi);
                for (const auto& p : pinned) {
                    // The string_view makes this a comparison of the text; two plain char pointers
                    // would be compared by address.
                    if (name != std::string_view(p.field) || extreme != p.value || dpi != 96)
                        continue;
                    EXPECT_EQ(RulesOf(findings), p.rules) << Describe(findings).toStdString();
                    // The expectation above does not end the test, so the list may still be empty
                    // here, and front() needs an element.
                    if (p.message && !findings.empty()) {
                        // 2147483647 + 1 = 2147483648 no longer fits in 32 bits, so the message is
                        // right only if the sum was made in a wider type.
                        EXPECT_EQ(findings.front().message.toStdString(), p.message);
                    }
                }
            }
        }
    }
}

TEST(SkinLint, TheSampleSkinIsClean) {
    CSkinData sample;
    // Ends the test when the file does not load, since the findings below would then say nothing
    // about the sample.
    ASSERT_TRUE(sample.LoadFromFile(SampleSkinPath()));
    for (int dpi : {96, 144, 192})
        EXPECT_TRUE(LintSkin(sample, dpi).empty())
            << dpi << Describe(LintSkin(sample, dpi)).toStdString();
}

} // namespace
