#include "fcitx5_import.h"

#include "fcitx5_theme.h"
#include "file_replace.h"
#include "picture.h"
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
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) ||
        !value.endsWith(QLatin1Char('"')))
        return value;
    QString result;
    const QString inner = value.mid(1, value.size() - 2);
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
    explicit ThemeReader(const FcitxIni& conf) : m_conf(conf) {}

    bool Has(const QString& group, const QString& key) const {
        return m_conf.value(group).contains(key);
    }
    QString Text(const QString& group, const QString& key, const QString& fallback = {}) const {
        const FcitxIniGroup values = m_conf.value(group);
        return values.contains(key) ? values.value(key) : fallback;
    }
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
    Margins MarginsOf(const QString& group) {
        return {Number(group, QStringLiteral("Left"), 0, 0, kMaxMargin),
                Number(group, QStringLiteral("Top"), 0, 0, kMaxMargin),
                Number(group, QStringLiteral("Right"), 0, 0, kMaxMargin),
                Number(group, QStringLiteral("Bottom"), 0, 0, kMaxMargin)};
    }
    bool HasGroupStartingWith(const QString& prefix) const {
        for (auto it = m_conf.begin(); it != m_conf.end(); ++it)
            if ((it.key() == prefix || it.key().startsWith(prefix + QLatin1Char('/'))) &&
                !it.value().isEmpty())
                return true;
        return false;
    }

    void Refuse(const QString& why) {
        if (m_error.isEmpty())
            m_error = why;
    }
    const QString& Error() const { return m_error; }

    static std::optional<QColor> ParseColor(const QString& value) {
        static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?$"));
        if (const auto match = hex.match(value); match.hasMatch()) {
            const uint rgb = match.captured(1).toUInt(nullptr, 16);
            const int alpha = match.captured(2).isEmpty() ? 255 : match.captured(2).toInt(nullptr, 16);
            return QColor(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), alpha);
        }
        const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 3 && parts.size() != 4)
            return std::nullopt;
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

uint32_t BgrOf(const QColor& color) {
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

void AddLoss(ImportResult& result, const char* key, const QString& text) {
    result.losses.push_back({QString::fromLatin1(key), text});
}

// A picture without its image, drawn as fcitx5 draws one: (left + right + 1) × (top + bottom + 1)
// pixels, the border (no wider than the narrowest margin) in its colour, the rest filled.
QImage ColourOnlyPicture(const QColor& fill, const QColor& border, int borderWidth,
                         const Margins& margin) {
    const int width = margin.left + margin.right + 1;
    const int height = margin.top + margin.bottom + 1;
    const int border_ =
        std::max(0, std::min({borderWidth, margin.left, margin.right, margin.top, margin.bottom}));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(border_ > 0 ? border : fill);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(border_, border_, width - 2 * border_, height - 2 * border_), fill);
    return image;
}

// Gravity names fcitx5 reads; ours docks only at corners: the nearest one.
std::optional<std::pair<bool, bool>> LeftTopOf(const QString& gravity, bool* corner) {
    static const QStringList kNames = {
        QStringLiteral("Top Left"),    QStringLiteral("Top Center"),  QStringLiteral("Top Right"),
        QStringLiteral("Center Left"), QStringLiteral("Center"),      QStringLiteral("Center Right"),
        QStringLiteral("Bottom Left"), QStringLiteral("Bottom Center"), QStringLiteral("Bottom Right")};
    const qsizetype index = kNames.indexOf(gravity);
    if (index < 0)
        return std::nullopt;
    const qsizetype row = index / 3, column = index % 3;
    *corner = row != 1 && column != 1;
    return std::make_pair(column != 2, row != 2);
}

