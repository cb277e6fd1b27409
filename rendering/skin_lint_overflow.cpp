// The overflow rule of the lint: a window grows with its candidates, but not with a code string
// above them, so a long code (or a text the designer types) can run past the display area and
// be cut off at the window's edge.
#include "skin_lint_context.h"

namespace {

// The window's display area: inside the text margins and inside the window.
LintRect DisplayArea(const LintWindow& window) {
    const Margins& t = window.params.text;
    const LintRect inside = LintRect::At(0, 0, window.layout.width, window.layout.height);
    return LintRect{t.left, t.top, inside.right - t.right, inside.bottom - t.bottom}.Intersected(
        inside);
}

// The text, of the window's laid-out texts, and where it stands.
struct PlacedText {
    QString what, whatZh;
    QString field; // the value that mends it: the display area's margins
    LayoutBox box;
};

std::vector<PlacedText> PlacedTexts(const LintWindow& window, const SampleText& sample) {
    std::vector<PlacedText> texts;
    if (window.layout.code)
        texts.push_back({QStringLiteral("the code string \"%1\"").arg(sample.code),
                         QStringLiteral("编码串“%1”").arg(sample.code),
                         QStringLiteral("textMargins.right"), *window.layout.code});
    for (std::size_t i = 0; i < window.layout.cells.size() && i < sample.items.size(); ++i)
        texts.push_back({QStringLiteral("candidate %1 \"%2\"").arg(i + 1).arg(sample.items[i].word),
                         QStringLiteral("候选 %1“%2”").arg(i + 1).arg(sample.items[i].word),
                         QStringLiteral("textMargins.right"), window.layout.cells[i]});
    return texts;
}

// A long text in a message: its start, with an ellipsis.
QString Shortened(const QString& what) {
    constexpr int kShown = 40;
    return what.size() <= kShown ? what : what.left(kShown) + QStringLiteral("…");
}

} // namespace

void CheckTextOverflow(LintContext& context, LintSink& sink) {
    for (bool horizontal : {true, false}) {
        const LintWindow* window = context.Window(horizontal);
        if (!window)
            continue;
        const LintRect display = DisplayArea(*window);
        if (display.IsEmpty())
            continue; // the display-area rule tells
        for (const PlacedText& text : PlacedTexts(*window, context.Sample())) {
            const qint64 beyondRight = text.box.right - display.right;
            const qint64 beyondBottom = text.box.bottom - display.bottom;
            if (beyondRight <= 0 && beyondBottom <= 0)
                continue;
            const QString pixels = QString::number(beyondRight > 0 ? beyondRight : beyondBottom);
            const LintText beyond = beyondRight > 0
                                        ? LintText{QStringLiteral("ends %1 px right of"),
                                                   QStringLiteral("右端超出 %1 px")}
                                        : LintText{QStringLiteral("ends %1 px below"),
                                                   QStringLiteral("下端超出 %1 px")};
            const QString args[] = {WindowName(horizontal),
                                    QString::number(window->layout.width),
                                    QString::number(window->layout.height),
                                    QString::number(context.Dpi()),
                                    QString(),
                                    QString::number(text.box.Width())};
            const LintText message{
                QStringLiteral("%1 window %2 × %3 at %4 dpi: %5 is %6 px wide and %7 the "
                               "display area; it is cut off")
                    .arg(args[0], args[1], args[2], args[3], Shortened(text.what), args[5],
                         beyond.en.arg(pixels)),
                QStringLiteral("%1 %2 × %3（%4 dpi）：%5宽 %6 px，比显示区%7，被截去")
                    .arg(args[0], args[1], args[2], args[3], Shortened(text.whatZh), args[5],
                         beyond.zh.arg(pixels))};
            sink.Add(WindowArea(horizontal), WindowName(horizontal), message,
                     {text.field, {window->InDrawing(text.box)}});
        }
    }
}
