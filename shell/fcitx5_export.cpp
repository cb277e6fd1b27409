/*
 * Turns a skin into fcitx5 themes and puts them either into a folder that the user picks or into
 * fcitx5's own themes folder. Both ways build the themes with ThemesOf, write them with WriteAsked
 * and report through WrittenText. Installing also selects the first theme in the configuration and
 * asks a running fcitx5 to reload. Both entry points return the number of themes in place, or 0
 * when the user cancelled or was told why nothing was done.
 */
#include "fcitx5_export.h"

#include "fcitx5_theme.h"
#include "fcitx5_theme_select.h"
#include "file_replace.h"
#include "printable_name.h"
#include "prompts.h"
#include "skin_data.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace {

const QString kCaption = QStringLiteral("霁川提示");

// Shows a message with only an OK button, so there is no answer to return.
void Tell(Prompts& prompts, const QString& text, MessageIcon icon) {
    prompts.ShowMessage({kCaption, text, MessageButtons::Ok, icon, MessageOwner::MainWindow});
}

// The names of the themes that are there already in `folder`.
QStringList ExistingThemes(const std::vector<Fcitx5Theme>& themes, const QString& folder) {
    QStringList names;
    for (const Fcitx5Theme& theme : themes) {
        // Anything found at the path counts as existing, be it a folder or something else.
        if (EntryKindAt(QDir(folder).filePath(theme.folderName)) != EntryKind::Missing)
            names << PrintableName(theme.folderName);
    }
    return names;
}

// Writes the themes, all or none, asking once before it replaces existing ones; true when they
// are in place.
bool WriteAsked(const std::vector<Fcitx5Theme>& themes, const QString& folder, Prompts& prompts) {
    QString error;
    // The first attempt must not replace anything. Only when it reports existing themes is the
    // user asked, and only a yes leads to the second attempt with replacing allowed.
    ThemeWriteResult result = WriteFcitx5Themes(themes, folder, false, &error);
    if (result == ThemeWriteResult::Exists) {
        // The separator closes one quotation mark and opens the next, because the message supplies
        // the outer pair: A and B appear as “A”、“B”.
        const QString names = ExistingThemes(themes, folder).join(QStringLiteral("”、“"));
        const MessageAnswer answer = prompts.ShowMessage(
            {kCaption, QStringLiteral("已有名为“%1”的主题，是否替换？").arg(names),
             MessageButtons::YesNo, MessageIcon::Question, MessageOwner::MainWindow});
        // Every answer but yes counts as no, and no further message follows, since the user has
        // just decided.
        if (answer != MessageAnswer::Yes)
            return false;
        result = WriteFcitx5Themes(themes, folder, true, &error);
    }
    if (result == ThemeWriteResult::Written)
        return true;
    QStringList names;
    for (const Fcitx5Theme& theme : themes)
        names << PrintableName(theme.folderName);
    // Passing both texts to a single arg call keeps a "%2" inside a theme's name from being taken
    // for a placeholder.
    const QString text = result == ThemeWriteResult::OldNotRemoved
                             ? QStringLiteral("主题已导出，但被替换的旧主题未能删除。\r\n%1")
                                   .arg(PrintableName(error))
                             : QStringLiteral("主题“%1”写入失败，原有主题未改动。\r\n%2")
                                   .arg(names.join(QStringLiteral("”、“")), PrintableName(error));
    Tell(prompts, text, MessageIcon::Error);
    // When just the old themes could not be removed, the new ones are in place. The user sees the
    // error, but the caller goes on as after a full success.
    return result == ThemeWriteResult::OldNotRemoved;
}

// The themes of the skin's windows; none, said to the user, when the skin's name cannot name a
// theme or it has no candidate window.
std::vector<Fcitx5Theme> ThemesOf(const CSkinData& skin, Prompts& prompts) {
    // The name is checked before any theme is built, because it becomes the name of a folder.
    const std::optional<QString> name = SafeThemeFolderName(TextOf(skin.params.nameText.text));
    if (!name) {
        Tell(prompts, QStringLiteral("皮肤名称不能用作主题名称，请先在预览图设置中修改皮肤名称。"),
             MessageIcon::Warning);
        return {};
    }
    // Both kinds of candidate window are asked for, but the result may hold fewer themes, so
    // callers must not count on two.
    std::vector<Fcitx5Theme> themes = ThemesFor(skin, QStringLiteral("both"), *name);
    if (themes.empty())
        Tell(prompts, QStringLiteral("皮肤没有候选框背景图片，无法导出fcitx5主题。"),
             MessageIcon::Warning);
    return themes;
}

// The written folders and, once each, what the themes cannot carry.
QString WrittenText(const std::vector<Fcitx5Theme>& themes, const QString& folder,
                    const QString& heading) {
    QStringList written, lost;
    for (const Fcitx5Theme& theme : themes) {
        written << PrintableName(QDir(folder).filePath(theme.folderName));
        // Several themes can report the same loss. Comparing the texts lists each once, in the
        // order of first appearance.
        for (const Fcitx5Loss& loss : theme.losses) {
            if (!lost.contains(loss.text))
                lost << loss.text;
        }
    }
    QString text = heading + written.join(QStringLiteral("\r\n"));
    if (!lost.isEmpty())
        text += QStringLiteral("\r\n\r\n主题无法带入：\r\n") + lost.join(QStringLiteral("\r\n"));
    return text;
}

