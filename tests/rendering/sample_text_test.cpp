// The designer's own sample text: the file form, and the sample reaching the drawings and the
// lint.
#include "cand_window.h"
#include "preview.h"
#include "sample_content.h"
#include "skin_canvas.h"
#include "skin_lint.h"
#include "test_skins.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace {

using namespace Qt::Literals::StringLiterals;

std::vector<CandItem>
Items(std::initializer_list<std::pair<const char16_t*, const char16_t*>> all) {
    std::vector<CandItem> items;
    // The number comes from the list's size before the insertion, so the first candidate gets
    // "1.".
    for (const auto& [word, suffix] : all)
        items.push_back({QStringLiteral("%1.").arg(items.size() + 1), QString::fromUtf16(word),
                         QString::fromUtf16(suffix)});
    return items;
}

// The expected numbers are not in the bytes: the parser assigns them by line order, as Items does.
struct ParseCase {
    const char* name;
    QByteArray bytes;
    QString code;
    std::vector<CandItem> items;
};

TEST(SampleTextFile, ReadsTheCodeAndTheCandidates) {
    const ParseCase cases[] = {
        {"word and suffix", "nihao\n你好\tnh\n拟好\n", u"nihao"_s,
         Items({{u"你好", u"nh"}, {u"拟好", u""}})},
        {"CR LF, a byte order mark, empty lines at the end", "\xEF\xBB\xBFni\r\n你\ti\r\n\r\n\n",
         u"ni"_s, Items({{u"你", u"i"}})},
        {"an empty code string and an empty suffix", "\n你\t\n", QString(), Items({{u"你", u""}})},
        {"rare characters", "a\n𠀀😀\t~\n", u"a"_s, Items({{u"𠀀😀", u"~"}})},
    };
    for (const ParseCase& c : cases) {
        const SampleTextRead read = ParseSampleText(c.bytes);
        // A failed parse leaves sample empty, so the test must stop here before the dereferences
        // below, and prints the parser's reason.
        ASSERT_TRUE(read.sample) << c.name << ": " << read.error.toStdString();
        EXPECT_EQ(read.sample->code, c.code) << c.name;
        EXPECT_EQ(read.sample->items, c.items) << c.name;
        // Both sides count UTF-16 units.
        EXPECT_EQ(read.sample->caretPosition, c.code.size()) << c.name << ": caret at the end";
    }
    // The limit itself is still accepted: nine candidate lines parse, while the ten in the next
    // test are refused.
    QByteArray nine = "code\n";
    for (int i = 1; i <= kMaxSampleCandidates; ++i)
        nine += QByteArray::number(i) + "\n";
    ASSERT_TRUE(ParseSampleText(nine).sample);
    EXPECT_EQ(ParseSampleText(nine).sample->items.back().number, u"9."_s);
}

TEST(SampleTextFile, SaysWhatIsWrongWithABadOne) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "it is empty"},
        {"\n\n", "it is empty"},
        {"code only\n", "it has no candidate line after the code string"},
        {"c\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", "it has 10 candidates, more than the 9 of one page"},
        {"c\n\xC3\x28\n", "it is not UTF-8 text"},
        {"c\n\xED\xA0\x80\n", "it is not UTF-8 text"}, // an encoded surrogate
        {"c\n你\ta\tb\n", "line 2 holds more than one tab or a control character"},
        {QByteArray("c\n你\0\n", 7), "line 2 holds more than one tab or a control character"},
        {"c\n你\n\tsuffix\n", "line 3 has no candidate word"},
        {"c\n你\n\n好\n", "line 3 has no candidate word"},
        {"a\tb\n你\n", "line 1, the code string, holds a tab or control character"},
    };
    for (const auto& [bytes, error] : cases) {
        const SampleTextRead read = ParseSampleText(bytes);
        EXPECT_FALSE(read.sample) << bytes.toStdString();
        // Only the beginning is compared, so a message may go on with further detail.
        EXPECT_TRUE(read.error.startsWith(QString::fromUtf8(error)))
            << bytes.toStdString() << ": " << read.error.toStdString();
    }
}

