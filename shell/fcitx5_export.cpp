#include "fcitx5_export.h"

#include "fcitx5_theme.h"
#include "file_replace.h"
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

// The names of the themes that are there already in `folder`.
QStringList ExistingThemes(const std::vector<Fcitx5Theme>& themes, const QString& folder) {
    QStringList names;
    for (const Fcitx5Theme& theme : themes) {
        if (EntryKindAt(QDir(folder).filePath(theme.folderName)) != EntryKind::Missing)
            names << PrintableName(theme.folderName);
    }
    return names;
}

// Writes the themes, all or none, asking once before it replaces existing ones; true when they
// are in place.
bool WriteAsked(const std::vector<Fcitx5Theme>& themes, const QString& folder, Prompts& prompts) {
    QString error;
    ThemeWriteResult result = WriteFcitx5Themes(themes, folder, false, &error);
    if (result == ThemeWriteResult::Exists) {
        const QString names = ExistingThemes(themes, folder).join(QStringLiteral("”、“"));
        const MessageAnswer answer = prompts.ShowMessage(
            {kCaption, QStringLiteral("已有名为“%1”的主题，是否替换？").arg(names),
             MessageButtons::YesNo, MessageIcon::Question, MessageOwner::MainWindow});
        if (answer != MessageAnswer::Yes)
            return false;
        result = WriteFcitx5Themes(themes, folder, true, &error);
    }
    if (result == ThemeWriteResult::Written)
        return true;
    QStringList names;
    for (const Fcitx5Theme& theme : themes)
        names << PrintableName(theme.folderName);
    const QString text = result == ThemeWriteResult::OldNotRemoved
                             ? QStringLiteral("主题已导出，但被替换的旧主题未能删除。\r\n%1")
                                   .arg(PrintableName(error))
                             : QStringLiteral("主题“%1”写入失败，原有主题未改动。\r\n%2")
                                   .arg(names.join(QStringLiteral("”、“")), PrintableName(error));
    Tell(prompts, text, MessageIcon::Error);
    return result == ThemeWriteResult::OldNotRemoved;
}

} // namespace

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
    if (!WriteAsked(themes, *folder, prompts))
        return 0;
    QStringList written, lost;
    for (const Fcitx5Theme& theme : themes) {
        written << PrintableName(QDir(*folder).filePath(theme.folderName));
        for (const Fcitx5Loss& loss : theme.losses) {
            if (!lost.contains(loss.text))
                lost << loss.text;
        }
    }
    QString text = QStringLiteral("已导出fcitx5主题：\r\n") + written.join(QStringLiteral("\r\n"));
    if (!lost.isEmpty())
        text += QStringLiteral("\r\n\r\n主题无法带入：\r\n") + lost.join(QStringLiteral("\r\n"));
    Tell(prompts, text, MessageIcon::Information);
    return int(written.size());
}
