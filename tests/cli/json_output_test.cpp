// The JSON of every command that prints one: the texts of a skin and the paths it is given
// read back as they are, and none of the characters a terminal acts on reaches it raw.
#include "json_output.h"
#include "qiro_skin_runner.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "test_skins.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One of each kind QJsonDocument leaves raw: DEL, C1 controls (CSI among them), the Arabic
// letter mark, the left-to-right and right-to-left marks, embeddings, overrides, isolates and
// the line and paragraph separators.
const QString kUnsafe = QString::fromUtf16(
    u"\u007f\u0080\u009b\u009f\u061c\u200e\u200f\u2028\u2029\u202a\u202b\u202c\u202d\u202e"
    u"\u2066\u2067\u2068\u2069");

// The first character of `text` that must not reach a terminal, or empty.
QString FirstUnsafe(const QString& text) {
    for (QChar c : text) {
        if (kUnsafe.contains(c) || (c.unicode() < 0x20 && c != u'\n'))
            return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return {};
}

QJsonDocument Parsed(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document;
}

TEST(JsonOutput, EscapesWhatATerminalActsOnAndReadsBackTheSame) {
    // Every unsafe character alone, in a key and next to text QJsonDocument writes itself: C0
    // controls, quotes, backslashes, CJK and a character beyond the BMP.
    QJsonObject object;
    QJsonArray values;
    const QString each = kUnsafe + QStringLiteral("\x01\x1b\t\n");
    for (QChar c : each)
        values.append(QString(c));
    object[QStringLiteral("each")] = values;
    object[QStringLiteral("key\u202e\u009b")] =
        QStringLiteral("蓝\u009b31m \"引号\" \\ \u202egnp.exe 😀\x1b[2J\u007f");
    object[QStringLiteral("number")] = 1.5;
    const QJsonDocument document(object);

    for (auto format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        const QString text = TerminalSafeJson(document, format);
        EXPECT_EQ(FirstUnsafe(text), QString()) << text.toStdString();
        EXPECT_EQ(Parsed(text), document) << text.toStdString();
    }
    EXPECT_TRUE(TerminalSafeJson(document).contains(QStringLiteral("\\u202e")));
}

class JsonCommandsTest : public testing::Test {
protected:
    // A skin named `name` saved as `fileName` in the test's folder.
    QString SavedSkin(const QString& fileName, const QString& name) {
        const QString path = folder.filePath(fileName);
        ScriptedPrompts prompts;
        EXPECT_EQ(MinimalSkin(name)->SaveToFile(path, prompts), 1);
        return path;
    }
    // The run's standard output parsed, after checking that it succeeded (or found a
    // difference) and holds none of the unsafe characters raw.
    QJsonObject Output(const ToolRun& run) {
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.err.toStdString();
        EXPECT_EQ(FirstUnsafe(run.out), QString()) << run.out.toStdString();
        return Parsed(run.out).object();
    }

    const QString name = QStringLiteral("蓝\u009b31m\u007f\u202e");
    QTemporaryDir folder;
};

TEST_F(JsonCommandsTest, TextsAndPathsReadBackAsTheyAre) {
    const QString path = SavedSkin(QStringLiteral("json\u202e\u009b.ims"), name);
    const QString other = SavedSkin(QStringLiteral("other.ims"), QStringLiteral("绿\u2067"));

    const QJsonObject info = Output(RunQiroSkin({QStringLiteral("info"), path, "--json"}));
    EXPECT_EQ(info["params"]["nameText"]["text"].toString(), name);

    const QJsonObject lint = Output(RunQiroSkin({QStringLiteral("lint"), path, "--json"}));
    EXPECT_EQ(lint["file"].toString(), path);

    const QJsonObject diff = Output(RunQiroSkin({QStringLiteral("diff"), path, other, "--json"}));
    const QJsonArray fields = diff["fields"].toArray();
    ASSERT_FALSE(fields.isEmpty());
    EXPECT_EQ(fields.first()["a"].toString(), name);
    EXPECT_EQ(fields.first()["b"].toString(), QStringLiteral("绿\u2067"));

    const QString out = folder.filePath(QStringLiteral("themes\u202e\u0085"));
    const QJsonObject exported = Output(RunQiroSkin(
        {QStringLiteral("export-fcitx5"), path, QStringLiteral("--out"), out, "--json"}));
    const QJsonArray written = exported["written"].toArray();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(written.first().toString().startsWith(out))
        << written.first().toString().toStdString();
}

} // namespace
