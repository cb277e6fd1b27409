/*
 * Tests each UTF-16 unit of a name and swaps those that would break or reorder a line for
 * backslash escapes, copying the rest.
 */
#include "printable_name.h"

namespace {

bool IsBidiControl(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool NeedsEscape(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return IsBidiControl(c.unicode());
    }
}

QString Escape(QChar c) {
    switch (c.unicode()) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\t':
        return QStringLiteral("\\t");
    case u'\r':
        return QStringLiteral("\\r");
    default:
        // Control characters end at U+009F and fit two digits, so 0x1B gives "\x1b"; U+2028 needs
        // four.
        if (c.unicode() <= 0xFF)
            return QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
}

} // namespace

QString PrintableName(const QString& name) {
    QString shown;
    shown.reserve(name.size());
    // Surrogate halves fail every test in NeedsEscape, so a pair passes through whole.
    for (QChar c : name) {
        if (NeedsEscape(c))
            shown += Escape(c);
        else
            shown += c;
    }
    return shown;
}
