/*
 * Turns an fcitx5 theme or an fcitx4 skin into a CSkinData, along with a list of what the skin
 * cannot express. ImportSkinSource finds the configuration file, parses it into groups of keys,
 * decodes the pictures it names, and hands both to the mapper for that format. The mappers do not
 * touch the disk: they start from a default skin, read values through one ThemeReader, and get
 * images through the `pictures` callback. A bad value does not stop the mapping; ThemeReader keeps
 * the first complaint, and the mapper tests it before giving out the skin. On an error the result
 * carries no skin and no losses, just the message.
 */
#include "fcitx5_import.h"

#include "cand_background.h"
#include "fcitx5_theme.h"
#include "file_replace.h"
#include "picture.h"
#include "skin_canvas.h"
#include "skin_data.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A theme.conf is a few kilobytes; a larger one is not a theme.
constexpr qint64 kMaxConfBytes = 1024 * 1024;
// Margins and offsets are a few pixels to a few hundred; fcitx5 refuses negative ones.
constexpr int kMaxMargin = 10000;
// A theme's pictures are a few hundred pixels each way.
constexpr int kMaxPictureSide = 8192;

// fcitx5's escapes inside a quoted value.
QString Unquoted(const QString& value) {
    // The size test keeps a lone quote character as it is: it both starts and ends with a quote,
    // but has no inside to take.
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) ||
        !value.endsWith(QLatin1Char('"')))
        return value;
    QString result;
    const QString inner = value.mid(1, value.size() - 2);
    // One pass from left to right, so an escaped backslash uses up both its characters before the
    // next one is looked at: the inner text a, backslash, backslash, n gives a, backslash, n and
    // not a line break. A backslash at the very end has nothing to escape and is kept.
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size()) {
            const QChar next = inner[++i];
            result += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next;
        } else {
            result += inner[i];
        }
    }
    return result;
}

// The values of one run of the mapping: fcitx5's keys with their defaults, the losses and the
// first value that is out of range.
class ThemeReader {
public:
    // Holds a reference to `conf`, not a copy, so the parsed file must outlive the reader. Both
    // mappers keep the reader as a local beside their parameter.
    explicit ThemeReader(const FcitxIni& conf) : m_conf(conf) {}

    bool Has(const QString& group, const QString& key) const {
        return m_conf.value(group).contains(key);
    }
    // The fallback stands in for an absent key only. A key written with nothing after its "="
    // gives the empty text, so callers that treat empty as unset test for that themselves.
    QString Text(const QString& group, const QString& key, const QString& fallback = {}) const {
        const FcitxIniGroup values = m_conf.value(group);
        return values.contains(key) ? values.value(key) : fallback;
    }
    // An absent key gives `fallback` without a complaint and without a range check. A key that is
    // there must be a whole number within `low` and `high`, both included: an empty value, "12px"
    // or a number too large for int is refused. The fallback is returned even then, so the caller
    // can go on and the error surfaces at the mapper's check.
    int Number(const QString& group, const QString& key, int fallback, int low, int high) {
        if (!Has(group, key))
            return fallback;
        bool ok = false;
        const int value = Text(group, key).trimmed().toInt(&ok);
        if (!ok || value < low || value > high) {
            Refuse(QStringLiteral("[%1] %2=%3: not a whole number from %4 to %5")
                       .arg(group, key, Text(group, key), QString::number(low),
                            QString::number(high)));
            return fallback;
        }
        return value;
    }
    // Exact, case-sensitive match after trimming: "true" or "1" is refused, not read as True.
    bool Boolean(const QString& group, const QString& key, bool fallback) {
        if (!Has(group, key))
            return fallback;
        const QString value = Text(group, key).trimmed();
        if (value == QLatin1String("True"))
            return true;
        if (value == QLatin1String("False"))
            return false;
        Refuse(QStringLiteral("[%1] %2=%3: neither True nor False").arg(group, key, value));
        return fallback;
    }
    // "#RRGGBB", "#RRGGBBAA" or decimal "R G B [A]", as fcitx5's colour reads.
    QColor Color(const QString& group, const QString& key, const QColor& fallback) {
        if (!Has(group, key))
            return fallback;
        const QString value = Text(group, key).trimmed();
        if (auto color = ParseColor(value))
            return *color;
        Refuse(QStringLiteral("[%1] %2=%3: not a colour").arg(group, key, value));
        return fallback;
    }
    // Missing sides are 0, so a theme without the whole group gets zero margins. Negative sides
    // are refused through the lower bound.
    Margins MarginsOf(const QString& group) {
        return {Number(group, QStringLiteral("Left"), 0, 0, kMaxMargin),
                Number(group, QStringLiteral("Top"), 0, 0, kMaxMargin),
                Number(group, QStringLiteral("Right"), 0, 0, kMaxMargin),
                Number(group, QStringLiteral("Bottom"), 0, 0, kMaxMargin)};
    }
    // Matches the group itself or its subgroups, with the slash put in the comparison: "Menu"
    // finds "Menu/Background" but not "MenuFoo". The iterator walks all groups, since a subgroup
    // can hold keys while its parent is absent.
    bool HasGroupStartingWith(const QString& prefix) const {
        for (auto it = m_conf.begin(); it != m_conf.end(); ++it)
            if ((it.key() == prefix || it.key().startsWith(prefix + QLatin1Char('/'))) &&
                !it.value().isEmpty())
                return true;
        return false;
    }

    // Keeps the first reason and drops later ones, so the order in which the mapper reads its
    // values decides which message the user sees.
    void Refuse(const QString& why) {
        if (m_error.isEmpty())
            m_error = why;
    }
    const QString& Error() const { return m_error; }

    // Gives nullopt for text in neither form and leaves the complaint to Color. "#11223380" gives
    // 17, 34, 51 with alpha 128; "255 0 0" gives opaque red. A short "#FFF" fails the expression,
    // then fails again as a single decimal part.
    static std::optional<QColor> ParseColor(const QString& value) {
        static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?$"));
        if (const auto match = hex.match(value); match.hasMatch()) {
            const uint rgb = match.captured(1).toUInt(nullptr, 16);
            const int alpha =
                match.captured(2).isEmpty() ? 255 : match.captured(2).toInt(nullptr, 16);
            return QColor(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), alpha);
        }
        const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 3 && parts.size() != 4)
            return std::nullopt;
        // Alpha starts at 255 because the loop overwrites it only when a fourth part is given.
        int channel[4] = {0, 0, 0, 255};
        for (qsizetype i = 0; i < parts.size(); ++i) {
            bool ok = false;
            channel[i] = parts[i].toInt(&ok);
            if (!ok || channel[i] < 0 || channel[i] > 255)
                return std::nullopt;
        }
        return QColor(channel[0], channel[1], channel[2], channel[3]);
    }

private:
    const FcitxIni& m_conf;
    QString m_error;
};

const QString kPanel = QStringLiteral("InputPanel");
const QString kBackground = QStringLiteral("InputPanel/Background");
const QString kHighlight = QStringLiteral("InputPanel/Highlight");
const QString kImage = QStringLiteral("Image");
const QString kOverlay = QStringLiteral("Overlay");

