#include "cand_background.h"
#include "cand_window.h"
#include "fcitx5_stand_in.h"
#include "fcitx5_theme.h"
#include "pixel_checks.h"
#include "sample_content.h"
#include "skin_canvas.h"
#include "skin_file.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Keeps the order of theme.losses, repeats included, so tests that compare the whole list also pin
// the order in which the mapping reports.
QStringList LossKeys(const Fcitx5Theme& theme) {
    QStringList keys;
    for (const Fcitx5Loss& loss : theme.losses)
        keys << loss.key;
    return keys;
}

// The pointer goes into theme.pictures, so the theme must outlive it; a temporary theme passed
// here would leave it dangling. Null means the mapping made no such picture.
const Fcitx5Picture* PictureNamed(const Fcitx5Theme& theme, const QString& name) {
    for (const Fcitx5Picture& picture : theme.pictures) {
        if (picture.fileName == name)
            return &picture;
    }
    return nullptr;
}

TEST(Fcitx5ThemeMapping, MarginsColoursAndMetadata) {
    auto skin = MinimalSkin(QStringLiteral("蓝"));
    // Four different numbers in the order left, top, right, bottom, so that two swapped sides or
    // two swapped margins would show.
    skin->params.horzBackMargins = {3, 4, 5, 6};
    skin->params.horzTextMargins = {7, 8, 9, 10};
    // Skin colours keep red in the lowest byte: 0x332211 is red 0x11, green 0x22 and blue 0x33,
    // which the theme must hold as QColor(0x11, 0x22, 0x33).
    SetStyleColor(skin->params.horzStyle, CandColorIndex, 0x332211);
    SetStyleColor(skin->params.horzStyle, SelectedColorIndex, 0x665544);
    SetText(skin->params.authorText.text, QStringLiteral("作者"));
    SetText(skin->params.infoText.text, QStringLiteral("说明"));
    SetText(skin->params.versionText.text, QStringLiteral("v3.2"));

    const Fcitx5Theme theme = MapSkinToFcitx5Theme(*skin, true, QStringLiteral("蓝"));
    EXPECT_EQ(theme.background.image, QStringLiteral("background.png"));
    EXPECT_EQ(theme.background.margin, (Margins{3, 4, 5, 6}));
    EXPECT_EQ(theme.contentMargin, (Margins{7, 8, 9, 10}));
    EXPECT_EQ(theme.normalColor, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(theme.highlightCandidateColor, QColor(0x44, 0x55, 0x66));
    EXPECT_EQ(theme.menuNormalColor, theme.normalColor);
    EXPECT_EQ(theme.name, QStringLiteral("蓝"));
    EXPECT_EQ(theme.author, QStringLiteral("作者"));
    EXPECT_EQ(theme.description, QStringLiteral("说明"));
    // The theme's version is a whole number, so v3.2 must lose its letter and what follows the
    // point.
    EXPECT_EQ(theme.version, 3);
    ASSERT_NE(PictureNamed(theme, QStringLiteral("background.png")), nullptr);
    EXPECT_EQ(PictureNamed(theme, QStringLiteral("background.png"))->image,
              skin->GetPicture(HorzCand)->Image());
}

TEST(Fcitx5ThemeMapping, SelectionBoxKinds) {
    struct Case {
        uint8_t selectBox;
        bool picture;
    };
    // Indexed by selectBox. The kinds without a picture leave the loop early, so just 1 and 2 are
    // stored; a further kind with a picture needs a longer array.
    int cornerAlpha[3] = {};
    // 7 must behave like 0: no picture and a fully transparent colour.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{7, false}}) {
        SCOPED_TRACE(c.selectBox);
        auto skin = MinimalSkin();
        skin->params.horzStyle.selectBox = c.selectBox;
        SetStyleColor(skin->params.horzStyle, SelectBoxColorIndex, 0x0000FF); // red
        const Fcitx5Theme theme = MapSkinToFcitx5Theme(*skin, true, QStringLiteral("t"));
        const Fcitx5Picture* box = PictureNamed(theme, QStringLiteral("highlight.png"));
        EXPECT_EQ(box != nullptr, c.picture);
        EXPECT_EQ(theme.highlight.image.isEmpty(), !c.picture);
        if (!box) {
            EXPECT_EQ(theme.highlight.color.alpha(), 0); // nothing painted behind the candidate
            continue;
        }
        const QImage& image = box->image;
        // The centre is tested rather than a corner, because a rounded box is see-through at its
        // corners.
        EXPECT_TRUE(PixelNear(image, {image.width() / 2, image.height() / 2}, Qt::red));
        cornerAlpha[c.selectBox] = qAlpha(image.pixel(0, 0));
        // The margins leave something to stretch.
        const Margins& m = theme.highlight.margin;
        // Strictly less, because PaintNinePiece paints nothing when the two margins use up the
        // picture's whole width or height.
        EXPECT_LT(m.left + m.right, image.width());
        EXPECT_LT(m.top + m.bottom, image.height());
    }
    EXPECT_LT(cornerAlpha[2], cornerAlpha[1]); // the rounded box leaves its corner out

    // Candidates without a gap: the box reaches nowhere beyond the text across, so a rounded
    // corner is stretched with the candidate's width, and that is said.
    for (const uint8_t kind : {1, 2}) {
        auto tight = MinimalSkin();
        tight->params.horzStyle.selectBox = kind;
        tight->params.horzStyle.itemSpacing = 0;
        EXPECT_EQ(LossKeys(MapSkinToFcitx5Theme(*tight, true, QStringLiteral("t")))
                      .contains(QStringLiteral("roundedCorners")),
                  kind == 2);
    }
}

