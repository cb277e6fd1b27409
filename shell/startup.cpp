#include "startup.h"

StartupOptions ParseStartupArguments(QStringList arguments) {
    StartupOptions options;
    if (arguments.size() >= 2 && arguments.front() == u"--screenshot") {
        options.screenshotPath = arguments[1];
        arguments.remove(0, 2);
    }
    options.startupPath = arguments.join(u' ');
    return options;
}