// Packs the colour with red in the low byte, as SetStyleColor and the code colours are given it
// here: #FF8000 becomes 0x000080FF. Alpha is dropped, which is why the callers report translucent
// colours as losses.
uint32_t BgrOf(const QColor& color) {
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

// `key` is a fixed identifier for the kind of loss, `text` the sentence for the user. The list is
// cleared when the mapping ends in an error.
void AddLoss(ImportResult& result, const char* key, const QString& text) {
    result.losses.push_back({QString::fromLatin1(key), text});
}

// A picture without its image, drawn as fcitx5 draws one: the margins and a centre as wide as
// both margins together but at least 20 pixels each way, the border (no wider than the
// narrowest margin) in its colour, the rest filled.
QImage ColourOnlyPicture(const QColor& fill, const QColor& border, int borderWidth,
                         const Margins& margin) {
    // With margins of 5 on all sides and a border of 2, `across` is 10, the picture is 10 + 20 =
    // 30 wide, and the fill covers the 26 × 26 pixels inside the border. With 15 left and right,
    // `across` is 30 and the width 60.
    constexpr int kLeastCentre = 20;
    const int across = margin.left + margin.right, down = margin.top + margin.bottom;
    const int width = across + std::max(across, kLeastCentre);
    const int height = down + std::max(down, kLeastCentre);
    // The border may not be wider than the narrowest margin, or it would run into the centre that
    // gets stretched. One zero margin therefore removes the border on all four sides.
    const int border_ =
        std::max(0, std::min({borderWidth, margin.left, margin.right, margin.top, margin.bottom}));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(border_ > 0 ? border : fill);
    QPainter painter(&image);
    // Source mode replaces pixels instead of blending. Without it a translucent fill would let the
    // border colour, already painted over the whole image, show through the centre.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(border_, border_, width - 2 * border_, height - 2 * border_), fill);
    return image;
}

// Gravity names fcitx5 reads; ours docks only at corners: the nearest one.
std::optional<std::pair<bool, bool>> LeftTopOf(const QString& gravity, bool* corner) {
    // The order is the mapping: three rows of three, so that index / 3 is the row and index % 3
    // the column. Adding or reordering names breaks the arithmetic below.
    static const QStringList kNames = {
        QStringLiteral("Top Left"),    QStringLiteral("Top Center"),
        QStringLiteral("Top Right"),   QStringLiteral("Center Left"),
        QStringLiteral("Center"),      QStringLiteral("Center Right"),
        QStringLiteral("Bottom Left"), QStringLiteral("Bottom Center"),
        QStringLiteral("Bottom Right")};
    const qsizetype index = kNames.indexOf(gravity);
    if (index < 0)
        return std::nullopt;
    // Returns (left, top). "Center Right" is index 5, row 1 and column 2, giving (false, true): a
    // centred axis falls to the left or the top. `corner` is then false, telling the caller to
    // report a moved overlay. For an unknown name `corner` is left unwritten.
    const qsizetype row = index / 3, column = index % 3;
    *corner = row != 1 && column != 1;
    return std::make_pair(column != 2, row != 2);
}

// Whether every visible pixel of `image` has the colour of its centre: a plain box, as our
// renderer draws a selection box.
bool IsPlainBox(const QImage& image, const QColor& centre) {
    // The conversion makes the 32-bit row access below valid for any source format, and yields
    // colours not multiplied by alpha, so a half-clear edge pixel still compares equal to the
    // centre's colour.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 0 &&
                (qRed(line[x]) != centre.red() || qGreen(line[x]) != centre.green() ||
                 qBlue(line[x]) != centre.blue()))
                return false;
    }
    return true;
}

// What the theme says about its one panel, gathered before the skin is changed. SetWindow applies
// the same values to the horizontal and the vertical window. Null images mean that the theme has
// no such picture.
struct PanelValues {
    QImage background;
    Margins backMargins{};
    QImage overlay;
    bool overlayLeft = true, overlayTop = true;
    Margins contentMargin{}, textMargin{};
    uint8_t selectBox = 0;
    QColor boxColor;
    QColor normal, selected, label, comment, code;
    QImage prev, next;
};

void ReadBackground(ThemeReader& reader, const ImportPictures& pictures, PanelValues& panel,
                    ImportResult& result) {
    // Read first: the colour-only picture is sized from these margins, and the bounds check
    // further down compares them with the picture.
    panel.backMargins = reader.MarginsOf(kBackground + QStringLiteral("/Margin"));
    const QString image = reader.Text(kBackground, kImage);
    if (!image.isEmpty()) {
        panel.background = pictures(image);
        if (panel.background.isNull())
            reader.Refuse(QStringLiteral("the background picture %1 is missing").arg(image));
    } else {
        // The colour keys are read only when no picture is named, so a bad Color beside an Image
        // does not refuse the theme.
        const QColor fill = reader.Color(kBackground, QStringLiteral("Color"), Qt::white);
        const QColor border =
            reader.Color(kBackground, QStringLiteral("BorderColor"), QColor(255, 255, 255, 0));
        const int width =
            reader.Number(kBackground, QStringLiteral("BorderWidth"), 0, 0, kMaxMargin);
        panel.background = ColourOnlyPicture(fill, border, width, panel.backMargins);
    }
    // The margins cut the picture into nine pieces and may not overlap: 20 left and 20 right on a
    // picture 30 wide is refused, while 15 and 15 just fits. A null picture is skipped because its
    // absence has been refused already, and ColourOnlyPicture builds one wide enough for its
    // margins.
    if (const Margins& m = panel.backMargins;
        !panel.background.isNull() && (m.left + m.right > panel.background.width() ||
                                       m.top + m.bottom > panel.background.height()))
        reader.Refuse(QStringLiteral("[%1/Margin] reaches past the background picture (%2 × %3)")
                          .arg(kBackground, QString::number(panel.background.width()),
                               QString::number(panel.background.height())));

    const QString overlay = reader.Text(kBackground, kOverlay);
    if (!overlay.isEmpty()) {
        panel.overlay = pictures(overlay);
        if (panel.overlay.isNull())
            reader.Refuse(QStringLiteral("the overlay picture %1 is missing").arg(overlay));
        // Gravity, offsets and clip margins matter only with an overlay, so they are neither
        // checked nor reported when there is none.
        bool corner = true;
        const QString gravity =
            reader.Text(kBackground, QStringLiteral("Gravity"), QStringLiteral("Top Left"))
                .trimmed();
        if (auto leftTop = LeftTopOf(gravity, &corner)) {
            std::tie(panel.overlayLeft, panel.overlayTop) = *leftTop;
            if (!corner)
                AddLoss(result, "overlayGravity",
                        QStringLiteral("the overlay's place %1: a foreground docks at a corner, "
                                       "the nearest is taken")
                            .arg(gravity));
        } else {
            reader.Refuse(QStringLiteral("[%1] Gravity=%2: not a place").arg(kBackground, gravity));
        }
        // Offsets, unlike margins, may be negative. They are read so that a malformed number is
        // refused, but a valid one ends up just as a loss.
        const int dx = reader.Number(kBackground, QStringLiteral("OverlayOffsetX"), 0, -kMaxMargin,
                                     kMaxMargin);
        const int dy = reader.Number(kBackground, QStringLiteral("OverlayOffsetY"), 0, -kMaxMargin,
                                     kMaxMargin);
        if (dx != 0 || dy != 0)
            AddLoss(result, "overlayOffset",
                    QStringLiteral("the overlay's offset (%1, %2): a foreground lies at its "
                                   "corner")
                        .arg(dx)
                        .arg(dy));
        if (reader.HasGroupStartingWith(kBackground + QStringLiteral("/OverlayClipMargin")))
            AddLoss(result, "overlayClip", QStringLiteral("the overlay's clip margins"));
    }
}

