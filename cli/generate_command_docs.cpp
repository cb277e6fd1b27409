// Writes the manual pages qiro-skin.1 and qiro-skin-editor.1 and the bash completion file
// qiro-skin into the folder given, from the tool's own command table and help texts.

#include "command_docs.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0 &&
        file.flush())
        return true;
    std::fprintf(stderr, "generate-command-docs: %s: %s\n", qPrintable(path),
                 qPrintable(file.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: generate-command-docs OUTDIR\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const bool written =
        WriteText(folder + QStringLiteral("qiro-skin.1"), ToolManualPage()) &&
        WriteText(folder + QStringLiteral("qiro-skin-editor.1"), EditorManualPage()) &&
        WriteText(folder + QStringLiteral("qiro-skin"), ToolBashCompletion());
    return written ? 0 : 1;
}
