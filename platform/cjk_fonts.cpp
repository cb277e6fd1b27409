/*
 * Runs fontconfig's initialisation on a second thread, joins it later, then registers installed
 * Chinese faces as substitutes; one function-local future links the two steps.
 */
#include "cjk_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <future>

namespace {

std::future<void>& FontConfigurationLoad() {
    static std::future<void> load;
    return load;
}

} // namespace

void StartLoadingFontConfiguration() {
    if (!FontConfigurationLoad().valid())
        // fontconfig makes its configuration current once, whichever thread gets there first.
        FontConfigurationLoad() = std::async(std::launch::async, [] { FcInit(); });
}

void InstallCjkFontSubstitutions() {
    // get() leaves the future invalid, so a repeated call, or one with no load started, skips the
    // wait.
    if (FontConfigurationLoad().valid())
        FontConfigurationLoad().get();
    static const QStringList preferred = {
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"),  QStringLiteral("Droid Sans Fallback"),
        QStringLiteral("AR PL UMing CN"),
    };
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QStringList substitutes;
    // Keeps the order of preference: with only Noto Sans CJK SC and AR PL UMing CN installed, Noto
    // comes first.
    for (const QString& family : preferred) {
        if (installed.contains(family))
            substitutes << family;
    }
    // Without a preferred face, the first family listed for Simplified Chinese serves; with none,
    // nothing is substituted.
    if (substitutes.isEmpty() && !installed.isEmpty())
        substitutes << installed.first();
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(QStringLiteral("微软雅黑"), substitutes);
}
