// --sample FILE of render and lint, run as the built tool.
#include "qiro_skin_runner.h"
#include "test_skins.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// Gives each test its own folder, with sample files at the top and rendered pictures in out below
// it.
class SampleOptionTest : public testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteAll(path, bytes));
        return path;
    }
    // With an empty name this is the folder itself, the form passed to --out. No test creates it;
    // render does.
    QString Out(const QString& name) const { return dir.filePath(u"out/"_s + name); }
    QTemporaryDir dir;
};

TEST_F(SampleOptionTest, RenderDrawsTheFilesSample) {
    ASSERT_EQ(RunQiroSkin({u"render"_s, SampleSkinPath(), u"--out"_s, Out({})}).exitCode, 0);
    // Both pictures are loaded before the second run, which writes to the same names and would
    // otherwise leave nothing to compare with.
    const QImage defaultHorz(Out(u"horz.png"_s)), defaultVert(Out(u"vert.png"_s));
    ASSERT_FALSE(defaultHorz.isNull());

    // The first line is the typed code and each later line a candidate, with an optional hint
    // after a tab. This file has two candidates, 你好 with the hint nh and 拟好 without one.
    const QString sample = Write(u"sample.txt"_s, "nihao\n你好\tnh\n拟好\n");
    const ToolRun run =
        RunQiroSkin({u"render"_s, SampleSkinPath(), u"--out"_s, Out({}), u"--sample"_s, sample});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage horz(Out(u"horz.png"_s)), vert(Out(u"vert.png"_s));
    EXPECT_NE(horz, defaultHorz);
    // The vertical window gives each candidate a row, so fewer candidates make a lower picture.
    // Comparing heights avoids pinning pixels that depend on the fonts.
    EXPECT_LT(vert.height(), defaultVert.height()) << "two rows instead of five";

    const QString sheet = dir.filePath(u"sheet.png"_s);
    ASSERT_EQ(RunQiroSkin({u"render"_s, SampleSkinPath(), u"--sheet"_s, sheet}).exitCode, 0);
    const QImage defaultSheet(sheet);
    ASSERT_EQ(
        RunQiroSkin({u"render"_s, SampleSkinPath(), u"--sheet"_s, sheet, u"--sample"_s, sample})
            .exitCode,
        0);
    // The sheet takes its sample along a separate path of options, so it is compared with a
    // default sheet of its own.
    EXPECT_NE(QImage(sheet), defaultSheet);
}

TEST_F(SampleOptionTest, AWindowTooLargeToDrawIsSaidAndLeavesNoPreviewWithoutIt) {
    // Two candidates of 200 characters at 960 dpi: a picture far past what one may take.
    const QByteArray candidate = QString(100, u'长').toUtf8() + '\t' + QByteArray(100, 'x');
    const QString sample = Write(u"long.txt"_s, "code\n" + candidate + '\n' + candidate + '\n');
    const ToolRun run = RunQiroSkin({u"render"_s, SampleSkinPath(), u"--out"_s, Out({}), u"--dpi"_s,
                                     u"960"_s, u"--sample"_s, sample});
    // A window that cannot be drawn does not fail the run: it is named on standard output, the
    // preview that needs it is left out, and the status bar, which shows no candidates, is still
    // written.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u"no horz.png: the window cannot be drawn at this resolution"_s))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(
        u"no preview.png: a candidate window of the skin cannot be drawn at this resolution"_s))
        << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(Out(u"preview.png"_s)));
    EXPECT_TRUE(QFile::exists(Out(u"status.png"_s)));
}

TEST_F(SampleOptionTest, ABadSampleFileIsAUsageErrorThatSaysWhy) {
    const QString fifo = dir.filePath(u"fifo"_s);
    // Opening a FIFO for reading blocks until somebody writes to it, so a tool that opened it
    // plainly would hang the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The Write calls create the files while the table is built. In the Latin-1 file the byte E9
    // announces a longer UTF-8 sequence, but a line break follows it, so the text cannot be UTF-8.
    // The large file has 5000 bytes against the 4096 allowed.
    const std::pair<QString, QString> cases[] = {
        {dir.filePath(u"missing.txt"_s), u"no such file"_s},
        {fifo, u"not a regular file"_s},
        {Write(u"empty.txt"_s, {}), u"it is empty"_s},
        {Write(u"latin1.txt"_s, "caf\xE9\n\xE9t\xE9\n"), u"it is not UTF-8 text"_s},
        {Write(u"large.txt"_s, QByteArray(5000, 'a')), u"larger than the 4096 bytes"_s},
    };
    for (const char* command : {"render", "lint"}) {
        for (const auto& [path, reason] : cases) {
            QStringList arguments{QString::fromLatin1(command), SampleSkinPath(), u"--sample"_s,
                                  path};
            // Render needs to be told where to write. Without --out it would be refused with exit
            // code 2 for that reason, not for the sample.
            if (arguments.first() == u"render"_s)
                arguments << u"--out"_s << Out({});
            const ToolRun run = RunQiroSkin(arguments);
            EXPECT_EQ(run.exitCode, 2) << command << ' ' << path.toStdString();
            EXPECT_TRUE(run.err.startsWith(
                u"qiro-skin %1: the sample text "_s.arg(QString::fromLatin1(command))))
                << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(reason)) << run.err.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(Out(u"horz.png"_s))) << "nothing drawn";
}

TEST_F(SampleOptionTest, LintMeasuresTheFilesSample) {
    // The code of 300 letters is meant to be too wide for both windows, while the five candidates
    // are short, so the overflow can be put down to the code line.
    const QString longCode =
        Write(u"long.txt"_s, QByteArray(300, 'z') + "\n工\n工\ta\n工期\td\n工艺\tn\n工匠\tr\n");
    const ToolRun run =
        RunQiroSkin({u"lint"_s, SampleSkinPath(), u"--json"_s, u"--sample"_s, longCode});
    EXPECT_EQ(run.exitCode, 0) << "a warning: " << run.err.toStdString();
    QStringList overflowing;
    for (const QJsonValue& finding :
         QJsonDocument::fromJson(run.out.toUtf8()).object()[u"findings"_s].toArray()) {
        // Other rules may report findings too; keeping just this one makes the comparison below
        // independent of them.
        if (finding[u"rule"_s].toString() == u"text-overflow"_s)
            overflowing << finding[u"element"_s].toString();
    }
    // The list must match in order and length: one finding for the horizontal window, then one for
    // the vertical.
    EXPECT_EQ(overflowing, (QStringList{u"HorzCand"_s, u"VertCand"_s})) << run.out.toStdString();
    EXPECT_EQ(RunQiroSkin({u"lint"_s, SampleSkinPath()}).exitCode, 0);
}

} // namespace