TEST(Fcitx5ThemeMapping, DockingBitsGiveGravity) {
    struct Case {
        uint32_t bits;
        const char* gravity;
    };
    // Each bit moves the overlay along one axis: without either it sits at the bottom right, Left
    // changes the side and Top the height.
    for (const Case c :
         {Case{0, "Bottom Right"}, Case{HorzFG1Left, "Bottom Left"}, Case{HorzFG1Top, "Top Right"},
          Case{HorzFG1Left | HorzFG1Top, "Top Left"}}) {
        auto skin = MinimalSkin();
        skin->params.flags = c.bits | VertFG1Left; // the other window's bits play no part
        skin->PutPicture(HorzFGImage1, SolidPicture(10, 8, Qt::green));
        const Fcitx5Theme theme = MapSkinToFcitx5Theme(*skin, true, QStringLiteral("t"));
        EXPECT_EQ(theme.background.overlay, QStringLiteral("overlay.png"));
        EXPECT_EQ(theme.background.gravity, QString::fromLatin1(c.gravity)) << c.bits;
    }
    // Without a foreground picture there is nothing to place, so the overlay name must stay empty.
    const Fcitx5Theme none = MapSkinToFcitx5Theme(*MinimalSkin(), true, QStringLiteral("t"));
    EXPECT_TRUE(none.background.overlay.isEmpty());
}

TEST(Fcitx5ThemeMapping, PageButtonsOnlyWhereTheWindowShowsThem) {
    auto skin = MinimalSkin();
    // Pictures three times as high as wide, like a column of three square states; the mapping must
    // cut one square out of each.
    skin->PutPicture(HPrevPage, SolidPicture(12, 36, Qt::blue));
    skin->PutPicture(HNextPage, SolidPicture(12, 36, Qt::yellow));
    skin->params.horzPageButtonPlace = 2; // none
    // Both pictures are there, so it is the place value alone that keeps the buttons out.
    EXPECT_TRUE(MapSkinToFcitx5Theme(*skin, true, QStringLiteral("t")).prevPage.isEmpty());

    skin->params.horzPageButtonPlace = 0;
    const Fcitx5Theme theme = MapSkinToFcitx5Theme(*skin, true, QStringLiteral("t"));
    EXPECT_EQ(theme.prevPage, QStringLiteral("prev.png"));
    EXPECT_EQ(theme.nextPage, QStringLiteral("next.png"));
    // The top square, at the size of our drawing's buttons (a character wide), not the strip.
    const QImage& prev = PictureNamed(theme, QStringLiteral("prev.png"))->image;
    EXPECT_EQ(prev.width(), prev.height());
    EXPECT_TRUE(AllNear(prev, prev.rect(), Qt::blue));

    // A long strip of states gives a picture of the button's size, not of the strip's width.
    skin->PutPicture(HPrevPage, SolidPicture(32768, 512, Qt::blue));
    const Fcitx5Theme strip = MapSkinToFcitx5Theme(*skin, true, QStringLiteral("t"));
    // prev still refers into the earlier theme, which was made before the picture was replaced and
    // lives to the end of the test.
    EXPECT_EQ(PictureNamed(strip, QStringLiteral("prev.png"))->image.size(), prev.size());

    // fcitx5 shows neither button without both pictures: one alone is left out and said so.
    for (const SkinPicture alone : {HPrevPage, HNextPage}) {
        SCOPED_TRACE(int(alone));
        auto lone = MinimalSkin();
        lone->params.horzPageButtonPlace = 0;
        lone->PutPicture(alone, SolidPicture(12, 12, Qt::blue));
        const Fcitx5Theme theme = MapSkinToFcitx5Theme(*lone, true, QStringLiteral("t"));
        EXPECT_TRUE(theme.prevPage.isEmpty());
        EXPECT_TRUE(theme.nextPage.isEmpty());
        EXPECT_FALSE(PictureNamed(theme, QStringLiteral("prev.png")));
        EXPECT_FALSE(PictureNamed(theme, QStringLiteral("next.png")));
        EXPECT_TRUE(LossKeys(theme).contains(QStringLiteral("pageButtonAlone")));
        QTemporaryDir dir;
        ASSERT_EQ(WriteFcitx5Theme(theme, dir.path(), false, nullptr), ThemeWriteResult::Written);
        // Matches the end of both section headings, [InputPanel/PrevPage] and
        // [InputPanel/NextPage], so neither may be written.
        EXPECT_FALSE(ReadAll(dir.filePath(QStringLiteral("t/theme.conf"))).contains("Page]"));
    }
}