// The highlight: a picture becomes a box of its centre colour (rounded when its corner is
// clear), a colour a plain box, a clear colour none.
void ReadHighlight(ThemeReader& reader, const ImportPictures& pictures, PanelValues& panel,
                   ImportResult& result) {
    // Needs panel.textMargin to be filled in already: the comparison at the end reports highlight
    // margins that differ from it.
    const QString image = reader.Text(kHighlight, kImage);
    const Margins margin = reader.MarginsOf(kHighlight + QStringLiteral("/Margin"));
    if (!image.isEmpty()) {
        const QImage picture = pictures(image);
        if (picture.isNull()) {
            reader.Refuse(QStringLiteral("the highlight picture %1 is missing").arg(image));
            return;
        }
        const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        panel.boxColor = centre;
        // 2 is the rounded box, 1 the square one. The top left pixel decides: less than half
        // opaque there while the centre is at least half opaque means rounded corners.
        panel.selectBox = picture.pixelColor(0, 0).alpha() < 128 && centre.alpha() >= 128 ? 2 : 1;
        // Nothing is lost when the visible pixels share one colour and the centre is fully opaque.
        // Such a box with clear corners passes without a report, while a gradient, a frame in
        // another colour or a translucent centre is reported.
        if (!IsPlainBox(picture, centre) || centre.alpha() != 255)
            AddLoss(result, "highlightPicture",
                    QStringLiteral("the highlight picture %1: drawn as a %2 box of its centre's "
                                   "colour")
                        .arg(image, panel.selectBox == 2 ? QStringLiteral("rounded")
                                                         : QStringLiteral("square")));
    } else {
        const QColor fill = reader.Color(kHighlight, QStringLiteral("Color"), Qt::white);
        panel.boxColor = fill;
        // A wholly clear fill is how a theme shows no highlight, so the box is switched off.
        // Partly clear fills turn into an opaque box, and that is reported.
        panel.selectBox = fill.alpha() == 0 ? 0 : 1;
        if (fill.alpha() != 0 && fill.alpha() != 255)
            AddLoss(result, "highlightAlpha",
                    QStringLiteral("the highlight's translucency: the selection box is opaque"));
        if (reader.Number(kHighlight, QStringLiteral("BorderWidth"), 0, 0, kMaxMargin) > 0)
            AddLoss(result, "highlightBorder", QStringLiteral("the highlight's border"));
    }
    // Without a box its margins have no effect, so a difference is worth reporting only when one
    // is drawn.
    if (panel.selectBox != 0 && margin != panel.textMargin)
        AddLoss(result, "highlightMargin",
                QStringLiteral("the highlight's own margins: our selection box is the "
                               "candidate's cell, the text grown by its text margins"));
}

void ReadPageButtons(ThemeReader& reader, const ImportPictures& pictures, PanelValues& panel,
                     ImportResult& result) {
    const QString prev = reader.Text(kPanel + QStringLiteral("/PrevPage"), kImage);
    const QString next = reader.Text(kPanel + QStringLiteral("/NextPage"), kImage);
    // Exactly one of the two is named. Both images stay null, and SetWindow, which asks for both,
    // then puts neither into the skin.
    if (prev.isEmpty() != next.isEmpty()) {
        AddLoss(result, "pageButtonAlone",
                QStringLiteral("the one page button picture: fcitx5 shows neither without both"));
        return;
    }
    if (prev.isEmpty())
        return;
    // Both are loaded before the check so that the message can name the one that failed, the
    // previous button first when both did.
    panel.prev = pictures(prev);
    panel.next = pictures(next);
    if (panel.prev.isNull() || panel.next.isNull())
        reader.Refuse(QStringLiteral("the page button picture %1 is missing")
                          .arg(panel.prev.isNull() ? prev : next));
}

// NormalColor has to be read first, since it is the fallback for the label and comment colours. A
// label equal to it later becomes 0 in SetWindow, meaning that it follows the candidate's colour.
void ReadColours(ThemeReader& reader, PanelValues& panel, ImportResult& result) {
    panel.normal = reader.Color(kPanel, QStringLiteral("NormalColor"), Qt::black);
    panel.selected = reader.Color(kPanel, QStringLiteral("HighlightCandidateColor"), Qt::white);
    panel.label = reader.Color(kPanel, QStringLiteral("CandidateLabelColor"), panel.normal);
    panel.comment = reader.Color(kPanel, QStringLiteral("CandidateCommentColor"), panel.normal);
    // fcitx5 draws the typed code in NormalColor, its highlighted part in HighlightColor over
    // HighlightBackgroundColor. Without that box behind it (as the export writes it) the
    // highlighted colour is the code string's; with one, that colour was chosen for the box, and
    // the code string takes the colour fcitx5 shows the rest of the code in.
    const QColor highlighted = reader.Color(kPanel, QStringLiteral("HighlightColor"), Qt::white);
    // The default here is an opaque grey, so a theme that leaves HighlightBackgroundColor out
    // counts as having a box behind the code: its code string takes NormalColor and the loss is
    // reported. Only an explicitly clear background lets HighlightColor through.
    const QColor codeBack =
        reader.Color(kPanel, QStringLiteral("HighlightBackgroundColor"), QColor(0xa5, 0xa5, 0xa5));
    panel.code = codeBack.alpha() == 0 ? highlighted : panel.normal;
    if (codeBack.alpha() != 0)
        AddLoss(result, "codeHighlight",
                QStringLiteral("the highlighted part of the typed code (HighlightColor over "
                               "HighlightBackgroundColor): the code string is all in NormalColor"));
    // An absent key falls back to the selected colour and so compares equal. Each key that differs
    // adds its own entry under the same identifier.
    for (const char* key : {"HighlightCandidateLabelColor", "HighlightCandidateCommentColor"})
        if (reader.Color(kPanel, QString::fromLatin1(key), panel.selected) != panel.selected)
            AddLoss(result, "selectedLabelComment",
                    QStringLiteral("%1: the selected candidate is all in one colour")
                        .arg(QString::fromLatin1(key)));
    // One entry covers all the texts, hence the break after the first translucent colour.
    for (const QColor& color :
         {panel.normal, panel.selected, panel.label, panel.comment, panel.code})
        if (color.alpha() != 255) {
            AddLoss(result, "textAlpha",
                    QStringLiteral("translucent text colours: the texts are drawn opaque"));
            break;
        }
}

// Besides reporting, this reads two Booleans that can refuse the theme, so it has to run before
// the mapper looks at the reader's error.
void ListOtherLosses(ThemeReader& reader, ImportResult& result) {
    if (reader.HasGroupStartingWith(QStringLiteral("Menu")))
        AddLoss(result, "menu", QStringLiteral("the menu's look: the skin has no menu"));
    if (reader.Boolean(kPanel, QStringLiteral("EnableBlur"), false) ||
        reader.HasGroupStartingWith(kPanel + QStringLiteral("/BlurMargin")))
        AddLoss(result, "blur", QStringLiteral("the blur behind the panel"));
    if (reader.HasGroupStartingWith(kPanel + QStringLiteral("/ShadowMargin")))
        AddLoss(result, "shadowMargin", QStringLiteral("the shadow margins"));
    // The default is True, which agrees with our highlight, so only an explicit False is a loss.
    if (!reader.Boolean(kPanel, QStringLiteral("FullWidthHighlight"), true))
        AddLoss(result, "fullWidthHighlight",
                QStringLiteral("a vertical highlight as wide as its text: ours spans the list"));
    const QStringList clickGroups = {kHighlight + QStringLiteral("/HighlightClickMargin"),
                                     kPanel + QStringLiteral("/PrevPage/ClickMargin"),
                                     kPanel + QStringLiteral("/NextPage/ClickMargin")};
    for (const QString& group : clickGroups)
        if (reader.HasGroupStartingWith(group)) {
            AddLoss(result, "clickMargin", QStringLiteral("the click margins"));
            break;
        }
    // Newer fcitx5 reads a Font from a theme; a skin stores none (the input method's settings
    // choose it).
    const QString font = reader.Text(kPanel, QStringLiteral("Font"));
    // Reported for every theme that maps, since fonts never carry over; the wording alone depends
    // on whether the theme names one.
    AddLoss(result, "fonts",
            font.isEmpty() ? QStringLiteral("fonts: fcitx5 takes the font from the user's settings")
                           : QStringLiteral("the font %1: a skin stores no font").arg(font));
}

