#pragma once

#include <QJsonDocument>
#include <QString>

// The JSON the commands print. QJsonDocument escapes only the C0 controls, the quote and the
// backslash; it writes every other character as it is, and a terminal acts on DEL and the C1
// controls (U+009B starts an escape sequence) and reorders the text around bidirectional
// controls (U+202E turns the rest of the line around). These are written as "\uXXXX" escapes
// too, so the text reads back to the same values and shows on a terminal as written.
QString TerminalSafeJson(const QJsonDocument& document,
                         QJsonDocument::JsonFormat format = QJsonDocument::Indented);

// Prints the document as TerminalSafeJson writes it, as one block of lines.
void PrintJson(const QJsonDocument& document,
               QJsonDocument::JsonFormat format = QJsonDocument::Indented);
