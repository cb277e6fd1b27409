#pragma once

#include "skin_data.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class Prompts;
struct FileDialogRequest;

// The dialogs of the file commands: both filter "皮肤文件(*.IMS)" on *.ims in any letter case;
// the save dialog appends "ims" to a name without extension.
FileDialogRequest OpenSkinDialogRequest(const QString& initialPath);
FileDialogRequest SaveSkinDialogRequest(const QString& initialPath);
// The file name a skin without a file is offered under: its name with ".ims", characters a file
// name cannot hold or that would hide it given as "_"; empty for a skin without a name.
QString SuggestedSkinFileName(const CSkinData& skin);

// Which file a path named when the editor last read or wrote it, and in what state: another
// program that rewrites the file, or saves a new one over it, changes one of these.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0; // modification time, nanoseconds since the epoch

    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file at `path` (links followed); nothing when there is none.
std::optional<FileStamp> StampOf(const QString& path);

enum class SkinReadResult;

// What the open command reads of a skin file: the file's stamp before the read, so that a
// change while it runs counts as a change by another program, and the skin or why it did not
// read. An unfinished skin reads too: whatever the editor saves, it opens again.
struct SkinFileRead {
    std::optional<FileStamp> stamp;
    std::unique_ptr<CSkinData> skin;
    SkinReadResult result;
};
SkinFileRead ReadSkinToOpen(const QString& path);

// A skin file read on a thread of its own while the program goes on, for the open of the same
// file that follows: the editor reads the skin named on its command line while its window is
// built.
//
//     auto ahead = std::make_unique<SkinReadAhead>(path);   // the read starts
//     commands.AdoptReadAhead(std::move(ahead));            // its open takes the read
//
// Destroyed, it waits for the read (as the future of std::async does).
class SkinReadAhead {
public:
    explicit SkinReadAhead(QString path);

    // The read of `path` when it is the path read and the file still has the stamp it had when
    // the read began; else nothing, and the file is to be read again. Taken once.
    std::optional<SkinFileRead> Take(const QString& path);

private:
    QString m_path;
    std::future<SkinFileRead> m_read;
};

// What the editor's file commands work on: the one skin of the run, the file that Save writes
// in place, and the modified mark. The main dialog owns one; it has no widgets, so the rules
// of open and save are tested without a window.
class FileCommands {
public:
    // Called with the skin that replaced the old one, before the mark is cleared, so that
    // every page reloads its fields from it.
    using SkinHandOver = std::function<void(CSkinData*)>;

    explicit FileCommands(QString startupPath = {});

    // A skin made from another program's skin or theme (an fcitx5 theme, an fcitx4 skin).
    struct ImportedSkin {
        std::unique_ptr<CSkinData> skin; // none: refused
        QString error;                   // why it was refused
        QStringList losses;              // what the skin could not carry, a line each
    };
    // Makes a skin of `path` when it names such a source, nothing when it does not.
    using SkinImporter = std::function<std::optional<ImportedSkin>(const QString& path)>;
    // With an importer, the open command also opens those sources, as new unsaved skins; the
    // open dialog offers them as a filter of their own.
    void SetImporter(SkinImporter importer, QString filterText, QStringList patterns) {
        m_importer = std::move(importer);
        m_importFilter = {std::move(filterText), std::move(patterns)};
    }

    // The next open of the read's path takes the read instead of reading the file, when the
    // file is unchanged since; any open gives the read up.
    void AdoptReadAhead(std::unique_ptr<SkinReadAhead> ahead) { m_readAhead = std::move(ahead); }

    // The new skin the editor starts with; the current file path keeps the start-up path.
    // 1 on success.
    int CreateNewSkin(int screenDpiY);

    // The open command. Without a path the user picks a file. A missing file only becomes the
    // current file path; an existing one replaces the skin when, and only when, it reads.
    void OpenSkin(Prompts& prompts, const std::optional<QString>& path,
                  const SkinHandOver& handOver);
    // Replaces the skin with a new one that has no file yet (a template's), after the open
    // command's question when the skin has unsaved changes. The new skin counts as modified,
    // so the first save asks where it goes. False when the user kept the old skin.
    bool OpenNewSkin(Prompts& prompts, std::unique_ptr<CSkinData> skin,
                     const SkinHandOver& handOver);
    // Replaces the skin with a recovery copy of unsaved work on `skinPath` (empty for a skin
    // never saved): the skin is modified and Save writes `skinPath`. False, with the reason
    // said, when the copy does not read; the skin stays.
    bool RecoverSkin(Prompts& prompts, const QString& copyPath, const QString& skinPath,
                     const SkinHandOver& handOver);
    // The save commands: 1 when the file was written, else 0. The caller clears the mark on 1.
    // Saving in place over a file that another program changed since the open or the last
    // save asks first: overwrite it, save under another name, or write nothing.
    int SaveSkin(Prompts& prompts, int saveAs);

    // The folder of the skin file last chosen in a file dialog; the dialogs start there while
    // the skin has no file of its own (a new skin), else at the skin's file.
    const QString& LastFolder() const { return m_lastFolder; }
    void SetLastFolder(QString folder) { m_lastFolder = std::move(folder); }

    CSkinData* Skin() const { return m_skin.get(); }
    const QString& CurrentPath() const { return m_currentPath; }
    int IsModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified ? 1 : 0; }
    // 1 while the skin holds a status or a candidate background.
    int HasPictures() const;
    // Gives the skin up; nothing may use it afterwards.
    void ReleaseSkin() { m_skin.reset(); }

private:
    enum class InPlace { Write, SaveAs, Cancel };
    // Whether to write over the current file as it is on disk now.
    InPlace AskAboutOutsideChange(Prompts& prompts) const;
    int SaveAsChosenFile(Prompts& prompts);
    int WriteTo(Prompts& prompts, const QString& target);
    QString DialogStart() const { return m_currentPath.isEmpty() ? m_lastFolder : m_currentPath; }
    // Where Save As starts: the file, or for a skin without one its suggested name in the last
    // folder (the home folder before one was chosen).
    QString SaveDialogStart() const;
    std::optional<QString> ChooseSkinFile(Prompts& prompts, const FileDialogRequest& request);
    void OpenImported(Prompts& prompts, const QString& source, ImportedSkin imported,
                      const SkinHandOver& handOver);
    // The skin becomes `skin`, without a file and modified.
    void AdoptUnsavedSkin(std::unique_ptr<CSkinData> skin, const SkinHandOver& handOver);

    std::unique_ptr<CSkinData> m_skin;
    QString m_currentPath;
    QString m_lastFolder;
    // The current file as last read or written; nothing when there was no file.
    std::optional<FileStamp> m_stamp;
    int m_modified = 0;
    SkinImporter m_importer;
    std::pair<QString, QStringList> m_importFilter;
    std::unique_ptr<SkinReadAhead> m_readAhead;
};
