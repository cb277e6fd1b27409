#include "field_rules.h"
#include "png_fixtures.h"
#include "skin_data.h"
#include "skin_edit_page.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cfloat>
#include <clocale>
#include <gtest/gtest.h>

namespace {

TEST(PictureRule, DisplayNamesAndTheSkinPrefix) {
    EXPECT_EQ(PictureDisplayName(Status), QStringLiteral("IMS:\\Status.png"));
    EXPECT_EQ(PictureDisplayName(ConfigButton), QStringLiteral("IMS:\\ConfigButton.png"));
    // The bare prefix is enough, whatever follows it; it must stand at the very start and in
    // capitals, as the lower-case name and the one with a leading blank show.
    EXPECT_TRUE(IsSkinPictureName(QStringLiteral("IMS:")));
    EXPECT_TRUE(IsSkinPictureName(QStringLiteral("IMS:whatever.bmp")));
    EXPECT_FALSE(IsSkinPictureName(QStringLiteral("ims:\\Status.png")));
    EXPECT_FALSE(IsSkinPictureName(QStringLiteral(" IMS:\\Status.png")));
}

TEST(PictureRule, EachKindOfTextDoesWhatItSays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(SolidPicture(7, 5, Qt::red)->SavePngFile(png));
    const QString notPicture = dir.filePath(QStringLiteral("notes.png"));
    ASSERT_TRUE(WriteAll(notPicture, "not a picture"));
    // A picture that reads, but is larger than a skin's picture may be.
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    ASSERT_TRUE(WriteAll(huge, PngDeclaringSizeWithData(20000, 20000)));

    struct Case {
        const char* what;
        QString text;
        PictureTextResult result;
        int widthAfter;          // 0: the slot is empty
        const char* reason = ""; // part of the reader's reason, on the message's second line
    };
    const Case cases[] = {
        {"empty text removes the picture", QString(), PictureTextResult::Emptied, 0},
        {"the skin prefix keeps it", QStringLiteral("IMS:\\anything"), PictureTextResult::Kept, 3},
        {"a picture file replaces it", png, PictureTextResult::Loaded, 7},
        // A path being typed names no file at most keystrokes: the picture stays meanwhile.
        {"a missing file keeps the picture", dir.filePath(QStringLiteral("gone.png")),
         PictureTextResult::Missing, 3},
        {"a folder is no file", dir.path(), PictureTextResult::Missing, 3},
        {"a file that is no picture keeps it", notPicture, PictureTextResult::Unreadable, 3,
         "not a picture"},
        {"a picture over the size limit says so", huge, PictureTextResult::Unreadable, 3,
         "20000 × 20000 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinData skin;
        skin.PutPicture(Logo, SolidPicture(3, 3, Qt::blue));
        QString why;
        EXPECT_EQ(ApplyPictureText(skin, Logo, c.text, &why), c.result);
        const Picture* after = skin.GetPicture(Logo);
        EXPECT_EQ(after ? after->Width() : 0, c.widthAfter);
        const QString problem = PictureTextProblem(c.result, true, why);
        EXPECT_EQ(problem.isEmpty(), c.result != PictureTextResult::Missing &&
                                         c.result != PictureTextResult::Unreadable);
        EXPECT_EQ(problem.section(u'\n', 1).contains(QString::fromUtf8(c.reason)), true)
            << problem.toStdString();
        if (c.result == PictureTextResult::Unreadable)
            EXPECT_TRUE(problem.startsWith(QStringLiteral("该文件不是可读取的图片，")));
    }
}

TEST(NumberRule, IntegerMembersByOffset) {
    // Zeroed at the start, so a write that spills into a neighbouring member shows up in the
    // checks below.
    SkinParams params{};
    // The index counts the rectangle's members in order: 0 is x and 2 is cx.
    const IntField langCx = RectMember(offsetof(SkinParams, langButtonRect), 2);
    WriteIntField(params, langCx, 1000);
    EXPECT_EQ(params.langButtonRect.cx, 1000);
    EXPECT_EQ(ReadIntField(params, langCx), 1000);
    // The second value is the member's size in bytes. 255 fills that byte, and a wider write would
    // run on into the members behind it.
    const IntField spacing{offsetof(SkinParams, horzSeparator.spacing), 1};
    WriteIntField(params, spacing, 255);
    EXPECT_EQ(params.horzSeparator.spacing, 255);
    EXPECT_EQ(params.horzSeparator.lineStyle, 0) << "a byte member writes one byte";
    WriteIntField(params, RectMember(offsetof(SkinParams, logoRect), 0), -7);
    EXPECT_EQ(params.logoRect.x, -7);
    EXPECT_EQ(params.flags, 0u);
}

TEST(DecimalRule, ReadsAsTheCLibraryDoesInAnyLocale) {
    // The user's locale may use a decimal comma; the field never does.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"1.5", 1.5f}, {"1,5", 1.0f},  {"  -2.5e1x", -25.0f}, {"+.25", 0.25f},      {"abc", 0.0f},
        {"", 0.0f},    {"１.5", 0.0f}, {"1e100", FLT_MAX},    {"-1e100", -FLT_MAX}, {"2.", 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalFromText(QString::fromUtf8(c.text)), c.value) << c.text;
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(DecimalText(1.0f), QStringLiteral("1.00"));
    // A value that two decimals would round shows in full: the field shows what is stored.
    struct Shown {
        float value;
        const char* text;
    };
    for (const Shown& c : {Shown{0.125f, "0.125"}, Shown{1.237f, "1.237"}, Shown{0.456f, "0.456"},
                           Shown{1.5f, "1.50"}, Shown{0.0f, "0.00"}, Shown{-2.25f, "-2.25"}}) {
        EXPECT_EQ(DecimalText(c.value), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(DecimalFromText(DecimalText(c.value)), c.value) << c.text;
    }
}

TEST(StatusClickRule, OriginCentresTheBackgroundWithTruncatedHalves) {
    // (301 - 200) / 2 = 50 and (101 - 40) / 2 = 30, with the halves dropped.
    EXPECT_EQ(StatusBarOrigin({301, 101}, {200, 40}), QPoint(50, 30));
    // A bar wider than the space gets a negative origin, -50 here, and is cut equally on both
    // sides; it is not moved to 0.
    EXPECT_EQ(StatusBarOrigin({100, 40}, {200, 40}), QPoint(-50, 0));
}

TEST(StatusClickRule, ButtonsReactInsideTheirMovedRectangles) {
    SkinParams params{};
    params.langButtonRect = {10, 5, 20, 10};
    params.shapeButtonRect = {30, 5, 20, 10};
    // Spans x 10 to 49, exactly the language and shape rectangles together, so a hit on either
    // proves that they are tested before the symbol button.
    params.symbolButtonRect = {10, 5, 40, 10}; // under the other two: never reached there
    params.softkbButtonRect = {60, 5, 20, 10};
    const QPoint origin(100, 50);
    struct Case {
        QPoint point;
        StatusButtonHit hit;
    };
    // With the origin added, the language button covers x 110 to 129 and y 55 to 64, and the shape
    // button starts at x = 130, so neighbours share no pixel.
    const Case cases[] = {
        {{110, 55}, StatusButtonHit::Language}, // left and top edges are inside
        {{129, 64}, StatusButtonHit::Language},
        {{130, 55}, StatusButtonHit::Shape}, // the right edge is outside
        {{110, 65}, StatusButtonHit::None},  // the bottom edge too
        {{165, 55}, StatusButtonHit::None},  // the soft keyboard does not react
        {{10, 5}, StatusButtonHit::None},    // unmoved rectangles do not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitStatusButton(params, origin, c.point), c.hit)
            << c.point.x() << "," << c.point.y();
}

TEST(StatusClickRule, LanguageCyclesThroughFourStatesAndTheOthersToggle) {
    StatusButtonStates states;
    std::vector<int> languages;
    for (int i = 0; i < 5; ++i) {
        ApplyStatusClick(states, StatusButtonHit::Language);
        languages.push_back(states.language);
    }
    // Starts at 0 and wraps after 3, so the fifth click is back at 1.
    EXPECT_EQ(languages, (std::vector<int>{1, 2, 3, 0, 1}));
    ApplyStatusClick(states, StatusButtonHit::Shape);
    ApplyStatusClick(states, StatusButtonHit::Symbol);
    // One click leaves 0, so both switches start out on; the second click on the shape turns it
    // back to 1.
    EXPECT_EQ(states.shape, 0);
    EXPECT_EQ(states.symbol, 0);
    ApplyStatusClick(states, StatusButtonHit::Shape);
    ApplyStatusClick(states, StatusButtonHit::None);
    EXPECT_EQ(states.shape, 1);
    EXPECT_EQ(states.language, 1);
}

TEST(DrawingLayout, GrowsToThePictureAndMakesRoomForTheScrollBars) {
    struct Case {
        const char* what;
        QSize picture, expected;
    };
    const QSize area(300, 200);
    const Case cases[] = {
        {"a smaller picture keeps the area", {100, 50}, {300, 200}},
        {"a wider one takes the horizontal bar's height", {500, 50}, {500, 186}},
        {"a taller one takes the vertical bar's width", {100, 400}, {286, 400}},
        {"a picture just fitting until the bar comes grows too", {400, 190}, {400, 190}},
        {"larger both ways: the picture's own size", {500, 400}, {500, 400}},
        {"a taller one too wide to fit beside the vertical bar needs both", {290, 400}, {290, 400}},
        {"a taller one that fits beside the vertical bar", {286, 400}, {286, 400}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutDrawingSize(area, c.picture, 14, 14), c.expected) << c.what;
}

} // namespace
