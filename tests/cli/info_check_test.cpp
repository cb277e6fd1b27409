/*
 * Checks the `info` and `check` commands of qiro-skin on files whose bytes are known exactly.
 * HandMadeSkin fills a zeroed header at fixed offsets, and Build appends a table of picture sizes
 * and then the PNG data. CliTest writes the result into a temporary folder, the tool runs on it,
 * and its JSON, text or exit code is compared with the values put in. The sample skin is used just
 * for a short look at the readable output.
 */
#include "qiro_skin_runner.h"
#include "test_skins.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a skin file byte by byte, without the program's own writer, so that `info` is checked
// against the format rather than against itself.
class HandMadeSkin {
public:
    // Starting from zeros, a field no test sets reads as 0 and a text as empty. The setters do no
    // range check of their own, so offsets have to stay within these 980 bytes.
    HandMadeSkin() : m_header(980, '\0') {}

    // Stores the low byte first whatever the byte order of the machine: 0x24 becomes 24 00 00 00.
    void Word(int offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            m_header[offset + i] = char((value >> (8 * i)) & 0xFF);
    }
    void Byte(int offset, uint8_t value) { m_header[offset] = char(value); }
    // Writes UTF-16 units, low byte first, so "x" becomes 78 00. No terminator is written; the
    // zeros already in the header end the text.
    void Text(int offset, const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            m_header[offset + 2 * i] = char(text[i].unicode() & 0xFF);
            m_header[offset + 2 * i + 1] = char(text[i].unicode() >> 8);
        }
    }
    // Blobs in blob order; `sizes` entries of the table are written (the table may be short).
    QByteArray Build(const QList<QPair<int, QByteArray>>& blobs, int sizes) const {
        // Entries without a blob keep size 0. A blob number has to be below `sizes`, or its entry
        // would lie outside the table.
        QByteArray table(4 * sizes, '\0');
        QByteArray data;
        for (const auto& [blob, png] : blobs) {
            for (int i = 0; i < 4; ++i)
                table[4 * blob + i] = char((uint32_t(png.size()) >> (8 * i)) & 0xFF);
            // The data is appended in the order of the list, without sorting, while the table is
            // filled by number; an unordered list would pair sizes with the wrong pictures.
            data += png;
        }
        return m_header + table + data;
    }

private:
    QByteArray m_header;
};

