#include "fuzz_support.h"

#include "cjk_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

QString ScratchParent() {
    const QString memory = QStringLiteral("/dev/shm");
    const QFileInfo info(memory);
    return info.isDir() && info.isWritable() ? memory : QDir::tempPath();
}

} // namespace

void StartQtOnce() {
    // Never destroyed: libFuzzer leaves through exit(), after which Qt's own statics are gone
    // and the application's destructor would touch them. The pointer keeps it reachable.
    static QGuiApplication* app = nullptr;
    if (app)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qiro-fuzz";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
    InstallCjkFontSubstitutions();
}

QString ScratchPath(const QString& fileName) {
    static QTemporaryDir folder(ScratchParent() + QStringLiteral("/qiro-fuzz-XXXXXX"));
    if (!folder.isValid())
        FuzzFailure("cannot create a scratch folder");
    return folder.filePath(QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                           fileName);
}

void FuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}