TEST(Fcitx5ThemeMapping, SaysWhatItCannotCarry) {
    auto plain = MinimalSkin();
    // A separator of width 0 counts as none, so the list must be free of the separator entry that
    // the rich skin below gets.
    plain->params.horzSeparator.width = 0;
    EXPECT_EQ(LossKeys(MapSkinToFcitx5Theme(*plain, true, QStringLiteral("t"))),
              (QStringList{"statusBar", "codeString", "fonts"}));

    auto rich = MinimalSkin();
    rich->params.flags = HorzBackTile;
    // The margins matter as much as the tile flag: with them at 0, further down, the tiling entry
    // must be gone.
    rich->params.horzBackMargins = {2, 2, 2, 2};
    rich->params.horzPageButtonPlace = 1;
    SetStyleColor(rich->params.horzStyle, NumberColorIndex, 0x0000FF);
    rich->PutPicture(HorzFGImage2, SolidPicture(4, 4, Qt::red));
    rich->PutPicture(HHomePage, SolidPicture(4, 4, Qt::red));
    rich->PutPicture(HNextPage, SolidPicture(4, 4, Qt::red));
    EXPECT_EQ(LossKeys(MapSkinToFcitx5Theme(*rich, true, QStringLiteral("t"))),
              (QStringList{"tiling", "secondForeground", "statusBar", "codeString", "separator",
                           "fonts", "numberSuffixColors", "pageButtonAlone", "pageButtonEnds"}));
    // With both pictures the buttons can be carried over after all, so pageButtonAlone goes and
    // pageButtonPlace comes in; the home page picture is still there, and so is pageButtonEnds.
    rich->PutPicture(HPrevPage, SolidPicture(4, 4, Qt::red));
    EXPECT_EQ(LossKeys(MapSkinToFcitx5Theme(*rich, true, QStringLiteral("t"))),
              (QStringList{"tiling", "secondForeground", "statusBar", "codeString", "separator",
                           "fonts", "numberSuffixColors", "pageButtonEnds", "pageButtonPlace"}));
    // A foreground wider than the window: our drawing grows, fcitx5's panel does not.
    rich->PutPicture(HorzFGImage1, SolidPicture(2000, 4, Qt::red));
    EXPECT_TRUE(LossKeys(MapSkinToFcitx5Theme(*rich, true, QStringLiteral("t")))
                    .contains(QStringLiteral("foregroundGrowth")));
    // Our vertical window is eight characters wide at the least, fcitx5's as its widest line.
    EXPECT_TRUE(LossKeys(MapSkinToFcitx5Theme(*plain, false, QStringLiteral("t")))
                    .contains(QStringLiteral("verticalWidth")));
    // Tiling without margins is a smooth stretch in our drawing too: nothing lost.
    rich->params.horzBackMargins = {0, 0, 0, 0};
    EXPECT_FALSE(LossKeys(MapSkinToFcitx5Theme(*rich, true, QStringLiteral("t")))
                     .contains(QStringLiteral("tiling")));
}

TEST(Fcitx5ThemeNames, SafeFolderNames) {
    EXPECT_EQ(SafeThemeFolderName(QStringLiteral("霁川蓝")), QStringLiteral("霁川蓝"));
    EXPECT_EQ(SafeThemeFolderName(QStringLiteral("  a:b*c  ")), QStringLiteral("a_b_c"));
    // A leading dot would make a hidden folder, so that one dot is replaced and later ones stay:
    // three dots become an underscore and two dots.
    EXPECT_EQ(SafeThemeFolderName(QStringLiteral(".hidden")), QStringLiteral("_hidden"));
    EXPECT_EQ(SafeThemeFolderName(QStringLiteral("a\tb\\c")), QStringLiteral("a_b_c"));
    EXPECT_EQ(SafeThemeFolderName(QStringLiteral("...")), QStringLiteral("_.."));
    // These give no name at all instead of a repaired one: a slash could lead out of the themes
    // folder, one or two dots name folders that already exist, and blanks leave nothing to call
    // it.
    for (const char* escaping : {"..", ".", "../x", "a/b", "/etc", "", "   "})
        EXPECT_FALSE(SafeThemeFolderName(QString::fromLatin1(escaping))) << escaping;
}

// theme.conf as fcitx5 (or anyone) reads an INI file: every key the mapping promises.
// A lone surrogate (a damaged name) is spelt one way everywhere: U+FFFD in the folder's name,
// in theme.conf and in Theme=, never "?" in one and U+FFFD in another.
TEST(Fcitx5ThemeNames, LoneSurrogateIsOneReplacementCharacterEverywhere) {
    // A character outside the 16-bit range, so two surrogates that belong together. In the third
    // case a stray high surrogate stands before them, and just that one may be replaced.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const struct {
        QString skinName;
        QString folderName;
    } cases[] = {
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), QStringLiteral("a\uFFFDb")},
        {QStringLiteral("a") + QChar(0xDC00), QStringLiteral("a\uFFFD")},
        {QChar(0xDBFF) + pair, QStringLiteral("\uFFFD") + pair},
        {pair, pair},
    };
    for (const auto& c : cases) {
        const std::optional<QString> folder = SafeThemeFolderName(c.skinName);
        // ASSERT rather than EXPECT, because the optional is dereferenced right after and must
        // hold a name.
        ASSERT_EQ(folder, c.folderName);
        const QByteArray utf8 = c.folderName.toUtf8();
        EXPECT_EQ(QFile::encodeName(*folder), utf8);
        auto skin = MinimalSkin(c.skinName);
        const Fcitx5Theme theme = MapSkinToFcitx5Theme(*skin, true, *folder);
        // The newlines on both sides make it a whole line, so that a longer name containing this
        // one would not pass.
        EXPECT_TRUE(Fcitx5ThemeConf(theme).contains(QByteArray("\nName=" + utf8 + '\n')));
        EXPECT_EQ(WithThemeSelected({}, *folder), "Theme=" + utf8 + '\n');
    }
}

