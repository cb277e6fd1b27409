// The commands for reviewing skins in a repository: lint, diff, the contact sheet, the readable
// info, their help and their silence on standard error.
#include "commands.h"
#include "qiro_skin_runner.h"
#include "scripted_prompts.h"
#include "test_skins.h"

#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so tests may reuse names such as
// broken.ims without meeting each other's files.
class ReviewCommandsTest : public testing::Test {
protected:
    // Returns the path even when the save fails: EXPECT_TRUE records the failure and goes on,
    // while an ASSERT would not compile in a function that returns a value. The cast lets callers
    // pass a const skin although SaveToFile is called on a mutable one.
    QString Save(const CSkinData& skin, const QString& name) {
        const QString path = dir.filePath(name);
        ScriptedPrompts prompts;
        EXPECT_TRUE(const_cast<CSkinData&>(skin).SaveToFile(path, prompts)) << name.toStdString();
        return path;
    }
    // Removes the folder and the saved skins when the fixture is destroyed, so paths from Save are
    // valid within one test.
    QTemporaryDir dir;
};

// Findings whose numbers do not depend on the text engine.
std::unique_ptr<CSkinData> BrokenSkin() {
    auto skin = CleanLintSkin();
    // With a width of 20 the button now ends at 120 + 20 = 140, past the status bar's 130, which
    // gives the one error.
    skin->params.menuButtonRect.x = 120;
    // A picture of 16 × 16 for a logoRect of 20 × 20 has to be scaled, which gives the one info.
    skin->PutPicture(Logo, SolidPicture(16, 16, Qt::blue));
    // One character over the limit of 30, which gives the one warning. The tests below count on
    // exactly one finding of each severity.
    SetText(skin->params.infoText.text, QString(31, u'长'));
    return skin;
}

