/*
 * Holds the table of lint rules and runs them over a skin. LintSkin builds one LintContext, then
 * calls each rule's check in table order with a LintSink that stamps the rule's id and severity on
 * what the check adds. The checks of a run share that context: it measures a candidate window, and
 * paints its backdrop, at the first request and keeps the result. Both requests give null for a
 * window without a background picture, so a check has to allow for that.
 */
#include "skin_lint.h"

#include "cand_background.h"
#include "cand_window.h"
#include "sample_content.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_lint_context.h"

#include <QRect>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

using enum LintSeverity;

// A row is id, severity, English and Chinese description, and check function. The row order is the
// order of the findings and of LintRules(). Severity belongs to the row and not to the check,
// which is why low and unreadable contrast are two rows with a check each.
constexpr LintRule kRules[] = {
    {"skin-incomplete", Error, "the status bar or every candidate window background is missing",
     u"状态栏或全部候选框的背景图缺失", CheckComplete},
    {"name-empty", Error, "the skin has no name", u"皮肤没有名称", CheckNameEmpty},
    {"background-no-stretch", Error,
     "non-stretch margins of a background leave nothing of the picture to stretch",
     u"背景的不拉伸边距占满图片，没有可拉伸的部分", CheckBackgroundStretch},
    {"background-margin-outside", Error, "a non-stretch margin is larger than its picture",
     u"不拉伸边距大于其图片", CheckBackgroundMarginsInPicture},
    {"window-smaller-than-margins", Warning,
     "the drawn window is smaller than its background's non-stretch margins",
     u"画出的候选框小于其背景的不拉伸边距", CheckWindowHoldsMargins},
    {"display-area-too-small", Error,
     "the text margins leave less than one candidate row or no width",
     u"显示区边距留下的高度不足一行候选或没有宽度", CheckDisplayArea},
    {"row-lower-than-text", Warning, "a candidate row is lower than one line of text",
     u"候选项行高低于一行文字", CheckRowHeight},
    {"text-overflow", Warning, "a text of the sample reaches beyond its window's display area",
     u"样例文字超出候选框的显示区", CheckTextOverflow},
    {"status-rect-empty", Warning, "a logo or button with a picture has an empty rectangle",
     u"有图片的Logo或按钮矩形为空", CheckStatusRectEmpty},
    {"status-rect-outside", Error, "a logo or button rectangle reaches outside the status bar",
     u"Logo或按钮的矩形超出状态栏", CheckStatusRectOutside},
    {"status-rect-overlap", Warning, "two logo or button rectangles overlap",
     u"两个Logo或按钮的矩形相互重叠", CheckStatusRectOverlap},
    {"status-states-incomplete", Warning, "a button has pictures for some of its states only",
     u"按钮只有部分状态有图片", CheckStatusStatesComplete},
    {"status-state-sizes", Warning, "the state pictures of one button differ in size",
     u"同一按钮各状态的图片大小不一", CheckStatusStateSizes},
    {"status-picture-scaled", Info, "a picture's size differs from its rectangle",
     u"图片大小与其矩形不同", CheckStatusPictureScaled},
    {"page-buttons-missing", Warning, "page buttons are placed but have no picture",
     u"已放置翻页按钮但没有按钮图片", CheckPageButtonsWithoutPictures},
    {"page-buttons-unused", Info, "page button pictures are present but never shown",
     u"有翻页按钮图片但从不显示", CheckPageButtonPicturesUnused},
    {"page-button-square", Warning, "a page button picture is lower than it is wide",
     u"翻页按钮图片的高度小于宽度", CheckPageButtonSquare},
    {"foreground-covers-window", Warning, "a foreground picture covers its whole window",
     u"前景图覆盖整个候选框", CheckForegroundCovers},
    {"contrast-low", Warning, "a candidate text colour has little contrast to what lies behind",
     u"候选文字颜色与其背后的对比度偏低", CheckLowContrast},
    {"contrast-unreadable", Error, "a candidate text colour is unreadable on what lies behind",
     u"候选文字颜色在其背后无法辨认", CheckUnreadableContrast},
    {"info-text-long", Warning, "an information text is longer than the preview shows well",
     u"信息文字长于预览图能良好显示的长度", CheckInfoTextLength},
    {"info-text-outside", Warning,
     "an information text stands outside the status bar and windows of the preview",
     u"信息文字位于预览图的状态栏和候选框之外", CheckInfoTextPosition},
};

} // namespace

