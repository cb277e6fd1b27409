#pragma once

#include <QString>

// A file's path or name as a message shows it: characters that would break the message's
// lines or reorder its text (control characters, line and paragraph separators, bidirectional
// overrides) are written as escapes, "\n", "\t", "\r", "\x1b" or "\u202e"; everything else
// stands as it is.
//
//     QStringLiteral("无法打开皮肤文件\r\n%1").arg(PrintableName(path))
QString PrintableName(const QString& name);
