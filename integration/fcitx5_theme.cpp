#include "fcitx5_theme.h"

#include "cand_window.h"
#include "sample_content.h"
#include "skin_canvas.h"
#include "skin_data.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The theme's sizes are those of the sample drawing on a screen of this resolution: fcitx5
// scales a theme itself on denser screens.
constexpr int kThemeDpi = 96;

// Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored
// and the colour is opaque.
QColor ColorOf(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The reference points into the skin's own record, so the skin must outlive it.
const CandStyle& StyleOf(const CSkinData& skin, bool horizontal) {
    return horizontal ? skin.params.horzStyle : skin.params.vertStyle;
}

// What the renderer uses for a colour that reads as 0 (black): the candidate colour.
uint32_t ColorOrCand(const CandStyle& style, int index) {
    const uint32_t color = GetStyleColor(style, index);
    return color == 0 ? GetStyleColor(style, CandColorIndex) : color;
}

// One null answer covers both a slot without a picture and a picture without pixels, so callers
// need a single test before using the image.
const Picture* PictureWithPixels(const CSkinData& skin, SkinPicture slot) {
    const Picture* picture = skin.GetPicture(slot);
    return picture && picture->HasPixels() ? picture : nullptr;
}

QString GravityOf(uint32_t flags, uint32_t leftBit, uint32_t topBit) {
    // A side counts only when all bits of its mask are set. With neither mask set the answer is
    // "Bottom Right".
    const bool left = (flags & leftBit) == leftBit;
    const bool top = (flags & topBit) == topBit;
    return QStringLiteral("%1 %2").arg(top ? QStringLiteral("Top") : QStringLiteral("Bottom"),
                                       left ? QStringLiteral("Left") : QStringLiteral("Right"));
}

// fcitx5 puts TextMargin around each candidate's text (label, text and comment in a row, one
// font height high) and paints the highlight at that text grown by the highlight's Margin, the
// same numbers being the highlight picture's nine-piece margins. Our cell centres its text: gap
// ÷ 2 (horizontal) or charWidth ÷ 2 (vertical) on either side, the rest of the row height above
// and below; our selection box is the cell (horizontal) or the display area's width (vertical,
// as fcitx5's FullWidthHighlight spans it).
Margins CellMarginsAroundText(const CandTextMetrics& m, const CandStyle& style, bool horizontal) {
    const int across =
        std::max(0, horizontal ? CandidateGap(m.charWidth, style.itemSpacing) : m.charWidth);
    const int down = std::max(0, m.itemHeight - m.lineHeight);
    return {across / 2, down / 2, across - across / 2, down - down / 2};
}

// The selection box as a picture of its size in the sample, drawn as our renderer draws it.
// fcitx5 grows the text box by the picture's margins, so those are the box's distances from the
// text; with the text of the sample it paints the picture at its own size.
void MapSelectionBox(Fcitx5Theme& theme, const CandStyle& style, const CandLayout& layout) {
    theme.highlight.margin = theme.textMargin; // the click area is the whole cell, as ours
    if ((style.selectBox != 1 && style.selectBox != 2) || !layout.selectionBox) {
        theme.highlight.color = QColor(0, 0, 0, 0); // nothing behind the selected candidate
        return;
    }
    const LayoutBox box = *layout.selectionBox;
    const uint32_t boxColor = GetStyleColor(style, SelectBoxColorIndex);
    PicturePtr picture =
        CreateBlankPicture(box.Width(), box.Height(), CreateDeviceContext(kThemeDpi));
    if (!picture)
        return;
    if (auto canvas = CSkinCanvas::Create(*picture, CSkinCanvas::kCandidateQuality))
        canvas->DrawBox(0, 0, box.Width(), box.Height(), boxColor, boxColor, 0,
                        style.selectBox == 2);
    theme.highlight.image = QStringLiteral("highlight.png");
    theme.highlight.color = ColorOf(boxColor);
    theme.pictures.push_back({theme.highlight.image, picture->Image()});
}

// The candidate colours as our renderer uses them: a number or suffix colour that reads as 0
// is the candidate's, and the selected candidate is all in the selected colour. fcitx5's
// HighlightColor is not the selected candidate's but the highlighted part of the typed code's,
// nearest to our code string's colour; nothing is painted behind it, as behind ours.
void MapColors(Fcitx5Theme& theme, const CandStyle& style, uint32_t codeColor) {
    theme.normalColor = ColorOf(GetStyleColor(style, CandColorIndex));
    theme.candidateLabelColor = ColorOf(ColorOrCand(style, NumberColorIndex));
    theme.candidateCommentColor = ColorOf(ColorOrCand(style, SuffixColorIndex));
    theme.highlightCandidateColor = ColorOf(GetStyleColor(style, SelectedColorIndex));
    theme.highlightCandidateLabelColor = theme.highlightCandidateColor;
    theme.highlightCandidateCommentColor = theme.highlightCandidateColor;
    theme.highlightColor = ColorOf(codeColor);
    theme.highlightBackgroundColor = QColor(0, 0, 0, 0);
}

// The top square of a page button picture (a button may be a strip of states) drawn into the
// button's square as our renderer draws it: the picture at the button's size, however large
// the source.
QString MapPageButton(Fcitx5Theme& theme, const Picture* picture, const QString& fileName,
                      const std::optional<LayoutBox>& button) {
    if (!picture || !button || button->Width() <= 0 || button->Height() <= 0)
        return {};
    PicturePtr drawn =
        CreateBlankPicture(button->Width(), button->Height(), CreateDeviceContext(kThemeDpi));
    if (!drawn)
        return {};
    if (auto canvas = CSkinCanvas::Create(*drawn, CSkinCanvas::kCandidateQuality)) {
        const int side = picture->Width();
        canvas->DrawPicture(*picture, QRect(0, 0, button->Width(), button->Height()),
                            QRect(0, 0, side, side), false);
    }
    theme.pictures.push_back({fileName, drawn->Image()});
    return fileName;
}

// The context menu in the window's colours: the background picture's centre as its fill, its
// left edge as its border, the selection box colour behind the item under the pointer.
void MapMenu(Fcitx5Theme& theme, const QImage& background, const CandStyle& style) {
    // Samples single pixels, so the background must have pixels; the caller runs this only when it
    // does.
    QColor fill = background.pixelColor(background.width() / 2, background.height() / 2);
    QColor border = background.pixelColor(0, background.height() / 2);
    // Only the colour of the sampled pixels is kept: a translucent window background still gives
    // an opaque menu and border.
    fill.setAlpha(255);
    border.setAlpha(255);
    // Takes over colours the theme already holds, so the text colours must be set before this
    // runs.
    theme.menuNormalColor = theme.normalColor;
    theme.menuHighlightColor = theme.highlightCandidateColor;
    theme.menuBackground.color = fill;
    theme.menuBackground.borderColor = border;
    theme.menuBackground.borderWidth = 1;
    theme.menuBackground.margin = {1, 1, 1, 1};
    QColor highlight = ColorOf(GetStyleColor(style, SelectBoxColorIndex));
    if (style.selectBox != 1 && style.selectBox != 2) {
        highlight = theme.normalColor;
        // 0x40 of 255 is about a quarter, so the item's text stays readable on a shade of its own
        // colour.
        highlight.setAlpha(0x40); // a shade of the text, as there is no box colour to take
    }
    theme.menuHighlight.color = highlight;
}

// Takes the first run of digits: "v2.10" gives 2. Cutting it to 9 digits keeps the value within an
// int, so "12345678901" gives 123456789. A text without digits, or a number of 0, gives 1.
int VersionNumber(const QString& versionText) {
    const QRegularExpressionMatch digits =
        QRegularExpression(QStringLiteral("\\d+")).match(versionText);
    bool ok = false;
    const int version = digits.hasMatch() ? digits.captured().left(9).toInt(&ok) : 0;
    return ok && version > 0 ? version : 1;
}

void AddLoss(Fcitx5Theme& theme, const char* key, const QString& text) {
    theme.losses.push_back({QString::fromLatin1(key), text});
}

void ListLosses(Fcitx5Theme& theme, const CSkinData& skin, bool horizontal,
                const CandLayout& layout) {
    const SkinParams& p = skin.params;
    const CandStyle& style = StyleOf(skin, horizontal);
    const Margins& back = horizontal ? p.horzBackMargins : p.vertBackMargins;
    const bool anyMargin = back.left || back.top || back.right || back.bottom;
    if ((p.flags & (horizontal ? HorzBackTile : VertBackTile)) && anyMargin)
        AddLoss(
            theme, "tiling",
            QStringLiteral("tiling: the background's edges and centre are stretched, not tiled"));
    // Our window grows to hold its foreground; fcitx5 sizes the panel by its content only.
    if (const Picture* overlay = PictureWithPixels(skin, horizontal ? HorzFGImage1 : VertFGImage1);
        overlay && (overlay->Width() > layout.width || overlay->Height() > layout.height))
        AddLoss(theme, "foregroundGrowth",
                QStringLiteral("the window's growth to its foreground picture: fcitx5 keeps the "
                               "panel at its content's size, so a larger overlay is cut off"));
    if (skin.HasPicture(horizontal ? HorzFGImage2 : VertFGImage2))
        AddLoss(theme, "secondForeground",
                QStringLiteral("the second foreground picture: a theme has one overlay"));
    if (skin.HasPicture(Status))
        AddLoss(theme, "statusBar",
                QStringLiteral("the status bar: fcitx5 shows the input state in its tray icon"));
    AddLoss(theme, "codeString",
            QStringLiteral("the code string's place and colour: fcitx5 shows the typed code above "
                           "the candidates in the normal text colour, only its highlighted part "
                           "in the code string's colour"));
    // The highlight's margins are its distances from the text: where they are narrower than a
    // rounded corner, fcitx5 stretches the corner across candidates of other widths.
    if (!theme.highlight.image.isEmpty() && style.selectBox == 2 && layout.selectionBox) {
        const LayoutBox& box = *layout.selectionBox;
        const int corner = int(std::ceil(BoxRadius(box.Width(), box.Height(), true))) + 1;
        if (std::min(theme.highlight.margin.left, theme.highlight.margin.right) < corner)
            AddLoss(theme, "roundedCorners",
                    QStringLiteral("the rounded selection box's corners on candidates of other "
                                   "widths: the box reaches less far beyond the text than its "
                                   "corners are wide, and fcitx5 stretches what lies between"));
    }
    if (!horizontal) {
        int widest = 0;
        for (std::size_t i = 0; i < layout.cells.size(); ++i)
            widest = std::max(widest, layout.cells[i].Width());
        // In 64 bits: a skin's margins may be any 32-bit numbers.
        const qint64 content =
            qint64(layout.width) - p.vertTextMargins.left - p.vertTextMargins.right;
        if (content > widest)
            AddLoss(theme, "verticalWidth",
                    QStringLiteral("the vertical window's width of eight characters at the least: "
                                   "fcitx5 makes the panel as wide as its widest line"));
    }
    const SeparatorStyle& separator = horizontal ? p.horzSeparator : p.vertSeparator;
    const int codePlace = horizontal ? p.horzCodePlace : p.vertCodePlace;
    if (separator.width != 0 && codePlace != 1)
        AddLoss(theme, "separator",
                QStringLiteral("the separator line between the code string and the candidates"));
    AddLoss(theme, "fonts",
            QStringLiteral("fonts: fcitx5 takes the font from the user's settings"));
    const uint32_t cand = GetStyleColor(style, CandColorIndex);
    if (ColorOrCand(style, NumberColorIndex) != cand ||
        ColorOrCand(style, SuffixColorIndex) != cand)
        AddLoss(theme, "numberSuffixColors",
                QStringLiteral("the number and suffix colours in fcitx5 before 5.1.18: it draws "
                               "them in the candidate colour (later versions show them)"));
    const bool prev = PictureWithPixels(skin, horizontal ? HPrevPage : VPrevPage);
    const bool next = PictureWithPixels(skin, horizontal ? HNextPage : VNextPage);
    if ((layout.backwardButton || layout.forwardButton) && prev != next)
        AddLoss(theme, "pageButtonAlone",
                prev ? QStringLiteral("the previous page button: fcitx5 shows neither page button "
                                      "without both pictures, and the skin has no next page one")
                     : QStringLiteral("the next page button: fcitx5 shows neither page button "
                                      "without both pictures, and the skin has no previous page "
                                      "one"));
    if (skin.HasPicture(horizontal ? HHomePage : VHomePage) ||
        skin.HasPicture(horizontal ? HEndPage : VEndPage))
        AddLoss(theme, "pageButtonEnds",
                QStringLiteral("the page buttons' first-page and last-page pictures"));
    const int buttonPlace = horizontal ? p.horzPageButtonPlace : p.vertPageButtonPlace;
    if (!theme.prevPage.isEmpty() || !theme.nextPage.isEmpty()) {
        if (buttonPlace == 1)
            AddLoss(theme, "pageButtonPlace",
                    QStringLiteral("the page buttons' place after the code string and their "
                                   "distance: fcitx5 puts them after the candidates"));
    }
}

} // namespace