// Our cell is the text grown by half the gap (horizontal) or half a character (vertical) left
// and right and by the rest of the row height above and below: the row height and spacing
// that give the theme's text margins in the sample font at 96 dpi.
void SetCellFromTextMargin(CSkinData& skin, bool horizontal, const Margins& text,
                           ImportResult& result) {
    // The sample is laid out from the skin itself to learn the line height and character width,
    // which the two factors below are relative to.
    const Fcitx5SampleWindow sample = LayoutFcitx5Sample(skin, horizontal);
    CandStyle& style = horizontal ? skin.params.horzStyle : skin.params.vertStyle;
    // At least 1, because both metrics are divisors below. With a line of 20 and text margins of 3
    // above and below, itemHeight is 26.25 / 20 = 1.3125; multiplied by 20 again and truncated, it
    // gives the 26 pixels wanted.
    const int line = std::max(1, sample.metrics.lineHeight);
    const int charWidth = std::max(1, sample.metrics.charWidth);
    // A quarter pixel over, so that the truncation of line × factor gives the whole pixel.
    style.itemHeight = (float(line + text.top + text.bottom) + 0.25f) / float(line);
    // Only the sum of left and right counts, since our cell splits it evenly. Across 10 with a
    // character width of 16 gives a spacing of 10.25 / 16, which truncates back to 10 pixels. The
    // vertical list has no such setting, so any sum other than one character's width is reported
    // instead.
    const int across = text.left + text.right;
    if (horizontal)
        style.itemSpacing = (float(across) + 0.25f) / float(charWidth);
    else if (across != charWidth)
        AddLoss(result, "verticalTextMargin",
                QStringLiteral("the vertical list's text margins left and right (%1 px): our "
                               "rows leave half a character either side")
                    .arg(across));
    // A difference of one pixel is accepted without a report; from two on, the text visibly moves
    // when it is centred.
    if (std::abs(text.left - text.right) > 1 || std::abs(text.top - text.bottom) > 1)
        AddLoss(result, "textMarginUneven",
                QStringLiteral("uneven text margins (%1, %2, %3, %4): our cell centres its text")
                    .arg(text.left)
                    .arg(text.top)
                    .arg(text.right)
                    .arg(text.bottom));
}

// A page button picture as ours: its top square is shown, so the picture is set in a square.
PicturePtr SquarePageButton(const QImage& image) {
    // The side is the longer edge, so nothing is scaled or cut: a 10 × 16 arrow lies 3 pixels from
    // the left in a 16 × 16 square, with clear pixels around it.
    const int side = std::max(image.width(), image.height());
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((side - image.width()) / 2, (side - image.height()) / 2, image);
    // Ends the painting before the image is handed to Picture, so that no painter is still active
    // on it when it is shared or copied.
    painter.end();
    return std::make_unique<Picture>(square);
}

// Takes no reader and so cannot refuse anything: the mapper has to have checked the error first.
// It also relies on that check for a background picture that is there.
void SetWindow(CSkinData& skin, bool horizontal, const PanelValues& panel, ImportResult& result) {
    SkinParams& p = skin.params;
    skin.PutPicture(horizontal ? HorzCand : VertCand, std::make_unique<Picture>(panel.background));
    (horizontal ? p.horzBackMargins : p.vertBackMargins) = panel.backMargins;
    (horizontal ? p.horzTextMargins : p.vertTextMargins) = panel.contentMargin;
    if (!panel.overlay.isNull()) {
        skin.PutPicture(horizontal ? HorzFGImage1 : VertFGImage1,
                        std::make_unique<Picture>(panel.overlay));
        const uint32_t left = horizontal ? HorzFG1Left : VertFG1Left;
        const uint32_t top = horizontal ? HorzFG1Top : VertFG1Top;
        // Clears both docking bits before setting the wanted ones, because the default skin's
        // flags may already hold them and OR alone could not turn a corner to the right or the
        // bottom.
        p.flags = (p.flags & ~(left | top)) | (panel.overlayLeft ? left : 0) |
                  (panel.overlayTop ? top : 0);
    }
    CandStyle& style = horizontal ? p.horzStyle : p.vertStyle;
    style.selectBox = panel.selectBox;
    SetStyleColor(style, CandColorIndex, BgrOf(panel.normal));
    SetStyleColor(style, SelectedColorIndex, BgrOf(panel.selected));
    SetStyleColor(style, SelectBoxColorIndex, BgrOf(panel.boxColor));
    // 0 draws in the candidate's colour, as fcitx5 does without these keys.
    SetStyleColor(style, NumberColorIndex, panel.label == panel.normal ? 0 : BgrOf(panel.label));
    SetStyleColor(style, SuffixColorIndex,
                  panel.comment == panel.normal ? 0 : BgrOf(panel.comment));
    (horizontal ? p.horzCodeColor : p.vertCodeColor) = BgrOf(panel.code);
    // fcitx5 shows the code above the candidates, without a line between.
    (horizontal ? p.horzSeparator : p.vertSeparator).width = 0;
    if (!panel.prev.isNull() && !panel.next.isNull()) {
        skin.PutPicture(horizontal ? HPrevPage : VPrevPage, SquarePageButton(panel.prev));
        skin.PutPicture(horizontal ? HNextPage : VNextPage, SquarePageButton(panel.next));
        (horizontal ? p.horzPageButtonPlace : p.vertPageButtonPlace) = 0;
    }
    // Comes last, as it lays out a sample window from the skin that the lines above have filled
    // in.
    SetCellFromTextMargin(skin, horizontal, panel.textMargin, result);
}

