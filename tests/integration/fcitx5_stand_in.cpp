/*
 * Paints an input panel from a theme folder in three layers: the background, the highlight over
 * the selected candidate, and the overlay on top. Names, margins and colours come from theme.conf,
 * where a missing margin reads as 0 and a missing picture name as empty. Background and highlight
 * pictures share one nine-piece routine, which maps rows and columns to the source independently
 * of each other.
 */
#include "fcitx5_stand_in.h"

#include <QDir>
#include <QPainter>
#include <QSettings>

namespace {

// One axis of a nine-piece painting: the destination position d mapped to the source.
int SourceOf(int d, int length, int margin0, int margin1, int sourceLength) {
    // The near margin maps to itself, the far one keeps its distance from the end: with length 20,
    // sourceLength 10 and margin1 3, d = 18 gives 10 - 2 = 8. If the margins overlap in a short
    // length, the near one wins.
    if (d < margin0)
        return d;
    if (d >= length - margin1)
        return sourceLength - (length - d);
    // Here middle is at least 1, so the division is defined. Doubling d and adding 1 takes the
    // pixel's centre in whole numbers: length 10, both margins 2 and sourceLength 7 give middle 6
    // and sourceMiddle 3, so d = 5 maps to 2 + 7 * 3 / 12 = 3.
    const int middle = length - margin0 - margin1;
    const int sourceMiddle = sourceLength - margin0 - margin1;
    return margin0 + int((qint64(d - margin0) * 2 + 1) * sourceMiddle / (2 * qint64(middle)));
}

NinePieceMargins MarginsAt(QSettings& settings, const QString& group) {
    settings.beginGroup(group);
    const NinePieceMargins margins{settings.value(QStringLiteral("Left")).toInt(),
                                   settings.value(QStringLiteral("Top")).toInt(),
                                   settings.value(QStringLiteral("Right")).toInt(),
                                   settings.value(QStringLiteral("Bottom")).toInt()};
    // Without this, every later key would be looked up inside the group.
    settings.endGroup();
    return margins;
}

QColor ColorAt(QSettings& settings, const QString& key) {
    const QString text = settings.value(key).toString();
    // Qt expects the alpha first in a nine-character colour, so "#112233cc" becomes "#cc112233".
    if (text.size() == 9) // #rrggbbaa
        return QColor::fromString(QLatin1Char('#') + text.mid(7, 2) + text.mid(1, 6));
    return QColor::fromString(text);
}

QPoint OverlayPlace(const QString& gravity, QSize window, QSize overlay) {
    // Anything not ending in "Left" goes to the right edge: a 30-pixel overlay in a 100-pixel
    // window starts at 70. An overlay larger than the window gets a negative offset and is cut at
    // the left or top.
    const int x = gravity.endsWith(QLatin1String("Left")) ? 0 : window.width() - overlay.width();
    const int y = gravity.startsWith(QLatin1String("Top")) ? 0 : window.height() - overlay.height();
    return {x, y};
}

} // namespace

QImage PaintNinePiece(const QImage& picture, NinePieceMargins m, QSize size) {
    QImage out(size, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // At least one source row and column must remain between the margins: width 10 takes 5 and 4
    // but not 5 and 5. Otherwise the result is fully transparent, at the requested size.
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

QImage PaintFcitx5Panel(const QString& folder, QSize size, QRect selected) {
    const QDir dir(folder);
    QSettings theme(dir.filePath(QStringLiteral("theme.conf")), QSettings::IniFormat);
    theme.allKeys(); // parses every section: QSettings misses keys of "/"-named ones otherwise
    const QString background = QStringLiteral("InputPanel/Background/");
    QImage panel = PaintNinePiece(
        QImage(dir.filePath(theme.value(background + QStringLiteral("Image")).toString())),
        MarginsAt(theme, QStringLiteral("InputPanel/Background/Margin")), size);
    QPainter painter(&panel);
    const QString highlight = QStringLiteral("InputPanel/Highlight/");
    const QString highlightImage = theme.value(highlight + QStringLiteral("Image")).toString();
    // A highlight picture takes precedence; the colour is read only when no picture is named.
    if (!highlightImage.isEmpty()) {
        painter.drawImage(
            selected.topLeft(),
            PaintNinePiece(QImage(dir.filePath(highlightImage)),
                           MarginsAt(theme, QStringLiteral("InputPanel/Highlight/Margin")),
                           selected.size()));
    } else {
        painter.fillRect(selected, ColorAt(theme, highlight + QStringLiteral("Color")));
    }
    const QString overlay = theme.value(background + QStringLiteral("Overlay")).toString();
    // Drawn last and at its own size, so it may cover part of the highlight.
    if (!overlay.isEmpty()) {
        const QImage picture(dir.filePath(overlay));
        painter.drawImage(
            OverlayPlace(theme.value(background + QStringLiteral("Gravity")).toString(), size,
                         picture.size()),
            picture);
    }
    return panel;
}
