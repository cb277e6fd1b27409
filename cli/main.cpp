#include "cjk_fonts.h"
#include "cli_parser.h"
#include "commands.h"

#include <QGuiApplication>

namespace {

// The tool's own messages go through PrintOut and PrintError. Qt's debug notes and warnings
// (no runtime folder, the offscreen platform's limits) are not caused by the user and say
// nothing about the skin, so they are dropped; critical and fatal messages still show.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintError(message);
}

} // namespace

int main(int argc, char** argv) {
    // The tool draws and decodes pictures but never shows a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("qiro-skin"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QIRO_VERSION));
    InstallCjkFontSubstitutions();

    QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        PrintError(ToolUsage());
        return kExitUsage;
    }
    const QString first = arguments.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        PrintOut(ToolUsage());
        return kExitOk;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        PrintOut(QStringLiteral("qiro-skin " QIRO_VERSION));
        return kExitOk;
    }
    for (const CliCommand& command : AllCommands()) {
        if (first == QLatin1String(command.name))
            return command.run(arguments);
    }
    PrintError(QStringLiteral("qiro-skin: unknown command '%1'\n\n").arg(first) + ToolUsage());
    return kExitUsage;
}
