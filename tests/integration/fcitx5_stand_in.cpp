/*
 * Works out where the parts of an input panel go under a folder's theme.conf and paints them into
 * an image, so that tests can compare an exported theme with their own drawing. LayoutFcitx5Panel
 * turns measured text sizes and the theme's margins into rectangles; PaintFcitx5Panel takes that
 * layout and fills in the pictures. Each opens the folder afresh through a ThemeFile, so the two
 * share nothing but the files on disk and the layout handed over. Stretched pictures go through
 * PaintNinePiece, which maps each destination pixel back to one source pixel.
 */
#include "fcitx5_stand_in.h"

#include <QDir>
#include <QPainter>
#include <QSettings>
#include <algorithm>

namespace {

// One axis of a nine-piece painting: the destination position d mapped to the source.
int SourceOf(int d, int length, int margin0, int margin1, int sourceLength) {
    if (d < margin0)
        return d;
    if (d >= length - margin1)
        return sourceLength - (length - d);
    // Reached just when margin0 <= d < length - margin1, so middle is at least 1 and the division
    // below never meets a zero. The pixel's centre is scaled in doubled whole numbers: with
    // margins 3 and 3, length 16 and sourceLength 10, middle is 10 and sourceMiddle 4, so d = 8
    // gives 3 + 11 * 4 / 20 = 5.
    const int middle = length - margin0 - margin1;
    const int sourceMiddle = sourceLength - margin0 - margin1;
    return margin0 + int((qint64(d - margin0) * 2 + 1) * sourceMiddle / (2 * qint64(middle)));
}

// theme.conf as fcitx5 reads it.
class ThemeFile {
public:
    explicit ThemeFile(const QString& folder)
        : m_folder(folder),
          m_settings(m_folder.filePath(QStringLiteral("theme.conf")), QSettings::IniFormat) {
        m_settings.allKeys(); // parses every section: QSettings misses keys of "/"-named ones
    }

    // Leaves the group again before returning, since the other readers pass full keys such as
    // InputPanel/Background/Image.
    NinePieceMargins Margins(const QString& group) {
        m_settings.beginGroup(group);
        const NinePieceMargins margins{Int(QStringLiteral("Left")), Int(QStringLiteral("Top")),
                                       Int(QStringLiteral("Right")), Int(QStringLiteral("Bottom"))};
        m_settings.endGroup();
        return margins;
    }
    QString Text(const QString& key) { return m_settings.value(key).toString(); }
    bool Flag(const QString& key, bool byDefault) {
        return m_settings.value(key, byDefault ? "True" : "False").toString() ==
               QLatin1String("True");
    }
    QColor Color(const QString& key) {
        // QColor reads nine characters as #AARRGGBB, so the alpha pair moves to the front:
        // #11223380 becomes #80112233.
        const QString text = Text(key);
        if (text.size() == 9) // #rrggbbaa
            return QColor::fromString(QLatin1Char('#') + text.mid(7, 2) + text.mid(1, 6));
        return QColor::fromString(text);
    }
    // A picture the theme names; null when the key is empty or the file does not load.
    QImage Picture(const QString& key) {
        const QString name = Text(key);
        return name.isEmpty() ? QImage() : QImage(m_folder.filePath(name));
    }

private:
    // A missing key or text that is no number reads as 0, and a negative number is raised to 0.
    int Int(const QString& key) { return std::max(0, m_settings.value(key).toInt()); }

    // Declared before m_settings, because members are built in this order and m_settings takes its
    // path from m_folder.
    QDir m_folder;
    QSettings m_settings;
};

// Just Left and Top are looked for; a gravity without them, an empty one too, falls to the right
// or the bottom. A 10 by 8 overlay with Top Right in a 100 by 40 window lands at (90, 0).
QPoint OverlayPlace(const QString& gravity, QSize window, QSize overlay) {
    const int x = gravity.endsWith(QLatin1String("Left")) ? 0 : window.width() - overlay.width();
    const int y = gravity.startsWith(QLatin1String("Top")) ? 0 : window.height() - overlay.height();
    return {x, y};
}

// A background part: its picture in nine pieces or, without one, its colour.
void PaintPart(QPainter& painter, ThemeFile& theme, const QString& group, const QRect& area) {
    const QImage picture = theme.Picture(group + QStringLiteral("/Image"));
    if (!picture.isNull()) {
        const NinePieceMargins m = theme.Margins(group + QStringLiteral("/Margin"));
        painter.drawImage(area.topLeft(), PaintNinePiece(picture, m, area.size()));
    } else {
        painter.fillRect(area, theme.Color(group + QStringLiteral("/Color")));
    }
}

} // namespace

