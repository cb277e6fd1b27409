/*
 * Carries out new, open, import, recover and save for the skin being edited. The object holds the
 * skin, its current path, a stamp of the file behind that path and a modified mark. Opening reads
 * into a fresh CSkinData and swaps it in only when the read succeeded; the hand-over passes on the
 * new pointer before the old skin is freed. Saving compares the kept stamp with the file on disk
 * to notice a change by another program. Questions and messages go through Prompts, and a declined
 * question leaves the skin in place.
 */
#include "file_commands.h"

#include "picture_export.h"
#include "printable_name.h"
#include "prompts.h"
#include "skin_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

const QString kCaption = QStringLiteral("提示");

// The reason under the message of a skin file that does not open, in the designer's words.
QString ReadFailureForUser(SkinReadResult result) {
    // There is no default label, so a compiler that checks enum switches can point out a new
    // result that has no text here. Ok has no reason to give and ends in the empty string.
    switch (result) {
    case SkinReadResult::NoSuchFile:
        return QStringLiteral("原因：文件不存在。");
    case SkinReadResult::NotRegularFile:
        return QStringLiteral("原因：不是普通文件（文件夹、管道、设备或套接字）。");
    case SkinReadResult::CannotOpen:
        return QStringLiteral("原因：文件无法打开或读取。");
    case SkinReadResult::TooLarge:
        return QStringLiteral("原因：文件超过 %1 MiB，不是皮肤文件。")
            .arg(kMaxSkinFileSize / (1024 * 1024));
    case SkinReadResult::TooShort:
        return QStringLiteral("原因：文件太短（空文件或被截断），不是完整的皮肤文件。");
    case SkinReadResult::NoPngSignature:
        return QStringLiteral("原因：参数之后没有图片数据，不是皮肤文件或已损坏。");
    case SkinReadResult::TooManySizes:
        return QStringLiteral("原因：图片尺寸表超过 %1 项，文件已损坏。").arg(kPictureCount);
    case SkinReadResult::BlobPastEnd:
        return QStringLiteral("原因：图片数据超出文件末尾，文件被截断或已损坏。");
    case SkinReadResult::EmptyName:
        return QStringLiteral("原因：缺少皮肤名称。");
    case SkinReadResult::NoStatusPicture:
        return QStringLiteral("原因：缺少状态栏背景图片。");
    case SkinReadResult::NoCandidateBackground:
        return QStringLiteral("原因：缺少候选框背景图片。");
    case SkinReadResult::Ok:
        break;
    }
    return {};
}

FileDialogRequest SkinDialogRequest(FileDialogRequest::Kind kind, const QString& initialPath) {
    FileDialogRequest request;
    request.kind = kind;
    request.filterText = QStringLiteral("皮肤文件(*.IMS)");
    request.patterns = {QStringLiteral("*.ims")};
    if (kind == FileDialogRequest::Kind::Save)
        request.defaultExtension = QStringLiteral("ims");
    request.initialPath = initialPath;
    return request;
}

bool AskYes(Prompts& prompts, const QString& text, MessageIcon icon) {
    const MessageRequest request{kCaption, text, MessageButtons::YesNo, icon,
                                 MessageOwner::MainWindow};
    // Only an explicit Yes counts; callers stop on any other answer, so nothing is discarded or
    // overwritten without consent.
    return prompts.ShowMessage(request) == MessageAnswer::Yes;
}

void ReportUnreadable(Prompts& prompts, const QString& path, SkinReadResult why) {
    // Both values go into one arg call, which fills the markers in a single pass. A file name that
    // itself contains a marker such as %2 is shown as it is, where chained calls would replace it.
    prompts.ShowMessage(
        {kCaption,
         QStringLiteral("无法打开皮肤文件\r\n%1\r\n文件已损坏或皮肤资源不完整。\r\n%2")
             .arg(PrintableName(path), ReadFailureForUser(why)),
         MessageButtons::Ok, MessageIcon::Warning, MessageOwner::MainWindow});
}

// The lines of a skin's problems that the designer should know of right after opening it: what
// it lacks to be installed, and each stored picture that does not decode.
QStringList OpenedSkinNotes(const CSkinData& skin) {
    QStringList notes;
    if (const QStringList missing = skin.MissingParts(); !missing.isEmpty())
        notes << QStringLiteral("皮肤资源不完整，补齐之前不能安装。缺少：") +
                     missing.join(QStringLiteral("、"));
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        const Picture* picture = skin.GetPicture(SkinPicture(slot));
        // An empty slot gets no note here, since MissingParts reports what is required. Only a
        // picture that is stored but has no pixels is listed.
        if (!picture || picture->HasPixels())
            continue;
        const QString why =
            picture->Problem().isEmpty() ? QStringLiteral("无法解码") : picture->Problem();
        notes << QStringLiteral("图片无法显示，保存时原样保留：%1（%2）")
                     .arg(PictureDisplayName(SkinPicture(slot)), why);
    }
    return notes;
}

