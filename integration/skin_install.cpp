#include "skin_install.h"

#include "config_file.h"
#include "file_replace.h"
#include "install_history.h"
#include "install_location.h"
#include "printable_name.h"
#include "prompts.h"
#include "skin_data.h"

#include <QDir>
#include <QFileInfo>

namespace {

MessageAnswer Tell(Prompts& prompts, const QString& text, MessageIcon icon) {
    return prompts.ShowMessage(
        {QStringLiteral("霁川提示"), text, MessageButtons::Ok, icon, MessageOwner::MainWindow});
}

InstallOutcome Refuse(Prompts& prompts, const QString& text,
                      MessageIcon icon = MessageIcon::Question) {
    Tell(prompts, text, icon);
    return InstallOutcome::Refused;
}

bool AskToReplace(Prompts& prompts, const QString& question) {
    return prompts.ShowMessage({QStringLiteral("提示"), question, MessageButtons::YesNo,
                                MessageIcon::Question, MessageOwner::MainWindow}) ==
           MessageAnswer::Yes;
}

// The file the copy goes to, and the replace question when something is there already.
struct InstallTarget {
    QString path;
    QString question;
};

InstallTarget FindTarget(const QString& dataFolder, const QString& sourcePath,
                         const QString& skinName) {
    const QString suffix = QStringLiteral("已存在。\r\n是否要替换它？");
    InstallTarget target;
    if (FindInstalledSkinByName(dataFolder, skinName, target.path)) {
        target.question =
            QStringLiteral("皮肤“") + PrintableName(skinName) + QStringLiteral("”") + suffix;
        return target;
    }
    if (GetInstallTarget(dataFolder, sourcePath, target.path))
        target.question = PrintableName(target.path) + suffix;
    return target;
}

// Names the installed file in the configuration and notifies the service. A missing
// configuration is first created with the defaults (which notifies the service as well).
bool MakeCurrent(const QString& installedFileName, ServiceWaitBudget& serviceWaits) {
    ImeConfigRecord record;
    if (!LoadConfig(record, serviceWaits))
        return false;
    record.SetSkinFile(installedFileName);
    record.SetByte(ImeConfigRecord::kSkinOptionByte, 0);
    return SaveConfig(record, serviceWaits) != 0;
}

// The message that refuses a file name, or empty when the name may be installed.
QString FileNameRefusal(const QString& fileName) {
    if (!fileName.endsWith(QLatin1String(".ims"), Qt::CaseInsensitive))
        return QStringLiteral("皮肤文件名必须以“.ims”结尾，不能安装。");
    if (IsInstalledFileName(fileName))
        return QStringLiteral("“%1”是霁川输入法自己的文件，不能作为皮肤安装。")
            .arg(PrintableName(fileName));
    return {};
}

} // namespace

bool IsInstallableSkinFileName(const QString& fileName) {
    return FileNameRefusal(fileName).isEmpty();
}

int FindInstalledSkinByName(const QString& dataFolder, const QString& name, QString& path) {
    // Without QDir::Hidden the listing leaves out hidden files, without QDir::System FIFOs and
    // other special files; QDir::NoSymLinks keeps the name peek from following a link out of
    // the folder.
    const QDir folder(dataFolder);
    for (const QString& file : folder.entryList({QStringLiteral("*.ims")},
                                                QDir::Files | QDir::NoSymLinks, QDir::Unsorted)) {
        const QString candidate = folder.filePath(file);
        if (CSkinData::ReadSkinName(candidate) == name) {
            path = candidate;
            return 1;
        }
    }
    return 0;
}

int GetInstallTarget(const QString& dataFolder, const QString& sourcePath, QString& target) {
    target = AppendPath(dataFolder, QFileInfo(sourcePath).fileName());
    return EntryKindAt(target) != EntryKind::Missing ? 1 : 0;
}

InstallOutcome InstallSkin(const QString& sourcePath, const CSkinData& skin, Prompts& prompts,
                           ServiceBounds serviceWaits) {
    QString dataFolder;
    if (!GetDataFolder(dataFolder))
        return Refuse(prompts, QStringLiteral("没有找到霁川输入法安装文件夹，不能安装。"));
    if (!skin.IsComplete())
        return Refuse(prompts, QStringLiteral("皮肤资源不完整，不能安装。"));
    if (sourcePath.isEmpty())
        return Refuse(prompts, QStringLiteral("皮肤文件尚未保存，请保存后再安装。"));
    if (QFileInfo(sourcePath).fileName().size() > kMaxSkinFileNameLength)
        return Refuse(prompts, QStringLiteral("皮肤文件名太长，不能安装！"), MessageIcon::Warning);
    if (const QString refusal = FileNameRefusal(QFileInfo(sourcePath).fileName());
        !refusal.isEmpty())
        return Refuse(prompts, refusal, MessageIcon::Warning);

    // A configuration that is there but cannot be read is never replaced by defaults: the
    // input method's settings would be lost.
    const QString configFailure = QStringLiteral("霁川输入法配置文件无法读取，不能安装。");
    ImeConfigRecord probe;
    if (ReadConfigFile(AppendPath(dataFolder, InstalledFileName(ConfigFile)), probe) ==
        ConfigFileState::Unreadable)
        return Refuse(prompts, configFailure, MessageIcon::Warning);

    const QString skinName = TextOf(skin.params.nameText.text);
    const InstallTarget target = FindTarget(dataFolder, sourcePath, skinName);
    const QString installedName = QFileInfo(target.path).fileName();
    // A skin of the same name may be one the input method brings along.
    if (const QString refusal = FileNameRefusal(installedName); !refusal.isEmpty())
        return Refuse(prompts, refusal, MessageIcon::Warning);
    if (!target.question.isEmpty() && !AskToReplace(prompts, target.question))
        return InstallOutcome::Declined;

    const QString entry = RecordInstallHistory(dataFolder, installedName);
    if (entry.isEmpty())
        return Refuse(prompts, QStringLiteral("无法保存安装记录，不能安装。"),
                      MessageIcon::Warning);
    // The copy replaces the installed file in one step, so a failed copy leaves it as it was.
    if (!CopyFileReplacing(sourcePath, target.path)) {
        DiscardHistoryEntry(entry);
        return Refuse(prompts, QStringLiteral("皮肤文件复制失败，不能安装。"),
                      MessageIcon::Warning);
    }
    // A copy the configuration does not name is half an install: it is undone, and only when
    // that fails does it stay, for `restore` to undo.
    ServiceWaitBudget waits(serviceWaits);
    if (!MakeCurrent(installedName, waits)) {
        if (UndoUnfinishedInstall(entry))
            return Refuse(prompts, QStringLiteral("霁川输入法配置文件无法写入，不能安装。"),
                          MessageIcon::Warning);
        return Refuse(
            prompts,
            QStringLiteral("皮肤文件已复制，但霁川输入法配置文件无法写入，未能设为当前皮肤。"),
            MessageIcon::Warning);
    }
    // Only a finished install may push the oldest entry out of the history.
    PruneInstallHistory();

    Tell(prompts, QStringLiteral("皮肤“") + PrintableName(skinName) + QStringLiteral("”安装成功！"),
         MessageIcon::Information);
    return InstallOutcome::Installed;
}