// Whether every visible pixel of `image` has the colour of its centre: a plain box, as our
// renderer draws a selection box.
bool IsPlainBox(const QImage& image, const QColor& centre) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 0 && (qRed(line[x]) != centre.red() ||
                                         qGreen(line[x]) != centre.green() ||
                                         qBlue(line[x]) != centre.blue()))
                return false;
    }
    return true;
}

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
    panel.backMargins = reader.MarginsOf(kBackground + QStringLiteral("/Margin"));
    const QString image = reader.Text(kBackground, kImage);
    if (!image.isEmpty()) {
        panel.background = pictures(image);
        if (panel.background.isNull())
            reader.Refuse(QStringLiteral("the background picture %1 is missing").arg(image));
    } else {
        const QColor fill = reader.Color(kBackground, QStringLiteral("Color"), Qt::white);
        const QColor border =
            reader.Color(kBackground, QStringLiteral("BorderColor"), QColor(255, 255, 255, 0));
        const int width =
            reader.Number(kBackground, QStringLiteral("BorderWidth"), 0, 0, kMaxMargin);
        panel.background = ColourOnlyPicture(fill, border, width, panel.backMargins);
    }
    if (const Margins& m = panel.backMargins;
        !panel.background.isNull() && (m.left + m.right >= panel.background.width() + 1 ||
                                       m.top + m.bottom >= panel.background.height() + 1))
        reader.Refuse(QStringLiteral("[%1/Margin] reaches past the background picture (%2 × %3)")
                          .arg(kBackground, QString::number(panel.background.width()),
                               QString::number(panel.background.height())));

    const QString overlay = reader.Text(kBackground, kOverlay);
    if (!overlay.isEmpty()) {
        panel.overlay = pictures(overlay);
        if (panel.overlay.isNull())
            reader.Refuse(QStringLiteral("the overlay picture %1 is missing").arg(overlay));
        bool corner = true;
        const QString gravity = reader.Text(kBackground, QStringLiteral("Gravity"),
                                            QStringLiteral("Top Left")).trimmed();
        if (auto leftTop = LeftTopOf(gravity, &corner)) {
            std::tie(panel.overlayLeft, panel.overlayTop) = *leftTop;
            if (!corner)
                AddLoss(result, "overlayGravity",
                        QStringLiteral("the overlay's place %1: a foreground docks at a corner, "
                                       "the nearest is taken").arg(gravity));
        } else {
            reader.Refuse(QStringLiteral("[%1] Gravity=%2: not a place").arg(kBackground, gravity));
        }
        const int dx = reader.Number(kBackground, QStringLiteral("OverlayOffsetX"), 0, -kMaxMargin,
                                     kMaxMargin);
        const int dy = reader.Number(kBackground, QStringLiteral("OverlayOffsetY"), 0, -kMaxMargin,
                                     kMaxMargin);
        if (dx != 0 || dy != 0)
            AddLoss(result, "overlayOffset",
                    QStringLiteral("the overlay's offset (%1, %2): a foreground lies at its "
                                   "corner").arg(dx).arg(dy));
        if (reader.HasGroupStartingWith(kBackground + QStringLiteral("/OverlayClipMargin")))
            AddLoss(result, "overlayClip", QStringLiteral("the overlay's clip margins"));
    }
}

// The highlight: a picture becomes a box of its centre colour (rounded when its corner is
// clear), a colour a plain box, a clear colour none.
void ReadHighlight(ThemeReader& reader, const ImportPictures& pictures, PanelValues& panel,
                   ImportResult& result) {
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
        panel.selectBox = picture.pixelColor(0, 0).alpha() < 128 && centre.alpha() >= 128 ? 2 : 1;
        if (!IsPlainBox(picture, centre) || centre.alpha() != 255)
            AddLoss(result, "highlightPicture",
                    QStringLiteral("the highlight picture %1: drawn as a %2 box of its centre's "
                                   "colour").arg(image, panel.selectBox == 2
                                                            ? QStringLiteral("rounded")
                                                            : QStringLiteral("square")));
    } else {
        const QColor fill = reader.Color(kHighlight, QStringLiteral("Color"), Qt::white);
        panel.boxColor = fill;
        panel.selectBox = fill.alpha() == 0 ? 0 : 1;
        if (fill.alpha() != 0 && fill.alpha() != 255)
            AddLoss(result, "highlightAlpha",
                    QStringLiteral("the highlight's translucency: the selection box is opaque"));
        if (reader.Number(kHighlight, QStringLiteral("BorderWidth"), 0, 0, kMaxMargin) > 0)
            AddLoss(result, "highlightBorder", QStringLiteral("the highlight's border"));
    }
    if (panel.selectBox != 0 && margin != panel.textMargin)
        AddLoss(result, "highlightMargin",
                QStringLiteral("the highlight's own margins: our selection box is the "
                               "candidate's cell, the text grown by its text margins"));
}

