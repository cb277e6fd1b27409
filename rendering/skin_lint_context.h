#pragma once

#include "cand_layout.h"
#include "picture.h"
#include "skin_lint.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <algorithm>
#include <optional>

class CSkinData;

// A rectangle of the rules' measurements, its right and bottom edges exclusive. The record
// holds any 32-bit positions and sizes, and a position plus a size reaches beyond an int (as
// QRect would compute it): 64 bits hold every sum of two of them.
struct LintRect {
    qint64 left = 0, top = 0, right = 0, bottom = 0;

    static LintRect At(qint64 x, qint64 y, qint64 width, qint64 height) {
        return {x, y, x + width, y + height};
    }
    qint64 Width() const { return std::max<qint64>(0, right - left); }
    qint64 Height() const { return std::max<qint64>(0, bottom - top); }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(qint64 x, qint64 y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    // A non-empty `r` lies wholly inside.
    bool Contains(const LintRect& r) const {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    LintRect Intersected(const LintRect& r) const {
        return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                std::min(bottom, r.bottom)};
    }
    // As a region of a drawing: the edges held within ±kRegionLimit, where every sum and
    // product the marks need stays inside an int.
    static constexpr qint64 kRegionLimit = qint64(1) << 24;
    QRect ToRegion() const {
        const auto held = [](qint64 v) { return int(std::clamp(v, -kRegionLimit, kRegionLimit)); };
        return QRect(QPoint(held(left), held(top)), QPoint(held(right) - 1, held(bottom) - 1));
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    LintRect United(const LintRect& r) const {
        if (r.IsEmpty())
            return *this;
        if (IsEmpty())
            return r;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                std::max(bottom, r.bottom)};
    }
};

// What the rules measure of one candidate window, worked out once per lint.
struct LintWindow {
    bool horizontal = true;
    const Picture* background = nullptr;
    CandWindowParams params;
    CandTextMetrics metrics;
    CandLayout layout;
    // Where the window stands in the drawing once its foregrounds are merged with it.
    QPoint offset;

    // A box of the layout, and the whole window, in the drawing's pixels.
    QRect InDrawing(const LayoutBox& box) const;
    QRect WholeInDrawing() const;
};

// The skin being checked and what several rules share of it: the device of the resolution and
// each window's layout with the sample text, measured on first use.
class LintContext {
public:
    LintContext(const CSkinData& skin, int dpi, const SampleText& sample = DefaultSampleText());

    const CSkinData& Skin() const { return m_skin; }
    int Dpi() const { return m_dpi; }
    const SampleText& Sample() const { return m_sample; }
    const QImage& Device() const { return m_device; }
    // Null when the window has no background picture.
    const LintWindow* Window(bool horizontal);
    // The window's background, separator and selection box as drawn, without any text or
    // foreground: what lies behind the texts. Null when it cannot be drawn.
    const Picture* Backdrop(bool horizontal);

private:
    const CSkinData& m_skin;
    int m_dpi;
    SampleText m_sample;
    QImage m_device;
    std::optional<LintWindow> m_windows[2];
    std::optional<PicturePtr> m_backdrops[2];
};

// "HorzCand" or "VertCand", and the area of its findings.
QString WindowName(bool horizontal);
LintArea WindowArea(bool horizontal);

// The checks of the rule table; skin_lint.cpp holds the geometry, skin_lint_texts.cpp the
// contrast and the information texts.
void CheckComplete(LintContext& context, LintSink& sink);
void CheckBackgroundStretch(LintContext& context, LintSink& sink);
void CheckBackgroundMarginsInPicture(LintContext& context, LintSink& sink);
void CheckWindowHoldsMargins(LintContext& context, LintSink& sink);
void CheckDisplayArea(LintContext& context, LintSink& sink);
void CheckRowHeight(LintContext& context, LintSink& sink);
void CheckTextOverflow(LintContext& context, LintSink& sink);
void CheckStatusRectEmpty(LintContext& context, LintSink& sink);
void CheckStatusRectOutside(LintContext& context, LintSink& sink);
void CheckStatusRectOverlap(LintContext& context, LintSink& sink);
void CheckStatusStatesComplete(LintContext& context, LintSink& sink);
void CheckStatusStateSizes(LintContext& context, LintSink& sink);
void CheckStatusPictureScaled(LintContext& context, LintSink& sink);
void CheckPageButtonsWithoutPictures(LintContext& context, LintSink& sink);
void CheckPageButtonPicturesUnused(LintContext& context, LintSink& sink);
void CheckPageButtonSquare(LintContext& context, LintSink& sink);
void CheckForegroundCovers(LintContext& context, LintSink& sink);
void CheckLowContrast(LintContext& context, LintSink& sink);
void CheckUnreadableContrast(LintContext& context, LintSink& sink);
void CheckNameEmpty(LintContext& context, LintSink& sink);
void CheckInfoTextLength(LintContext& context, LintSink& sink);
void CheckInfoTextPosition(LintContext& context, LintSink& sink);
