/*
 * Carries out the editor's new, open and save commands on shared state: the skin, the current path
 * and the modified mark. OpenSkin asks about unsaved changes, settles a target, loads it into a
 * separate skin and swaps that in once it has read; a refusal, a cancel or a failed read keeps the
 * old one. SaveSkin settles the target and lets the skin write itself. Questions and file choices
 * go through Prompts, so no widget is touched here.
 */
#include "file_commands.h"

#include "printable_name.h"
#include "prompts.h"

#include <QFileInfo>

namespace {

const QString kCaption = QStringLiteral("提示");

FileDialogRequest SkinDialogRequest(FileDialogRequest::Kind kind, const QString& initialPath) {
    FileDialogRequest request;
    request.kind = kind;
    request.filterText = QStringLiteral("皮肤文件(*.IMS)");
    request.patterns = {QStringLiteral("*.ims")};
    // Opening sets no default extension; only a name typed for saving may need one.
    if (kind == FileDialogRequest::Kind::Save)
        request.defaultExtension = QStringLiteral("ims");
    request.initialPath = initialPath;
    return request;
}

bool AskYes(Prompts& prompts, const QString& text, MessageIcon icon) {
    const MessageRequest request{kCaption, text, MessageButtons::YesNo, icon,
                                 MessageOwner::MainWindow};
    // Any answer other than Yes counts as a refusal, and the callers then stop without changing
    // anything.
    return prompts.ShowMessage(request) == MessageAnswer::Yes;
}

void ReportUnreadable(Prompts& prompts, const QString& path) {
    prompts.ShowMessage({kCaption,
                         QStringLiteral("无法打开皮肤文件\r\n%1\r\n文件已损坏或皮肤资源不完整。")
                             .arg(PrintableName(path)),
                         MessageButtons::Ok, MessageIcon::Warning, MessageOwner::MainWindow});
}

} // namespace

FileDialogRequest OpenSkinDialogRequest(const QString& initialPath) {
    return SkinDialogRequest(FileDialogRequest::Kind::Open, initialPath);
}

FileDialogRequest SaveSkinDialogRequest(const QString& initialPath) {
    return SkinDialogRequest(FileDialogRequest::Kind::Save, initialPath);
}

FileCommands::FileCommands(QString startupPath) : m_currentPath(std::move(startupPath)) {}

int FileCommands::CreateNewSkin(int screenDpiY) {
    m_skin = std::make_unique<CSkinData>();
    m_skin->SetNewSkinDefaults(screenDpiY);
    m_modified = 0;
    return 1;
}

void FileCommands::OpenSkin(Prompts& prompts, const std::optional<QString>& path,
                            const SkinHandOver& handOver) {
    // Asked before the file dialog, and also when a path is given. Refusing leaves the skin, path
    // and mark as they were.
    if (m_modified &&
        !AskYes(prompts, QStringLiteral("当前皮肤尚未保存，是否放弃？"), MessageIcon::Information))
        return;
    QString target;
    if (path) {
        target = *path;
    } else {
        const std::optional<QString> chosen =
            prompts.ChooseFile(OpenSkinDialogRequest(m_currentPath));
        if (!chosen)
            return;
        target = *chosen;
    }
    if (target.isEmpty() || !QFileInfo::exists(target)) {
        // A later Save creates the file.
        m_currentPath = target;
        // The skin and the modified mark stay as they are. An empty target clears the current
        // path, so the next Save asks for a file.
        return;
    }

    auto loaded = std::make_unique<CSkinData>();
    if (!loaded->LoadFromFile(target)) {
        // The old skin stays. A start-up path that names an unreadable file must not become
        // the file that Save overwrites without asking.
        if (path && m_currentPath == target)
            m_currentPath.clear();
        ReportUnreadable(prompts, target);
        return;
    }
    // The new skin is in place before the old one goes, so no page sees a released skin.
    std::unique_ptr<CSkinData> old = std::exchange(m_skin, std::move(loaded));
    // Set before the hand-over, so CurrentPath already names the new file while the pages reload.
    m_currentPath = target;
    if (handOver)
        handOver(m_skin.get());
    old.reset();
    // Last: reloading the pages' fields reports changes.
    m_modified = 0;
}

int FileCommands::SaveSkin(Prompts& prompts, int saveAs) {
    if (!m_skin)
        return 0;
    if (!m_skin->IsComplete() &&
        !AskYes(prompts, QStringLiteral("皮肤资源不完整，是否继续保存？"), MessageIcon::Question))
        return 0;
    QString target = m_currentPath;
    // A plain save with a known path skips this block and overwrites that file without a question.
    if (saveAs || target.isEmpty()) {
        const std::optional<QString> chosen =
            prompts.ChooseFile(SaveSkinDialogRequest(m_currentPath));
        if (!chosen || chosen->isEmpty())
            return 0;
        target = *chosen;
        // This also asks when the user picks the current file again in the dialog.
        if (QFileInfo::exists(target) &&
            !AskYes(prompts, QStringLiteral("皮肤文件已经存在，是否覆盖？"), MessageIcon::Question))
            return 0;
    }
    // Kept even if the write below fails, so the next plain save goes to the same file.
    m_currentPath = target;
    return m_skin->SaveToFile(target, prompts);
}

int FileCommands::HasPictures() const {
    // A skin holding only a preview gives 0.
    return m_skin && (m_skin->HasPicture(Status) || m_skin->HasPicture(HorzCand) ||
                      m_skin->HasPicture(VertCand));
}
