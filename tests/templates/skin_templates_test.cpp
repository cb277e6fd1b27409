#include "bgr_colour.h"
#include "field_ranges.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_file.h"
#include "skin_lint.h"
#include "skin_templates.h"
#include "test_skins.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string Describe(const std::vector<LintFinding>& findings) {
    std::string text;
    for (const LintFinding& f : findings)
        text += "\n  [" + f.rule.toStdString() + "] " + f.message.toStdString();
    return text;
}

// Every picture a complete skin shows: the status bar in every state, both windows with their
// four page buttons.
constexpr SkinPicture kShownPictures[] = {
    Status,        Logo,           SChineseButton,  TChineseButton,
    EnglishButton, CapsLockButton, FullShapeButton, HalfShapeButton,
    CSymbolButton, ESymbolButton,  SoftkbButton,    ConfigButton,
    HorzCand,      VertCand,       HPrevPage,       HNextPage,
    HHomePage,     HEndPage,       VPrevPage,       VNextPage,
    VHomePage,     VEndPage,
};

TEST(SkinTemplates, EachIsCompleteAndNamedAfterItsTemplate) {
    ASSERT_GE(SkinTemplates().size(), 5u);
    QSet<QString> ids;
    for (const SkinTemplate& t : SkinTemplates()) {
        SCOPED_TRACE(t.id);
        ids << QString::fromLatin1(t.id);
        EXPECT_EQ(FindSkinTemplate(QString::fromLatin1(t.id)), &t);
        const std::unique_ptr<CSkinData> skin = MakeTemplateSkin(t);
        ASSERT_TRUE(skin);
        EXPECT_TRUE(skin->IsComplete());
        EXPECT_EQ(skin->MissingParts(), QStringList());
        EXPECT_EQ(TextOf(skin->params.nameText.text), QString::fromUtf16(t.name));
        for (const InfoText* text :
             {&skin->params.versionText, &skin->params.authorText, &skin->params.infoText})
            EXPECT_FALSE(TextOf(text->text).isEmpty());
        for (SkinPicture slot : kShownPictures) {
            const Picture* picture = skin->GetPicture(slot);
            EXPECT_TRUE(picture && picture->HasPixels()) << kPictureNames[slot].slotName;
        }
        // The editor's fields take every value as it is: nothing to bring into range.
        SkinParams params = skin->params;
        EXPECT_TRUE(BringFieldsIntoRange(params).empty())
            << RangeFixNotice(BringFieldsIntoRange(params)).toStdString();
        // Both windows show their page buttons (2 places none).
        EXPECT_NE(skin->params.horzPageButtonPlace, 2);
        EXPECT_NE(skin->params.vertPageButtonPlace, 2);
    }
    EXPECT_EQ(ids.size(), qsizetype(SkinTemplates().size())) << "the names are unique";
    EXPECT_EQ(FindSkinTemplate(QStringLiteral("Light")), nullptr);
    EXPECT_EQ(FindSkinTemplate(QString()), nullptr);
}

TEST(SkinTemplates, EachLintsCleanAt96_144And192Dpi) {
    for (const SkinTemplate& t : SkinTemplates()) {
        const std::unique_ptr<CSkinData> skin = MakeTemplateSkin(t);
        for (int dpi : {96, 144, 192}) {
            const std::vector<LintFinding> findings = LintSkin(*skin, dpi);
            EXPECT_TRUE(findings.empty()) << t.id << " at " << dpi << " dpi:" << Describe(findings);
        }
    }
}

TEST(SkinTemplates, SaveTheSameBytesEveryTimeAndReopenToThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const SkinTemplate& t : SkinTemplates()) {
        SCOPED_TRACE(t.id);
        const QString first = dir.filePath(QStringLiteral("%1-1.ims").arg(t.id));
        const QString second = dir.filePath(QStringLiteral("%1-2.ims").arg(t.id));
        const QString resaved = dir.filePath(QStringLiteral("%1-3.ims").arg(t.id));
        ScriptedPrompts prompts;
        const std::unique_ptr<CSkinData> made = MakeTemplateSkin(t);
        ASSERT_EQ(made->SaveToFile(first, prompts), 1);
        ASSERT_EQ(MakeTemplateSkin(t)->SaveToFile(second, prompts), 1);
        EXPECT_EQ(ReadAll(first), ReadAll(second)) << "drawn afresh, the same bytes";

        // As the input method reads it: complete rules.
        CSkinData reopened;
        ASSERT_EQ(ReadSkinFile(reopened, first), SkinReadResult::Ok);
        EXPECT_EQ(reopened.params, made->params);
        for (SkinPicture slot : kShownPictures)
            EXPECT_EQ(reopened.GetPicture(slot)->Image(), made->GetPicture(slot)->Image())
                << kPictureNames[slot].slotName;
        ASSERT_EQ(reopened.SaveToFile(resaved, prompts), 1);
        EXPECT_EQ(ReadAll(resaved), ReadAll(first));
        EXPECT_TRUE(prompts.messages.empty());
    }
}

// What a template's look promises, measured on the skin it makes.
struct Look {
    QRgb panel;            // the centre pixel of the horizontal window's background
    double textContrast;   // candidate colour against that pixel (opaque ones)
    double selectContrast; // selected candidate colour against the selection box
    int buttonSize;
    float rowHeight;
};

Look LookOf(const CSkinData& skin) {
    const QImage& panel = skin.GetPicture(HorzCand)->Image();
    const QRgb centre = panel.pixel(panel.width() / 2, panel.height() / 2);
    const CandStyle& style = skin.params.horzStyle;
    const QRgb candidate = QtColorOf(GetStyleColor(style, CandColorIndex)).rgb();
    return {centre, ContrastRatio(candidate, centre | 0xff000000u),
            ContrastRatio(QtColorOf(GetStyleColor(style, SelectedColorIndex)).rgb(),
                          QtColorOf(GetStyleColor(style, SelectBoxColorIndex)).rgb()),
            skin.GetPicture(SChineseButton)->Width(), style.itemHeight};
}

TEST(SkinTemplates, LookAsTheirCaptionsSay) {
    std::map<std::string, Look> looks;
    QSet<QRgb> panels;
    for (const SkinTemplate& t : SkinTemplates()) {
        looks[t.id] = LookOf(*MakeTemplateSkin(t));
        panels << looks[t.id].panel;
    }
    EXPECT_EQ(panels.size(), qsizetype(looks.size())) << "every template has a window of its own";
    const Look& light = looks.at("light");
    EXPECT_GT(qGray(light.panel), 230);
    EXPECT_LT(qGray(looks.at("dark").panel), 60);
    // Glass lets the desktop through, but not so much that a text loses its contrast.
    const int glassAlpha = qAlpha(looks.at("glass").panel);
    EXPECT_GT(glassAlpha, 128);
    EXPECT_LT(glassAlpha, 255);
    // High contrast meets the guidelines' enhanced level (7:1) for text and selection alike.
    EXPECT_GE(looks.at("high-contrast").textContrast, 7.0);
    EXPECT_GE(looks.at("high-contrast").selectContrast, 7.0);
    // Compact: smaller buttons and lower rows than the others.
    EXPECT_LT(looks.at("compact").buttonSize, light.buttonSize);
    EXPECT_LT(looks.at("compact").rowHeight, light.rowHeight);
}

} // namespace