// The length of the result depends on the PNG encoder, so tests compare with size() of these bytes
// and not with a fixed number.
QByteArray Png(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class CliTest : public testing::Test {
protected:
    // The folder and its files are removed together with the fixture, after each test.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        WriteAll(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CliTest, InfoJsonReportsExactlyWhatAFileHolds) {
    HandMadeSkin skin;
    skin.Word(0, 0x24);               // flags: HorzBackTile | HorzFG1Top
    skin.Word(20 + 8, 33);            // langButtonRect.cx
    // As a 32-bit word this is FF FF FF FF; the report has to read it as signed and give -1 back.
    skin.Word(164 + 8, uint32_t(-1)); // horzSeparator.width
    skin.Byte(164 + 13, 4);           // horzSeparator.lineStyle
    skin.Byte(236, 2);                // horzStyle.selectBox
    skin.Byte(236 + 7, 0x11);         // suffix colour: red, green, blue at 7, 11, 15
    skin.Byte(236 + 11, 0x22);
    skin.Byte(236 + 15, 0x33);
    skin.Word(236 + 16, 0x3FA00000); // itemHeight 1.25f
    skin.Word(236 + 20, 0x3DCCCCCD); // itemSpacing 0.1f
    skin.Word(300 + 4, 250);         // previewVertPos.y
    skin.Text(308, QStringLiteral("独立"));
    // The text takes the first 64 bytes of the block, room for 32 UTF-16 units, and the font
    // follows directly after it.
    skin.Word(308 + 64, uint32_t(-20)); // nameText.font.height
    skin.Text(308 + 64 + 28, QStringLiteral("微软雅黑"));
    skin.Word(812 + 156, 0x00332211); // infoText.color
    const QByteArray status = Png(90, 20), vert = Png(30, 50);
    // The table stops after 22 of 27 entries, so the picture data starts at 980 + 4 × 22 = 1068.
    // Both pictures, blobs 0 and 16, lie within the short table.
    const QString path =
        Write(QStringLiteral("hand.ims"), skin.Build({{0, status}, {16, vert}}, 22));

    const ToolRun run = RunQiroSkin({QStringLiteral("info"), QStringLiteral("--json"), path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonObject params = json["params"].toObject();
    EXPECT_EQ(params["flags"].toInt(), 0x24);
    EXPECT_EQ(params["langButtonRect"]["cx"].toInt(), 33);
    EXPECT_EQ(params["horzSeparator"]["width"].toInt(), -1);
    EXPECT_EQ(params["horzSeparator"]["lineStyle"].toInt(), 4);
    const QJsonObject style = params["horzStyle"].toObject();
    EXPECT_EQ(style["selectBox"].toInt(), 2);
    // The three channel bytes, four apart in the file, join with red lowest: 0x11 + (0x22 << 8) +
    // (0x33 << 16) = 0x00332211. That numberColor stays 0 shows that no byte was taken for a
    // neighbouring colour.
    EXPECT_EQ(style["suffixColor"].toInteger(), 0x00332211);
    EXPECT_EQ(style["numberColor"].toInteger(), 0);
    // Looks at the raw text, because 0.1f widened to a double is about 0.1000000015 and could be
    // printed that way.
    EXPECT_TRUE(run.out.contains(QStringLiteral("\"itemSpacing\": 0.1,"))) << "shortest float form";
    EXPECT_EQ(style["itemHeight"].toDouble(), 1.25);
    EXPECT_EQ(params["previewVertPos"]["y"].toInt(), 250);
    EXPECT_EQ(params["nameText"]["text"].toString(), QStringLiteral("独立"));
    EXPECT_EQ(params["nameText"]["font"]["height"].toInt(), -20);
    EXPECT_EQ(params["nameText"]["font"]["faceName"].toString(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(params["infoText"]["color"].toInteger(), 0x00332211);
    EXPECT_FALSE(params.contains(QStringLiteral("reserved")));

    const QJsonArray sizes = json["pictureSizes"].toArray();
    // All 27 sizes are reported although the file stores 22; the entries beyond the short table
    // count as 0.
    ASSERT_EQ(sizes.size(), 27);
    for (int blob = 0; blob < 27; ++blob) {
        const qint64 expected = blob == 0 ? status.size() : blob == 16 ? vert.size() : 0;
        EXPECT_EQ(sizes[blob].toInteger(), expected) << "blob " << blob;
    }
    const QJsonObject pictures = json["pictures"].toObject();
    // QJsonObject returns its keys sorted, so the expected names stand in alphabetical order.
    // Empty slots are left out here, unlike in pictureSizes.
    EXPECT_EQ(pictures.keys(), (QStringList{QStringLiteral("Status"), QStringLiteral("VertCand")}));
    EXPECT_EQ(pictures["VertCand"]["width"].toInt(), 30);
    EXPECT_EQ(pictures["VertCand"]["height"].toInt(), 50);
    // A short table alone does not make a skin incomplete.
    EXPECT_TRUE(json["complete"].toBool());
}

TEST_F(CliTest, ReadableInfoAndCheckOnTheSampleSkin) {
    const ToolRun info = RunQiroSkin({QStringLiteral("info"), SampleSkinPath()});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains(QStringLiteral("text: \"霁川蓝\""))) << info.out.toStdString();
    const ToolRun check = RunQiroSkin({QStringLiteral("check"), SampleSkinPath()});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
}

TEST_F(CliTest, TextsOfTheFileReachTheTerminalEscaped) {
    HandMadeSkin skin;
    // The name holds an escape sequence that would clear a terminal and U+202E, which reverses the
    // direction of the text after it.
    const QString name = QStringLiteral("蓝\x1b[2J\u202e");
    skin.Text(308, name);                   // nameText.text
    skin.Text(812, QStringLiteral("a\nb")); // infoText.text
    // Blob 16 is included so that `check` finds a candidate window background and reaches its
    // success message, which prints the name.
    const QString path =
        Write(QStringLiteral("escape.ims"), skin.Build({{0, Png(4, 4)}, {16, Png(4, 4)}}, 27));
    const QString shownName = QStringLiteral("蓝\\x1b[2J\\u202e");

    const ToolRun info = RunQiroSkin({QStringLiteral("info"), path});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_FALSE(info.out.contains(QChar(0x1b)));
    EXPECT_FALSE(info.out.contains(QChar(0x202e)));
    EXPECT_TRUE(info.out.contains(QStringLiteral("skin \"") + shownName)) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("\"a\\nb\"")));
    const ToolRun check = RunQiroSkin({QStringLiteral("check"), path});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("complete skin \"") + shownName + "\""))
        << check.out.toStdString();
    // JSON output is meant for programs: parsing it has to give back the very same characters, not
    // the visible escapes.
    const ToolRun json = RunQiroSkin({QStringLiteral("info"), QStringLiteral("--json"), path});
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8())["params"]["nameText"]["text"].toString(),
              name)
        << "JSON keeps the text as it is";
}

