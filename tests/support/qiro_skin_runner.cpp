/*
 * Starts the program whose path is compiled in as QIRO_SKIN_TOOL, waits for it and hands back its
 * exit code with both output streams decoded as UTF-8.
 */
#include "qiro_skin_runner.h"

#include <QProcess>

ToolRun RunQiroSkin(const QStringList& arguments) {
    return RunQiroSkin(arguments, QProcessEnvironment::systemEnvironment());
}

ToolRun RunQiroSkin(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QIRO_SKIN_TOOL), arguments);
    process.waitForFinished(60000);
    // QProcess gives no valid exit code after a crash, so -1 marks that case.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