void ReadPageButtons(ThemeReader& reader, const ImportPictures& pictures, PanelValues& panel,
                     ImportResult& result) {
    const QString prev = reader.Text(kPanel + QStringLiteral("/PrevPage"), kImage);
    const QString next = reader.Text(kPanel + QStringLiteral("/NextPage"), kImage);
    if (prev.isEmpty() != next.isEmpty()) {
        AddLoss(result, "pageButtonAlone",
                QStringLiteral("the one page button picture: fcitx5 shows neither without both"));
        return;
    }
    if (prev.isEmpty())
        return;
    panel.prev = pictures(prev);
    panel.next = pictures(next);
    if (panel.prev.isNull() || panel.next.isNull())
        reader.Refuse(QStringLiteral("the page button picture %1 is missing")
                          .arg(panel.prev.isNull() ? prev : next));
}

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
    const QColor codeBack =
        reader.Color(kPanel, QStringLiteral("HighlightBackgroundColor"), QColor(0xa5, 0xa5, 0xa5));
    panel.code = codeBack.alpha() == 0 ? highlighted : panel.normal;
    if (codeBack.alpha() != 0)
        AddLoss(result, "codeHighlight",
                QStringLiteral("the highlighted part of the typed code (HighlightColor over "
                               "HighlightBackgroundColor): the code string is all in NormalColor"));
    for (const char* key : {"HighlightCandidateLabelColor", "HighlightCandidateCommentColor"})
        if (reader.Color(kPanel, QString::fromLatin1(key), panel.selected) != panel.selected)
            AddLoss(result, "selectedLabelComment",
                    QStringLiteral("%1: the selected candidate is all in one colour")
                        .arg(QString::fromLatin1(key)));
    for (const QColor& color : {panel.normal, panel.selected, panel.label, panel.comment,
                                panel.code})
        if (color.alpha() != 255) {
            AddLoss(result, "textAlpha",
                    QStringLiteral("translucent text colours: the texts are drawn opaque"));
            break;
        }
}

void ListOtherLosses(ThemeReader& reader, ImportResult& result) {
    if (reader.HasGroupStartingWith(QStringLiteral("Menu")))
        AddLoss(result, "menu", QStringLiteral("the menu's look: the skin has no menu"));
    if (reader.Boolean(kPanel, QStringLiteral("EnableBlur"), false) ||
        reader.HasGroupStartingWith(kPanel + QStringLiteral("/BlurMargin")))
        AddLoss(result, "blur", QStringLiteral("the blur behind the panel"));
    if (reader.HasGroupStartingWith(kPanel + QStringLiteral("/ShadowMargin")))
        AddLoss(result, "shadowMargin", QStringLiteral("the shadow margins"));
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
    AddLoss(result, "fonts",
            font.isEmpty() ? QStringLiteral("fonts: fcitx5 takes the font from the user's settings")
                           : QStringLiteral("the font %1: a skin stores no font").arg(font));
}

// Our cell is the text grown by half the gap (horizontal) or half a character (vertical) left
// and right and by the rest of the row height above and below: the row height and spacing
// that give the theme's text margins in the sample font at 96 dpi.
void SetCellFromTextMargin(CSkinData& skin, bool horizontal, const Margins& text,
                           ImportResult& result) {
    const Fcitx5SampleWindow sample = LayoutFcitx5Sample(skin, horizontal);
    CandStyle& style = horizontal ? skin.params.horzStyle : skin.params.vertStyle;
    const int line = std::max(1, sample.metrics.lineHeight);
    const int charWidth = std::max(1, sample.metrics.charWidth);
    // A quarter pixel over, so that the truncation of line × factor gives the whole pixel.
    style.itemHeight = (float(line + text.top + text.bottom) + 0.25f) / float(line);
    const int across = text.left + text.right;
    if (horizontal)
        style.itemSpacing = (float(across) + 0.25f) / float(charWidth);
    else if (across != charWidth)
        AddLoss(result, "verticalTextMargin",
                QStringLiteral("the vertical list's text margins left and right (%1 px): our "
                               "rows leave half a character either side").arg(across));
    if (std::abs(text.left - text.right) > 1 || std::abs(text.top - text.bottom) > 1)
        AddLoss(result, "textMarginUneven",
                QStringLiteral("uneven text margins (%1, %2, %3, %4): our cell centres its text")
                    .arg(text.left).arg(text.top).arg(text.right).arg(text.bottom));
}