// fcitx5 has no status bar: the skin's is the panel's background at the size of our six
// button places, so that the skin is complete and can be installed.
void SetStatusBar(CSkinData& skin, const QImage& background, ImportResult& result) {
    skin.PutPicture(Status, std::make_unique<Picture>(background.scaled(
                                122, 22, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    AddLoss(result, "statusBar",
            QStringLiteral("the status bar: a theme has none; the skin's is made from the "
                           "panel's background, without buttons"));
}

// Taking the array by reference with its size fixes the field at 32 units at compile time. The
// count is in UTF-16 units, so a character outside the basic plane takes two of the 31.
void SetInfoText(ImportResult& result, char16_t (&units)[32], const QString& text,
                 const char* what) {
    SetText(units, text);
    if (text.size() > 31)
        AddLoss(result, "longText",
                QStringLiteral("the %1 past its 31st character").arg(QString::fromLatin1(what)));
}

// Runs before the other readers in the mapper, so a theme without a name is reported as such even
// when later values are bad too.
void SetMetadata(ThemeReader& reader, CSkinData& skin, ImportResult& result) {
    const QString group = QStringLiteral("Metadata");
    // A Chinese skin: the Simplified Chinese name and description where the theme has them.
    const QString name = reader.Text(group, QStringLiteral("Name[zh_CN]"),
                                     reader.Text(group, QStringLiteral("Name")));
    const QString description = reader.Text(group, QStringLiteral("Description[zh_CN]"),
                                            reader.Text(group, QStringLiteral("Description")));
    // fcitx5 reads a whole number and keeps 1 for another ("0.1" is common); our version is a
    // text, so it is taken as written.
    const QString version = reader.Text(group, QStringLiteral("Version"), QStringLiteral("1"));
    // The name is stored before it is tested below; that does no harm, as a refusal makes the
    // mapper drop the whole skin.
    SetInfoText(result, skin.params.nameText.text, name.trimmed(), "name");
    SetInfoText(result, skin.params.authorText.text, reader.Text(group, QStringLiteral("Author")),
                "author");
    SetInfoText(result, skin.params.infoText.text, description, "description");
    SetInfoText(result, skin.params.versionText.text, version.trimmed(), "version");
    if (name.trimmed().isEmpty())
        reader.Refuse(QStringLiteral("[Metadata] has no Name: not a theme"));
}

} // namespace

// Tolerant by design of the loop: a line that is no group, comment or key is skipped. A group that
// appears twice is merged, a repeated key keeps its last value, and keys ahead of the first group
// land in the group with the empty name.
FcitxIni ParseFcitxIni(const QByteArray& text) {
    FcitxIni ini;
    QString group;
    for (const QByteArray& rawLine : text.split('\n')) {
        // Trimming also takes off the carriage return of files with CRLF line ends. A "#" starts a
        // comment only at the head of a line, so values such as Color=#ff0000 survive.
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it. The first "=" splits the line,
        // so a value may contain more of them: "a=b=c" gives the key "a" and the value "b=c".
        if (equals <= 0)
            continue;
        ini[group][line.left(equals).trimmed()] = Unquoted(line.mid(equals + 1).trimmed());
    }
    return ini;
}

// Must name each picture key that the fcitx5 mapping asks for: ImportSkinSource loads just these,
// and a name that was not loaded looks like a missing picture to the mapper. Names used twice are
// listed once, so they are decoded once.
QStringList Fcitx5PicturesUsed(const FcitxIni& conf) {
    QStringList names;
    const auto add = [&](const QString& group, const QString& key) {
        const QString name = conf.value(group).value(key);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    };
    add(kBackground, kImage);
    add(kBackground, kOverlay);
    add(kHighlight, kImage);
    add(kPanel + QStringLiteral("/PrevPage"), kImage);
    add(kPanel + QStringLiteral("/NextPage"), kImage);
    return names;
}

// Reads all values first, then checks the error, then writes the windows. `windows` can limit the
// import to one list; the other keeps the defaults of a new skin, as does whatever the theme does
// not decide.
ImportResult MapFcitx5ThemeToSkin(const FcitxIni& conf, const ImportPictures& pictures,
                                  ImportWindows windows) {
    ImportResult result;
    ThemeReader reader(conf);
    auto skin = std::make_unique<CSkinData>();
    skin->SetNewSkinDefaults(96);
    SetMetadata(reader, *skin, result);

    PanelValues panel;
    ReadBackground(reader, pictures, panel, result);
    panel.contentMargin = reader.MarginsOf(kPanel + QStringLiteral("/ContentMargin"));
    // Has to come before ReadHighlight, which compares the highlight's margins with it.
    panel.textMargin = reader.MarginsOf(kPanel + QStringLiteral("/TextMargin"));
    ReadHighlight(reader, pictures, panel, result);
    ReadPageButtons(reader, pictures, panel, result);
    ReadColours(reader, panel, result);
    ListOtherLosses(reader, result);
    // The reading is over here and the steps below cannot refuse, so this single check is enough.
    // Losses are cleared because they describe a skin that is not being made.
    if (!reader.Error().isEmpty()) {
        result.error = reader.Error();
        result.losses.clear();
        return result;
    }
    if (windows != ImportWindows::Vert)
        SetWindow(*skin, true, panel, result);
    if (windows != ImportWindows::Horz)
        SetWindow(*skin, false, panel, result);
    SetStatusBar(*skin, panel.background, result);
    result.skin = std::move(skin);
    return result;
}

namespace {

// fcitx4's skins: a main bar of state pictures laid out in a row, an input bar with nine-piece
// margins filled by Copy (tiled) or Resize (stretched), colours as decimal "R G B".

const QString kMainBar = QStringLiteral("SkinMainBar");
const QString kInputBar = QStringLiteral("SkinInputBar");
const QString kSkinFont = QStringLiteral("SkinFont");
const QString kBackImg = QStringLiteral("BackImg");

// The main bar's state pictures with our buttons: fcitx4 names them in the skin (logo, the
// input state) or by fixed file names (the status icons).
struct StatusIcon {
    const char* placementName; // its name in Placement=
    QString active, inactive;  // file names; inactive may be empty
    // The same slot in both fields marks an icon with a single state. `rect` points to the member
    // of SkinParams that takes the button's place, so one loop can serve all the icons.
    SkinPicture activeSlot, inactiveSlot;
    SkinRect SkinParams::*rect;
};

// The order of the entries is the order from left to right in the row when the skin has no
// Placement. The file names fixed here must also stand in Fcitx4OptionalPictures, or they are not
// loaded and their buttons stay out.
std::vector<StatusIcon> StatusIconsOf(const ThemeReader& reader) {
    return {
        {"logo",
         reader.Text(kMainBar, QStringLiteral("Logo")),
         {},
         Logo,
         Logo,
         &SkinParams::logoRect},
        {"im", reader.Text(kMainBar, QStringLiteral("Active")),
         reader.Text(kMainBar, QStringLiteral("Eng")), SChineseButton, EnglishButton,
         &SkinParams::langButtonRect},
        {"fullwidth", QStringLiteral("fullwidth_active.png"),
         QStringLiteral("fullwidth_inactive.png"), FullShapeButton, HalfShapeButton,
         &SkinParams::shapeButtonRect},
        {"punc", QStringLiteral("punc_active.png"), QStringLiteral("punc_inactive.png"),
         CSymbolButton, ESymbolButton, &SkinParams::symbolButtonRect},
        {"vk",
         QStringLiteral("vk_inactive.png"),
         {},
         SoftkbButton,
         SoftkbButton,
         &SkinParams::softkbButtonRect},
    };
}

// An absent key means Resize. Another word is refused and read as not tiled for the rest of the
// run.
bool IsCopy(ThemeReader& reader, const QString& group, const QString& key) {
    const QString value = reader.Text(group, key, QStringLiteral("Resize")).trimmed();
    if (value != QLatin1String("Copy") && value != QLatin1String("Resize"))
        reader.Refuse(QStringLiteral("[%1] %2=%3: neither Copy nor Resize").arg(group, key, value));
    return value == QLatin1String("Copy");
}

Margins Fcitx4Margins(ThemeReader& reader, const QString& group) {
    return {reader.Number(group, QStringLiteral("MarginLeft"), 0, 0, kMaxMargin),
            reader.Number(group, QStringLiteral("MarginTop"), 0, 0, kMaxMargin),
            reader.Number(group, QStringLiteral("MarginRight"), 0, 0, kMaxMargin),
            reader.Number(group, QStringLiteral("MarginBottom"), 0, 0, kMaxMargin)};
}

// Placement=name:x,y;... puts icons where the skin says; without it fcitx4 lays them out in a
// row from the top-left margin.
QMap<QString, QPoint> PlacementOf(ThemeReader& reader) {
    // "logo:3,4;im:20,4" puts the logo at (3, 4) and the input state at (20, 4). Negative
    // coordinates are accepted, a name given twice keeps its last place, and names that match no
    // icon are left unused. An entry of another form refuses the skin.
    QMap<QString, QPoint> places;
    const QString placement = reader.Text(kMainBar, QStringLiteral("Placement")).trimmed();
    for (const QString& entry : placement.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        static const QRegularExpression form(QStringLiteral("^\\s*([^:]+):(-?\\d+),(-?\\d+)\\s*$"));
        const QRegularExpressionMatch match = form.match(entry);
        if (!match.hasMatch()) {
            reader.Refuse(
                QStringLiteral("[%1] Placement: %2 is not name:x,y").arg(kMainBar, entry));
            continue;
        }
        places.insert(match.captured(1).trimmed(),
                      QPoint(match.captured(2).toInt(), match.captured(3).toInt()));
    }
    return places;
}

// Draws the background at its final size, because the status bar is stored as one finished
// picture, whereas the candidate windows keep the source picture and its margins. Null when no
// picture of that size can be created.
PicturePtr NinePieces(const QImage& image, const Margins& margins, bool tile, QSize size) {
    PicturePtr drawn = CreateBlankPicture(size.width(), size.height(), CreateDeviceContext(96));
    if (!drawn)
        return nullptr;
    const Picture source(image);
    if (auto canvas = CSkinCanvas::Create(*drawn, CSkinCanvas::kCandidateQuality))
        DrawCandBackground(*canvas, source, margins, tile, QRect(QPoint(0, 0), size));
    return drawn;
}

// The bar's background picture, which a skin cannot do without: a null image, with the source
// refused, when the group names none or the picture is missing.
QImage RequiredBackground(ThemeReader& reader, const ImportPictures& pictures, const QString& group,
                          QStringView bar) {
    const QString back = reader.Text(group, kBackImg);
    const QImage background = back.isEmpty() ? QImage() : pictures(back);
    // A null image covers both cases; only the message tells an absent key from a picture that was
    // not found.
    if (background.isNull())
        reader.Refuse(back.isEmpty()
                          ? QStringLiteral("[%1] has no BackImg: not a skin").arg(group)
                          : QStringLiteral("the %1 picture %2 is missing").arg(bar, back));
    return background;
}

void SetFcitx4StatusBar(ThemeReader& reader, const ImportPictures& pictures, CSkinData& skin,
                        ImportResult& result) {
    const QImage background = RequiredBackground(reader, pictures, kMainBar, u"main bar");
    if (background.isNull())
        return;
    const Margins margins = Fcitx4Margins(reader, kMainBar);
    const QMap<QString, QPoint> places = PlacementOf(reader);
    SkinParams& p = skin.params;
    // `x` is where the next icon of the row goes, `height` the tallest icon so far. With a left
    // margin of 5, a logo 20 wide lies at 5 and the next icon of the row at 25.
    int x = margins.left, height = 0;
    // Clears the default button places first. An icon that is not found below then leaves an empty
    // rectangle, and so does the menu button, which has no counterpart in StatusIconsOf.
    for (SkinRect SkinParams::*rect : {&SkinParams::logoRect, &SkinParams::langButtonRect,
                                       &SkinParams::shapeButtonRect, &SkinParams::symbolButtonRect,
                                       &SkinParams::softkbButtonRect, &SkinParams::menuButtonRect})
        p.*rect = {0, 0, 0, 0};
    // The far right and bottom edge of the icons placed so far. The row's width alone would cut
    // off icons that Placement puts elsewhere.
    QSize extent;
    for (const StatusIcon& icon : StatusIconsOf(reader)) {
        const QImage active = icon.active.isEmpty() ? QImage() : pictures(icon.active);
        if (active.isNull())
            continue; // fcitx4 leaves an icon it does not find out
        const QImage inactive = icon.inactive.isEmpty() ? QImage() : pictures(icon.inactive);
        skin.PutPicture(icon.activeSlot, std::make_unique<Picture>(active));
        // The logo and the keyboard share one slot for both states; the slot test keeps a second
        // picture from replacing the active one.
        if (!inactive.isNull() && icon.inactiveSlot != icon.activeSlot)
            skin.PutPicture(icon.inactiveSlot, std::make_unique<Picture>(inactive));
        // fcitx4 has no traditional-Chinese or caps-lock state: they look as Chinese and
        // English do, so that the button never disappears.
        if (icon.activeSlot == SChineseButton) {
            skin.PutPicture(TChineseButton, std::make_unique<Picture>(active));
            if (!inactive.isNull())
                skin.PutPicture(CapsLockButton, std::make_unique<Picture>(inactive));
        }
        const QString name = QString::fromLatin1(icon.placementName);
        const QPoint at = places.contains(name) ? places.value(name) : QPoint(x, margins.top);
        p.*icon.rect = {at.x(), at.y(), active.width(), active.height()};
        // Icons with a place of their own take no room in the row, so those without one close up.
        if (!places.contains(name))
            x += active.width();
        height = std::max(height, active.height());
        extent = extent.expandedTo(QSize(at.x() + active.width(), at.y() + active.height()));
    }
    // The largest of three sizes: the row with its margins, the reach of the placed icons, and the
    // margins with one pixel of centre. With a row ending at x = 41, a right margin of 5 and a
    // placed icon reaching to 80, the bar is 80 wide. The last one leaves a centre to fill even
    // when no icon was found.
    const QSize size =
        QSize(x + margins.right, margins.top + height + margins.bottom)
            .expandedTo(extent)
            .expandedTo(QSize(margins.left + margins.right + 1, margins.top + margins.bottom + 1));
    const bool tile = IsCopy(reader, kMainBar, QStringLiteral("FillVertical")) ||
                      IsCopy(reader, kMainBar, QStringLiteral("FillHorizontal"));
    if (PicturePtr drawn = NinePieces(background, margins, tile, size))
        skin.PutPicture(Status, std::move(drawn));
    AddLoss(result, "statusIcons",
            QStringLiteral("the status icons without a button of ours (simplified/traditional, "
                           "remind) and the input methods' own icons"));
    if (!reader.Text(kMainBar, kOverlay).isEmpty())
        AddLoss(result, "mainBarOverlay", QStringLiteral("the main bar's overlay picture"));
}

// Runs once for each wanted window and reads the same group both times, as fcitx4 has a single
// input bar. Values are read and written in one go, so the skin may be half filled when something
// is refused; the mapper discards it then.
void SetFcitx4Window(ThemeReader& reader, const ImportPictures& pictures, CSkinData& skin,
                     bool horizontal, ImportResult& result) {
    SkinParams& p = skin.params;
    const QString back = reader.Text(kInputBar, kBackImg);
    const QImage background = RequiredBackground(reader, pictures, kInputBar, u"input bar");
    if (background.isNull())
        return;
    const Margins margins = Fcitx4Margins(reader, kInputBar);
    // The same bound as for an fcitx5 background: opposite margins may touch but not overlap.
    if (margins.left + margins.right > background.width() ||
        margins.top + margins.bottom > background.height())
        reader.Refuse(QStringLiteral("[SkinInputBar] margins reach past %1 (%2 × %3)")
                          .arg(back, QString::number(background.width()),
                               QString::number(background.height())));
    // The group has one set of margins, which serves twice below: for the nine pieces of the
    // background and for the distance of the text from the edge.
    skin.PutPicture(horizontal ? HorzCand : VertCand, std::make_unique<Picture>(background));
    (horizontal ? p.horzBackMargins : p.vertBackMargins) = margins;
    (horizontal ? p.horzTextMargins : p.vertTextMargins) = margins;
    const bool copyV = IsCopy(reader, kInputBar, QStringLiteral("FillVertical"));
    const bool copyH = IsCopy(reader, kInputBar, QStringLiteral("FillHorizontal"));
    if (copyV || copyH)
        p.flags |= horizontal ? HorzBackTile : VertBackTile;
    // Our flag covers both directions at once, so copying along just one of them is reported.
    if (copyV != copyH)
        AddLoss(result, "fillOneAxis",
                QStringLiteral("tiling along one axis only: the whole centre is tiled"));

    CandStyle& style = horizontal ? p.horzStyle : p.vertStyle;
    style.selectBox = 0; // fcitx4 marks the first candidate by its colour alone
    // An absent colour is black and a malformed one refuses the skin. BgrOf drops any alpha.
    const auto colour = [&](const char* key) {
        return BgrOf(reader.Color(kSkinFont, QString::fromLatin1(key), Qt::black));
    };
    SetStyleColor(style, NumberColorIndex, colour("IndexColor"));
    SetStyleColor(style, CandColorIndex, colour("OtherColor"));
    SetStyleColor(style, SuffixColorIndex, colour("CodeColor"));
    SetStyleColor(style, SelectedColorIndex, colour("FirstCandColor"));
    (horizontal ? p.horzCodeColor : p.vertCodeColor) = colour("InputColor");
    (horizontal ? p.horzSeparator : p.vertSeparator).width = 0;

    const QString prev = reader.Text(kInputBar, QStringLiteral("BackArrow"));
    const QString next = reader.Text(kInputBar, QStringLiteral("ForwardArrow"));
    // An arrow without a name is simply absent, while one that is named but not found refuses the
    // skin.
    const QImage prevImage = prev.isEmpty() ? QImage() : pictures(prev);
    const QImage nextImage = next.isEmpty() ? QImage() : pictures(next);
    if (!prev.isEmpty() && prevImage.isNull())
        reader.Refuse(QStringLiteral("the page button picture %1 is missing").arg(prev));
    if (!next.isEmpty() && nextImage.isNull())
        reader.Refuse(QStringLiteral("the page button picture %1 is missing").arg(next));
    // Unlike the fcitx5 mapping, one arrow on its own is accepted; the other slot is then not
    // written.
    if (!prevImage.isNull() || !nextImage.isNull()) {
        if (!prevImage.isNull())
            skin.PutPicture(horizontal ? HPrevPage : VPrevPage, SquarePageButton(prevImage));
        if (!nextImage.isNull())
            skin.PutPicture(horizontal ? HNextPage : VNextPage, SquarePageButton(nextImage));
        (horizontal ? p.horzPageButtonPlace : p.vertPageButtonPlace) = 0;
    }
    const QString overlay = reader.Text(kInputBar, kOverlay);
    if (!overlay.isEmpty()) {
        const QImage image = pictures(overlay);
        if (image.isNull())
            reader.Refuse(QStringLiteral("the overlay picture %1 is missing").arg(overlay));
        else
            skin.PutPicture(horizontal ? HorzFGImage1 : VertFGImage1,
                            std::make_unique<Picture>(image));
        const QString dock =
            reader.Text(kInputBar, QStringLiteral("OverlayDock"), QStringLiteral("TopLeft"));
        static const QStringList kDocks = {
            QStringLiteral("TopLeft"),    QStringLiteral("TopCenter"),
            QStringLiteral("TopRight"),   QStringLiteral("CenterLeft"),
            QStringLiteral("Center"),     QStringLiteral("CenterRight"),
            QStringLiteral("BottomLeft"), QStringLiteral("BottomCenter"),
            QStringLiteral("BottomRight")};
        const qsizetype index = kDocks.indexOf(dock.trimmed());
        if (index < 0)
            reader.Refuse(QStringLiteral("[SkinInputBar] OverlayDock=%1: not a place").arg(dock));
        const uint32_t left = horizontal ? HorzFG1Left : VertFG1Left;
        const uint32_t top = horizontal ? HorzFG1Top : VertFG1Top;
        // "CenterRight" is index 5: 5 % 3 is 2, so it does not dock left, and 5 / 3 is 1, so it
        // docks at the top. For an unknown place the index is -1 and the flags no longer matter,
        // as the skin has been refused.
        p.flags |= (index % 3 != 2 ? left : 0) | (index / 3 != 2 ? top : 0);
        // The middle column or the middle row has no corner of its own. "TopLeft" (0) and
        // "BottomRight" (8) pass without a report.
        if (index >= 0 && (index % 3 == 1 || index / 3 == 1))
            AddLoss(result, "overlayGravity",
                    QStringLiteral("the overlay's place %1: a foreground docks at a corner, the "
                                   "nearest is taken")
                        .arg(dock));
    }
}

// Most of these keys are only looked for, not parsed, so an odd value in them does not refuse the
// skin. Has counts a key even when its value is empty.
void ListFcitx4Losses(ThemeReader& reader, ImportResult& result) {
    if (reader.Has(kInputBar, QStringLiteral("BackArrowX")) ||
        reader.Has(kInputBar, QStringLiteral("ForwardArrowX")))
        AddLoss(result, "pageButtonPlace",
                QStringLiteral("the page arrows' own places (BackArrowX/Y, ForwardArrowX/Y): ours "
                               "follow the candidates"));
    if (reader.Has(kInputBar, QStringLiteral("InputPos")) ||
        reader.Has(kInputBar, QStringLiteral("OutputPos")))
        AddLoss(result, "textPlaces",
                QStringLiteral("the input and candidate lines' heights (InputPos, OutputPos): "
                               "ours follow from the row height"));
    // Tested by text rather than with Has, so that offsets left blank are not reported. A written
    // "0" still is.
    if (!reader.Text(kInputBar, QStringLiteral("OverlayOffsetX")).trimmed().isEmpty() ||
        !reader.Text(kInputBar, QStringLiteral("OverlayOffsetY")).trimmed().isEmpty())
        AddLoss(result, "overlayOffset", QStringLiteral("the overlay's offset"));
    if (reader.Has(kInputBar, QStringLiteral("CursorColor")))
        AddLoss(result, "cursorColor", QStringLiteral("the cursor's colour"));
    for (const char* key : {"TipColor", "UserPhraseColor"})
        if (reader.Has(kSkinFont, QString::fromLatin1(key)))
            AddLoss(result, "tipUserColors",
                    QStringLiteral("%1: ours has no such text").arg(QString::fromLatin1(key)));
    if (reader.HasGroupStartingWith(QStringLiteral("SkinMenu")))
        AddLoss(result, "menu", QStringLiteral("the menu's look: the skin has no menu"));
    if (reader.HasGroupStartingWith(QStringLiteral("SkinTrayIcon")))
        AddLoss(result, "trayIcons", QStringLiteral("the tray icons"));
    if (reader.HasGroupStartingWith(QStringLiteral("SkinKeyboard")))
        AddLoss(result, "keyboard", QStringLiteral("the virtual keyboard's picture"));
    AddLoss(result, "fonts",
            QStringLiteral("fonts: font sizes (FontSize) are the input method's settings"));
}

} // namespace

// Lists the names that the configuration itself gives. They have to load, or the import stops; the
// fixed icon names come from Fcitx4OptionalPictures and may be absent.
QStringList Fcitx4PicturesUsed(const FcitxIni& conf) {
    QStringList names;
    const auto add = [&](const QString& group, const char* key) {
        const QString name = conf.value(group).value(QString::fromLatin1(key));
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    };
    for (const char* key : {"BackImg", "Logo", "Active", "Eng", "Overlay"})
        add(kMainBar, key);
    for (const char* key : {"BackImg", "BackArrow", "ForwardArrow", "Overlay"})
        add(kInputBar, key);
    return names;
}

// The fixed status icon names are looked for but need not be there: fcitx4 shows no icon then.
QStringList Fcitx4OptionalPictures() {
    return {QStringLiteral("fullwidth_active.png"), QStringLiteral("fullwidth_inactive.png"),
            QStringLiteral("punc_active.png"), QStringLiteral("punc_inactive.png"),
            QStringLiteral("vk_inactive.png")};
}

// Unlike the fcitx5 mapping this reads and fills in one pass: the status bar and window steps can
// refuse values themselves. The error can therefore be tested only after the last of them, and the
// partly filled skin is dropped with the local pointer.
ImportResult MapFcitx4SkinToSkin(const FcitxIni& conf, const ImportPictures& pictures,
                                 ImportWindows windows) {
    ImportResult result;
    ThemeReader reader(conf);
    auto skin = std::make_unique<CSkinData>();
    skin->SetNewSkinDefaults(96);
    const QString group = QStringLiteral("SkinInfo");
    const QString name =
        reader
            .Text(group, QStringLiteral("Name[zh_CN]"), reader.Text(group, QStringLiteral("Name")))
            .trimmed();
    if (name.isEmpty())
        reader.Refuse(QStringLiteral("[SkinInfo] has no Name: not a skin"));
    SetInfoText(result, skin->params.nameText.text, name, "name");
    SetInfoText(result, skin->params.authorText.text, reader.Text(group, QStringLiteral("Author")),
                "author");
    SetInfoText(result, skin->params.versionText.text,
                reader.Text(group, QStringLiteral("Version"), QStringLiteral("1")).trimmed(),
                "version");
    SetInfoText(result, skin->params.infoText.text,
                reader.Text(group, QStringLiteral("Desc[zh_CN]"),
                            reader.Text(group, QStringLiteral("Desc"))),
                "description");
    // The status bar is filled whichever windows are asked for, since a theme has one main bar for
    // both.
    SetFcitx4StatusBar(reader, pictures, *skin, result);
    if (windows != ImportWindows::Vert)
        SetFcitx4Window(reader, pictures, *skin, true, result);
    if (windows != ImportWindows::Horz)
        SetFcitx4Window(reader, pictures, *skin, false, result);
    ListFcitx4Losses(reader, result);
    // ListFcitx4Losses runs before this, so its entries are cleared too and an error comes back
    // without losses.
    if (!reader.Error().isEmpty()) {
        result.error = reader.Error();
        result.losses.clear();
        return result;
    }
    result.skin = std::move(skin);
    return result;
}

namespace {

// `folder` is what picture names are resolved against, `conf` the file to parse, and `fcitx4`
// selects the mapping.
struct SourceFiles {
    QString folder, conf;
    bool fcitx4 = false;
};

const QString kFcitx5Conf = QStringLiteral("theme.conf");
const QString kFcitx4Conf = QStringLiteral("fcitx_skin.conf");

// Accepts a folder or the configuration file itself. In a folder theme.conf is looked for first,
// so one holding both files is read as an fcitx5 theme.
std::optional<SourceFiles> FindSource(const QString& source) {
    const QFileInfo info(source);
    if (info.isDir()) {
        for (const QString& name : {kFcitx5Conf, kFcitx4Conf}) {
            const QString conf = QDir(source).filePath(name);
            if (QFileInfo::exists(conf))
                return SourceFiles{source, conf, name == kFcitx4Conf};
        }
        return std::nullopt;
    }
    // A path that is no folder is judged by its file name alone, which must match exactly. Whether
    // it exists and can be read comes out when ImportSkinSource reads it.
    if (info.fileName() == kFcitx5Conf || info.fileName() == kFcitx4Conf)
        return SourceFiles{info.path(), source, info.fileName() == kFcitx4Conf};
    return std::nullopt;
}

// A picture of the theme by the name theme.conf gives: inside the folder (a link leading out
// of it is refused), a regular file, decodable and of a sensible size.
QImage LoadThemePicture(const QString& folder, const QString& name, QString* error) {
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString path = QDir(folder).filePath(name);
    // Tested on the name itself, since filePath gives an absolute name back unchanged instead of
    // joining it to the folder.
    if (QDir::isAbsolutePath(name)) {
        *error = QStringLiteral("the picture %1 lies outside the theme's folder").arg(name);
        return {};
    }
    // The canonical path has links and ".." resolved, so the comparison below sees where the file
    // really lies. It is empty when nothing is there.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty()) {
        *error = QStringLiteral("the picture %1 is missing").arg(name);
        return {};
    }
    // The slash matters: without it a file in "/themes/blue-old" would pass as lying inside
    // "/themes/blue".
    if (!canonical.startsWith(canonicalFolder + QLatin1Char('/'))) {
        *error = QStringLiteral("the picture %1 lies outside the theme's folder").arg(name);
        return {};
    }
    // Read once, without waiting on a FIFO, and judged from the bytes that were read.
    const FileRead read = ReadRegularFile(canonical, Picture::kMaxFileBytes, Links::Follow);
    if (read.result != FileReadResult::Ok) {
        *error = QStringLiteral("the picture %1 cannot be read: %2")
                     .arg(name, DescribeFileRead(read.result));
        return {};
    }
    QBuffer buffer;
    buffer.setData(read.bytes);
    // Asks the image's header for its size before decoding, so that a small file claiming huge
    // dimensions does not cost the memory for its pixels. When the reader cannot tell, the size is
    // invalid and negative, passes this test, and the decoder below decides.
    const QSize size = QImageReader(&buffer).size();
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
        *error = QStringLiteral("the picture %1 is %2 × %3 pixels, more than %4 a side")
                     .arg(name, QString::number(size.width()), QString::number(size.height()),
                          QString::number(kMaxPictureSide));
        return {};
    }
    const PicturePtr picture = Picture::Decode(read.bytes);
    if (!picture->HasPixels()) {
        *error = QStringLiteral("the picture %1 does not decode: %2").arg(name, picture->Problem());
        return {};
    }
    return picture->Image();
}

} // namespace

