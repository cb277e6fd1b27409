#include "fcitx5_import.h"
#include "fcitx5_theme.h"
#include "skin_data.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QImage Solid(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The pictures of a small theme of our own making, by file name.
QImage ThemePicture(const QString& name) {
    if (name == QLatin1String("panel.png"))
        return Solid(20, 12, QColor(0x10, 0x20, 0x30));
    if (name == QLatin1String("box.png"))
        return Solid(10, 10, QColor(0x40, 0x50, 0x60));
    if (name == QLatin1String("star.png"))
        return Solid(6, 6, QColor(0xff, 0, 0));
    if (name == QLatin1String("prev.png") || name == QLatin1String("next.png"))
        return Solid(8, 12, QColor(0, 0xff, 0));
    return {};
}

ImportResult Map(const QByteArray& conf, ImportWindows windows = ImportWindows::Both) {
    return MapFcitx5ThemeToSkin(ParseFcitxIni("[Metadata]\nName=小\n" + conf), ThemePicture,
                                windows);
}

QStringList LossKeys(const ImportResult& result) {
    QStringList keys;
    for (const ImportLoss& loss : result.losses)
        keys << loss.key;
    return keys;
}

QRgb ColorOf(uint32_t bgr) {
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

TEST(Fcitx5IniReading, ReadsAsFcitx5Does) {
    const FcitxIni ini = ParseFcitxIni("# comment\n"
                                       "[Metadata]\n"
                                       "Name=First\n"
                                       "Name[zh_CN]=中文名\n"
                                       "  Name = Last  \n"
                                       "Description=\"quoted \\\"text\\\"\"\n"
                                       "Key%41=percent\n"
                                       "[InputPanel/Background/Margin]\n"
                                       "Left=3\r\n");
    EXPECT_EQ(ini.value("Metadata").value("Name"), "Last");
    EXPECT_EQ(ini.value("Metadata").value("Name[zh_CN]"), "中文名");
    EXPECT_EQ(ini.value("Metadata").value("Description"), "quoted \"text\"");
    EXPECT_EQ(ini.value("Metadata").value("Key%41"), "percent");
    EXPECT_EQ(ini.value("InputPanel/Background/Margin").value("Left"), "3");
}

// Each key of theme.conf and the skin field it sets, in both windows.
TEST(Fcitx5ImportMapping, EachKeyToItsField) {
    struct Case {
        const char* conf;
        std::function<void(const CSkinData&)> check;
    };
    const std::vector<Case> cases = {
        {"[Metadata]\nName[zh_CN]=中文\nAuthor=某人\nDescription=说明\nVersion=0.1\n",
         [](const CSkinData& s) {
             EXPECT_EQ(TextOf(s.params.nameText.text), "中文");
             EXPECT_EQ(TextOf(s.params.authorText.text), "某人");
             EXPECT_EQ(TextOf(s.params.infoText.text), "说明");
             EXPECT_EQ(TextOf(s.params.versionText.text), "0.1");
         }},
        {"[InputPanel/Background]\nImage=panel.png\n[InputPanel/Background/Margin]\nLeft=1\n"
         "Top=2\nRight=3\nBottom=4\n",
         [](const CSkinData& s) {
             for (SkinPicture slot : {HorzCand, VertCand})
                 EXPECT_EQ(s.GetPicture(slot)->Image(),
                           ThemePicture("panel.png").convertToFormat(QImage::Format_ARGB32));
             EXPECT_EQ(s.params.horzBackMargins, (Margins{1, 2, 3, 4}));
             EXPECT_EQ(s.params.vertBackMargins, (Margins{1, 2, 3, 4}));
         }},
        {"[InputPanel/ContentMargin]\nLeft=5\nTop=6\nRight=7\nBottom=8\n",
         [](const CSkinData& s) {
             EXPECT_EQ(s.params.horzTextMargins, (Margins{5, 6, 7, 8}));
             EXPECT_EQ(s.params.vertTextMargins, (Margins{5, 6, 7, 8}));
         }},
        {"[InputPanel]\nNormalColor=#112233\nHighlightCandidateColor=#445566\n"
         "CandidateLabelColor=#778899\nCandidateCommentColor=10 20 30\nHighlightColor=#abcdef\n"
         "HighlightBackgroundColor=#00000000\n",
         [](const CSkinData& s) {
             const CandStyle& st = s.params.horzStyle;
             EXPECT_EQ(ColorOf(GetStyleColor(st, CandColorIndex)), qRgb(0x11, 0x22, 0x33));
             EXPECT_EQ(ColorOf(GetStyleColor(st, SelectedColorIndex)), qRgb(0x44, 0x55, 0x66));
             EXPECT_EQ(ColorOf(GetStyleColor(st, NumberColorIndex)), qRgb(0x77, 0x88, 0x99));
             EXPECT_EQ(ColorOf(GetStyleColor(st, SuffixColorIndex)), qRgb(10, 20, 30));
             EXPECT_EQ(ColorOf(s.params.horzCodeColor), qRgb(0xab, 0xcd, 0xef));
             EXPECT_EQ(ColorOf(s.params.vertCodeColor), qRgb(0xab, 0xcd, 0xef));
         }},
        // A box behind the highlighted code: the code string in the colour of the rest of it.
        {"[InputPanel]\nNormalColor=#112233\nHighlightColor=#ffffff\n",
         [](const CSkinData& s) {
             EXPECT_EQ(ColorOf(s.params.horzCodeColor), qRgb(0x11, 0x22, 0x33));
         }},
        {"[InputPanel/Highlight]\nImage=box.png\n",
         [](const CSkinData& s) {
             EXPECT_EQ(s.params.horzStyle.selectBox, 1);
             EXPECT_EQ(ColorOf(GetStyleColor(s.params.horzStyle, SelectBoxColorIndex)),
                       qRgb(0x40, 0x50, 0x60));
         }},
        {"[InputPanel/Highlight]\nColor=#00000000\n",
         [](const CSkinData& s) { EXPECT_EQ(s.params.horzStyle.selectBox, 0); }},
        {"[InputPanel/Background]\nColor=#ffffff\nOverlay=star.png\nGravity=Bottom Right\n",
         [](const CSkinData& s) {
             ASSERT_TRUE(s.HasPicture(HorzFGImage1));
             EXPECT_EQ(s.params.flags & (HorzFG1Left | HorzFG1Top), 0u);
             EXPECT_EQ(s.params.flags & (VertFG1Left | VertFG1Top), 0u);
         }},
        {"[InputPanel/Background]\nOverlay=star.png\n", // fcitx5's default gravity
         [](const CSkinData& s) {
             EXPECT_EQ(s.params.flags & (HorzFG1Left | HorzFG1Top), HorzFG1Left | HorzFG1Top);
         }},
        {"[InputPanel/PrevPage]\nImage=prev.png\n[InputPanel/NextPage]\nImage=next.png\n",
         [](const CSkinData& s) {
             for (SkinPicture slot : {HPrevPage, HNextPage, VPrevPage, VNextPage}) {
                 ASSERT_TRUE(s.HasPicture(slot));
                 // Our button shows the picture's top square: the 8 × 12 picture set in one.
                 EXPECT_EQ(s.GetPicture(slot)->Image().size(), QSize(12, 12));
                 EXPECT_EQ(s.GetPicture(slot)->Image().pixelColor(6, 6), QColor(0, 0xff, 0));
                 EXPECT_EQ(s.GetPicture(slot)->Image().pixelColor(0, 6).alpha(), 0);
             }
             EXPECT_EQ(s.params.horzPageButtonPlace, 0);
             EXPECT_EQ(s.params.vertPageButtonPlace, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conf);
        const ImportResult result = Map(c.conf);
        ASSERT_TRUE(result.skin) << result.error.toStdString();
        c.check(*result.skin);
        EXPECT_TRUE(result.skin->IsComplete());
    }
}

// fcitx5's defaults for absent keys, and a colour-only background drawn as fcitx5 draws it.
TEST(Fcitx5ImportMapping, AbsentKeysTakeFcitx5Defaults) {
    const ImportResult result = Map("");
    ASSERT_TRUE(result.skin);
    const CSkinData& s = *result.skin;
    EXPECT_EQ(ColorOf(GetStyleColor(s.params.horzStyle, CandColorIndex)), qRgb(0, 0, 0));
    EXPECT_EQ(ColorOf(GetStyleColor(s.params.horzStyle, SelectedColorIndex)), qRgb(255, 255, 255));
    EXPECT_EQ(s.params.horzStyle.selectBox, 1); // Color=#ffffff
    EXPECT_EQ(ColorOf(GetStyleColor(s.params.horzStyle, SelectBoxColorIndex)), qRgb(255, 255, 255));
    EXPECT_EQ(s.GetPicture(HorzCand)->Image().size(), QSize(20, 20));
    EXPECT_EQ(s.GetPicture(HorzCand)->Image().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(s.params.horzTextMargins, (Margins{0, 0, 0, 0}));
    EXPECT_EQ(s.params.horzPageButtonPlace, 2);
    EXPECT_EQ(TextOf(s.params.versionText.text), "1");
}

TEST(Fcitx5ImportMapping, ColourOnlyBackgroundAsFcitx5DrawsIt) {
    const ImportResult result =
        Map("[InputPanel/Background]\nColor=#102030\nBorderColor=#ff0000\nBorderWidth=2\n"
            "[InputPanel/Background/Margin]\nLeft=3\nTop=4\nRight=3\nBottom=2\n");
    ASSERT_TRUE(result.skin);
    const QImage image = result.skin->GetPicture(HorzCand)->Image();
    // The margins and a centre of at least 20 pixels; the border no wider than the margins.
    EXPECT_EQ(image.size(), QSize(6 + 20, 6 + 20));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(image.pixelColor(23, 23), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(image.pixelColor(24, 24), QColor(255, 0, 0));
    EXPECT_EQ(result.skin->params.horzBackMargins, (Margins{3, 4, 3, 2}));
}

// The window asked for gets the theme; the other keeps a new skin's empty slot.
TEST(Fcitx5ImportMapping, OneWindowOnly) {
    const ImportResult horz = Map("", ImportWindows::Horz);
    ASSERT_TRUE(horz.skin);
    EXPECT_TRUE(horz.skin->HasPicture(HorzCand));
    EXPECT_FALSE(horz.skin->HasPicture(VertCand));
    const ImportResult vert = Map("", ImportWindows::Vert);
    ASSERT_TRUE(vert.skin);
    EXPECT_FALSE(vert.skin->HasPicture(HorzCand));
    EXPECT_TRUE(vert.skin->HasPicture(VertCand));
}

TEST(Fcitx5ImportMapping, SaysWhatItCannotCarry) {
    struct Case {
        const char* conf;
        const char* loss;
    };
    const Case cases[] = {
        {"[Menu]\nNormalColor=#000000\n", "menu"},
        {"[InputPanel]\nEnableBlur=True\n", "blur"},
        {"[InputPanel]\nFont=Sans 13\n", "fonts"},
        {"[InputPanel]\nHighlightBackgroundColor=#123456\n", "codeHighlight"},
        {"[InputPanel]\nNormalColor=#11223380\n", "textAlpha"},
        {"[InputPanel]\nHighlightCandidateLabelColor=#123456\n", "selectedLabelComment"},
        {"[InputPanel/Background]\nOverlay=star.png\nGravity=Center\n", "overlayGravity"},
        {"[InputPanel/Background]\nOverlay=star.png\nOverlayOffsetX=4\n", "overlayOffset"},
        {"[InputPanel/PrevPage]\nImage=prev.png\n", "pageButtonAlone"},
        {"[InputPanel/Highlight]\nImage=panel.png\n[InputPanel/Highlight/Margin]\nLeft=9\n",
         "highlightMargin"},
        {"[InputPanel/TextMargin]\nLeft=1\nRight=9\n", "textMarginUneven"},
        {"[InputPanel/NextPage/ClickMargin]\nLeft=5\n", "clickMargin"},
        {"[InputPanel]\nFullWidthHighlight=False\n", "fullWidthHighlight"},
        {"[Metadata]\nAuthor=一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二\n",
         "longText"},
        {"", "statusBar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conf);
        const ImportResult result = Map(c.conf);
        ASSERT_TRUE(result.skin) << result.error.toStdString();
        EXPECT_TRUE(LossKeys(result).contains(QString::fromLatin1(c.loss)))
            << LossKeys(result).join(' ').toStdString();
    }
    // A theme as our export writes it loses none of its own keys.
    const QStringList plain = LossKeys(Map("[InputPanel]\nHighlightBackgroundColor=#00000000\n"
                                           "[InputPanel/TextMargin]\nLeft=5\nRight=5\n"
                                           "[InputPanel/Highlight/Margin]\nLeft=5\nRight=5\n"));
    for (const char* key : {"codeHighlight", "textMarginUneven", "menu", "highlightMargin"})
        EXPECT_FALSE(plain.contains(QString::fromLatin1(key))) << key;
}

TEST(Fcitx5ImportMapping, RefusesValuesOutOfRange) {
    const char* cases[] = {
        "[InputPanel/Background/Margin]\nLeft=-1\n",
        "[InputPanel/TextMargin]\nTop=1e9\n",
        "[InputPanel/ContentMargin]\nRight=abc\n",
        "[InputPanel]\nNormalColor=#12345\n",
        "[InputPanel]\nNormalColor=300 0 0\n",
        "[InputPanel]\nEnableBlur=yes\n",
        "[InputPanel/Background]\nOverlay=star.png\nGravity=Middle\n",
        "[InputPanel/Background]\nImage=absent.png\n",
        "[InputPanel/Background]\nImage=panel.png\n[InputPanel/Background/Margin]\nLeft=15\n"
        "Right=15\n",
        "[Metadata]\nName=\n",
    };
    for (const char* conf : cases) {
        SCOPED_TRACE(conf);
        const ImportResult result = Map(conf);
        EXPECT_FALSE(result.skin);
        EXPECT_FALSE(result.error.isEmpty());
    }
}

// Our own export taken back: every value the theme carries comes back the same.
TEST(Fcitx5ImportMapping, ExportedThemeComesBackTheSame) {
    CSkinData sample;
    ASSERT_EQ(sample.LoadFromFile(SampleSkinPath()), 1);
    QTemporaryDir folder;
    const std::vector<Fcitx5Theme> themes = ThemesFor(sample, "horz", "Sample-import-roundtrip");
    ASSERT_EQ(themes.size(), 1u);
    QString error;
    ASSERT_EQ(WriteFcitx5Theme(themes[0], folder.path(), false, &error), ThemeWriteResult::Written)
        << error.toStdString();
    const ImportResult imported =
        ImportSkinSource(folder.filePath("Sample-import-roundtrip"), ImportWindows::Horz);
    ASSERT_TRUE(imported.skin) << imported.error.toStdString();
    const Fcitx5Theme again = MapSkinToFcitx5Theme(*imported.skin, true, themes[0].folderName);
    const FcitxIni before = ParseFcitxIni(Fcitx5ThemeConf(themes[0]));
    const FcitxIni after = ParseFcitxIni(Fcitx5ThemeConf(again));
    for (const char* group : {"InputPanel/Background/Margin", "InputPanel/ContentMargin",
                              "InputPanel/TextMargin", "InputPanel/Highlight/Margin"})
        EXPECT_EQ(after.value(group), before.value(group)) << group;
    for (const char* key : {"NormalColor", "HighlightCandidateColor", "HighlightColor",
                            "CandidateLabelColor", "CandidateCommentColor"})
        EXPECT_EQ(after.value("InputPanel").value(key), before.value("InputPanel").value(key))
            << key;
    EXPECT_EQ(after.value("Metadata").value("Name"), before.value("Metadata").value("Name"));
    EXPECT_EQ(again.highlight.image.isEmpty(), themes[0].highlight.image.isEmpty());
    EXPECT_EQ(again.prevPage.isEmpty(), themes[0].prevPage.isEmpty());
}

// A theme folder of our own making on disk.
class ThemeFolder {
public:
    explicit ThemeFolder(const QByteArray& conf) {
        m_theme = m_root.filePath("theme");
        QDir().mkpath(m_theme);
        WriteAll(m_theme + "/theme.conf", "[Metadata]\nName=小\n" + conf);
        ThemePicture("panel.png").save(m_theme + "/panel.png");
    }
    QString Path() const { return m_theme; }
    QString Outside() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QString m_theme;
};

TEST(Fcitx5ImportSource, RefusesDamagedSources) {
    struct Case {
        const char* what;
        const char* conf;
        std::function<void(const ThemeFolder&)> prepare;
    };
    const std::vector<Case> cases = {
        {"missing picture", "[InputPanel/Background]\nImage=none.png\n", {}},
        {"undecodable picture", "[InputPanel/Background]\nImage=bad.png\n",
         [](const ThemeFolder& f) { WriteAll(f.Path() + "/bad.png", "\x89PNG\r\n\x1a\nxx"); }},
        {"absurd size", "[InputPanel/Background]\nImage=wide.png\n",
         [](const ThemeFolder& f) { Solid(9000, 1, Qt::red).save(f.Path() + "/wide.png"); }},
        {"link out of the folder", "[InputPanel/Background]\nImage=out.png\n",
         [](const ThemeFolder& f) {
             ThemePicture("panel.png").save(f.Outside() + "/elsewhere.png");
             QFile::link(f.Outside() + "/elsewhere.png", f.Path() + "/out.png");
         }},
        {"path out of the folder", "[InputPanel/Background]\nImage=../elsewhere.png\n",
         [](const ThemeFolder& f) {
             ThemePicture("panel.png").save(f.Outside() + "/elsewhere.png");
         }},
        {"FIFO as picture", "[InputPanel/Background]\nImage=fifo.png\n",
         [](const ThemeFolder& f) {
             ASSERT_EQ(mkfifo(QFile::encodeName(f.Path() + "/fifo.png").constData(), 0600), 0);
         }},
        {"no theme.conf", "",
         [](const ThemeFolder& f) { QFile::remove(f.Path() + "/theme.conf"); }},
        {"theme.conf a FIFO", "",
         [](const ThemeFolder& f) {
             QFile::remove(f.Path() + "/theme.conf");
             ASSERT_EQ(mkfifo(QFile::encodeName(f.Path() + "/theme.conf").constData(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThemeFolder folder(c.conf);
        if (c.prepare)
            c.prepare(folder);
        const ImportResult result = ImportSkinSource(folder.Path(), ImportWindows::Both);
        EXPECT_FALSE(result.skin);
        EXPECT_FALSE(result.error.isEmpty());
    }
}

// Only the pictures the import uses are judged: the menu's may lead anywhere.
TEST(Fcitx5ImportSource, MenuPicturesOutOfTheFolderDoNotMatter) {
    ThemeFolder folder(
        "[InputPanel/Background]\nImage=panel.png\n[Menu/CheckBox]\nImage=radio.png\n");
    QFile::link("/nonexistent/radio.png", folder.Path() + "/radio.png");
    for (const QString& source : QStringList{folder.Path(), folder.Path() + "/theme.conf"}) {
        const ImportResult result = ImportSkinSource(source, ImportWindows::Both);
        ASSERT_TRUE(result.skin) << result.error.toStdString();
        EXPECT_EQ(result.skin->GetPicture(HorzCand)->Width(), 20);
    }
    EXPECT_TRUE(IsImportSource(folder.Path()));
    EXPECT_FALSE(IsImportSource(folder.Outside()));
}

} // namespace

namespace {

QImage Fcitx4Picture(const QString& name) {
    if (name == QLatin1String("bar.png"))
        return Solid(30, 30, QColor(0x20, 0x20, 0x20));
    if (name == QLatin1String("input.png"))
        return Solid(40, 30, QColor(0x30, 0x30, 0x30));
    if (name == QLatin1String("logo.png"))
        return Solid(16, 16, Qt::yellow);
    if (name == QLatin1String("cn.png") || name == QLatin1String("en.png") ||
        name.endsWith(QLatin1String("_active.png")) ||
        name.endsWith(QLatin1String("_inactive.png")))
        return Solid(22, 20, name.startsWith('e') ? Qt::blue : Qt::red);
    if (name == QLatin1String("prev.png") || name == QLatin1String("next.png"))
        return Solid(6, 12, Qt::white);
    return {};
}

const QByteArray kFcitx4Skin =
    "[SkinInfo]\nName=Dark\nName[zh_CN]=暗色\nVersion=0.8\nAuthor=某人\n"
    "Desc=Dark\n"
    "[SkinFont]\nFontSize=13\nInputColor=220 220 220\n"
    "IndexColor=180 180 180\nFirstCandColor=118 147 255\n"
    "CodeColor=255 255 255\nOtherColor=200 201 202\n"
    "[SkinMainBar]\nBackImg=bar.png\nLogo=logo.png\nEng=en.png\n"
    "Active=cn.png\nMarginLeft=4\nMarginRight=5\nMarginTop=3\n"
    "MarginBottom=2\n"
    "[SkinInputBar]\nBackImg=input.png\nMarginLeft=10\nMarginRight=11\n"
    "MarginTop=8\nMarginBottom=9\nFillVertical=Copy\nFillHorizontal=Copy\n"
    "BackArrow=prev.png\nForwardArrow=next.png\nBackArrowX=20\n"
    "[SkinTrayIcon]\nActive=active.png\n";

ImportResult MapFcitx4(const QByteArray& conf) {
    return MapFcitx4SkinToSkin(ParseFcitxIni(conf), Fcitx4Picture, ImportWindows::Both);
}

TEST(Fcitx4ImportMapping, EachKeyToItsField) {
    const ImportResult result = MapFcitx4(kFcitx4Skin);
    ASSERT_TRUE(result.skin) << result.error.toStdString();
    const CSkinData& s = *result.skin;
    const SkinParams& p = s.params;
    EXPECT_EQ(TextOf(p.nameText.text), "暗色");
    EXPECT_EQ(TextOf(p.versionText.text), "0.8");
    // The main bar: logo, language, full width and punctuation in a row from the margins.
    EXPECT_EQ(p.logoRect, (SkinRect{4, 3, 16, 16}));
    EXPECT_EQ(p.langButtonRect, (SkinRect{20, 3, 22, 20}));
    EXPECT_EQ(p.shapeButtonRect, (SkinRect{42, 3, 22, 20}));
    EXPECT_EQ(p.symbolButtonRect, (SkinRect{64, 3, 22, 20}));
    EXPECT_EQ(p.softkbButtonRect, (SkinRect{86, 3, 22, 20}));
    EXPECT_EQ(s.GetPicture(Status)->Image().size(), QSize(86 + 22 + 5, 3 + 20 + 2));
    for (SkinPicture slot :
         {Logo, SChineseButton, TChineseButton, EnglishButton, CapsLockButton, FullShapeButton,
          HalfShapeButton, CSymbolButton, ESymbolButton, SoftkbButton})
        EXPECT_TRUE(s.HasPicture(slot)) << kPictureNames[slot].slotName;
    EXPECT_EQ(s.GetPicture(EnglishButton)->Image().pixelColor(1, 1), QColor(Qt::blue));
    // The input bar: both windows, margins, Copy as tiling, the colours.
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        EXPECT_TRUE(s.HasPicture(horizontal ? HorzCand : VertCand));
        EXPECT_EQ(horizontal ? p.horzBackMargins : p.vertBackMargins, (Margins{10, 8, 11, 9}));
        EXPECT_TRUE(p.flags & (horizontal ? HorzBackTile : VertBackTile));
        const CandStyle& st = horizontal ? p.horzStyle : p.vertStyle;
        EXPECT_EQ(st.selectBox, 0);
        EXPECT_EQ(ColorOf(GetStyleColor(st, CandColorIndex)), qRgb(200, 201, 202));
        EXPECT_EQ(ColorOf(GetStyleColor(st, NumberColorIndex)), qRgb(180, 180, 180));
        EXPECT_EQ(ColorOf(GetStyleColor(st, SuffixColorIndex)), qRgb(255, 255, 255));
        EXPECT_EQ(ColorOf(GetStyleColor(st, SelectedColorIndex)), qRgb(118, 147, 255));
        EXPECT_EQ(ColorOf(horizontal ? p.horzCodeColor : p.vertCodeColor), qRgb(220, 220, 220));
        EXPECT_TRUE(s.HasPicture(horizontal ? HPrevPage : VPrevPage));
        EXPECT_EQ((horizontal ? p.horzPageButtonPlace : p.vertPageButtonPlace), 0);
    }
    EXPECT_TRUE(s.IsComplete());
    const QStringList losses = LossKeys(result);
    for (const char* key : {"pageButtonPlace", "trayIcons", "fonts", "statusIcons"})
        EXPECT_TRUE(losses.contains(QString::fromLatin1(key))) << key;
}

TEST(Fcitx4ImportMapping, PlacementAndRefusals) {
    const ImportResult placed =
        MapFcitx4(kFcitx4Skin + "[SkinMainBar]\nPlacement=logo:1,2;punc:50,4\n");
    ASSERT_TRUE(placed.skin) << placed.error.toStdString();
    EXPECT_EQ(placed.skin->params.logoRect, (SkinRect{1, 2, 16, 16}));
    EXPECT_EQ(placed.skin->params.symbolButtonRect, (SkinRect{50, 4, 22, 20}));
    EXPECT_EQ(placed.skin->params.langButtonRect, (SkinRect{4, 3, 22, 20}));

    const char* refused[] = {
        "[SkinInputBar]\nFillVertical=Stretch\n",
        "[SkinInputBar]\nMarginLeft=-3\n",
        "[SkinInputBar]\nMarginLeft=30\nMarginRight=30\n",
        "[SkinFont]\nOtherColor=1 2\n",
        "[SkinInputBar]\nBackImg=none.png\n",
        "[SkinMainBar]\nPlacement=logo\n",
        "[SkinInfo]\nName=\nName[zh_CN]=\n",
    };
    for (const char* extra : refused) {
        SCOPED_TRACE(extra);
        const ImportResult result = MapFcitx4(kFcitx4Skin + extra);
        EXPECT_FALSE(result.skin);
        EXPECT_FALSE(result.error.isEmpty());
    }
}

} // namespace