TEST(Fcitx5ThemeConf, ReadsBackWithEveryKey) {
    auto skin = MinimalSkin(QStringLiteral("读回"));
    skin->params.horzBackMargins = {3, 4, 5, 6};
    skin->params.horzTextMargins = {7, 8, 9, 10};
    // The optional parts are switched on as well, highlight picture, page buttons and overlay,
    // because their sections are checked below.
    skin->params.horzStyle.selectBox = 2;
    skin->params.horzPageButtonPlace = 0;
    skin->params.flags = HorzFG1Top;
    skin->PutPicture(HorzFGImage1, SolidPicture(10, 8, Qt::green));
    skin->PutPicture(HPrevPage, SolidPicture(12, 12, Qt::blue));
    skin->PutPicture(HNextPage, SolidPicture(12, 12, Qt::blue));
    // Blanks at both ends and quotes inside are what an INI reader may strip or take as the
    // value's end, so this author comes back whole just when the writer escapes it.
    SetText(skin->params.authorText.text, QStringLiteral(" 带空格的\"作者\" "));
    SetStyleColor(skin->params.horzStyle, CandColorIndex, 0x332211);
    const Fcitx5Theme theme = MapSkinToFcitx5Theme(*skin, true, QStringLiteral("读回"));

    QTemporaryDir dir;
    ASSERT_EQ(WriteFcitx5Theme(theme, dir.path(), false, nullptr), ThemeWriteResult::Written);
    const QDir folder(dir.filePath(QStringLiteral("读回")));
    QSettings conf(folder.filePath(QStringLiteral("theme.conf")), QSettings::IniFormat);
    ASSERT_EQ(conf.status(), QSettings::NoError);
    // QSettings parses sections named with "/" lazily and misses the keys of some of them
    // until every section is parsed (as other readers of fcitx5 themes do first).
    conf.allKeys();
    const std::pair<const char*, QVariant> expected[] = {
        {"Metadata/Name", QStringLiteral("读回")},
        {"Metadata/Version", 1},
        {"Metadata/Author", QStringLiteral(" 带空格的\"作者\" ")},
        {"InputPanel/NormalColor", QStringLiteral("#112233")},
        {"InputPanel/HighlightBackgroundColor", QStringLiteral("#00000000")},
        {"InputPanel/FullWidthHighlight", QStringLiteral("True")},
        {"InputPanel/Background/Image", QStringLiteral("background.png")},
        {"InputPanel/Background/Overlay", QStringLiteral("overlay.png")},
        {"InputPanel/Background/Gravity", QStringLiteral("Top Right")},
        {"InputPanel/Background/Margin/Left", 3},
        {"InputPanel/Background/Margin/Bottom", 6},
        {"InputPanel/ContentMargin/Top", 8},
        {"InputPanel/ContentMargin/Right", 9},
        {"InputPanel/Highlight/Image", QStringLiteral("highlight.png")},
        {"InputPanel/Highlight/Margin/Left", theme.highlight.margin.left},
        {"InputPanel/TextMargin/Top", theme.textMargin.top},
        {"InputPanel/PrevPage/Image", QStringLiteral("prev.png")},
        {"InputPanel/NextPage/Image", QStringLiteral("next.png")},
        {"Menu/NormalColor", QStringLiteral("#112233")},
        {"Menu/Background/BorderWidth", 1},
    };
    // Both sides are compared as text, so the number 3 in the table matches the character 3 that
    // QSettings reads from the file.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(conf.value(QString::fromLatin1(key)).toString(), value.toString()) << key;
    // For these it is enough that the key is written; its value is not looked at.
    for (const char* key :
         {"Metadata/Description", "InputPanel/HighlightCandidateColor", "InputPanel/HighlightColor",
          "InputPanel/Highlight/Color", "Menu/HighlightCandidateColor", "Menu/Background/Color",
          "Menu/Highlight/Color"})
        EXPECT_TRUE(conf.contains(QString::fromLatin1(key))) << key;
    // Goes by the theme's own list, so a picture that was named but not written, or that does not
    // load, fails here.
    for (const Fcitx5Picture& picture : theme.pictures)
        EXPECT_FALSE(QImage(folder.filePath(picture.fileName)).isNull())
            << picture.fileName.toStdString();
}

// theme.conf of `theme` written into `dir`, every section parsed.
std::unique_ptr<QSettings> ReadConf(const Fcitx5Theme& theme, const QTemporaryDir& dir) {
    // EXPECT, since the ASSERT macros return without a value and cannot stand in a function that
    // returns one. Replacing is allowed, so a folder that already holds the theme will do.
    EXPECT_EQ(WriteFcitx5Theme(theme, dir.path(), true, nullptr), ThemeWriteResult::Written);
    auto conf = std::make_unique<QSettings>(
        dir.filePath(theme.folderName + QStringLiteral("/theme.conf")), QSettings::IniFormat);
    conf->allKeys();
    return conf;
}

// The colour keys as fcitx5 reads them: the candidate's text, its number (label) and suffix
// (comment) plain and selected; HighlightColor and HighlightBackgroundColor are the highlighted
// part of the typed code and what is behind it, never the selection box.
TEST(Fcitx5ThemeConf, ColourKeysMeanWhatFcitx5ReadsThem) {
    struct Case {
        uint8_t selectBox;
        uint32_t number, suffix; // 0: as the candidate
        const char* label;
        const char* comment;
    };
    // The first case gives number and suffix colours of their own, 0x0000AA read back as #aa0000;
    // the second leaves them 0, so both must fall back to the candidate's 0x332211, that is
    // #112233.
    for (const Case c :
         {Case{1, 0x0000AA, 0x00BB00, "#aa0000", "#00bb00"}, Case{0, 0, 0, "#112233", "#112233"}}) {
        SCOPED_TRACE(int(c.selectBox));
        auto skin = MinimalSkin();
        CandStyle& style = skin->params.horzStyle;
        style.selectBox = c.selectBox;
        SetStyleColor(style, CandColorIndex, 0x332211);
        SetStyleColor(style, NumberColorIndex, c.number);
        SetStyleColor(style, SuffixColorIndex, c.suffix);
        SetStyleColor(style, SelectedColorIndex, 0x665544);
        // Not among the expected values: this colour belongs to the selection box, and a mix-up
        // with HighlightColor would show as #778899.
        SetStyleColor(style, SelectBoxColorIndex, 0x998877);
        skin->params.horzCodeColor = 0xCCBBAA;
        skin->params.vertCodeColor = 0x010101; // the other window's
        QTemporaryDir dir;
        const auto read = ReadConf(MapSkinToFcitx5Theme(*skin, true, QStringLiteral("t")), dir);
        const QSettings& conf = *read;
        // The selected label and comment take the selected candidate's colour even in the first
        // case, where the plain ones have their own.
        const std::pair<const char*, const char*> expected[] = {
            {"NormalColor", "#112233"},
            {"CandidateLabelColor", c.label},
            {"CandidateCommentColor", c.comment},
            {"HighlightCandidateColor", "#445566"},
            {"HighlightCandidateLabelColor", "#445566"},
            {"HighlightCandidateCommentColor", "#445566"},
            {"HighlightColor", "#aabbcc"},
            {"HighlightBackgroundColor", "#00000000"},
        };
        for (const auto& [key, value] : expected)
            EXPECT_EQ(conf.value(QStringLiteral("InputPanel/") + QLatin1String(key)).toString(),
                      QLatin1String(value))
                << key;
    }
}

