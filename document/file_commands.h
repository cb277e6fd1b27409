#pragma once

#include "skin_data.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Prompts;
struct FileDialogRequest;

// The dialogs of the file commands: both filter "皮肤文件(*.IMS)" on *.ims in any letter case;
// the save dialog appends "ims" to a name without extension.
FileDialogRequest OpenSkinDialogRequest(const QString& initialPath);
FileDialogRequest SaveSkinDialogRequest(const QString& initialPath);

// What the editor's file commands work on: the one skin of the run, the file that Save writes
// in place, and the modified mark. The main dialog owns one; it has no widgets, so the rules
// of open and save are tested without a window.
class FileCommands {
public:
    // Called with the skin that replaced the old one, before the mark is cleared, so that
    // every page reloads its fields from it.
    using SkinHandOver = std::function<void(CSkinData*)>;

    explicit FileCommands(QString startupPath = {});

    // The new skin the editor starts with; the current file path keeps the start-up path.
    // 1 on success.
    int CreateNewSkin(int screenDpiY);

    // The open command. Without a path the user picks a file. A missing file only becomes the
    // current file path; an existing one replaces the skin when, and only when, it reads.
    void OpenSkin(Prompts& prompts, const std::optional<QString>& path,
                  const SkinHandOver& handOver);
    // The save commands: 1 when the file was written, else 0. The caller clears the mark on 1.
    int SaveSkin(Prompts& prompts, int saveAs);

    CSkinData* Skin() const { return m_skin.get(); }
    const QString& CurrentPath() const { return m_currentPath; }
    int IsModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified ? 1 : 0; }
    // 1 while the skin holds a status or a candidate background.
    int HasPictures() const;
    // Gives the skin up; nothing may use it afterwards.
    void ReleaseSkin() { m_skin.reset(); }

private:
    std::unique_ptr<CSkinData> m_skin;
    QString m_currentPath;
    int m_modified = 0;
};
