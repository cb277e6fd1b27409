// The text operations of CSkinCanvas: the default format pads each run by
// kDefaultFormatPaddingEm on both sides and makes it line-spacing high; the typographic format
// of DrawTextInRect measures the bare advance.
#include "bgr_colour.h"
#include "skin_canvas.h"
#include "skin_font.h"
#include "straight_blend.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

QColor TextColor(uint32_t color) {
    QColor text = QtColorOf(color);
    text.setAlpha(254);
    return text;
}

// The default format leaves trailing spaces out of a run's measure.
QString WithoutTrailingSpaces(QString text) {
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// What drawing `text` from a baseline starting at (0, 0) may paint: the glyphs' outlines, the
// underline (Qt moves its offset down to the next pixel centre) and the strike-out line, with a
// pixel around them for glyphs that the painter moves to whole pixels.
QRectF InkAroundBaseline(const QString& text, const QFont& font, const QPaintDevice& device) {
    const QFontMetricsF metrics(font, &device);
    QRectF ink = metrics.tightBoundingRect(text);
    if (font.underline() || font.strikeOut()) {
        // The lines run the whole advance, trailing spaces included.
        const qreal width = metrics.horizontalAdvance(text);
        const qreal thickness = std::max<qreal>(metrics.lineWidth(), 1);
        if (font.underline())
            ink |= QRectF(0, std::ceil(metrics.underlinePos()) + 0.5 - thickness / 2, width,
                          thickness);
        if (font.strikeOut())
            ink |= QRectF(0, -metrics.strikeOutPos() - thickness / 2, width, thickness);
    }
    return ink.adjusted(-1, -1, 1, 1);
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

QPointF CSkinCanvas::RunBaseline(const QFont& prepared, QPointF topLeft) const {
    const SkinFontMetrics metrics = MetricsOf(prepared, *m_device);
    return {topLeft.x() + kDefaultFormatPaddingEm * metrics.emPixels, topLeft.y() + metrics.ascent};
}

QRectF CSkinCanvas::RunInkBounds(const QString& text, const QFont& font, QPointF topLeft) const {
    if (text.isEmpty())
        return {};
    const QFont prepared = Prepared(font);
    return InkAroundBaseline(text, prepared, *m_device).translated(RunBaseline(prepared, topLeft));
}

void CSkinCanvas::DrawRun(const QString& text, const QFont& font, uint32_t color, QPointF topLeft) {
    if (!m_painter || text.isEmpty())
        return;
    const QFont prepared = Prepared(font);
    const QPointF baseline = RunBaseline(prepared, topLeft);
    PaintText(prepared, TextColor(color),
              InkAroundBaseline(text, prepared, *m_device).translated(baseline), false,
              [&](QPainter& painter) { painter.drawText(baseline, text); });
}

void CSkinCanvas::DrawTextInRect(const QString& text, int left, int top, int right, int bottom,
                                 uint32_t color, const QFont& font, int hAlign, int vAlign,
                                 bool vertical) {
    const QRect box(left, top, right - left, bottom - top);
    if (!m_painter || text.isEmpty() || box.isEmpty())
        return;
    const QFont prepared = Prepared(font);
    const QFontMetricsF metrics(prepared, m_device);
    PaintText(prepared, TextColor(color), box, true, [&](QPainter& painter) {
        // A vertical run is laid out along the rectangle's height, turned a quarter clockwise.
        qreal along = box.width(), across = box.height();
        painter.translate(left, top);
        if (vertical) {
            painter.translate(box.width(), 0);
            painter.rotate(90);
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
        painter.drawText(QPointF(x, y + metrics.ascent()), text);
    });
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

void CSkinCanvas::PaintText(const QFont& font, const QColor& color, QRectF area, bool clip,
                            const std::function<void(QPainter&)>& draw) {
    auto paintOn = [&](QPainter& painter) {
        painter.save();
        if (clip)
            painter.setClipRect(area, Qt::IntersectClip);
        painter.setFont(font);
        painter.setPen(color);
        draw(painter);
        painter.restore();
    };
    // Qt stores anti-aliased text premultiplied when it draws it into a straight-alpha image, so
    // every edge that is not over an opaque pixel would come out too dark. On such an image the
    // text is drawn into a premultiplied layer and only its coverage is taken from there.
    auto* image = dynamic_cast<QImage*>(m_painter->device());
    if (!image || image->format() != QImage::Format_ARGB32) {
        paintOn(*m_painter);
        return;
    }
    const QTransform toDevice = m_painter->combinedTransform();
    QRect inImage = toDevice.mapRect(area).toAlignedRect() & image->rect();
    if (m_painter->hasClipping())
        inImage &= toDevice.mapRect(m_painter->clipBoundingRect()).toAlignedRect();
    if (inImage.isEmpty())
        return;
    QPainter* layer = TextLayerPainter(inImage.size(), *image);
    if (!layer)
        return;
    const QRect inLayer(QPoint(0, 0), inImage.size());
    layer->save();
    layer->setClipRect(inLayer); // what is cleared afterwards
    layer->setTransform(toDevice * QTransform::fromTranslate(-inImage.x(), -inImage.y()));
    if (m_painter->hasClipping())
        layer->setClipPath(m_painter->clipPath(), Qt::IntersectClip);
    paintOn(*layer);
    layer->restore();
    TakeCoverageOver(*image, inImage.topLeft(), m_textLayer, inLayer, color.rgb());
}

QPainter* CSkinCanvas::TextLayerPainter(QSize size, const QImage& target) {
    if (m_textPainter && m_textLayer.width() >= size.width() &&
        m_textLayer.height() >= size.height())
        return &*m_textPainter;
    m_textPainter.reset();
    m_textLayer = QImage(size.expandedTo(m_textLayer.size()), QImage::Format_ARGB32_Premultiplied);
    if (m_textLayer.isNull())
        return nullptr;
    m_textLayer.fill(Qt::transparent);
    // The target's resolution, so that a font's point size means the same pixels.
    m_textLayer.setDotsPerMeterX(target.dotsPerMeterX());
    m_textLayer.setDotsPerMeterY(target.dotsPerMeterY());
    m_textPainter.emplace();
    if (!m_textPainter->begin(&m_textLayer)) {
        m_textPainter.reset();
        return nullptr;
    }
    m_textPainter->setRenderHints(m_painter->renderHints());
    return &*m_textPainter;
}