// Every key written is one fcitx5 5.0.21 reads (its theme.h), but the four colours of later
// versions, which it ignores; Version is an integer.
TEST(Fcitx5ThemeConf, WritesOnlyKeysFcitx5Reads) {
    const QStringList margin = {"Left", "Top", "Right", "Bottom"};
    const QStringList background = {"Image",          "Color",          "BorderColor",
                                    "BorderWidth",    "Overlay",        "Gravity",
                                    "OverlayOffsetX", "OverlayOffsetY", "HideOverlayIfOversize"};
    // Built up as full paths, the way allKeys lists them, for example
    // InputPanel/Highlight/Margin/Left.
    QStringList known = {"Metadata/Name", "Metadata/Version", "Metadata/Author",
                         "Metadata/Description"};
    for (const char* key : {"NormalColor", "HighlightCandidateColor", "HighlightColor",
                            "HighlightBackgroundColor", "EnableBlur", "FullWidthHighlight"})
        known << QStringLiteral("InputPanel/") + QLatin1String(key);
    for (const char* key : {"NormalColor", "HighlightCandidateColor"})
        known << QStringLiteral("Menu/") + QLatin1String(key);
    // A background has its margin one level down, in a Margin section, whereas addMargin is for
    // sections that are a margin themselves: InputPanel/Background/Margin/Left against
    // InputPanel/TextMargin/Left.
    auto addBackground = [&](const QString& group) {
        for (const QString& key : background)
            known << group + QLatin1Char('/') + key;
        for (const QString& side : margin)
            known << group + QStringLiteral("/Margin/") + side;
    };
    auto addMargin = [&](const QString& group) {
        for (const QString& side : margin)
            known << group + QLatin1Char('/') + side;
    };
    for (const char* group :
         {"InputPanel/Background", "InputPanel/Highlight", "Menu/Background", "Menu/Highlight"})
        addBackground(QLatin1String(group));
    for (const char* group :
         {"InputPanel/Highlight/HighlightClickMargin", "InputPanel/ContentMargin",
          "InputPanel/TextMargin", "InputPanel/PrevPage/ClickMargin",
          "InputPanel/NextPage/ClickMargin", "Menu/ContentMargin", "Menu/TextMargin"})
        addMargin(QLatin1String(group));
    known << QStringLiteral("InputPanel/PrevPage/Image")
          << QStringLiteral("InputPanel/NextPage/Image");
    const QStringList later = {
        "InputPanel/CandidateLabelColor", "InputPanel/HighlightCandidateLabelColor",
        "InputPanel/CandidateCommentColor", "InputPanel/HighlightCandidateCommentColor"};

    // Rounded box, overlay and both buttons are turned on so that their sections are written too;
    // a wrong key in a section left out would go unnoticed.
    auto skin = MinimalSkin();
    skin->params.horzStyle.selectBox = 2;
    skin->params.horzPageButtonPlace = 0;
    skin->PutPicture(HorzFGImage1, SolidPicture(10, 8, Qt::green));
    skin->PutPicture(HPrevPage, SolidPicture(12, 12, Qt::blue));
    skin->PutPicture(HNextPage, SolidPicture(12, 12, Qt::blue));
    SetText(skin->params.versionText.text, QStringLiteral("2.5 beta"));
    QTemporaryDir dir;
    const auto conf = ReadConf(MapSkinToFcitx5Theme(*skin, true, QStringLiteral("t")), dir);
    const QStringList written = conf->allKeys();
    // Two directions: nothing outside the two lists may be written, and the later colours must be
    // there. A key of known that is missing does not fail this test.
    for (const QString& key : written)
        EXPECT_TRUE(known.contains(key) || later.contains(key)) << key.toStdString();
    for (const QString& key : later)
        EXPECT_TRUE(written.contains(key)) << key.toStdString();
    // Just the digits before the point count: 2.5 beta becomes 2.
    EXPECT_EQ(conf->value(QStringLiteral("Metadata/Version")).toString(), QStringLiteral("2"));
}

