#pragma once

#include "picture.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPaintDevice;

// A 1 × 1 surface that stands for the device context of a screen of `dpi` dots per inch: its
// resolution scales fonts and preview positions, and device text measurements use it.
QImage CreateDeviceContext(int dpi);

// A transparent picture that reports the resolution of `device`, so that text drawn on it
// resolves point sizes as on that device. Null when the size is not positive or too large.
PicturePtr CreateBlankPicture(int width, int height, const QPaintDevice& device);

// Line styles of DrawLine.
enum SkinLineStyle : int { LineSolid, LineDash, LineDot, LineDashDot, LineDashDotDot };

// Alignment codes of DrawTextInRect and DrawCandidate; DrawCandidate takes them or-ed.
enum SkinTextAlign : int {
    AlignLeft = 0,
    AlignCentre = 1,
    AlignRight = 2,
    AlignTop = 0,
    AlignVCentre = 4,
    AlignBottom = 8,
};

// The radius of a box's corners: a fifth of the smaller side's tens less one for a rounded box
// (0 or less means square corners), 0.5 for a square one.
float BoxRadius(int width, int height, bool rounded);

// The one drawing surface of the renderer and of the editor's drawings: a QPainter on a picture
// or on a paint device, set up for a text quality, with the few operations skins need.
// Colours are 0x00BBGGRR; lines and boxes are opaque, text has alpha 254.
class CSkinCanvas {
public:
    static constexpr int kCandidateQuality = 5; // the candidate windows
    static constexpr int kDefaultQuality = 7;   // everything else

    // A canvas that paints on a device (the editor's off-screen buffer) or on a picture; null
    // when painting cannot begin there.
    static std::unique_ptr<CSkinCanvas> Create(QPaintDevice& device, int quality);
    static std::unique_ptr<CSkinCanvas> Create(Picture& picture, int quality);
    // A canvas over a painter that is already active; its state is restored afterwards.
    static std::unique_ptr<CSkinCanvas> Create(QPainter& painter, int quality);
    // A canvas that only measures and scales at the device's resolution; it paints nothing and
    // leaves any painter working on the device alone.
    static std::unique_ptr<CSkinCanvas> CreateForMeasuring(const QPaintDevice& device, int quality);
    ~CSkinCanvas();
    CSkinCanvas(const CSkinCanvas&) = delete;
    CSkinCanvas& operator=(const CSkinCanvas&) = delete;

    // The device whose resolution the canvas measures and scales with.
    const QPaintDevice& Device() const { return *m_device; }
    int Quality() const { return m_quality; }
    // Moves the canvas's origin by (dx, dy) for every later drawing.
    void Translate(int dx, int dy);

    // Draws `source` (x, y, w, h) of the picture scaled into `destination` (x, y, w, h), blended
    // over what is there. exact: nearest-neighbour sampling at pixel centres, so equal sizes
    // copy pixels unchanged; otherwise Qt's smooth scaling.
    void DrawPicture(const Picture& picture, QRect destination, QRect source, bool exact);
    void DrawLine(uint32_t color, int width, int x1, int y1, int x2, int y2, int lineStyle);
    // lineWidth 0 fills, > 0 fills and outlines, < 0 only outlines with |lineWidth|.
    void DrawBox(int left, int top, int right, int bottom, uint32_t lineColor, uint32_t fillColor,
                 int lineWidth, bool rounded);

    // (cx, cy) of one run. useDevice false: the text engine with the default format (padded,
    // line-spacing high); true: the plain text extent on `dc`, (0, 0) without one.
    QSize MeasureText(const QPaintDevice* dc, const QString& text, const QFont& font,
                      bool useDevice) const;
    QSize MeasureCandidate(const QPaintDevice* dc, const QString& number, const QString& word,
                           const QString& suffix, const QFont& font, bool useDevice) const;
    // A run measured with the default format, unrounded. An empty run measures 0 × 0.
    QSizeF MeasureRun(const QString& text, const QFont& font) const;

    // One run in the typographic format (no padding, trailing spaces measured), aligned in
    // (left, top, right, bottom) and clipped to it; vertical runs top to bottom.
    void DrawTextInRect(const QString& text, int left, int top, int right, int bottom,
                        uint32_t color, const QFont& font, int hAlign, int vAlign, bool vertical);
    // One run in the default format whose padded box starts at `topLeft`.
    void DrawRun(const QString& text, const QFont& font, uint32_t color, QPointF topLeft);
    // Everything DrawRun paints at `topLeft` lies inside: the glyphs and their anti-aliased
    // edges, an underline and a strike-out line, which may reach beyond the measured box.
    QRectF RunInkBounds(const QString& text, const QFont& font, QPointF topLeft) const;
    // Number, word and suffix side by side in their colours, aligned as a block by `flags`,
    // then moved down by the font's line spacing less its cell ascent.
    void DrawCandidate(int left, int top, int right, int bottom, const QFont& font,
                       const QString& number, uint32_t numberColor, const QString& word,
                       uint32_t wordColor, const QString& suffix, uint32_t suffixColor, int flags);

    // n × resolution / 96, rounded to nearest (the resolution truncated to an integer).
    int ScaleX(int n) const;
    int ScaleY(int n) const;

private:
    CSkinCanvas(const QPaintDevice* device, int quality) : m_device(device), m_quality(quality) {}
    void SetUpPainter();
    void DrawAxisLine(const QColor& color, int width, QPoint from, QPoint to,
                      const QList<qreal>& pattern);
    // Blends `area` of an image at `at` without scaling.
    void DrawUnscaled(const QImage& image, QRect area, QPoint at);
    void DrawScaledByPainter(const QImage& image, QRect destination, QRect source, QRect inside,
                             bool exact);
    // The font with the settings of this canvas's text quality.
    QFont Prepared(const QFont& font) const;
    // Where DrawRun puts the baseline of a run whose padded box starts at `topLeft`.
    QPointF RunBaseline(const QFont& prepared, QPointF topLeft) const;
    // Paints text through `draw` in `color` and `font`, in this canvas's coordinates, inside
    // `area` (clipped to it when `clip`), so that it lands in straight alpha.
    void PaintText(const QFont& font, const QColor& color, QRectF area, bool clip,
                   const std::function<void(QPainter&)>& draw);
    // The painter of the text layer, a transparent layer at least `size` large; null when it
    // cannot be made.
    QPainter* TextLayerPainter(QSize size, const QImage& target);

    std::optional<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr; // null for a measuring canvas
    const QPaintDevice* m_device = nullptr;
    int m_quality = kDefaultQuality;
    bool m_borrowed = false;
    // The premultiplied layer that text is drawn into on a straight-alpha image, kept for the
    // canvas's life so that a run does not start a painter of its own; transparent between runs.
    QImage m_textLayer;
    std::optional<QPainter> m_textPainter;
};

using CanvasPtr = std::unique_ptr<CSkinCanvas>;
