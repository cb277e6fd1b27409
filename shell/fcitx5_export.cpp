/*
 * Exports a skin as fcitx5 themes and reports each outcome through Prompts. ExportFcitx5Themes
 * first makes sure there is a usable name and at least one theme, and only then asks for a folder,
 * so the user never picks one in vain. WriteAsked then handles the themes one by one, and a single
 * summary closes the export.
 */
#include "fcitx5_export.h"

#include "fcitx5_theme.h"
#include "printable_name.h"
#include "prompts.h"
#include "skin_data.h"

#include <QDir>
#include <QStringList>

namespace {

const QString kCaption = QStringLiteral("霁川提示");

void Tell(Prompts& prompts, const QString& text, MessageIcon icon) {
    prompts.ShowMessage({kCaption, text, MessageButtons::Ok, icon, MessageOwner::MainWindow});
}

// Writes one theme, asking before it replaces an existing one; true when written.
bool WriteAsked(const Fcitx5Theme& theme, const QString& folder, Prompts& prompts) {
    QString error;
    // The first try may not replace anything and reports Exists instead. Only a Yes leads to the
    // second try, which may replace.
    ThemeWriteResult result = WriteFcitx5Theme(theme, folder, false, &error);
    if (result == ThemeWriteResult::Exists) {
        const MessageAnswer answer = prompts.ShowMessage(
            {kCaption,
             QStringLiteral("已有名为“%1”的主题，是否替换？").arg(PrintableName(theme.folderName)),
             MessageButtons::YesNo, MessageIcon::Question, MessageOwner::MainWindow});
        // A refusal is the user's own choice, so it returns without an error message.
        if (answer != MessageAnswer::Yes)
            return false;
        result = WriteFcitx5Theme(theme, folder, true, &error);
    }
    if (result != ThemeWriteResult::Written) {
        Tell(prompts,
             QStringLiteral("主题“%1”写入失败。\r\n%2")
                 .arg(PrintableName(theme.folderName), PrintableName(error)),
             MessageIcon::Error);
        return false;
    }
    return true;
}

} // namespace

// Returns 0 as well when the user cancels or the skin cannot be exported.
int ExportFcitx5Themes(const CSkinData& skin, Prompts& prompts) {
    const std::optional<QString> name = SafeThemeFolderName(TextOf(skin.params.nameText.text));
    if (!name) {
        Tell(prompts, QStringLiteral("皮肤名称不能用作主题名称，请先在预览图设置中修改皮肤名称。"),
             MessageIcon::Warning);
        return 0;
    }
    const std::vector<Fcitx5Theme> themes = ThemesFor(skin, QStringLiteral("both"), *name);
    if (themes.empty()) {
        Tell(prompts, QStringLiteral("皮肤没有候选框背景图片，无法导出fcitx5主题。"),
             MessageIcon::Warning);
        return 0;
    }
    const std::optional<QString> folder =
        prompts.ChooseFolder(QStringLiteral("请选择fcitx5主题的保存位置"));
    if (!folder)
        return 0;
    QStringList written, lost;
    for (const Fcitx5Theme& theme : themes) {
        if (WriteAsked(theme, *folder, prompts))
            written << PrintableName(QDir(*folder).filePath(theme.folderName));
        // Themes made from one skin can share a loss; it is listed once, in the order first met.
        for (const Fcitx5Loss& loss : theme.losses) {
            if (!lost.contains(loss.text))
                lost << loss.text;
        }
    }
    // Nothing is left to say here: each theme was either refused by the user or already reported
    // as failed.
    if (written.isEmpty())
        return 0;
    QString text = QStringLiteral("已导出fcitx5主题：\r\n") + written.join(QStringLiteral("\r\n"));
    if (!lost.isEmpty())
        text += QStringLiteral("\r\n\r\n主题无法带入：\r\n") + lost.join(QStringLiteral("\r\n"));
    Tell(prompts, text, MessageIcon::Information);
    return int(written.size());
}