TEST(Fcitx5ThemeFolder, ExistingThemeReplacedOnlyWhenAllowed) {
    QTemporaryDir dir;
    Fcitx5Theme theme = MapSkinToFcitx5Theme(*MinimalSkin(), true, QStringLiteral("t"));
    ASSERT_EQ(WriteFcitx5Theme(theme, dir.path(), false, nullptr), ThemeWriteResult::Written);
    const QString conf = dir.filePath(QStringLiteral("t/theme.conf"));
    const QByteArray first = ReadAll(conf);
    // The new author makes the second theme differ from the first, so the bytes in theme.conf tell
    // which write took effect.
    theme.author = QStringLiteral("second");
    EXPECT_EQ(WriteFcitx5Theme(theme, dir.path(), false, nullptr), ThemeWriteResult::Exists);
    // A refused write must leave the old file as it was, byte for byte.
    EXPECT_EQ(ReadAll(conf), first);
    EXPECT_EQ(WriteFcitx5Theme(theme, dir.path(), true, nullptr), ThemeWriteResult::Written);
    EXPECT_TRUE(ReadAll(conf).contains("Author=second"));
    // Nothing of the work is left beside the theme.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("t")});
}

TEST(Fcitx5ThemeFolder, LinkAtTheNameIsReplacedNotFollowed) {
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    // The link will point at a folder with a file in it, so a write or a clearing-out that
    // followed the link would be seen there.
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(WriteAll(elsewhere + QStringLiteral("/keep.txt"), "keep"));
    const QString themes = dir.filePath(QStringLiteral("themes"));
    ASSERT_TRUE(QDir().mkpath(themes));
    ASSERT_TRUE(QFile::link(elsewhere, themes + QStringLiteral("/t")));
    const Fcitx5Theme theme = MapSkinToFcitx5Theme(*MinimalSkin(), true, QStringLiteral("t"));
    // A link counts as an existing theme even though no theme lies behind it.
    EXPECT_EQ(WriteFcitx5Theme(theme, themes, false, nullptr), ThemeWriteResult::Exists);
    EXPECT_EQ(WriteFcitx5Theme(theme, themes, true, nullptr), ThemeWriteResult::Written);
    EXPECT_FALSE(QFileInfo(themes + QStringLiteral("/t")).isSymLink());
    EXPECT_TRUE(QFile::exists(themes + QStringLiteral("/t/theme.conf")));
    // The folder behind the link keeps its file and gains no theme.conf: just the link itself may
    // be removed.
    EXPECT_EQ(ReadAll(elsewhere + QStringLiteral("/keep.txt")), "keep");
    EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/theme.conf")));
}