// Looks at names and existence only. A source accepted here can still fail to import.
bool IsImportSource(const QString& path) {
    return FindSource(path).has_value();
}

// Each failure returns with `error` set and no skin: no source found, an unreadable file, a
// picture that does not load, or a refusal by the mapper.
ImportResult ImportSkinSource(const QString& source, ImportWindows windows) {
    ImportResult result;
    const std::optional<SourceFiles> files = FindSource(source);
    if (!files) {
        result.error =
            QStringLiteral("%1 is not a theme: no theme.conf or fcitx_skin.conf").arg(source);
        return result;
    }
    const FileRead read = ReadRegularFile(files->conf, kMaxConfBytes, Links::Follow);
    if (read.result != FileReadResult::Ok) {
        result.error =
            QStringLiteral("cannot read %1: %2").arg(files->conf, DescribeFileRead(read.result));
        return result;
    }
    const FcitxIni conf = ParseFcitxIni(read.bytes);
    // The pictures are collected from the parsed file before any mapping, so the mappers can work
    // from memory alone.
    QStringList used = files->fcitx4 ? Fcitx4PicturesUsed(conf) : Fcitx5PicturesUsed(conf);
    if (files->fcitx4) {
        // An icon that is there must load; one that is not is left out, as fcitx4 does.
        for (const QString& name : Fcitx4OptionalPictures()) {
            if (QFileInfo::exists(QDir(files->folder).filePath(name)))
                used << name;
        }
    }
    QMap<QString, QImage> loaded;
    for (const QString& name : used) {
        // The first picture that fails ends the import with its own message, more exact than the
        // mapper's "missing". This holds for an optional icon as well once its file exists.
        QImage image = LoadThemePicture(files->folder, name, &result.error);
        if (image.isNull())
            return result;
        loaded.insert(name, image);
    }
    // A name that was not loaded gives a null image, which the fcitx4 mapper takes as an icon to
    // leave out. The callback refers to the local map, so it must not be kept beyond this call.
    const ImportPictures pictures = [&](const QString& name) { return loaded.value(name); };
    result = files->fcitx4 ? MapFcitx4SkinToSkin(conf, pictures, windows)
                           : MapFcitx5ThemeToSkin(conf, pictures, windows);
    // Set after the mapping because the assignment above replaces the whole result. A result
    // refused by the mapper carries the kind too.
    result.kind = files->fcitx4 ? QStringLiteral("fcitx4") : QStringLiteral("fcitx5");
    return result;
}