// Says why the configuration could not be used and which Theme= line the user can set by hand.
// With no problem the text is empty.
QString SelectionProblemText(const ThemeSelection& selection, const QString& theme) {
    const QString path = PrintableName(selection.path);
    switch (selection.problem) {
    case ThemeSelectProblem::None:
        break;
    case ThemeSelectProblem::Unreadable:
        return QStringLiteral("无法读取%1，请在其中手动设置Theme=%2。").arg(path, theme);
    case ThemeSelectProblem::TooLarge:
        return QStringLiteral("%1过大，不像fcitx5的配置文件，请在其中手动设置Theme=%2。")
            .arg(path, theme);
    case ThemeSelectProblem::NotRegularFile:
        return QStringLiteral("%1不是普通文件（可能由其他工具管理），请在其中手动设置Theme=%2。")
            .arg(path, theme);
    case ThemeSelectProblem::Unwritable:
        return QStringLiteral("无法写入%1，请在其中手动设置Theme=%2。").arg(path, theme);
    }
    return {};
}

QString ReloadText(const ReloadResult& reload) {
    switch (reload.outcome) {
    case ReloadOutcome::Reloaded:
        return QStringLiteral("已通知fcitx5重新加载主题。");
    case ReloadOutcome::NoRemote:
        return QStringLiteral(
            "未找到fcitx5-remote：请运行“fcitx5-remote -r”或重新启动fcitx5以显示新主题。");
    case ReloadOutcome::NotRunning:
        return QStringLiteral("fcitx5未在运行或无法通过会话总线连接，新主题将在fcitx5启动后显示。");
    case ReloadOutcome::Failed:
        // A negative exit code stands for a process ended by a signal, which has no code worth
        // showing.
        return (reload.exitCode < 0
                    ? QStringLiteral("fcitx5-remote -r被信号终止")
                    : QStringLiteral("fcitx5-remote -r失败（退出码%1）").arg(reload.exitCode)) +
               QStringLiteral("，请重新启动fcitx5以显示新主题。");
    case ReloadOutcome::TimedOut:
        return QStringLiteral(
            "fcitx5-remote -r未能在5秒内结束，已被停止；请重新启动fcitx5以显示新主题。");
    }
    return {};
}

} // namespace

int ExportFcitx5Themes(const CSkinData& skin, Prompts& prompts) {
    const std::vector<Fcitx5Theme> themes = ThemesOf(skin, prompts);
    if (themes.empty())
        return 0;
    // The dialog starts where themes were last exported to, kept across runs.
    const QString folderKey = QStringLiteral("recent/fcitx5ExportFolder");
    // On the first run nothing is stored, so the dialog is given an empty start folder.
    const std::optional<QString> folder = prompts.ChooseFolder(
        QStringLiteral("请选择fcitx5主题的保存位置"), QSettings().value(folderKey).toString());
    if (!folder)
        return 0;
    // Stored before writing, so the choice is remembered even when the write fails or the user
    // declines to replace.
    QSettings().setValue(folderKey, *folder);
    if (!WriteAsked(themes, *folder, prompts))
        return 0;
    Tell(prompts, WrittenText(themes, *folder, QStringLiteral("已导出fcitx5主题：\r\n")),
         MessageIcon::Information);
    return int(themes.size());
}

int InstallFcitx5Themes(const CSkinData& skin, Prompts& prompts) {
    const std::vector<Fcitx5Theme> themes = ThemesOf(skin, prompts);
    if (themes.empty())
        return 0;
    // The first theme is the one that gets selected. The reference stays valid because `themes` is
    // const and lives until the end of the function.
    const QString& selected = themes.front().folderName;
    // A classicui.conf that cannot be read or is too large refuses the install: nothing written.
    const ThemeSelection check = CheckThemeSelection();
    // Only these two problems stop the install. With the others the themes are still written, and
    // the selection step below reports what the user has to do by hand.
    if (check.problem == ThemeSelectProblem::Unreadable ||
        check.problem == ThemeSelectProblem::TooLarge) {
        Tell(prompts, QStringLiteral("主题未安装。") + SelectionProblemText(check, selected),
             MessageIcon::Error);
        return 0;
    }
    const QString folder = Fcitx5ThemesFolder();
    if (!WriteAsked(themes, folder, prompts))
        return 0;
    QString text = WrittenText(themes, folder, QStringLiteral("已安装fcitx5主题：\r\n"));
    // Selecting comes after writing, so the configuration is not pointed at a theme that failed to
    // be installed.
    const ThemeSelection selection = SelectFcitx5Theme(selected);
    MessageIcon icon = MessageIcon::Information;
    // The themes stay installed when selecting fails, so this is a warning and the count is still
    // returned. No reload is requested, as the configuration was not switched.
    if (selection.problem != ThemeSelectProblem::None) {
        text += QStringLiteral("\r\n\r\n") + SelectionProblemText(selection, selected);
        icon = MessageIcon::Warning;
    } else {
        text += QStringLiteral("\r\n\r\n已选用主题“%1”。").arg(PrintableName(selected));
        // With more than one theme, the last is named as the one for vertical candidate lists;
        // with a single theme, front and back would be the same.
        if (themes.size() > 1)
            text += QStringLiteral("竖排候选列表请选用主题“%1”。")
                        .arg(PrintableName(themes.back().folderName));
        if (selection.darkThemeFirst)
            text += QStringLiteral("\r\n注意：已设置UseDarkTheme=True，桌面为深色时fcitx5显示"
                                   "DarkTheme=所设的主题。");
        // Asked only once the themes and the selection are both in place, so that fcitx5 reads the
        // new state. A reload that does not succeed changes the icon to a warning but not the
        // result.
        const ReloadResult reload = AskFcitx5ToReload();
        text += QStringLiteral("\r\n") + ReloadText(reload);
        if (reload.outcome != ReloadOutcome::Reloaded)
            icon = MessageIcon::Warning;
    }
    // Everything gathered above is shown in one message, so the user closes a single box at the
    // end.
    Tell(prompts, text, icon);
    return int(themes.size());
}