TEST_F(CliTest, FailuresAndUsageErrorsHaveTheirExitCodes) {
    HandMadeSkin unnamed;
    // No text is set at offset 308, so the name is empty; the next file has a name but no
    // candidate window picture.
    const QString noName = Write(QStringLiteral("noname.ims"), unnamed.Build({{0, Png(4, 4)}}, 27));
    HandMadeSkin named;
    named.Text(308, QStringLiteral("x"));
    const QString noCandidate =
        Write(QStringLiteral("nocand.ims"), named.Build({{0, Png(4, 4)}}, 27));
    const QString missing = dir.filePath(QStringLiteral("missing.ims"));

    struct Case {
        QStringList arguments;
        int exitCode;
        QString stderrPart;
    };
    const Case cases[] = {
        {{"info", missing}, 1, "no such file"},
        {{"info", noName}, 1, "empty skin name"},
        {{"check", noCandidate}, 1, "no candidate window background"},
        {{"check", missing}, 1, "no such file"},
        {{}, 2, "Usage"},
        {{"info"}, 2, "expected 1 argument"},
        {{"info", missing, missing}, 2, "expected 1 argument"},
        {{"info", "--bogus", missing}, 2, "bogus"},
        {{"frobnicate"}, 2, "unknown command"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunQiroSkin(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.stderrPart)) << run.err.toStdString();
    }
    // A file name's control characters are escaped: the reason stays on one line.
    const ToolRun run = RunQiroSkin({"info", dir.filePath(QStringLiteral("a\nb\x1b.ims"))});
    // The line break put in front of both strings proves that the message starts a line, even when
    // it is the first output. With endsWith, earlier lines on standard error do not matter.
    const QString line = QStringLiteral("\nqiro-skin info: ") +
                         dir.filePath(QStringLiteral("a\\nb\\x1b.ims")) +
                         QStringLiteral(": no such file\n");
    EXPECT_TRUE(QString(u'\n' + run.err).endsWith(line)) << run.err.toStdString();
    EXPECT_EQ(RunQiroSkin({QStringLiteral("--version")}).exitCode, 0);
    // Help works without the file argument that `info` otherwise demands.
    EXPECT_EQ(RunQiroSkin({QStringLiteral("info"), QStringLiteral("--help")}).exitCode, 0);
}

} // namespace
