#include "json_output.h"

#include "cli_parser.h"

namespace {

// The characters a terminal acts on or that reorder the text around them: the C0 and C1
// controls, DEL, the bidirectional marks, embeddings, overrides and isolates, and the line and
// paragraph separators. Every one of them lies in the Basic Multilingual Plane.
bool IsUnsafeOnTerminal(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString TerminalSafeJson(const QJsonDocument& document, QJsonDocument::JsonFormat format) {
    const QString written = QString::fromUtf8(document.toJson(format));
    // Outside strings JSON holds only its punctuation, literals, numbers and the whitespace
    // QJsonDocument writes (spaces and the line feeds of the indented form, which are kept);
    // inside strings it has escaped the C0 controls already. Any other of these characters
    // stands inside a string, where its escape means the same character.
    QString safe;
    safe.reserve(written.size());
    for (QChar c : written) {
        if (IsUnsafeOnTerminal(c.unicode()) && c != u'\n')
            safe += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            safe += c;
    }
    return safe;
}

void PrintJson(const QJsonDocument& document, QJsonDocument::JsonFormat format) {
    PrintOut(TerminalSafeJson(document, format).trimmed());
}
