#pragma once

#include "cand_layout.h"
#include "picture.h"
#include "skin_lint.h"

#include <QImage>
#include <optional>

class CSkinData;

// What the rules measure of one candidate window, worked out once per lint.
struct LintWindow {
    bool horizontal = true;
    const Picture* background = nullptr;
    CandWindowParams params;
    CandTextMetrics metrics;
    CandLayout layout;
};

// The skin being checked and what several rules share of it: the device of the resolution and
// each window's layout, measured on first use.
class LintContext {
public:
    LintContext(const CSkinData& skin, int dpi);

    const CSkinData& Skin() const { return m_skin; }
    int Dpi() const { return m_dpi; }
    const QImage& Device() const { return m_device; }
    // Null when the window has no background picture.
    const LintWindow* Window(bool horizontal);
    // The window's background, separator and selection box as drawn, without any text or
    // foreground: what lies behind the texts. Null when it cannot be drawn.
    const Picture* Backdrop(bool horizontal);

private:
    const CSkinData& m_skin;
    int m_dpi;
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