Fcitx5SampleWindow LayoutFcitx5Sample(const CSkinData& skin, bool horizontal) {
    const QImage dc = CreateDeviceContext(kThemeDpi);
    Fcitx5SampleWindow sample;
    sample.code = GetSampleContent(&sample.items);
    auto measuring = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kCandidateQuality);
    sample.metrics = MeasureCandTextMetrics(*measuring, dc, CandWindowFont(skin, horizontal), skin,
                                            horizontal, SampleText{sample.code, sample.items});
    sample.layout = LayoutCandWindow(CandWindowParamsOf(skin.params, horizontal), sample.metrics);
    return sample;
}

QString WellFormedText(const QString& text) {
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate())
            ++i; // a pair
        else if (c.isSurrogate())
            result[i] = QChar::ReplacementCharacter;
    }
    return result;
}

std::optional<QString> SafeThemeFolderName(const QString& skinName) {
    if (skinName.contains(QLatin1Char('/')))
        return std::nullopt;
    QString name = WellFormedText(skinName).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    static const QString kUnsafe = QStringLiteral("\\:*?\"<>|[]=;#");
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            kUnsafe.contains(c))
            c = QLatin1Char('_');
    }
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name;
}

Fcitx5Theme MapSkinToFcitx5Theme(const CSkinData& skin, bool horizontal,
                                 const QString& folderName) {
    const SkinParams& p = skin.params;
    const CandStyle& style = StyleOf(skin, horizontal);
    const Fcitx5SampleWindow sample = LayoutFcitx5Sample(skin, horizontal);
    Fcitx5Theme theme;
    theme.folderName = folderName;
    theme.horizontal = horizontal;
    theme.name = WellFormedText(TextOf(p.nameText.text));
    if (!horizontal)
        theme.name += QStringLiteral(" (竖排)");
    theme.author = WellFormedText(TextOf(p.authorText.text));
    theme.description = WellFormedText(TextOf(p.infoText.text));
    theme.version = VersionNumber(TextOf(p.versionText.text));

    MapColors(theme, style, horizontal ? p.horzCodeColor : p.vertCodeColor);
    theme.fullWidthHighlight = true; // the vertical selection box spans the display area

    const Picture* background = PictureWithPixels(skin, horizontal ? HorzCand : VertCand);
    if (background) {
        theme.background.image = QStringLiteral("background.png");
        theme.pictures.push_back({theme.background.image, background->Image()});
    }
    theme.background.margin = horizontal ? p.horzBackMargins : p.vertBackMargins;
    if (const Picture* overlay =
            PictureWithPixels(skin, horizontal ? HorzFGImage1 : VertFGImage1)) {
        theme.background.overlay = QStringLiteral("overlay.png");
        theme.background.gravity = horizontal ? GravityOf(p.flags, HorzFG1Left, HorzFG1Top)
                                              : GravityOf(p.flags, VertFG1Left, VertFG1Top);
        theme.pictures.push_back({theme.background.overlay, overlay->Image()});
    }
    theme.contentMargin = horizontal ? p.horzTextMargins : p.vertTextMargins;

    theme.textMargin = CellMarginsAroundText(sample.metrics, style, horizontal);
    MapSelectionBox(theme, style, sample.layout);

    // fcitx5 shows neither page button unless both pictures load: both or none.
    const Picture* prev = PictureWithPixels(skin, horizontal ? HPrevPage : VPrevPage);
    const Picture* next = PictureWithPixels(skin, horizontal ? HNextPage : VNextPage);
    if ((sample.layout.backwardButton || sample.layout.forwardButton) && prev && next) {
        theme.prevPage =
            MapPageButton(theme, prev, QStringLiteral("prev.png"), sample.layout.backwardButton);
        theme.nextPage =
            MapPageButton(theme, next, QStringLiteral("next.png"), sample.layout.forwardButton);
        if (theme.prevPage.isEmpty() || theme.nextPage.isEmpty()) { // one could not be drawn
            std::erase_if(theme.pictures, [&](const Fcitx5Picture& picture) {
                return picture.fileName == theme.prevPage || picture.fileName == theme.nextPage;
            });
            theme.prevPage = theme.nextPage = QString();
        }
    }
    if (background)
        MapMenu(theme, background->Image(), style);
    ListLosses(theme, skin, horizontal, sample.layout);
    return theme;
}