// A page button picture as ours: its top square is shown, so the picture is set in a square.
PicturePtr SquarePageButton(const QImage& image) {
    const int side = std::max(image.width(), image.height());
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((side - image.width()) / 2, (side - image.height()) / 2, image);
    painter.end();
    return std::make_unique<Picture>(square);
}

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

void SetInfoText(ImportResult& result, char16_t (&units)[32], const QString& text,
                 const char* what) {
    SetText(units, text);
    if (text.size() > 31)
        AddLoss(result, "longText",
                QStringLiteral("the %1 past its 31st character").arg(QString::fromLatin1(what)));
}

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
    SetInfoText(result, skin.params.nameText.text, name.trimmed(), "name");
    SetInfoText(result, skin.params.authorText.text, reader.Text(group, QStringLiteral("Author")),
            "author");
    SetInfoText(result, skin.params.infoText.text, description, "description");
    SetInfoText(result, skin.params.versionText.text, version.trimmed(), "version");
    if (name.trimmed().isEmpty())
        reader.Refuse(QStringLiteral("[Metadata] has no Name: not a theme"));
}

} // namespace

FcitxIni ParseFcitxIni(const QByteArray& text) {
    FcitxIni ini;
    QString group;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        ini[group][line.left(equals).trimmed()] = Unquoted(line.mid(equals + 1).trimmed());
    }
    return ini;
}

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
    panel.textMargin = reader.MarginsOf(kPanel + QStringLiteral("/TextMargin"));
    ReadHighlight(reader, pictures, panel, result);
    ReadPageButtons(reader, pictures, panel, result);
    ReadColours(reader, panel, result);
    ListOtherLosses(reader, result);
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

struct SourceFiles {
    QString folder, conf;
};

std::optional<SourceFiles> FindSource(const QString& source) {
    const QFileInfo info(source);
    if (info.isDir()) {
        const QString conf = QDir(source).filePath(QStringLiteral("theme.conf"));
        if (QFileInfo::exists(conf))
            return SourceFiles{source, conf};
        return std::nullopt;
    }
    if (info.fileName() == QLatin1String("theme.conf"))
        return SourceFiles{info.path(), source};
    return std::nullopt;
}

// A picture of the theme by the name theme.conf gives: inside the folder (a link leading out
// of it is refused), a regular file, decodable and of a sensible size.
QImage LoadThemePicture(const QString& folder, const QString& name, QString* error) {
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString path = QDir(folder).filePath(name);
    if (QDir::isAbsolutePath(name)) {
        *error = QStringLiteral("the picture %1 lies outside the theme's folder").arg(name);
        return {};
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty()) {
        *error = QStringLiteral("the picture %1 is missing").arg(name);
        return {};
    }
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

bool IsImportSource(const QString& path) {
    return FindSource(path).has_value();
}

ImportResult ImportSkinSource(const QString& source, ImportWindows windows) {
    ImportResult result;
    const std::optional<SourceFiles> files = FindSource(source);
    if (!files) {
        result.error = QStringLiteral("%1 is not a theme: no theme.conf").arg(source);
        return result;
    }
    const FileRead read = ReadRegularFile(files->conf, kMaxConfBytes, Links::Follow);
    if (read.result != FileReadResult::Ok) {
        result.error =
            QStringLiteral("cannot read %1: %2").arg(files->conf, DescribeFileRead(read.result));
        return result;
    }
    const FcitxIni conf = ParseFcitxIni(read.bytes);
    QMap<QString, QImage> loaded;
    for (const QString& name : Fcitx5PicturesUsed(conf)) {
        QString error;
        QImage image = LoadThemePicture(files->folder, name, &error);
        if (image.isNull()) {
            result.error = error;
            return result;
        }
        loaded.insert(name, image);
    }
    return MapFcitx5ThemeToSkin(conf, [&](const QString& name) { return loaded.value(name); },
                                windows);
}
