#include "skin_lint.h"

#include "cand_background.h"
#include "cand_window.h"
#include "sample_content.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_lint_context.h"

#include <QRect>
#include <algorithm>
#include <array>

namespace {

using enum LintSeverity;

constexpr LintRule kRules[] = {
    {"skin-incomplete", Error, "the status bar or every candidate window background is missing",
     CheckComplete},
    {"name-empty", Error, "the skin has no name", CheckNameEmpty},
    {"background-no-stretch", Error,
     "non-stretch margins of a background leave nothing of the picture to stretch",
     CheckBackgroundStretch},
    {"background-margin-outside", Error, "a non-stretch margin is larger than its picture",
     CheckBackgroundMarginsInPicture},
    {"window-smaller-than-margins", Warning,
     "the drawn window is smaller than its background's non-stretch margins",
     CheckWindowHoldsMargins},
    {"display-area-too-small", Error,
     "the text margins leave less than one candidate row or no width", CheckDisplayArea},
    {"row-lower-than-text", Warning, "a candidate row is lower than one line of text",
     CheckRowHeight},
    {"text-overflow", Warning, "a text of the sample reaches beyond its window's display area",
     CheckTextOverflow},
    {"status-rect-empty", Warning, "a logo or button with a picture has an empty rectangle",
     CheckStatusRectEmpty},
    {"status-rect-outside", Error, "a logo or button rectangle reaches outside the status bar",
     CheckStatusRectOutside},
    {"status-rect-overlap", Warning, "two logo or button rectangles overlap",
     CheckStatusRectOverlap},
    {"status-states-incomplete", Warning, "a button has pictures for some of its states only",
     CheckStatusStatesComplete},
    {"status-state-sizes", Warning, "the state pictures of one button differ in size",
     CheckStatusStateSizes},
    {"status-picture-scaled", Info, "a picture's size differs from its rectangle",
     CheckStatusPictureScaled},
    {"page-buttons-missing", Warning, "page buttons are placed but have no picture",
     CheckPageButtonsWithoutPictures},
    {"page-buttons-unused", Info, "page button pictures are present but never shown",
     CheckPageButtonPicturesUnused},
    {"page-button-square", Warning, "a page button picture is lower than it is wide",
     CheckPageButtonSquare},
    {"foreground-covers-window", Warning, "a foreground picture covers its whole window",
     CheckForegroundCovers},
    {"contrast-low", Warning, "a candidate text colour has little contrast to what lies behind",
     CheckLowContrast},
    {"contrast-unreadable", Error, "a candidate text colour is unreadable on what lies behind",
     CheckUnreadableContrast},
    {"info-text-long", Warning, "an information text is longer than the preview shows well",
     CheckInfoTextLength},
    {"info-text-outside", Warning,
     "an information text stands outside the status bar and windows of the preview",
     CheckInfoTextPosition},
};

} // namespace

void LintSink::Add(LintArea area, const QString& element, const QString& message) {
    m_findings.push_back({QString::fromLatin1(m_rule.id), m_rule.severity, area, element, message});
}

std::span<const LintRule> LintRules() {
    return kRules;
}

std::vector<LintFinding> LintSkin(const CSkinData& skin, int dpi, const SampleText& sample) {
    LintContext context(skin, dpi, sample);
    std::vector<LintFinding> findings;
    for (const LintRule& rule : kRules) {
        LintSink sink(rule, findings);
        rule.check(context, sink);
    }
    return findings;
}

LintFinding UnreadableFileFinding(const QString& reason) {
    return {QString::fromLatin1(kUnreadableRule), Error, LintArea::Skin, QString(),
            QStringLiteral("the file does not read: ") + reason};
}

QString SeverityName(LintSeverity severity) {
    switch (severity) {
    case Info:
        return QStringLiteral("info");
    case Warning:
        return QStringLiteral("warning");
    case Error:
        break;
    }
    return QStringLiteral("error");
}

bool HasErrors(const std::vector<LintFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const LintFinding& f) { return f.severity == Error; });
}

QString WindowName(bool horizontal) {
    return horizontal ? QStringLiteral("HorzCand") : QStringLiteral("VertCand");
}

LintArea WindowArea(bool horizontal) {
    return horizontal ? LintArea::HorzCand : LintArea::VertCand;
}

LintContext::LintContext(const CSkinData& skin, int dpi, const SampleText& sample)
    : m_skin(skin), m_dpi(dpi), m_sample(sample), m_device(CreateDeviceContext(dpi)) {}

const LintWindow* LintContext::Window(bool horizontal) {
    std::optional<LintWindow>& window = m_windows[horizontal ? 0 : 1];
    if (!window) {
        LintWindow measured;
        measured.horizontal = horizontal;
        measured.background = m_skin.GetPicture(horizontal ? HorzCand : VertCand);
        if (measured.background) {
            measured.params = CandWindowParamsOf(m_skin.params, horizontal);
            CanvasPtr measuring =
                CSkinCanvas::CreateForMeasuring(m_device, CSkinCanvas::kCandidateQuality);
            measured.metrics =
                MeasureCandTextMetrics(*measuring, m_device, CandWindowFont(m_skin, horizontal),
                                       m_skin, horizontal, m_sample);
            measured.layout = LayoutCandWindow(measured.params, measured.metrics);
        }
        window = std::move(measured);
    }
    return window->background ? &*window : nullptr;
}

const Picture* LintContext::Backdrop(bool horizontal) {
    std::optional<PicturePtr>& backdrop = m_backdrops[horizontal ? 0 : 1];
    if (!backdrop) {
        backdrop.emplace();
        const LintWindow* window = Window(horizontal);
        if (!window)
            return nullptr;
        const CandLayout& layout = window->layout;
        PicturePtr picture = CreateBlankPicture(layout.width, layout.height, m_device);
        CanvasPtr canvas =
            picture ? CSkinCanvas::Create(*picture, CSkinCanvas::kCandidateQuality) : nullptr;
        if (!canvas)
            return nullptr;
        const Margins& margins =
            horizontal ? m_skin.params.horzBackMargins : m_skin.params.vertBackMargins;
        const uint32_t tileBit = horizontal ? HorzBackTile : VertBackTile;
        DrawCandBackground(*canvas, *window->background, margins,
                           (m_skin.params.flags & tileBit) != 0,
                           QRect(0, 0, layout.width, layout.height));
        DrawSeparator(*canvas, window->params, layout);
        if (const auto& box = layout.selectionBox) {
            const CandStyle& style = horizontal ? m_skin.params.horzStyle : m_skin.params.vertStyle;
            const uint32_t color = GetStyleColor(style, SelectBoxColorIndex);
            canvas->DrawBox(box->left, box->top, box->right, box->bottom, color, color, 0,
                            style.selectBox == 2);
        }
        canvas.reset();
        *backdrop = std::move(picture);
    }
    return backdrop->get();
}

void CheckComplete(LintContext& context, LintSink& sink) {
    const CSkinData& skin = context.Skin();
    if (!skin.HasPicture(Status))
        sink.Add(LintArea::StatusBar, QStringLiteral("Status"),
                 QStringLiteral("Status: no status bar picture; the skin cannot be saved"));
    if (!skin.HasPicture(HorzCand) && !skin.HasPicture(VertCand))
        sink.Add(LintArea::Skin, QStringLiteral("HorzCand"),
                 QStringLiteral("HorzCand, VertCand: neither candidate window has a background "
                                "picture; the skin cannot be saved"));
}