TEST(SampleTextFile, RefusesWhatIsNoSmallRegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"sample.fifo"_s);
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did not
    // check the file type first would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = dir.filePath(u"large.txt"_s);
    // With the code line and the final line break this is 4096 + 6 bytes, just over the limit.
    ASSERT_TRUE(WriteAll(large, "code\n" + QByteArray(kMaxSampleTextFileBytes, 'a') + "\n"));
    const QString good = dir.filePath(u"good.txt"_s);
    ASSERT_TRUE(WriteAll(good, "nihao\n你好\tnh\n"));

    EXPECT_EQ(ReadSampleTextFile(dir.filePath(u"missing.txt"_s)).error, u"no such file"_s);
    EXPECT_TRUE(
        ReadSampleTextFile(fifo).error.startsWith(u"not a regular file"_s)); // not waited on
    EXPECT_TRUE(ReadSampleTextFile(dir.path()).error.startsWith(u"not a regular file"_s));
    EXPECT_EQ(ReadSampleTextFile(large).error,
              u"it is larger than the 4096 bytes a sample text may take"_s);
    const SampleTextRead read = ReadSampleTextFile(good);
    ASSERT_TRUE(read.sample) << read.error.toStdString();
    // Comparing whole samples also covers the numbers and the caret position, so a file and the
    // same text typed in give equal results.
    EXPECT_EQ(*read.sample, MakeSampleText(u"nihao"_s, {{u"你好"_s, u"nh"_s}}));
}

TEST(SampleText, TheDefaultTypedInIsTheDefaultAndAPageHoldsNine) {
    std::vector<SampleCandidate> typed;
    // Only word and suffix are copied. MakeSampleText has to produce the numbers again, and
    // equality with the default shows that it numbers the same way.
    for (const CandItem& item : DefaultSampleText().items)
        typed.push_back({item.word, item.suffix});
    EXPECT_EQ(MakeSampleText(DefaultSampleText().code, typed), DefaultSampleText());
    EXPECT_EQ(GetSampleContent(nullptr), u"aaa"_s);

    // Typed candidates beyond the ninth are dropped without an error, whereas a file with too many
    // is refused.
    const std::vector<SampleCandidate> twelve(12, {u"词"_s, u"c"_s});
    const SampleText page = MakeSampleText(u"ci"_s, twelve);
    ASSERT_EQ(page.items.size(), std::size_t(kMaxSampleCandidates));
    EXPECT_EQ(page.items[8].number, u"9."_s);
}

// The skin starts without lint findings, so a finding in a test comes from that test's own change
// or sample.
class SampleDrawingTest : public testing::Test {
protected:
    std::unique_ptr<CSkinData> skin = CleanLintSkin();
    const QImage dc = CreateDeviceContext(96);
};

TEST_F(SampleDrawingTest, TheWindowsShowTheSamplesCandidates) {
    const PicturePtr defaultHorz = DrawCandWindow(*skin, dc, true);
    const PicturePtr defaultVert = DrawCandWindow(*skin, dc, false);
    ASSERT_TRUE(defaultHorz && defaultVert);
    // Passing the default sample explicitly must give the same pixels as leaving the argument out.
    EXPECT_EQ(DrawCandWindow(*skin, dc, true, DefaultSampleText())->Image(), defaultHorz->Image());

    // Two short candidates: a narrower horizontal window; the vertical one keeps its least
    // width of eight characters but loses three rows.
    const SampleText two = MakeSampleText(u"a"_s, {{u"一"_s, {}}, {u"二"_s, {}}});
    const PicturePtr twoHorz = DrawCandWindow(*skin, dc, true, two);
    const PicturePtr twoVert = DrawCandWindow(*skin, dc, false, two);
    ASSERT_TRUE(twoHorz && twoVert);
    EXPECT_LT(twoHorz->Width(), defaultHorz->Width());
    // Both samples are narrower than the minimum, so the width cannot tell them apart; the height
    // can.
    EXPECT_EQ(twoVert->Width(), defaultVert->Width());
    EXPECT_LT(twoVert->Height(), defaultVert->Height());

    // Nine: the horizontal window still shows four, the vertical every one.
    const SampleCandidate word{u"工期"_s, u"d"_s};
    const SampleText nine = MakeSampleText(u"aaa"_s, std::vector<SampleCandidate>(9, word));
    const PicturePtr nineVert = DrawCandWindow(*skin, dc, false, nine);
    ASSERT_TRUE(nineVert);
    // Going from five candidates to two removes three rows, so a third of the difference is one
    // row height. Nine candidates then add four rows to the default five.
    const int row = (defaultVert->Height() - twoVert->Height()) / 3;
    EXPECT_EQ(nineVert->Height(), defaultVert->Height() + 4 * row);
    // Every candidate is the same word, so the widths are equal only if the other five of the nine
    // take no space.
    EXPECT_EQ(DrawCandWindow(*skin, dc, true, nine)->Width(),
              DrawCandWindow(*skin, dc, true,
                             MakeSampleText(u"aaa"_s, std::vector<SampleCandidate>(4, word)))
                  ->Width());

    const PicturePtr preview = DrawPreview(*skin, dc, two);
    ASSERT_TRUE(preview);
    // The preview must pass the sample on to its windows; ignoring it would give two identical
    // images.
    EXPECT_NE(preview->Image(), DrawPreview(*skin, dc)->Image());
}

