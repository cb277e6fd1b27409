#pragma once

#include "sample_content.h"

#include <QRect>
#include <QRgb>
#include <QString>
#include <span>
#include <vector>

class CSkinData;
class LintContext;

// Checks of a skin for the faults that make a window fall apart or its texts unreadable: the
// command line's `lint` and the editor's findings both take them from the one table below, so a
// rule is added in one place. Geometry is measured as the renderer lays the windows out at a
// resolution, contrast on the drawn window itself.

enum class LintSeverity { Info, Warning, Error };

// The part of the skin a finding concerns, so that the editor can show it on that page.
enum class LintArea { Skin, StatusBar, HorzCand, VertCand, Preview };

struct LintFinding {
    QString rule;          // the rule's identifier
    LintSeverity severity; // the rule's severity
    LintArea area;
    QString element;   // the window, picture, button or text: "HorzCand", "langButtonRect"
    QString message;   // with the numbers that show the fault
    QString messageZh; // the same in Chinese
    // The value that mends the finding, the same for both windows (the area says which):
    // "backMargins.left", "candColor", "langButtonRect", a picture slot ("HPrevPage"), ...
    QString field;
    // What the finding concerns in the page's drawing, in its picture's pixels: the status bar's
    // own pixels, a candidate window's (foregrounds merged) at the lint's resolution.
    std::vector<QRect> regions;
};

// A finding's text in both languages; the rule formats its numbers into both at once.
struct LintText {
    QString en, zh;

    template <class... Args> LintText arg(const Args&... args) const {
        return {en.arg(args...), zh.arg(args...)};
    }
};

// Where a finding leads: the value to mend and the regions of the drawing (see LintFinding).
struct LintPlace {
    QString field;
    std::vector<QRect> regions = {};
};

class LintSink;

struct LintRule {
    const char* id;
    LintSeverity severity;
    const char* summary;
    const char16_t* summaryZh;
    void (*check)(LintContext& context, LintSink& sink);
};

// Collects the findings of one rule, stamped with the rule's identifier and severity.
class LintSink {
public:
    LintSink(const LintRule& rule, std::vector<LintFinding>& findings)
        : m_rule(rule), m_findings(findings) {}
    // The field defaults to the element.
    void Add(LintArea area, const QString& element, const LintText& text, LintPlace place = {});

private:
    const LintRule& m_rule;
    std::vector<LintFinding>& m_findings;
};

// Every rule, in the order their findings are reported.
std::span<const LintRule> LintRules();

// The findings of every rule for the skin drawn as on a screen of `dpi` dots per inch, its
// candidate windows showing `sample`.
std::vector<LintFinding> LintSkin(const CSkinData& skin, int dpi,
                                  const SampleText& sample = DefaultSampleText());

// The finding for a file that does not read: an error with the reader's reason.
inline constexpr char kUnreadableRule[] = "file-unreadable";
LintFinding UnreadableFileFinding(const QString& reason);

// The name the editor's pages give an element of a finding ("langButtonRect" is "语言按钮",
// "HorzFGImage1" "横排前景图1"); the Chinese messages use it. Any other text is returned as it is.
QString ElementNameZh(const QString& element);

// "info", "warning", "error".
QString SeverityName(LintSeverity severity);
// "提示", "警告", "错误".
QString SeverityNameZh(LintSeverity severity);
// The rule of an identifier; null for none.
const LintRule* FindLintRule(const QString& id);
bool HasErrors(const std::vector<LintFinding>& findings);

// The contrast ratio of two opaque colours as the web accessibility guidelines define it,
// (lighter + 0.05) / (darker + 0.05), from 1 to 21.
double ContrastRatio(QRgb a, QRgb b);
// Contrast under which a text is hard to read (a warning) and unreadable (an error).
inline constexpr double kLowContrast = 3.0;
inline constexpr double kUnreadableContrast = 1.5;
// Longest information text the preview shows well.
inline constexpr int kLongestInfoText = 30;
