/*
 * Runs the command-line tool as a child process and collects its exit code and both output
 * streams. The short overload only prepares the environment and hands over to the other one.
 */
#include "qiro_skin_runner.h"

#include <QProcess>

ToolRun RunQiroSkin(const QStringList& arguments) {
    // The tool's messages are English under any locale but a Chinese one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES outrank LANG, so they have to go for the LANG set below to count.
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return RunQiroSkin(arguments, environment);
}

ToolRun RunQiroSkin(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QIRO_SKIN_TOOL), arguments);
    process.waitForFinished(60000);
    // exitCode() means something only after a normal exit, so a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