QImage PaintNinePiece(const QImage& picture, NinePieceMargins m, QSize size) {
    QImage out(size, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // The margins must leave at least one source pixel between them in both directions, or there
    // is no middle to stretch; the result then stays transparent at the size asked for.
    if (source.isNull() || m.left + m.right >= source.width() ||
        m.top + m.bottom >= source.height())
        return out;
    for (int y = 0; y < size.height(); ++y) {
        const int sy = SourceOf(y, size.height(), m.top, m.bottom, source.height());
        for (int x = 0; x < size.width(); ++x) {
            const int sx = SourceOf(x, size.width(), m.left, m.right, source.width());
            if (sx >= 0 && sy >= 0 && sx < source.width() && sy < source.height())
                out.setPixel(x, y, source.pixel(sx, sy));
        }
    }
    return out;
}

Fcitx5PanelLayout LayoutFcitx5Panel(const QString& folder, const Fcitx5PanelText& text) {
    ThemeFile theme(folder);
    const NinePieceMargins content = theme.Margins(QStringLiteral("InputPanel/ContentMargin"));
    const NinePieceMargins around = theme.Margins(QStringLiteral("InputPanel/TextMargin"));
    const NinePieceMargins grow = theme.Margins(QStringLiteral("InputPanel/Highlight/Margin"));
    const int extraW = around.left + around.right, extraH = around.top + around.bottom;
    const int rowHeight = text.fontHeight + extraH;

    Fcitx5PanelLayout layout;
    int width = 0, upperHeight = 0;
    if (text.upperWidth > 0) {
        layout.upperText = QRect(content.left + around.left, content.top + around.top,
                                 text.upperWidth, text.fontHeight);
        width = text.upperWidth + extraW;
        upperHeight = rowHeight;
    }
    // Each candidate: its text at the text margin inside a cell of the text's size plus the
    // margins, the cells in a row or a column.
    int across = 0, down = 0;
    for (const int textWidth : text.candidateWidths) {
        const int x = content.left + (text.vertical ? 0 : across) + around.left;
        const int y = content.top + upperHeight + (text.vertical ? down : 0) + around.top;
        layout.candidateTexts.push_back(QRect(x, y, textWidth, text.fontHeight));
        if (text.vertical) {
            down += rowHeight;
            across = std::max(across, textWidth + extraW);
        } else {
            across += textWidth + extraW;
            down = rowHeight;
        }
    }
    // Up to here width is the upper line alone. The wider of the two lines counts, and the content
    // margins are added once.
    width = std::max(width, across) + content.left + content.right;
    const int height = upperHeight + down + content.top + content.bottom;

    const QImage prev = theme.Picture(QStringLiteral("InputPanel/PrevPage/Image"));
    const QImage next = theme.Picture(QStringLiteral("InputPanel/NextPage/Image"));
    const bool buttons = !text.candidateWidths.empty() && text.morePages && !prev.isNull() &&
                         !next.isNull(); // one picture alone shows neither
    // Widened before the panel size, the button places and the full-width highlight are worked
    // out, because all three start from width.
    if (buttons)
        width += prev.width() + next.width();
    layout.size = QSize(width, height);
    if (buttons) {
        const int nextX = width - content.right - next.width();
        layout.nextPage =
            QRect(QPoint(nextX, height - content.bottom - next.height()), next.size());
        layout.prevPage = QRect(
            QPoint(nextX - prev.width(), height - content.bottom - prev.height()), prev.size());
    }

    // The sign is tested before the cast, as -1 would turn into a huge index; a selection out of
    // range leaves the highlight unset.
    if (text.selected >= 0 && std::size_t(text.selected) < layout.candidateTexts.size()) {
        const QRect selected = layout.candidateTexts[std::size_t(text.selected)];
        int highlightWidth = selected.width();
        // Takes the text margins off the content width, so that growing by equal highlight margins
        // fills the content exactly. A theme without the key counts as True.
        if (text.vertical && theme.Flag(QStringLiteral("InputPanel/FullWidthHighlight"), true))
            highlightWidth = width - content.left - content.right - extraW;
        layout.highlight = QRect(selected.left() - grow.left, selected.top() - grow.top,
                                 highlightWidth + grow.left + grow.right,
                                 selected.height() + grow.top + grow.bottom);
    }
    return layout;
}

// The layout should come from the same folder, since the buttons are painted at places worked out
// from their pictures' sizes.
QImage PaintFcitx5Panel(const QString& folder, const Fcitx5PanelLayout& layout) {
    ThemeFile theme(folder);
    QImage panel(layout.size, QImage::Format_ARGB32);
    panel.fill(Qt::transparent);
    QPainter painter(&panel);
    // The overlay belongs to the background: the highlight and the buttons come over it.
    PaintPart(painter, theme, QStringLiteral("InputPanel/Background"), panel.rect());
    const QImage overlay = theme.Picture(QStringLiteral("InputPanel/Background/Overlay"));
    if (!overlay.isNull())
        painter.drawImage(OverlayPlace(theme.Text(QStringLiteral("InputPanel/Background/Gravity")),
                                       layout.size, overlay.size()),
                          overlay);
    if (layout.highlight)
        PaintPart(painter, theme, QStringLiteral("InputPanel/Highlight"), *layout.highlight);
    if (layout.prevPage && layout.nextPage) {
        painter.drawImage(layout.prevPage->topLeft(),
                          theme.Picture(QStringLiteral("InputPanel/PrevPage/Image")));
        painter.drawImage(layout.nextPage->topLeft(),
                          theme.Picture(QStringLiteral("InputPanel/NextPage/Image")));
    }
    return panel;
}