TEST(Fcitx5Select, ChangesOnlyTheThemeLine) {
    struct Case {
        const char* before;
        const char* after;
    };
    // A changed line is written anew as Theme=new, without the blanks around it but with its own
    // line ending. Where no line counts, the new one goes before the first group or at the end,
    // after a newline if the last line lacks one. Comments, ThemeDark and a Theme inside a group
    // do not count.
    const Case cases[] = {
        {"# 主题\nTheme=old\n# Font\nFont=\"Sans 10\"\n",
         "# 主题\nTheme=new\n# Font\nFont=\"Sans 10\"\n"},
        {"Font=x\r\n  Theme = old  \r\nTray=y", "Font=x\r\nTheme=new\r\nTray=y"},
        {"#Theme=commented\nFont=x", "#Theme=commented\nFont=x\nTheme=new\n"},
        {"ThemeDark=keep\nFont=x\n[Group]\nTheme=belongs-to-group\n",
         "ThemeDark=keep\nFont=x\nTheme=new\n[Group]\nTheme=belongs-to-group\n"},
        {"", "Theme=new\n"},
        // fcitx5 reads the last Theme= before the first group; the others stay as they were.
        {"Theme=old\nTheme=second\n", "Theme=old\nTheme=new\n"},
        {"Theme=a\r\nTheme=b\r\n[Group]\r\nTheme=c\r\n",
         "Theme=a\r\nTheme=new\r\n[Group]\r\nTheme=c\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithThemeSelected(c.before, QStringLiteral("new")), QByteArray(c.after))
            << c.before;
}

// What fcitx5 is given for the sample: the typed code and the candidates our drawing shows,
// measured in the skin's font (fcitx5 takes the user's; the test takes ours to compare).
Fcitx5PanelText SampleText(const Fcitx5SampleWindow& sample, bool horizontal) {
    Fcitx5PanelText text;
    text.fontHeight = sample.metrics.lineHeight;
    text.upperWidth = sample.layout.code ? sample.metrics.codeWidth : 0;
    // Goes by the cells laid out, so itemWidths must hold at least as many entries, in the same
    // order.
    for (std::size_t i = 0; i < sample.layout.cells.size(); ++i)
        text.candidateWidths.push_back(sample.metrics.itemWidths[i]);
    text.vertical = !horizontal;
    // Lets the buttons appear whenever the theme has both pictures. selected keeps its default 0,
    // the candidate the look tests measure the box against.
    text.morePages = true;
    return text;
}

// The text of cell `i` as our renderer centres it there.
QRect OurText(const Fcitx5SampleWindow& sample, std::size_t i) {
    // Halving leaves the odd pixel at the right and the bottom: text 20 wide in a cell 25 wide
    // starts 2 in and leaves 3.
    const LayoutBox& cell = sample.layout.cells[i];
    const int width = sample.metrics.itemWidths[i], height = sample.metrics.lineHeight;
    return QRect(cell.left + (cell.Width() - width) / 2, cell.top + (cell.Height() - height) / 2,
                 width, height);
}

// Built from width and height, because QRect's right and bottom are the last pixel inside, not the
// edge after it.
QRect RectOf(const LayoutBox& box) {
    return QRect(box.left, box.top, box.Width(), box.Height());
}

// How far `box` reaches beyond `text` on each side.
Margins Reach(const QRect& box, const QRect& text) {
    // QRect's right and bottom are the last pixel in both rectangles, so the differences are
    // exact: a box from 10, 30 wide, around text from 14, 20 wide, reaches 4 to the left and 39 -
    // 33 = 6 to the right. A side is negative where the text sticks out.
    return {text.left() - box.left(), text.top() - box.top(), box.right() - text.right(),
            box.bottom() - text.bottom()};
}

// One skin exported and laid out both ways. The temporary folder is deleted with this object, so
// the path in folder is good just as long as it lives.
struct ExportedSample {
    Fcitx5SampleWindow sample;
    Fcitx5Theme theme;
    QTemporaryDir dir;
    QString folder;
    Fcitx5PanelLayout panel;
};

std::unique_ptr<ExportedSample> Export(const CSkinData& skin, bool horizontal) {
    auto exported = std::make_unique<ExportedSample>();
    exported->sample = LayoutFcitx5Sample(skin, horizontal);
    exported->theme = MapSkinToFcitx5Theme(skin, horizontal, QStringLiteral("look"));
    // The order counts: the layout below reads theme.conf and the button pictures from disk, so
    // the theme must be written first. The folder name given to the mapping has to match the path
    // built next.
    EXPECT_EQ(WriteFcitx5Theme(exported->theme, exported->dir.path(), false, nullptr),
              ThemeWriteResult::Written);
    exported->folder = exported->dir.filePath(QStringLiteral("look"));
    exported->panel = LayoutFcitx5Panel(exported->folder, SampleText(exported->sample, horizontal));
    return exported;
}

// The stand-in's own rules on a theme written by hand: text margins around each text, the
// highlight grown from the selected text by its margins (across the content for a vertical list),
// the page buttons at the right end, at the bottom, both or none.
TEST(Fcitx5StandIn, LaysThePanelOutByFcitx5Rules) {
    QTemporaryDir dir;
    // The four sides differ within each margin, so a swapped pair would change the rectangles.
    const QByteArray conf = "[InputPanel]\nFullWidthHighlight=True\n"
                            "[InputPanel/ContentMargin]\nLeft=3\nTop=4\nRight=5\nBottom=6\n"
                            "[InputPanel/TextMargin]\nLeft=2\nTop=1\nRight=7\nBottom=8\n"
                            "[InputPanel/Highlight/Margin]\nLeft=1\nTop=2\nRight=3\nBottom=4\n"
                            "[InputPanel/PrevPage]\nImage=prev.png\n"
                            "[InputPanel/NextPage]\nImage=next.png\n";
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("theme.conf")), conf));
    // next.png is left out at first, though theme.conf names it, to see that one loadable picture
    // shows no button.
    ASSERT_TRUE(
        SolidPicture(10, 12, Qt::blue)->Image().save(dir.filePath(QStringLiteral("prev.png"))));
    Fcitx5PanelText text{.fontHeight = 20,
                         .upperWidth = 30,
                         .candidateWidths = {40, 50},
                         .selected = 1,
                         .vertical = false,
                         .morePages = true};

    Fcitx5PanelLayout panel = LayoutFcitx5Panel(dir.path(), text);
    // Content margin plus text margin: 3 + 2 across and 4 + 1 down.
    EXPECT_EQ(panel.upperText, QRect(5, 5, 30, 20));
    ASSERT_EQ(panel.candidateTexts.size(), 2u);
    // The upper row is 20 + 1 + 8 = 29 high, so the first candidate's text starts at 4 + 29 + 1 =
    // 34. The next one moves right by the first text and both side margins, 40 + 2 + 7, to 54.
    EXPECT_EQ(panel.candidateTexts[0], QRect(5, 34, 40, 20));
    EXPECT_EQ(panel.candidateTexts[1], QRect(5 + 40 + 9, 34, 50, 20));
    EXPECT_EQ(panel.highlight, QRect(54 - 1, 34 - 2, 50 + 1 + 3, 20 + 2 + 4));
    // The candidates, 49 + 59 = 108 wide, outdo the upper line's 30 + 9 = 39; with the content
    // margins that makes 116 by 68.
    EXPECT_EQ(panel.size, QSize(3 + 40 + 9 + 50 + 9 + 5, 4 + 29 + 29 + 6));
    EXPECT_FALSE(panel.prevPage); // the next page picture is missing: neither button
    EXPECT_FALSE(panel.nextPage);

    ASSERT_TRUE(
        SolidPicture(8, 12, Qt::red)->Image().save(dir.filePath(QStringLiteral("next.png"))));
    panel = LayoutFcitx5Panel(dir.path(), text);
    // The two pictures widen the panel from 116 to 134; the height stays 68, and both buttons end
    // 6 above the bottom.
    EXPECT_EQ(panel.size.width(), 116 + 10 + 8);
    EXPECT_EQ(panel.nextPage, QRect(134 - 5 - 8, 68 - 6 - 12, 8, 12));
    EXPECT_EQ(panel.prevPage, QRect(134 - 5 - 8 - 10, 68 - 6 - 12, 10, 12));

    text.vertical = true;
    panel = LayoutFcitx5Panel(dir.path(), text);
    EXPECT_EQ(panel.candidateTexts[1], QRect(5, 34 + 29, 50, 20));
    const int width = 3 + 50 + 9 + 5 + 10 + 8;
    // The panel is now 85 wide. Without content and text margins 68 remain, and the highlight's
    // own 1 + 3 make 72, starting at 4; the room for the buttons is part of it.
    EXPECT_EQ(panel.highlight, QRect(5 - 1, 63 - 2, width - 3 - 5 - 9 + 1 + 3, 26));
}

