#include "cand_window.h"
#include "fcitx5_import.h"
#include "fcitx5_theme.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_lint.h"
#include "status_bar.h"

#include <QDir>
#include <gtest/gtest.h>

// The real themes and skins of Debian's packages, as ./dev installs (fcitx5-data,
// fcitx5-material-color, fcitx5-skin-nord, fcitx5-solarized) and unpacks them (fcitx-ui-classic
// and fcitx-data into the build folder): every one imports, lints without errors, draws, and
// exports to fcitx5 again.

namespace {

QStringList FoldersIn(const QString& parent) {
    QStringList folders;
    for (const QString& name : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << QDir(parent).filePath(name);
    return folders;
}

QStringList LossKeys(const ImportResult& result) {
    QStringList keys;
    for (const ImportLoss& loss : result.losses)
        keys << loss.key;
    return keys;
}

// A colour value as fcitx5 reads it, for comparing "#ABCDEF" with "#abcdefff".
QString Normalised(const QString& value) {
    QString text = value.trimmed().toLower();
    if (text.size() == 9 && text.endsWith(QLatin1String("ff")))
        text.chop(2);
    return text;
}

void ExpectImportsDrawsAndLints(const ImportResult& result, const QString& source) {
    ASSERT_TRUE(result.skin) << source.toStdString() << ": " << result.error.toStdString();
    const CSkinData& skin = *result.skin;
    EXPECT_TRUE(skin.IsComplete());
    const std::vector<LintFinding> findings = LintSkin(skin, 96);
    for (const LintFinding& finding : findings)
        EXPECT_NE(finding.severity, LintSeverity::Error)
            << finding.rule.toStdString() << ": " << finding.message.toStdString();
    const QImage dc = CreateDeviceContext(96);
    for (bool horizontal : {true, false})
        EXPECT_TRUE(DrawCandWindow(skin, dc, horizontal));
    EXPECT_TRUE(DrawStatusBar(skin, 0, 0, 0));
}

TEST(RealThemes, Fcitx5ThemesImportAndExportAgain) {
    const QStringList themes = FoldersIn(QStringLiteral("/usr/share/fcitx5/themes"));
    if (themes.isEmpty())
        GTEST_SKIP() << "no fcitx5 themes in /usr/share/fcitx5/themes (./dev installs "
                        "fcitx5-data, fcitx5-material-color, fcitx5-skin-nord, fcitx5-solarized)";
    for (const QString& theme : themes) {
        SCOPED_TRACE(theme.toStdString());
        const ImportResult result = ImportSkinSource(theme, ImportWindows::Both);
        ExpectImportsDrawsAndLints(result, theme);
        if (!result.skin)
            continue;
        EXPECT_EQ(result.kind, "fcitx5");
        const FcitxIni original = ParseFcitxIni([&] {
            QFile file(theme + "/theme.conf");
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }());
        const FcitxIni again = ParseFcitxIni(
            Fcitx5ThemeConf(MapSkinToFcitx5Theme(*result.skin, true, QStringLiteral("again"))));
        const QStringList losses = LossKeys(result);
        for (const char* key : {"NormalColor", "HighlightCandidateColor"}) {
            if (original.value("InputPanel").contains(key)) {
                EXPECT_EQ(Normalised(again.value("InputPanel").value(key)),
                          Normalised(original.value("InputPanel").value(key)))
                    << key;
            }
        }
        QStringList groups = {"InputPanel/Background/Margin", "InputPanel/ContentMargin"};
        if (!losses.contains("textMarginUneven"))
            groups << "InputPanel/TextMargin";
        if (!losses.contains("highlightMargin") && original.contains("InputPanel/Highlight/Margin"))
            groups << "InputPanel/Highlight/Margin";
        for (const QString& group : groups)
            for (const char* side : {"Left", "Top", "Right", "Bottom"})
                EXPECT_EQ(again.value(group).value(side, "0").toInt(),
                          original.value(group).value(side, "0").toInt())
                    << group.toStdString() << " " << side;
        const FcitxIniGroup metadata = original.value("Metadata");
        EXPECT_EQ(again.value("Metadata").value("Name"),
                  metadata.value("Name[zh_CN]", metadata.value("Name")));
        EXPECT_EQ(again.value("Metadata").value("Author"), metadata.value("Author"));
        EXPECT_EQ(again.contains("InputPanel/PrevPage"), original.contains("InputPanel/PrevPage"));
    }
}

TEST(RealThemes, Fcitx4SkinsImport) {
    const QStringList skins =
        FoldersIn(qEnvironmentVariable("QIRO_BINARY_DIR") + "/fcitx4-skins/usr/share/fcitx/skin");
    if (skins.isEmpty())
        GTEST_SKIP() << "no fcitx4 skins in the build folder (./dev build unpacks "
                        "fcitx-ui-classic and fcitx-data there)";
    for (const QString& skin : skins) {
        SCOPED_TRACE(skin.toStdString());
        const ImportResult result = ImportSkinSource(skin, ImportWindows::Both);
        ExpectImportsDrawsAndLints(result, skin);
        if (!result.skin)
            continue;
        EXPECT_EQ(result.kind, "fcitx4");
        EXPECT_FALSE(ThemesFor(*result.skin, "both", "again").empty());
    }
}

} // namespace
