// The text operations of CSkinCanvas: the default format pads each run by
// kDefaultFormatPaddingEm on both sides and makes it line-spacing high; the typographic format
// of DrawTextInRect measures the bare advance.
#include "skin_canvas.h"
#include "skin_font.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>

namespace {

QColor TextColor(uint32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, 254);
}

// The default format leaves trailing spaces out of a run's measure.
QString WithoutTrailingSpaces(QString text) {
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

QFont CSkinCanvas::Prepared(const QFont& font) const {
    if (m_quality >= 6)
        return font;
    // The finest Qt offers on a transparent picture: anti-aliased glyphs fitted to the pixel
    // grid. Qt keeps sub-pixel (LCD) anti-aliasing for opaque surfaces, which pictures are not.
    QFont prepared(font);
    prepared.setHintingPreference(QFont::PreferFullHinting);
    prepared.setStyleStrategy(QFont::PreferAntialias);
    return prepared;
}

QSizeF CSkinCanvas::MeasureRun(const QString& text, const QFont& font) const {
    if (text.isEmpty())
        return {0, 0};
    const QFont prepared = Prepared(font);
    const QFontMetricsF metrics(prepared, m_device);
    const SkinFontMetrics skinMetrics = MetricsOf(prepared, *m_device);
    const qreal padding = 2 * kDefaultFormatPaddingEm * skinMetrics.emPixels;
    return {metrics.horizontalAdvance(WithoutTrailingSpaces(text)) + padding,
            metrics.lineSpacing()};
}

QSize CSkinCanvas::MeasureText(const QPaintDevice* dc, const QString& text, const QFont& font,
                               bool useDevice) const {
    if (!useDevice) {
        const QSizeF size = MeasureRun(text, font);
        return {int(size.width()), int(size.height())};
    }
    if (!dc)
        return {0, 0};
    const QFontMetrics metrics(Prepared(font), dc);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QSize CSkinCanvas::MeasureCandidate(const QPaintDevice* dc, const QString& number,
                                    const QString& word, const QString& suffix, const QFont& font,
                                    bool useDevice) const {
    if (useDevice) {
        const QSize a = MeasureText(dc, number, font, true), b = MeasureText(dc, word, font, true),
                    c = MeasureText(dc, suffix, font, true);
        return {a.width() + b.width() + c.width(), std::max({a.height(), b.height(), c.height()})};
    }
    const QSizeF a = MeasureRun(number, font), b = MeasureRun(word, font),
                 c = MeasureRun(suffix, font);
    return {int(a.width() + b.width() + c.width()),
            int(std::max({a.height(), b.height(), c.height()}))};
}

void CSkinCanvas::DrawRun(const QString& text, const QFont& font, uint32_t color, QPointF topLeft) {
    if (!m_painter || text.isEmpty())
        return;
    const QFont prepared = Prepared(font);
    const SkinFontMetrics metrics = MetricsOf(prepared, *m_device);
    m_painter->save();
    m_painter->setFont(prepared);
    m_painter->setPen(TextColor(color));
    m_painter->drawText(QPointF(topLeft.x() + kDefaultFormatPaddingEm * metrics.emPixels,
                                topLeft.y() + metrics.ascent),
                        text);
    m_painter->restore();
}

void CSkinCanvas::DrawTextInRect(const QString& text, int left, int top, int right, int bottom,
                                 uint32_t color, const QFont& font, int hAlign, int vAlign,
                                 bool vertical) {
    if (!m_painter || text.isEmpty())
        return;
    const QFont prepared = Prepared(font);
    const QFontMetricsF metrics(prepared, m_device);
    m_painter->save();
    m_painter->setClipRect(QRect(left, top, right - left, bottom - top), Qt::IntersectClip);
    // A vertical run is laid out along the rectangle's height, turned a quarter clockwise.
    qreal along = right - left, across = bottom - top;
    m_painter->translate(left, top);
    if (vertical) {
        m_painter->translate(right - left, 0);
        m_painter->rotate(90);
        std::swap(along, across);
    }
    const qreal advance = metrics.horizontalAdvance(text);
    const qreal height = metrics.lineSpacing();
    qreal x = 0, y = 0;
    if (hAlign == AlignRight)
        x = along - advance;
    else if (hAlign == AlignCentre)
        x = (along - advance) / 2;
    if (vAlign == AlignBottom)
        y = across - height;
    else if (vAlign == AlignVCentre)
        y = (across - height) / 2;
    m_painter->setFont(prepared);
    m_painter->setPen(TextColor(color));
    m_painter->drawText(QPointF(x, y + metrics.ascent()), text);
    m_painter->restore();
}

void CSkinCanvas::DrawCandidate(int left, int top, int right, int bottom, const QFont& font,
                                const QString& number, uint32_t numberColor, const QString& word,
                                uint32_t wordColor, const QString& suffix, uint32_t suffixColor,
                                int flags) {
    const QFont prepared = Prepared(font);
    const qreal h = MetricsOf(prepared, *m_device).lineSpacing;
    const qreal a = CellAscentPerEm(prepared, *m_device) * h;
    const qreal d = h - a;

    const QSizeF runs[3] = {MeasureRun(number, font), MeasureRun(word, font),
                            MeasureRun(suffix, font)};
    const qreal total = runs[0].width() + runs[1].width() + runs[2].width();
    const qreal wordHeight = runs[1].height();

    qreal px = left, py = top;
    const int width = right - left, height = bottom - top;
    if (flags & AlignCentre)
        px += (width - total) / 2;
    else if (flags & AlignRight)
        px += width - total;
    if (d > 0)
        py += d;
    if (flags & AlignVCentre)
        py += (height - wordHeight) / 2;
    else if (flags & AlignBottom)
        py += height - wordHeight;

    const QString* texts[3] = {&number, &word, &suffix};
    const uint32_t colors[3] = {numberColor, wordColor, suffixColor};
    for (int i = 0; i < 3; ++i) {
        DrawRun(*texts[i], font, colors[i], QPointF(px, py));
        px += runs[i].width();
    }
}