namespace {

// What the pages call the windows, pictures, rectangles and texts the findings name by their
// identifiers.
constexpr std::pair<const char*, const char16_t*> kElementNamesZh[] = {
    {"HorzCand", u"横排候选栏"},
    {"VertCand", u"竖排候选栏"},
    {"Status", u"状态栏背景图"},
    {"Logo", u"Logo图片"},
    {"SChineseButton", u"简体按钮图片"},
    {"TChineseButton", u"繁体按钮图片"},
    {"EnglishButton", u"英文按钮图片"},
    {"CapsLockButton", u"CapsLock按钮图片"},
    {"FullShapeButton", u"全角按钮图片"},
    {"HalfShapeButton", u"半角按钮图片"},
    {"CSymbolButton", u"中文标点按钮图片"},
    {"ESymbolButton", u"英文标点按钮图片"},
    {"SoftkbButton", u"软键盘按钮图片"},
    {"ConfigButton", u"功能菜单按钮图片"},
    {"HorzFGImage1", u"横排前景图1"},
    {"HorzFGImage2", u"横排前景图2"},
    {"VertFGImage1", u"竖排前景图1"},
    {"VertFGImage2", u"竖排前景图2"},
    {"HPrevPage", u"横排上页按钮图片"},
    {"HNextPage", u"横排下页按钮图片"},
    {"HHomePage", u"横排首页按钮图片"},
    {"HEndPage", u"横排末页按钮图片"},
    {"VPrevPage", u"竖排上页按钮图片"},
    {"VNextPage", u"竖排下页按钮图片"},
    {"VHomePage", u"竖排首页按钮图片"},
    {"VEndPage", u"竖排末页按钮图片"},
    {"Preview", u"预览图"},
    {"logoRect", u"Logo"},
    {"langButtonRect", u"语言按钮"},
    {"shapeButtonRect", u"全半角按钮"},
    {"symbolButtonRect", u"标点按钮"},
    {"softkbButtonRect", u"软键盘按钮"},
    {"menuButtonRect", u"功能菜单按钮"},
    {"nameText", u"皮肤名称"},
    {"versionText", u"皮肤版本"},
    {"authorText", u"皮肤作者"},
    {"infoText", u"其他信息"},
    {"horzCodeColor", u"编码颜色"},
    {"vertCodeColor", u"编码颜色"},
    {"codeColor", u"编码颜色"},
    {"selectedColor", u"选择项颜色"},
    {"candColor", u"候选项颜色"},
    {"numberColor", u"序号颜色"},
    {"suffixColor", u"后缀项颜色"},
};

// The Chinese message with every identifier of an element given its Chinese name.
QString WithChineseNames(const QString& message) {
    // Takes whole runs of ASCII letters and digits that begin with a letter, so HorzFGImage1 is
    // looked up with its digit. Static, so the pattern is compiled once.
    static const QRegularExpression identifier(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    QString named;
    qsizetype done = 0;
    // `done` is the end of the last match. In "HorzCand、VertCand：…" the first match covers 0 to 8,
    // the one character between 8 and 9 is copied as it stands, the second match covers 9 to 17,
    // and the text from 17 on is added after the loop. A message without a match comes back whole.
    for (auto match = identifier.globalMatch(message); match.hasNext();) {
        const QRegularExpressionMatch word = match.next();
        named += QStringView(message).mid(done, word.capturedStart() - done);
        named += ElementNameZh(word.captured());
        done = word.capturedEnd();
    }
    return named + QStringView(message).mid(done);
}

} // namespace

// An exact, case-sensitive search. An unknown name comes back unchanged, which lets
// WithChineseNames pass it each Latin word of a message, whether or not it names an element.
QString ElementNameZh(const QString& element) {
    for (const auto& [id, zh] : kElementNamesZh) {
        if (element == QLatin1String(id))
            return QString::fromUtf16(zh);
    }
    return element;
}

// Only the Chinese text has its identifiers replaced; the English one keeps them. Without a field
// of its own in `place`, a finding gets the element's identifier as its field.
void LintSink::Add(LintArea area, const QString& element, const LintText& text, LintPlace place) {
    m_findings.push_back({QString::fromLatin1(m_rule.id), m_rule.severity, area, element, text.en,
                          WithChineseNames(text.zh), place.field.isEmpty() ? element : place.field,
                          std::move(place.regions)});
}

// A view of the static table, not a copy, so it and pointers to its rows stay valid for the whole
// run of the program.
std::span<const LintRule> LintRules() {
    return kRules;
}

// Findings come grouped by rule, in table order. An error does not stop the run: the later checks
// still see the skin, so they cannot assume that it passed the earlier ones.
std::vector<LintFinding> LintSkin(const CSkinData& skin, int dpi, const SampleText& sample) {
    LintContext context(skin, dpi, sample);
    std::vector<LintFinding> findings;
    for (const LintRule& rule : kRules) {
        LintSink sink(rule, findings);
        rule.check(context, sink);
    }
    return findings;
}

// Built without a sink, since no check runs here. The reason goes into both messages as given,
// without WithChineseNames.
LintFinding UnreadableFileFinding(const QString& reason) {
    return {QString::fromLatin1(kUnreadableRule),
            Error,
            LintArea::Skin,
            QString(),
            QStringLiteral("the file does not read: ") + reason,
            QStringLiteral("文件无法读取：") + reason,
            QString(),
            {}};
}

// Null for an unknown id. The result points into the static table and is not the caller's to
// delete.
const LintRule* FindLintRule(const QString& id) {
    for (const LintRule& rule : kRules) {
        if (id == QLatin1String(rule.id))
            return &rule;
    }
    return nullptr;
}

QString SeverityNameZh(LintSeverity severity) {
    switch (severity) {
    case Info:
        return QStringLiteral("提示");
    case Warning:
        return QStringLiteral("警告");
    // Leaves the switch for the shared return below, which also answers for a value outside the
    // enumeration. With no default label, a compiler can warn when a new severity is not handled.
    case Error:
        break;
    }
    return QStringLiteral("错误");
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

// Warnings and infos do not count, and an empty list has no errors.
bool HasErrors(const std::vector<LintFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const LintFinding& f) { return f.severity == Error; });
}

