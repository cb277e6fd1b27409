#include "startup.h"

#include "cjk_fonts.h"
#include "file_association.h"
#include "resource_picture.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTranslator>

StartupOptions ParseStartupArguments(QStringList arguments) {
    StartupOptions options;
    if (!arguments.isEmpty() && arguments.front() == u"--exit-after-first-paint") {
        options.exitAfterFirstPaint = true;
        arguments.removeFirst();
    }
    if (arguments.size() >= 2 && arguments.front() == u"--screenshot") {
        options.screenshotPath = arguments[1];
        arguments.remove(0, 2);
        bool isNumber = false;
        const int page = arguments.size() >= 2 && arguments.front() == u"--page"
                             ? arguments[1].toInt(&isNumber)
                             : 0;
        // Any other page value stays in the list and joins the path: `--screenshot a.png --page 7
        // x.ims` keeps page 1 and gives the startupPath `--page 7 x.ims`.
        if (isNumber && page >= 1 && page <= 4) {
            options.screenshotPage = page;
            arguments.remove(0, 2);
        }
    }
    options.startupPath = arguments.join(u' ');
    return options;
}

void CarryOverSettingsWithoutOrganisation() {
    QSettings settings;
    if (!settings.allKeys().isEmpty())
        return;
    // Qt's name for a program that sets no organisation.
    const QSettings earlier(QStringLiteral("Unknown Organization"),
                            QCoreApplication::applicationName());
    for (const QString& key : earlier.allKeys())
        settings.setValue(key, earlier.value(key));
}

bool SetUpApplication() {
    // Decoded while the fonts are set up.
    PreloadResourcePictures();
    QCoreApplication::setOrganizationName(QStringLiteral("Qiro"));
    QCoreApplication::setApplicationName(QStringLiteral("qiro-skin-editor"));
    CarryOverSettingsWithoutOrganisation();
    // Lets the desktop match the window to its entry (icon, task bar grouping).
    QGuiApplication::setDesktopFileName(QString::fromUtf16(kSkinFileTypeId));
    InstallCjkFontSubstitutions();
    QGuiApplication::setWindowIcon(LoadApplicationIcon());
    // libpng's warnings about a picture that still decodes (a damaged text chunk, an odd colour
    // profile) come as notes of Qt's image category and say nothing the fields do not show.
    // QT_LOGGING_RULES can still turn them on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.info=false"));

    // The program speaks Chinese whatever the system's language.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