std::set<QString> RulesOf(const std::vector<LintFinding>& findings) {
    // A set merges repeated findings of one rule, so a test can state which rules fired without
    // depending on how often or in what order.
    std::set<QString> rules;
    for (const LintFinding& finding : findings)
        rules.insert(finding.rule);
    return rules;
}

TEST_F(SampleDrawingTest, TheLintChecksTheContrastOfWhatTheSampleShows) {
    // Only the colour of unselected candidates in the horizontal window is made pale, and the
    // exact comparison below shows that no other rule reacts to it.
    SetStyleColor(skin->params.horzStyle, CandColorIndex, 0xAAAAAA);
    ASSERT_EQ(RulesOf(LintSkin(*skin, 96)), std::set<QString>{u"contrast-low"_s});
    // With one candidate only the selected colour is drawn.
    const SampleText one = MakeSampleText(u"a"_s, {{u"一"_s, {}}});
    // The single candidate is the selected one, so the pale colour is never drawn and its contrast
    // does not count.
    EXPECT_TRUE(LintSkin(*skin, 96, one).empty());
}

TEST_F(SampleDrawingTest, TextsPastTheWindowAreTheOverflowFinding) {
    const SampleText longTexts =
        MakeSampleText(QString(3000, u'z'),
                       std::vector<SampleCandidate>(9, {QString(100, u'长'), QString(100, u'x')}));
    // The same texts are linted at growing resolutions, up to 960, where the measured sizes become
    // very large and the arithmetic must still hold.
    for (int dpi : {96, 192, 960}) {
        const std::vector<LintFinding> findings = LintSkin(*skin, dpi, longTexts);
        std::set<QString> overflowing;
        for (const LintFinding& finding : findings) {
            if (finding.rule == u"text-overflow"_s) {
                overflowing.insert(finding.element);
                EXPECT_TRUE(finding.message.contains(u"the code string \"zzzz"_s))
                    << finding.message.toStdString();
                // The code string alone has 3000 characters, so a message that quoted it whole
                // would fail here.
                EXPECT_LT(finding.message.size(), 200) << "the long text is shortened";
            }
        }
        // Each window must report the overflow under its own element, at every resolution.
        EXPECT_EQ(overflowing, (std::set<QString>{u"HorzCand"_s, u"VertCand"_s})) << dpi;
        // Drawn when a picture may be that large, refused (not crashed) otherwise.
        const QImage device = CreateDeviceContext(dpi);
        for (bool horizontal : {true, false}) {
            const PicturePtr window = DrawCandWindow(*skin, device, horizontal, longTexts);
            // At the higher resolutions a null picture is as acceptable as a drawn one; the call
            // only has to return.
            if (dpi == 96)
                EXPECT_TRUE(window) << horizontal;
        }
    }
}

} // namespace