// fcitx5 grows the selected candidate's text by the highlight's margins: the exported box must
// reach as far beyond the text as ours, and the candidates stand as far apart, for every kind of
// selection box in either window.
TEST(Fcitx5ThemeLook, HighlightReachesAsFarBeyondTheTextAsOurBox) {
    CSkinData skin;
    ASSERT_EQ(ReadSkinFile(skin, SampleSkinPath()), SkinReadResult::Ok);
    for (const bool horizontal : {true, false}) {
        for (const uint8_t kind : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message()
                         << "horizontal " << horizontal << ", kind " << int(kind));
            (horizontal ? skin.params.horzStyle : skin.params.vertStyle).selectBox = kind;
            const auto exported = Export(skin, horizontal);
            const Fcitx5SampleWindow& sample = exported->sample;
            const Fcitx5PanelLayout& panel = exported->panel;
            ASSERT_EQ(panel.candidateTexts.size(), sample.layout.cells.size());
            // Distances from the first candidate are compared rather than places, since the two
            // panels may begin their candidates at different points.
            for (std::size_t i = 1; i < panel.candidateTexts.size(); ++i)
                EXPECT_EQ(panel.candidateTexts[i].topLeft() - panel.candidateTexts[0].topLeft(),
                          OurText(sample, i).topLeft() - OurText(sample, 0).topLeft())
                    << i;
            if (!sample.layout.selectionBox) {
                EXPECT_TRUE(exported->theme.highlight.image.isEmpty());
                continue;
            }
            ASSERT_TRUE(panel.highlight);
            const Margins ours = Reach(RectOf(*sample.layout.selectionBox), OurText(sample, 0));
            const Margins theirs = Reach(*panel.highlight, panel.candidateTexts[0]);
            if (horizontal) {
                EXPECT_EQ(theirs, ours);
            } else {
                // Across the display area in both, whatever the panel's width.
                EXPECT_EQ(theirs.top, ours.top);
                EXPECT_EQ(theirs.bottom, ours.bottom);
                const Margins content = exported->theme.contentMargin;
                // Holds just when the highlight's left margin equals the text margin's, as the
                // highlight starts at the content margin plus the one less the other.
                EXPECT_EQ(panel.highlight->left(), content.left);
                // right() is the last column inside: in a panel 100 wide, a highlight ending at
                // column 94 leaves 100 - 1 - 94 = 5 free.
                EXPECT_EQ(panel.size.width() - 1 - panel.highlight->right(), content.right);
            }
        }
    }
}

// Our drawing and the stand-in's painting of the exported theme agree where the format can
// carry the skin: the background (nine pieces, stretched) and the selection box where fcitx5
// puts it, at the size it gives it.
TEST(Fcitx5ThemeLook, StandInPaintsWhatWeDraw) {
    CSkinData skin;
    ASSERT_EQ(ReadSkinFile(skin, SampleSkinPath()), SkinReadResult::Ok);
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        const auto exported = Export(skin, horizontal);
        const QImage dc = CreateDeviceContext(96);
        // Drawn for its size alone, so that the background is compared at the size a real window
        // has.
        PicturePtr window = DrawCandWindow(skin, dc, horizontal);
        ASSERT_TRUE(window);
        const QSize size = window->Image().size();
        const Picture& back = *skin.GetPicture(horizontal ? HorzCand : VertCand);
        const Margins& m = horizontal ? skin.params.horzBackMargins : skin.params.vertBackMargins;
        PicturePtr ours = CreateBlankPicture(size.width(), size.height(), dc);
        {
            auto canvas = CSkinCanvas::Create(*ours, CSkinCanvas::kCandidateQuality);
            DrawCandBackground(*canvas, back, m, false, QRect(QPoint(0, 0), size));
        }
        const QImage painted =
            PaintNinePiece(back.Image(), {m.left, m.top, m.right, m.bottom}, size);
        // No tolerance here: kept margins and stretched middle must both match pixel for pixel.
        EXPECT_TRUE(ImagesNear(painted, ours->Image(), 0));

        // The highlight as the stand-in paints it, over a transparent background, is the box our
        // renderer draws at that size.
        const QString conf = exported->folder + QStringLiteral("/theme.conf");
        const QByteArray text = ReadAll(conf);
        // Without its picture the background falls back to its colour in PaintPart. The panel's
        // rectangles were worked out before this edit and are kept, so the highlight stays where
        // it was.
        ASSERT_TRUE(WriteAll(conf, QByteArray(text).replace("Image=background.png\n", "")));
        ASSERT_TRUE(exported->panel.highlight);
        const QRect box = *exported->panel.highlight;
        const QImage panel = PaintFcitx5Panel(exported->folder, exported->panel);
        // As large as the highlight alone and drawn from its own corner at 0, 0, to line up with
        // the part cut out of the panel below.
        PicturePtr drawn = CreateBlankPicture(box.width(), box.height(), dc);
        {
            const CandStyle& style = horizontal ? skin.params.horzStyle : skin.params.vertStyle;
            const uint32_t color = GetStyleColor(style, SelectBoxColorIndex);
            CSkinCanvas::Create(*drawn, CSkinCanvas::kCandidateQuality)
                ->DrawBox(0, 0, box.width(), box.height(), color, color, 0, style.selectBox == 2);
        }
        // Qt covers the pixels of a rounded corner's arc a little differently for boxes of
        // other widths (up to 10 steps of alpha on single edge pixels); anything else, a moved
        // edge or another colour, differs by far more.
        constexpr int kArcCoverageTolerance = 16;
        EXPECT_TRUE(ImagesNear(panel.copy(box), drawn->Image(), kArcCoverageTolerance));
    }
}

} // namespace