QString SaveIncompleteQuestion(const CSkinData& skin) {
    return QStringLiteral("皮肤资源不完整，是否继续保存？\n缺少：%1\n"
                          "保存后可以再次打开继续编辑，补齐之前不能安装。")
        .arg(skin.MissingParts().join(QStringLiteral("、")));
}

} // namespace

// Sums up a file's state as device, inode, size and modification time in nanoseconds: 5 s and 20
// ns become 5,000,000,020. The inode also tells apart a file that was replaced by renaming another
// over it, even at equal size and time. An empty path or a failing stat gives no stamp.
std::optional<FileStamp> StampOf(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp{uint64_t(info.st_dev), uint64_t(info.st_ino), int64_t(info.st_size),
                     int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

SkinFileRead ReadSkinToOpen(const QString& path) {
    // The stamp is taken before the read. If another program writes the file during the read, the
    // stamp is then older than the file and a later comparison shows the change; a stamp taken
    // afterwards would hide it.
    SkinFileRead read{StampOf(path), std::make_unique<CSkinData>(), SkinReadResult::Ok};
    read.result = ReadSkinFile(*read.skin, path, SkinReadRules::Unfinished);
    return read;
}

// m_path has to be declared before m_read in the class: members are initialised in declaration
// order, and the thread is started with m_path. std::async gives the thread its own copy of the
// path.
SkinReadAhead::SkinReadAhead(QString path)
    : m_path(std::move(path)), m_read(std::async(std::launch::async, ReadSkinToOpen, m_path)) {}

std::optional<SkinFileRead> SkinReadAhead::Take(const QString& path) {
    if (path != m_path || !m_read.valid())
        return std::nullopt;
    // Waits for the reading thread if it is still at work. get() also empties the future, so the
    // valid() check above lets a result be taken once.
    SkinFileRead read = m_read.get();
    // A file that had no stamp, or has changed since the read began, makes the result worthless,
    // and the caller reads the file afresh.
    if (!read.stamp || read.stamp != StampOf(path))
        return std::nullopt;
    return read;
}

FileDialogRequest OpenSkinDialogRequest(const QString& initialPath) {
    return SkinDialogRequest(FileDialogRequest::Kind::Open, initialPath);
}

FileDialogRequest SaveSkinDialogRequest(const QString& initialPath) {
    return SkinDialogRequest(FileDialogRequest::Kind::Save, initialPath);
}

// Turns the skin's name into a file name: " a/b:c " becomes "a_b_c.ims" and ".x" becomes "_x.ims".
// A name that is blank after trimming gives an empty string, which SaveDialogStart takes as no
// suggestion.
QString SuggestedSkinFileName(const CSkinData& skin) {
    // Counted in UTF-16 units without the extension, so the result has at most 68.
    constexpr qsizetype kLongestStem = 64;
    QString stem = TextOf(skin.params.nameText.text).trimmed().left(kLongestStem);
    for (QChar& c : stem) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    // A leading dot would make the file hidden on Unix systems.
    if (stem.startsWith(u'.'))
        stem[0] = u'_';
    return stem.isEmpty() ? QString() : stem + QStringLiteral(".ims");
}

FileCommands::FileCommands(QString startupPath) : m_currentPath(std::move(startupPath)) {}

int FileCommands::CreateNewSkin(int screenDpiY) {
    // The current path is left alone, so a path given at start-up still names the file that a save
    // goes to.
    m_skin = std::make_unique<CSkinData>();
    m_skin->SetNewSkinDefaults(screenDpiY);
    m_modified = 0;
    return 1;
}

void FileCommands::OpenSkin(Prompts& prompts, const std::optional<QString>& path,
                            const SkinHandOver& handOver) {
    // Taken out of the member before any question, so the result serves this call alone. If the
    // user declines or opens another file, it is dropped on return and no later open meets it.
    const std::unique_ptr<SkinReadAhead> ahead = std::move(m_readAhead);
    if (m_modified &&
        !AskYes(prompts, QStringLiteral("当前皮肤尚未保存，是否放弃？"), MessageIcon::Information))
        return;
    QString target;
    if (path) {
        target = *path;
    } else {
        FileDialogRequest request = OpenSkinDialogRequest(DialogStart());
        if (m_importer)
            request.moreFilters.push_back(m_importFilter);
        const std::optional<QString> chosen = ChooseSkinFile(prompts, request);
        if (!chosen)
            return;
        target = *chosen;
    }
    // The importer sees the target before the skin reader does. No value means the file is not one
    // it handles, and the open goes on below. A value without a skin is a failed import, which
    // OpenImported reports.
    if (m_importer) {
        if (std::optional<ImportedSkin> imported = m_importer(target)) {
            OpenImported(prompts, target, std::move(*imported), handOver);
            return;
        }
    }
    if (target.isEmpty() || !QFileInfo::exists(target)) {
        // A later Save creates the file.
        m_currentPath = target;
        // The stamp belongs to the previous file and must not be compared with whatever later
        // appears at the new path.
        m_stamp.reset();
        return;
    }

    std::optional<SkinFileRead> readAhead = ahead ? ahead->Take(target) : std::nullopt;
    SkinFileRead read = readAhead ? std::move(*readAhead) : ReadSkinToOpen(target);
    if (read.result != SkinReadResult::Ok) {
        // The old skin stays. A start-up path that names an unreadable file must not become
        // the file that Save overwrites without asking.
        if (path && m_currentPath == target)
            m_currentPath.clear();
        ReportUnreadable(prompts, target, read.result);
        return;
    }
    // The new skin is in place before the old one goes, so no page sees a released skin.
    std::unique_ptr<CSkinData> old = std::exchange(m_skin, std::move(read.skin));
    m_currentPath = target;
    m_stamp = read.stamp;
    if (handOver)
        handOver(m_skin.get());
    old.reset();
    // Last: reloading the pages' fields reports changes.
    m_modified = 0;
    if (const QStringList notes = OpenedSkinNotes(*m_skin); !notes.isEmpty())
        prompts.ShowMessage({kCaption, notes.join(u'\n'), MessageButtons::Ok,
                             MessageIcon::Information, MessageOwner::MainWindow});
}

void FileCommands::OpenImported(Prompts& prompts, const QString& source, ImportedSkin imported,
                                const SkinHandOver& handOver) {
    // A failed import returns before anything is replaced, so the current skin, path and modified
    // mark stay.
    if (!imported.skin) {
        prompts.ShowMessage(
            {kCaption,
             QStringLiteral("无法导入%1\n原因：%2").arg(PrintableName(source), imported.error),
             MessageButtons::Ok, MessageIcon::Warning, MessageOwner::MainWindow});
        return;
    }
    // This clears the current path, so the next save does not write to the imported source but
    // asks for a name, as the message below announces.
    AdoptUnsavedSkin(std::move(imported.skin), handOver);
    QString text = QStringLiteral("已导入%1，保存时请选择皮肤文件名。").arg(PrintableName(source));
    if (!imported.losses.isEmpty())
        text += QStringLiteral("\n\n皮肤无法带入：\n") + imported.losses.join(u'\n');
    prompts.ShowMessage(
        {kCaption, text, MessageButtons::Ok, MessageIcon::Information, MessageOwner::MainWindow});
}

bool FileCommands::OpenNewSkin(Prompts& prompts, std::unique_ptr<CSkinData> skin,
                               const SkinHandOver& handOver) {
    // Checked before the question, so the user is not asked to give up changes for a skin that
    // does not exist.
    if (!skin)
        return false;
    if (m_modified &&
        !AskYes(prompts, QStringLiteral("当前皮肤尚未保存，是否放弃？"), MessageIcon::Information))
        return false;
    AdoptUnsavedSkin(std::move(skin), handOver);
    return true;
}

void FileCommands::AdoptUnsavedSkin(std::unique_ptr<CSkinData> skin, const SkinHandOver& handOver) {
    // A new skin that has no file yet: the first save asks where it goes, and until then it
    // counts as modified. The new skin is in place before the old one goes.
    std::unique_ptr<CSkinData> old = std::exchange(m_skin, std::move(skin));
    m_currentPath.clear();
    m_stamp.reset();
    if (handOver)
        handOver(m_skin.get());
    old.reset();
    m_modified = 1;
}

// Loads the skin from copyPath but makes skinPath the current file, so a save goes to the skin's
// own file and not to the copy. Unlike OpenSkin it does not ask about unsaved changes; a copy that
// does not read leaves the present skin in place.
bool FileCommands::RecoverSkin(Prompts& prompts, const QString& copyPath, const QString& skinPath,
                               const SkinHandOver& handOver) {
    auto recovered = std::make_unique<CSkinData>();
    if (const SkinReadResult read = ReadSkinFile(*recovered, copyPath, SkinReadRules::Unfinished);
        read != SkinReadResult::Ok) {
        ReportUnreadable(prompts, copyPath, read);
        return false;
    }
    std::unique_ptr<CSkinData> old = std::exchange(m_skin, std::move(recovered));
    m_currentPath = skinPath;
    // Taken now, so a change made to the file from here on raises the question at the next save.
    // An empty skinPath gives no stamp, and the save then asks for a file name.
    m_stamp = StampOf(skinPath);
    if (handOver)
        handOver(m_skin.get());
    old.reset();
    m_modified = 1;
    return true;
}

// Returns 0 when there is no skin or the user declines or cancels a question; otherwise the result
// is that of SaveToFile. The question about missing parts comes first, so it is asked once whether
// the save goes in place or to a chosen file.
int FileCommands::SaveSkin(Prompts& prompts, int saveAs) {
    if (!m_skin)
        return 0;
    if (!m_skin->IsComplete() &&
        !AskYes(prompts, SaveIncompleteQuestion(*m_skin), MessageIcon::Question))
        return 0;
    if (saveAs || m_currentPath.isEmpty())
        return SaveAsChosenFile(prompts);
    switch (AskAboutOutsideChange(prompts)) {
    case InPlace::Write:
        return WriteTo(prompts, m_currentPath);
    case InPlace::SaveAs:
        return SaveAsChosenFile(prompts);
    case InPlace::Cancel:
        break;
    }
    return 0;
}

FileCommands::InPlace FileCommands::AskAboutOutsideChange(Prompts& prompts) const {
    // Both stamps are optional, and an existing file differs from an empty m_stamp. If OpenSkin
    // was given a path with no file and another program has since created one there, the user is
    // asked before it is overwritten.
    const std::optional<FileStamp> now = StampOf(m_currentPath);
    // A file deleted meanwhile holds nothing a save could lose.
    if (!now || now == m_stamp)
        return InPlace::Write;
    // The values are the positions of the buttons in the list below (0, 1, 2), so both must keep
    // the same order. An answer that is neither of the first two cancels the save.
    enum { Overwrite, SaveAs, Cancel };
    const ChoiceRequest question{
        kCaption,
        QStringLiteral("文件已被其他程序修改"),
        {QStringLiteral("覆盖"), QStringLiteral("另存为"), QStringLiteral("取消")},
        Cancel,
        MessageIcon::Warning,
        MessageOwner::MainWindow};
    switch (prompts.AskChoice(question)) {
    case Overwrite:
        return InPlace::Write;
    case SaveAs:
        return InPlace::SaveAs;
    default:
        return InPlace::Cancel;
    }
}

int FileCommands::SaveAsChosenFile(Prompts& prompts) {
    const std::optional<QString> chosen =
        ChooseSkinFile(prompts, SaveSkinDialogRequest(SaveDialogStart()));
    // An empty path is treated like a cancelled dialog.
    if (!chosen || chosen->isEmpty())
        return 0;
    // Here existence alone raises the question and stamps play no part, so choosing the current
    // file again asks as well.
    if (QFileInfo::exists(*chosen) &&
        !AskYes(prompts, QStringLiteral("皮肤文件已经存在，是否覆盖？"), MessageIcon::Question))
        return 0;
    return WriteTo(prompts, *chosen);
}

QString FileCommands::SaveDialogStart() const {
    const QString suggested = m_skin ? SuggestedSkinFileName(*m_skin) : QString();
    // The suggestion is used only for a skin without a file. With no folder remembered and the
    // name "abc", the dialog starts at abc.ims in the home folder.
    if (!m_currentPath.isEmpty() || suggested.isEmpty())
        return DialogStart();
    return QDir(m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder).filePath(suggested);
}

std::optional<QString> FileCommands::ChooseSkinFile(Prompts& prompts,
                                                    const FileDialogRequest& request) {
    std::optional<QString> chosen = prompts.ChooseFile(request);
    // The folder is remembered as soon as a file is chosen, even if the open or save that follows
    // fails or is declined.
    if (chosen && !chosen->isEmpty())
        m_lastFolder = QFileInfo(*chosen).absolutePath();
    return chosen;
}

int FileCommands::WriteTo(Prompts& prompts, const QString& target) {
    // Set before the write and kept if it fails, so the next plain save tries the same file
    // without a dialog.
    m_currentPath = target;
    const int written = m_skin->SaveToFile(target, prompts);
    // Whatever is there now is what the user chose to write over: a failed write asks no
    // second time about a file that was already there.
    m_stamp = StampOf(target);
    return written;
}

// Yields 1 when at least one of the three slots is filled, and 0 also when there is no skin.
int FileCommands::HasPictures() const {
    return m_skin && (m_skin->HasPicture(Status) || m_skin->HasPicture(HorzCand) ||
                      m_skin->HasPicture(VertCand));
}