// Compares the whole document, so a renamed key, a changed message or another order of findings
// fails here. The keys stand in alphabetical order because QJsonObject keeps them sorted; a new
// key has to be placed accordingly. The dpi of 96 appears without --dpi on the command line, so
// the default is pinned too.
TEST_F(ReviewCommandsTest, LintJsonIsPinned) {
    const QString path = Save(*BrokenSkin(), QStringLiteral("broken.ims"));
    const ToolRun run = RunQiroSkin({QStringLiteral("lint"), path, QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QString expected = QStringLiteral(R"({
    "dpi": 96,
    "errors": 1,
    "file": "%1",
    "findings": [
        {
            "element": "menuButtonRect",
            "message": "menuButtonRect (120, 1, 20 × 20) reaches outside the status bar 130 × 22 and is cut off",
            "message_zh": "功能菜单按钮 (120, 1, 20 × 20) 超出状态栏 130 × 22，被截去",
            "rule": "status-rect-outside",
            "severity": "error"
        },
        {
            "element": "Logo",
            "message": "Logo 16 × 16 is scaled into logoRect 20 × 20",
            "message_zh": "Logo图片 16 × 16 被缩放到 Logo 20 × 20",
            "rule": "status-picture-scaled",
            "severity": "info"
        },
        {
            "element": "infoText",
            "message": "infoText has 31 characters, more than 30",
            "message_zh": "其他信息 有 31 个字符，多于 30 个",
            "rule": "info-text-long",
            "severity": "warning"
        }
    ],
    "infos": 1,
    "warnings": 1
})")
                                 .arg(path);
    // The trim drops the line break at the end of the output, which the raw string does not have.
    EXPECT_EQ(run.out.trimmed(), expected);
}

TEST_F(ReviewCommandsTest, LintExitCodesAndText) {
    const QString broken = Save(*BrokenSkin(), QStringLiteral("broken.ims"));
    // This skin differs from the clean one just by the scaled logo. It shows that an info alone is
    // printed but leaves the exit code at 0.
    auto warned = CleanLintSkin();
    warned->PutPicture(Logo, SolidPicture(16, 16, Qt::blue));
    const QString onlyInfo = Save(*warned, QStringLiteral("info.ims"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.ims"));
    // The file exists but holds no skin. Lint reports that as a finding with exit code 1, as it
    // does for the missing file, and not as a usage error.
    WriteAll(damaged, QByteArray("not a skin"));
    // Exit code 0 means no errors, 1 means at least one error finding, and 2 a command line lint
    // refuses: no file, a resolution of 12, or a list of resolutions, which render takes for a
    // sheet.
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* said; // on standard output
    } cases[] = {
        {{"lint", SampleSkinPath()}, 0, "0 error(s), 0 warning(s), 0 info"},
        {{"lint", SampleSkinPath(), "--dpi", "192"}, 0, "0 error(s)"},
        {{"lint", onlyInfo}, 0, "info [status-picture-scaled] Logo 16 × 16"},
        {{"lint", broken}, 1, "error [status-rect-outside] menuButtonRect"},
        {{"lint", damaged}, 1, "error [file-unreadable] the file does not read: "},
        {{"lint", dir.filePath(QStringLiteral("missing.ims"))}, 1, "[file-unreadable]"},
        {{"lint"}, 2, ""},
        {{"lint", broken, "--dpi", "12"}, 2, ""},
        {{"lint", broken, "--dpi", "96,144"}, 2, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunQiroSkin(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.said)))
            << c.arguments.join(u' ').toStdString() << "\n"
            << run.out.toStdString();
    }
}

// The messages' locale decides the language as the C library's order of variables does; the
// rule identifiers stay as they are.
TEST_F(ReviewCommandsTest, LintSpeaksChineseUnderAChineseLocale) {
    const QString broken = Save(*BrokenSkin(), QStringLiteral("broken.ims"));
    // LC_ALL comes before LC_MESSAGES, and that before LANG. In the third row zh_CN in LC_ALL wins
    // over two English values, in the fourth en_US in LC_ALL wins over a Chinese LANG, and in the
    // second zh_TW in LC_MESSAGES wins over an English LANG.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool chinese;
    } cases[] = {
        {"", "", "zh_CN.UTF-8", true},
        {"", "zh_TW.UTF-8", "en_US.UTF-8", true},
        {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", true},
        {"en_US.UTF-8", "", "zh_CN.UTF-8", false},
        {"", "", "C.UTF-8", false},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const std::pair<const char*, const char*> variables[] = {
            {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        for (const auto& [name, value] : variables) {
            // A variable without a value in the row is removed, not left alone; otherwise one
            // inherited from the machine running the tests could outrank the row's own.
            if (*value)
                environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
            else
                environment.remove(QString::fromLatin1(name));
        }
        // Names the row in a failure message. The first operand has to be a std::string, because
        // two char pointers cannot be added.
        const std::string where = std::string(c.lcAll) + "/" + c.lcMessages + "/" + c.lang;
        const ToolRun run = RunQiroSkin({QStringLiteral("lint"), broken}, environment);
        EXPECT_EQ(run.exitCode, 1) << where;
        const QString line = c.chinese
                                 ? QStringLiteral("错误 [status-rect-outside] 功能菜单按钮 "
                                                  "(120, 1, 20 × 20) 超出状态栏 130 × 22，被截去")
                                 : QStringLiteral("error [status-rect-outside] menuButtonRect "
                                                  "(120, 1, 20 × 20) reaches outside");
        EXPECT_TRUE(run.out.contains(line)) << where << "\n" << run.out.toStdString();
        // Compares with the flag instead of expecting true, so the Chinese summary must also be
        // absent in the English rows. The three ones are BrokenSkin's error, warning and info.
        EXPECT_EQ(run.out.contains(QStringLiteral("1 个错误，1 个警告，1 个提示")), c.chinese)
            << where;

        // The help translates the severity and the description of a rule by the same choice of
        // locale, while its identifier stays the same in both languages.
        const ToolRun help =
            RunQiroSkin({QStringLiteral("lint"), QStringLiteral("--help")}, environment);
        const QString rule =
            c.chinese ? QStringLiteral("status-rect-overlap (警告): 两个Logo或按钮的矩形相互重叠")
                      : QStringLiteral("status-rect-overlap (warning): two logo or button "
                                       "rectangles overlap");
        EXPECT_TRUE(help.out.contains(rule)) << where << "\n" << help.out.toStdString();
    }
    // The JSON keeps its English fields under any locale.
    QProcessEnvironment chinese = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks the other two variables, so this one insertion settles the language whatever
    // the machine has set.
    chinese.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
    const ToolRun json =
        RunQiroSkin({QStringLiteral("lint"), broken, QStringLiteral("--json")}, chinese);
    // The severity is checked as well as the message: the text output translates both, and a
    // script reading the JSON relies on neither changing.
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"severity\": \"error\"")));
    EXPECT_TRUE(json.out.contains(QStringLiteral("reaches outside the status bar")));
}

