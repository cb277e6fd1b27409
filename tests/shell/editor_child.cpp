/*
 * Starts the editor through GNU time in an environment cut off from the user's own folders, waits
 * for it, and turns the report into a ChildRun. The folders, the report and the settings all live
 * under `home`, so runs with different homes do not affect each other.
 */
#include "editor_child.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

QString ChildDataHome(const QString& home) {
    return home + QStringLiteral("/data");
}
QString ChildConfigHome(const QString& home) {
    return home + QStringLiteral("/config");
}

std::optional<ChildRun> RunEditor(const QStringList& arguments, const QString& home, double scale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() gives a list of its own, so removing entries inside the loop is fine.
    for (const QString& name : environment.keys())
        if (name.startsWith(u"XDG_") || name.startsWith(u"QT_"))
            environment.remove(name);
    // "data" and "config" must match ChildDataHome and ChildConfigHome, through which the tests
    // look for the files.
    const std::pair<const char*, const char*> folders[] = {{"XDG_DATA_HOME", "data"},
                                                           {"XDG_CONFIG_HOME", "config"},
                                                           {"XDG_CACHE_HOME", "cache"},
                                                           {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [variable, folder] : folders) {
        const QString path = home + u'/' + QLatin1String(folder);
        QDir().mkpath(path);
        environment.insert(QLatin1String(variable), path);
    }
    // The runtime folder must be open to its owner only, as the XDG specification demands.
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));

    const QString report = home + QStringLiteral("/peak");
    QProcess editor;
    editor.setProcessEnvironment(environment);
    const QStringList timed{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"),
                            report, QStringLiteral(QIRO_EDITOR)};
    editor.start(QString::fromLatin1(kGnuTime), timed + arguments);
    if (!editor.waitForFinished(60'000)) {
        editor.kill();
        // Waits for the killed process to go before the QProcess is destroyed.
        editor.waitForFinished();
        return std::nullopt;
    }
    QFile peak(report);
    if (!peak.open(QIODevice::ReadOnly))
        return std::nullopt;
    ChildRun run;
    run.exitCode = editor.exitStatus() == QProcess::NormalExit ? editor.exitCode() : -1;
    // 51200 in the report becomes 52,428,800 bytes; text that is not a plain number gives 0.
    run.peakBytes = peak.readAll().trimmed().toLongLong() * 1024; // kilobytes
    return run;
}