// These are identifiers from kElementNamesZh, so a message that contains one gets the Chinese
// window name in LintSink::Add.
QString WindowName(bool horizontal) {
    return horizontal ? QStringLiteral("HorzCand") : QStringLiteral("VertCand");
}

LintArea WindowArea(bool horizontal) {
    return horizontal ? LintArea::HorzCand : LintArea::VertCand;
}

// Moves a box from the window's own coordinates into those of the preview drawing: a left edge of
// 10 in a window at x offset 200 becomes 210. The sums are made in 64 bits because an extreme
// layout value plus the offset could overflow an int.
QRect LintWindow::InDrawing(const LayoutBox& box) const {
    return LintRect{qint64(box.left) + offset.x(), qint64(box.top) + offset.y(),
                    qint64(box.right) + offset.x(), qint64(box.bottom) + offset.y()}
        .ToRegion();
}

QRect LintWindow::WholeInDrawing() const {
    return LintRect::At(offset.x(), offset.y(), layout.width, layout.height).ToRegion();
}

// The device fixes the resolution of all measuring in this context: a 12 point font is 16 pixels
// high at 96 dpi and 24 at 144.
LintContext::LintContext(const CSkinData& skin, int dpi, const SampleText& sample)
    : m_skin(skin), m_dpi(dpi), m_sample(sample), m_device(CreateDeviceContext(dpi)) {}