TEST_F(ReviewCommandsTest, DiffNamesFieldsAndPictures) {
    // Both skins start from the same clean one, so the differences between a and b are the six
    // edits below and nothing else.
    auto original = CleanLintSkin();
    const QString a = Save(*original, QStringLiteral("a.ims"));
    auto changed = CleanLintSkin();
    // The stored number keeps red in its lowest byte: 0x0000FF is 255 and is printed as #FF0000.
    // The old value 2236962 is 0x222222, which reads the same in either byte order.
    SetStyleColor(changed->params.horzStyle, CandColorIndex, 0x0000FF);
    changed->params.logoRect.x = 2;
    changed->PutPicture(Logo, SolidPicture(24, 24, Qt::blue));
    // Touches one pixel and keeps the size, which is what separates a changed picture from a
    // resized one. The count of 1 in the output comes from here.
    changed->GetPicture(SoftkbButton)->Image().setPixel(3, 4, qRgb(1, 2, 3));
    changed->ClearPicture(ConfigButton);
    // The clean skin has no picture in this slot, so filling it counts as added, the reverse of
    // clearing ConfigButton above.
    changed->PutPicture(HPrevPage, SolidPicture(16, 16, Qt::gray));
    const QString b = Save(*changed, QStringLiteral("b.ims"));

    const ToolRun text = RunQiroSkin({QStringLiteral("diff"), a, b});
    EXPECT_EQ(text.exitCode, 1);
    // Fields come before pictures, and the fields follow the record, not the order of the edits:
    // logoRect.x is printed first although the colour was changed before it.
    EXPECT_EQ(text.out.trimmed().split(u'\n'),
              QStringList({QStringLiteral("logoRect.x: 1 → 2"),
                           QStringLiteral("horzStyle.candColor: #222222 (2236962) → #FF0000 (255)"),
                           QStringLiteral("Logo: resized, 20 × 20 → 24 × 24"),
                           QStringLiteral("SoftkbButton: same size 20 × 20, 1 pixel(s) changed"),
                           QStringLiteral("ConfigButton: removed, was 20 × 20"),
                           QStringLiteral("HPrevPage: added, 16 × 16")}));

    // The JSON carries the same six differences in the same order. Colours are plain stored
    // numbers here, a side without a picture is null, and pixelsChanged appears just for the
    // picture that kept its size.
    const ToolRun json = RunQiroSkin({QStringLiteral("diff"), a, b, QStringLiteral("--json")});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.out.trimmed(), QStringLiteral(R"({
    "equal": false,
    "fields": [
        {
            "a": 1,
            "b": 2,
            "field": "logoRect.x"
        },
        {
            "a": 2236962,
            "b": 255,
            "field": "horzStyle.candColor"
        }
    ],
    "pictures": [
        {
            "a": {
                "height": 20,
                "width": 20
            },
            "b": {
                "height": 24,
                "width": 24
            },
            "change": "resized",
            "slot": "Logo"
        },
        {
            "a": {
                "height": 20,
                "width": 20
            },
            "b": {
                "height": 20,
                "width": 20
            },
            "change": "changed",
            "pixelsChanged": 1,
            "slot": "SoftkbButton"
        },
        {
            "a": {
                "height": 20,
                "width": 20
            },
            "b": null,
            "change": "removed",
            "slot": "ConfigButton"
        },
        {
            "a": null,
            "b": {
                "height": 16,
                "width": 16
            },
            "change": "added",
            "slot": "HPrevPage"
        }
    ]
})"));

    // The exit codes tell three outcomes apart: 0 for equal skins, 1 for a difference, and 2 when
    // no comparison took place because a file is missing or an argument is lacking.
    const ToolRun same = RunQiroSkin({QStringLiteral("diff"), a, a});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out.trimmed(), QStringLiteral("the skins are equal"));
    EXPECT_EQ(
        RunQiroSkin({QStringLiteral("diff"), a, dir.filePath(QStringLiteral("none.ims"))}).exitCode,
        2);
    EXPECT_EQ(RunQiroSkin({QStringLiteral("diff"), a}).exitCode, 2);
}