// Compares the written configuration after giving both themes the same folder, name and
// orientation, since these differ between the two windows of one skin even when they look alike.
bool SameFcitx5Look(const Fcitx5Theme& a, const Fcitx5Theme& b) {
    Fcitx5Theme renamed = b;
    renamed.folderName = a.folderName;
    renamed.name = a.name;
    renamed.horizontal = a.horizontal;
    // The equal picture count checked here keeps the index into `b` in range in the loop below.
    if (Fcitx5ThemeConf(a) != Fcitx5ThemeConf(renamed) || a.pictures.size() != b.pictures.size())
        return false;
    // Pictures are compared pair by pair, in the order in which the mapping added them.
    for (std::size_t i = 0; i < a.pictures.size(); ++i) {
        if (a.pictures[i].fileName != b.pictures[i].fileName ||
            a.pictures[i].image != b.pictures[i].image)
            return false;
    }
    return true;
}

namespace {

bool HasBackground(const CSkinData& skin, SkinPicture slot) {
    const Picture* picture = skin.GetPicture(slot);
    return picture && picture->HasPixels();
}

} // namespace

// The themes of the windows asked for: horizontal as NAME, vertical as NAME-vertical, one
// theme alone when the two would look the same (fcitx5 has one panel for both orientations).
std::vector<Fcitx5Theme> ThemesFor(const CSkinData& skin, const QString& window,
                                   const QString& name) {
    const bool hasHorz = HasBackground(skin, HorzCand), hasVert = HasBackground(skin, VertCand);
    // Depends on the skin and not on the window asked for: with a horizontal background present,
    // the vertical theme is NAME-vertical even when it is the only one made.
    const QString vertName = hasHorz ? name + QStringLiteral("-vertical") : name;
    std::vector<Fcitx5Theme> themes;
    // Any value other than "horz" and "vert" asks for both windows. A skin without either
    // background gives an empty list.
    if (window != QLatin1String("vert") && hasHorz)
        themes.push_back(MapSkinToFcitx5Theme(skin, true, name));
    if (window != QLatin1String("horz") && hasVert) {
        Fcitx5Theme vert = MapSkinToFcitx5Theme(skin, false, vertName);
        // The emptiness test must come first, as front() needs an element. When the looks match,
        // the vertical theme is dropped and only its losses live on.
        if (themes.empty() || !SameFcitx5Look(themes.front(), vert)) {
            themes.push_back(std::move(vert));
        } else {
            for (const Fcitx5Loss& loss : vert.losses) { // said once, for the one theme
                auto& losses = themes.front().losses;
                // Losses common to both windows, such as the fonts, are already in the list; only
                // those the vertical window adds are appended.
                if (std::find(losses.begin(), losses.end(), loss) == losses.end())
                    losses.push_back(loss);
            }
        }
    }
    return themes;
}