// The slot's optional tells "not asked yet" from "asked, but no background": the latter is stored
// too, with a null background, and gives null each time. The pointer leads into m_windows, so it
// must not outlive the context.
const LintWindow* LintContext::Window(bool horizontal) {
    std::optional<LintWindow>& window = m_windows[horizontal ? 0 : 1];
    if (!window) {
        LintWindow measured;
        measured.horizontal = horizontal;
        measured.background = m_skin.GetPicture(horizontal ? HorzCand : VertCand);
        if (measured.background) {
            measured.params = CandWindowParamsOf(m_skin.params, horizontal);
            // Candidate quality, as in Backdrop, because the quality decides the font hinting and
            // with it the text widths.
            CanvasPtr measuring =
                CSkinCanvas::CreateForMeasuring(m_device, CSkinCanvas::kCandidateQuality);
            measured.metrics =
                MeasureCandTextMetrics(*measuring, m_device, CandWindowFont(m_skin, horizontal),
                                       m_skin, horizontal, m_sample);
            // The order matters: the layout needs the metrics, and the offset below needs the size
            // that the layout yields.
            measured.layout = LayoutCandWindow(measured.params, measured.metrics);
            measured.offset = WindowOffsetInDrawing(
                m_skin, horizontal, QSize(measured.layout.width, measured.layout.height));
        }
        window = std::move(measured);
    }
    return window->background ? &*window : nullptr;
}

// The window as it looks behind its text: background, separator and selection box, but no text. It
// is in the window's own coordinates, starting at (0, 0), without the offset that InDrawing adds.
const Picture* LintContext::Backdrop(bool horizontal) {
    std::optional<PicturePtr>& backdrop = m_backdrops[horizontal ? 0 : 1];
    if (!backdrop) {
        // Fills the slot with a null picture before anything can fail. After an early return
        // below, later calls find the slot taken and return null without trying again.
        backdrop.emplace();
        const LintWindow* window = Window(horizontal);
        if (!window)
            return nullptr;
        const CandLayout& layout = window->layout;
        PicturePtr picture = CreateBlankPicture(layout.width, layout.height, m_device);
        CanvasPtr canvas =
            picture ? CSkinCanvas::Create(*picture, CSkinCanvas::kCandidateQuality) : nullptr;
        // Also reached when the layout's size is not positive or too large, as CreateBlankPicture
        // then gives null.
        if (!canvas)
            return nullptr;
        const Margins& margins =
            horizontal ? m_skin.params.horzBackMargins : m_skin.params.vertBackMargins;
        const uint32_t tileBit = horizontal ? HorzBackTile : VertBackTile;
        // Painted from back to front; the separator and the selection box would vanish under the
        // background if it came later.
        DrawCandBackground(*canvas, *window->background, margins,
                           (m_skin.params.flags & tileBit) != 0,
                           QRect(0, 0, layout.width, layout.height));
        DrawSeparator(*canvas, window->params, layout);
        if (const auto& box = layout.selectionBox) {
            const CandStyle& style = horizontal ? m_skin.params.horzStyle : m_skin.params.vertStyle;
            const uint32_t color = GetStyleColor(style, SelectBoxColorIndex);
            // Line width 0 means fill only, so the box gets no outline. Of the selectBox styles, 2
            // is the one with rounded corners.
            canvas->DrawBox(box->left, box->top, box->right, box->bottom, color, color, 0,
                            style.selectBox == 2);
        }
        // Ends the painting before the picture is stored and its pixels are read; the canvas's
        // painter works on that picture.
        canvas.reset();
        *backdrop = std::move(picture);
    }
    return backdrop->get();
}

// The two tests are independent, so a skin without any of these pictures gets two findings.
void CheckComplete(LintContext& context, LintSink& sink) {
    const CSkinData& skin = context.Skin();
    if (!skin.HasPicture(Status))
        sink.Add(LintArea::StatusBar, QStringLiteral("Status"),
                 {QStringLiteral("Status: no status bar picture; the skin cannot be saved"),
                  QStringLiteral("Status：没有状态栏背景图，皮肤无法保存")});
    // One window with a background is enough. The finding belongs to the skin as a whole and names
    // HorzCand as its element, with "background" as the field in place of that identifier.
    if (!skin.HasPicture(HorzCand) && !skin.HasPicture(VertCand))
        sink.Add(LintArea::Skin, QStringLiteral("HorzCand"),
                 {QStringLiteral("HorzCand, VertCand: neither candidate window has a background "
                                 "picture; the skin cannot be saved"),
                  QStringLiteral("HorzCand、VertCand：两个候选框都没有背景图，皮肤无法保存")},
                 {QStringLiteral("background")});
}