TEST_F(ReviewCommandsTest, ReadableInfoGroupsFieldsByPage) {
    const ToolRun run = RunQiroSkin({QStringLiteral("info"), SampleSkinPath()});
    ASSERT_EQ(run.exitCode, 0);
    const QString& out = run.out;
    // Pages in the editor's order, fields in record order, colours with their stored number.
    const qsizetype status = out.indexOf(QStringLiteral("\n状态栏设置 (status bar)\n"));
    const qsizetype horz = out.indexOf(QStringLiteral("\n横排候选栏设置 (horizontal"));
    const qsizetype vert = out.indexOf(QStringLiteral("\n竖排候选栏设置 (vertical"));
    const qsizetype preview = out.indexOf(QStringLiteral("\n预览图设置 (preview"));
    // indexOf gives -1 for a heading that is absent, and the chain then fails as well, so this
    // checks the presence of the four headings together with their order.
    EXPECT_TRUE(status > 0 && status < horz && horz < vert && vert < preview) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("  logoRect: x 4, y 1, cx 20, cy 20\n")));
    // The three bytes of this colour are equal, so this line cannot show a mix-up of red and blue;
    // the diff test above does that.
    EXPECT_TRUE(out.contains(QStringLiteral("    candColor: #222222 (2236962)\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("    HorzCand: 40 × 40\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("    HorzFGImage2: none\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("  flags: 0x200 (VertFG1Top)\n")));
    EXPECT_LT(out.indexOf(QStringLiteral("horzTextMargins")),
              out.indexOf(QStringLiteral("horzStyle")));
}

TEST_F(ReviewCommandsTest, SheetIsOnePictureOfEveryColumn) {
    const QString sheet = dir.filePath(QStringLiteral("sheet.png"));
    // Two resolutions make a sheet of two columns, the measure for the default sheet further down.
    const ToolRun run =
        RunQiroSkin({QStringLiteral("render"), SampleSkinPath(), QStringLiteral("--sheet"), sheet,
                     QStringLiteral("--dpi"), QStringLiteral("96,192")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The picture is decoded into memory here, so its width is still that of the first sheet after
    // the next run overwrites the file.
    const QImage picture(sheet);
    ASSERT_FALSE(picture.isNull());
    // The checkerboard shows in the margin: white, then grey one square further.
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF));
    // With white at x = 0 and grey at x = 8, a change to the size or colours of the checkerboard,
    // or a margin narrower than this, fails here.
    EXPECT_EQ(picture.pixel(8, 0), qRgb(0xD8, 0xD8, 0xD8));
    ASSERT_EQ(
        RunQiroSkin({QStringLiteral("render"), SampleSkinPath(), QStringLiteral("--sheet"), sheet})
            .exitCode,
        0);
    EXPECT_GT(QImage(sheet).width(), picture.width()); // three columns by default

    // Refused in turn: no output named, both kinds of output at once, a resolution that is not a
    // number, and a list of resolutions with --out, where the pictures have fixed names and a
    // second resolution would need the same ones.
    for (const QStringList& wrong :
         {QStringList{"render", SampleSkinPath()},
          QStringList{"render", SampleSkinPath(), "--sheet", sheet, "--out", dir.path()},
          QStringList{"render", SampleSkinPath(), "--sheet", sheet, "--dpi", "96,x"},
          QStringList{"render", SampleSkinPath(), "--out", dir.path(), "--dpi", "96,144"}})
        EXPECT_EQ(RunQiroSkin(wrong).exitCode, 2) << wrong.join(u' ').toStdString();
}

TEST_F(ReviewCommandsTest, EveryHelpHasAnExample) {
    // The commands come from the tool's own table, so a new one is tested without an edit here.
    for (const CliCommand& command : AllCommands()) {
        const ToolRun run =
            RunQiroSkin({QString::fromLatin1(command.name), QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0) << command.name;
        // The example has to stand on the line after the heading, indented by two spaces, exactly
        // as the table gives it.
        EXPECT_TRUE(
            run.out.contains(QStringLiteral("\nExample:\n  ") + QString::fromUtf8(command.example)))
            << command.name;
    }
}

TEST_F(ReviewCommandsTest, NothingOnStandardErrorThatTheUserDidNotCause) {
    // As on a build machine: no runtime folder, no platform chosen.
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    // Qt warns on standard error when it needs the runtime folder and this variable is unset.
    // Removing it provokes that case even on a desktop, where it is normally set.
    bare.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Without this variable Qt picks a display platform by itself, which can fail with messages on
    // a machine that has no display.
    bare.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString sheet = dir.filePath(QStringLiteral("sheet.png"));
    for (const QStringList& arguments :
         {QStringList{"info", SampleSkinPath()}, QStringList{"lint", SampleSkinPath()},
          QStringList{"diff", SampleSkinPath(), SampleSkinPath()},
          QStringList{"render", SampleSkinPath(), "--sheet", sheet}}) {
        const ToolRun run = RunQiroSkin(arguments, bare);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(u' ').toStdString();
        // Standard error must be empty to the last byte. The four runs have nothing to complain
        // about: the sample skin lints without errors and is equal to itself, so the exit code is
        // 0 throughout.
        EXPECT_EQ(run.err, QString()) << arguments.join(u' ').toStdString();
    }
}

} // namespace
