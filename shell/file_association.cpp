#include "file_association.h"

#include "desktop_entry_file.h"
#include "file_write.h"
#include "resource_picture.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Our MIME package is a few hundred bytes; the desktop's caches of every type and entry grow
// with what is installed, but stay far below this.
constexpr qint64 kMaxSmallFileBytes = 1024 * 1024;
constexpr qint64 kMaxCacheBytes = 64 * 1024 * 1024;

const QString kDefaultApplications = QStringLiteral("Default Applications");
const QString kDesktopEntry = QStringLiteral("Desktop Entry");

// On Linux this is $XDG_DATA_HOME, or ~/.local/share when that is unset.
QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
QString ConfigHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
QString MimePackagePath(const QString& fileTypeId) {
    return DataHome() + QStringLiteral("/mime/packages/") + fileTypeId + QStringLiteral(".xml");
}
QString DesktopEntryId(const QString& fileTypeId) {
    return fileTypeId + QStringLiteral(".desktop");
}
QString DesktopEntryPath(const QString& fileTypeId) {
    return DataHome() + QStringLiteral("/applications/") + DesktopEntryId(fileTypeId);
}
QString MimeAppsPath() {
    return ConfigHome() + QStringLiteral("/mimeapps.list");
}

// Inside a quoted Exec argument these four are taken literally only after a backslash.
bool NeedsEscapeInQuotes(QChar c) {
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

// The MIME type our package file declares for `extension`, or an empty string.
QString DeclaredMimeType(const QString& fileTypeId, const QString& extension) {
    const FileRead file =
        ReadRegularFile(MimePackagePath(fileTypeId), kMaxSmallFileBytes, Links::Follow);
    if (file.result != FileReadResult::Ok)
        return {};
    QXmlStreamReader xml(file.bytes);
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"mime-type")
            type = attributes.value(QStringLiteral("type")).toString();
        else if (xml.name() == u"glob" &&
                 attributes.value(QStringLiteral("pattern"))
                         .compare(QString(u'*' + extension), Qt::CaseInsensitive) == 0)
            return type;
    }
    return {};
}

bool WriteMimePackage(const QString& extension, const QString& fileTypeId, const QString& icon) {
    if (!QDir().mkpath(DataHome() + QStringLiteral("/mime/packages")))
        return false;
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(
        QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), SkinMimeType(fileTypeId));
    xml.writeTextElement(QStringLiteral("comment"), QStringLiteral("霁川输入法皮肤文件"));
    xml.writeEmptyElement(QStringLiteral("icon"));
    xml.writeAttribute(QStringLiteral("name"), icon);
    xml.writeEmptyElement(QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), u'*' + extension);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError() && WriteWholeFile(MimePackagePath(fileTypeId), bytes);
}

bool WriteDesktopEntry(const QString& fileTypeId, const QString& command) {
    // Starts empty on purpose, without Load: the entry belongs to this program and is replaced as
    // a whole, unlike the shared mimeapps.list.
    DesktopEntryFile entry;
    entry.SetValue(kDesktopEntry, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.SetValue(kDesktopEntry, QStringLiteral("Name"), QStringLiteral("霁川皮肤编辑器"));
    entry.SetValue(kDesktopEntry, QStringLiteral("Comment"),
                   QStringLiteral("编辑霁川输入法的皮肤"));
    // SetValue adds the key file's own escapes on top of the quoting in the command, so a
    // backslash in the command is doubled in the file. Value removes that layer again, which lets
    // IsFileAssociationCurrent compare plain commands.
    entry.SetValue(kDesktopEntry, QStringLiteral("Exec"), command);
    entry.SetValue(kDesktopEntry, QStringLiteral("Icon"), ApplicationIcon());
    // The MimeType key is a list, whose items each end in a semicolon.
    entry.SetValue(kDesktopEntry, QStringLiteral("MimeType"), SkinMimeType(fileTypeId) + u';');
    entry.SetValue(kDesktopEntry, QStringLiteral("Categories"), QStringLiteral("Graphics;"));
    entry.SetValue(kDesktopEntry, QStringLiteral("Terminal"), QStringLiteral("false"));
    return QDir().mkpath(DataHome() + QStringLiteral("/applications")) &&
           entry.Save(DesktopEntryPath(fileTypeId));
}

// The list of desktop entries with `entry` first; the others follow in their order, so the
// user's fallbacks stay, and a trailing ";" stays as the list had it.
QString WithEntryFirst(const QString& list, const QString& entry) {
    // With entry "b.desktop", the list "a.desktop;b.desktop;" becomes "b.desktop;a.desktop;".
    // Removing the entry first avoids a duplicate; an empty list gives just "b.desktop".
    QStringList entries = list.split(u';', Qt::SkipEmptyParts);
    entries.removeAll(entry);
    entries.prepend(entry);
    return entries.join(u';') + (list.endsWith(u';') ? QStringLiteral(";") : QString());
}

bool WriteDefaultApplication(const QString& fileTypeId) {
    DesktopEntryFile mimeApps;
    // A missing file starts empty; one that is there but cannot be read (a FIFO, too large,
    // no permission) is left alone rather than replaced by our line alone.
    const FileReadResult read = mimeApps.Load(MimeAppsPath());
    if (read != FileReadResult::Ok && read != FileReadResult::NoSuchFile)
        return false;
    const QString mimeType = SkinMimeType(fileTypeId);
    const QString current = mimeApps.Value(kDefaultApplications, mimeType).value_or(QString());
    mimeApps.SetValue(kDefaultApplications, mimeType,
                      WithEntryFirst(current, DesktopEntryId(fileTypeId)));
    return QDir().mkpath(ConfigHome()) && mimeApps.Save(MimeAppsPath());
}

QString IconThemeFolder() {
    return DataHome() + QStringLiteral("/icons/hicolor");
}

// Writes the icon unless the file there holds it already; true when it wrote.
bool WriteIconFile(const QString& resourcePath, const QString& target) {
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = resource.readAll();
    const QFileInfo existing(target);
    if (existing.isFile() && existing.size() == bytes.size() &&
        ReadRegularFile(target, bytes.size(), Links::Follow).bytes == bytes)
        return false;
    return existing.absoluteDir().mkpath(QStringLiteral(".")) && WriteWholeFile(target, bytes);
}

bool RunIfInstalled(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Whether the desktop's caches, where their tools are installed, know the type and its
// entry: a start that died between writing the association and running the tools left them
// without it, and the association alone would count as current from then on.
bool DesktopCachesKnow(const QString& extension, const QString& fileTypeId) {
    const QString type = SkinMimeType(fileTypeId);
    auto knows = [](const QString& tool, const QString& cache, const QList<QByteArray>& parts) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return true;
        const QByteArray text = ReadRegularFile(cache, kMaxCacheBytes, Links::Follow).bytes;
        return std::all_of(parts.begin(), parts.end(),
                           [&](const QByteArray& part) { return text.contains(part); });
    };
    return knows(QStringLiteral("update-mime-database"),
                 DataHome() + QStringLiteral("/mime/globs2"),
                 {(u':' + type + QStringLiteral(":*") + extension).toUtf8()}) &&
           knows(QStringLiteral("update-desktop-database"),
                 DataHome() + QStringLiteral("/applications/mimeinfo.cache"),
                 {(type + u'=').toUtf8(), DesktopEntryId(fileTypeId).toUtf8()});
}

// Without a cache that is newer than the theme's folders, Qt's icon lookup in every Qt program
// of the user tries each icon name in each folder of the theme (tens of thousands of access
// calls before its first frame): the cache must follow every change of the folders.
void RefreshIconCacheIfStale() {
    if (!IsIconCacheCurrent(IconThemeFolder()))
        RunIfInstalled(
            QStringLiteral("gtk-update-icon-cache"),
            {QStringLiteral("-f"), QStringLiteral("-t"), QStringLiteral("-q"), IconThemeFolder()});
}

} // namespace

QString SkinMimeType(const QString& fileTypeId) {
    return QStringLiteral("application/x-") + fileTypeId.toLower();
}

// Builds the Exec line, which has two layers of special characters: quoting and field codes. The
// path /opt/a$b 5%/edit becomes "/opt/a\$b 5%%/edit" %f, with the quotes keeping the space. The %f
// stays outside the quotes so that the desktop replaces it with the opened file. The stored Exec
// value is compared with this text, so changing the format makes existing associations count as
// outdated.
QString AssociationCommand(const QString& executablePath) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : executablePath) {
        if (c == u'%') {
            quoted += QStringLiteral("%%"); // a field code would be expanded
            continue;
        }
        if (NeedsEscapeInQuotes(c))
            quoted += u'\\';
        quoted += c;
    }
    return quoted + QStringLiteral("\" %f");
}

// Serves both as the file name of the installed document icon and as the name in the MIME package;
// the two must match for the desktop to find the picture.
QString AssociationIcon() {
    return QStringLiteral("application-x-vozuvadi");
}
QString ApplicationIcon() {
    return QStringLiteral("qiro-skin-editor");
}

int InstallAssociationIcons() {
    const struct {
        int id;
        QString context;
        QString name;
    } icons[] = {{kApplicationIcon, QStringLiteral("apps"), ApplicationIcon()},
                 {kDocumentIcon, QStringLiteral("mimetypes"), AssociationIcon()}};
    int written = 0;
    for (const auto& icon : icons) {
        for (int size : ResourceIconSizes(icon.id)) {
            const QString target =
                QStringLiteral("%1/%2x%2/%3/%4.png")
                    .arg(IconThemeFolder(), QString::number(size), icon.context, icon.name);
            written += WriteIconFile(ResourceIconPath(icon.id, size), target);
        }
    }
    // Icon caches compare their time with the theme folder's: a newer folder makes the desktop
    // look at the files again.
    if (written)
        ::utimensat(AT_FDCWD, QFile::encodeName(IconThemeFolder()).constData(), nullptr, 0);
    RefreshIconCacheIfStale();
    return written;
}

bool IsIconCacheCurrent(const QString& themeFolder) {
    const QFileInfo cache(themeFolder + QStringLiteral("/icon-theme.cache"));
    if (!cache.isFile())
        return false;
    // As the icon loaders judge it: no folder of the theme changed after the cache was made.
    const QDateTime made = cache.lastModified();
    if (QFileInfo(themeFolder).lastModified() > made)
        return false;
    QDirIterator folders(themeFolder, QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        if (QFileInfo(folders.next()).lastModified() > made)
            return false;
    }
    return true;
}

int IsFileAssociationCurrent(const QString& extension, const QString& fileTypeId,
                             const QString& command) {
    const QString mimeType = DeclaredMimeType(fileTypeId, extension);
    if (mimeType.isEmpty())
        return 0;
    DesktopEntryFile mimeApps;
    if (mimeApps.Load(MimeAppsPath()) != FileReadResult::Ok)
        return 0;
    // The first entry of the list is the default. Desktop file names are case-sensitive: any
    // other spelling names another file.
    const QString defaultApp =
        mimeApps.Value(kDefaultApplications, mimeType).value_or(QString()).section(u';', 0, 0);
    if (defaultApp != DesktopEntryId(fileTypeId))
        return 0;
    DesktopEntryFile entry;
    if (entry.Load(DesktopEntryPath(fileTypeId)) != FileReadResult::Ok)
        return 0;
    const std::optional<QString> exec = entry.Value(kDesktopEntry, QStringLiteral("Exec"));
    return exec && *exec == command ? 1 : 0;
}

int WriteFileAssociation(const QString& extension, const QString& fileTypeId,
                         const QString& command, const QString& icon) {
    // The package goes first: the other two files only refer to the type it declares, so without
    // it they are not written.
    if (!WriteMimePackage(extension, fileTypeId, icon))
        return 0;
    WriteDesktopEntry(fileTypeId, command);
    WriteDefaultApplication(fileTypeId);
    return 1;
}

// Must run after the files are written, since both tools build their databases from these folders.
// The MIME tool takes the mime folder itself, not its packages subfolder.
void TellDesktopAssociationsChanged() {
    RunIfInstalled(QStringLiteral("update-mime-database"), {DataHome() + QStringLiteral("/mime")});
    RunIfInstalled(QStringLiteral("update-desktop-database"),
                   {DataHome() + QStringLiteral("/applications")});
}

int RegisterFileAssociation(const QString& executablePath) {
    const QString extension = QString::fromUtf16(kSkinExtension);
    const QString fileTypeId = QString::fromUtf16(kSkinFileTypeId);
    const QString command = AssociationCommand(executablePath);
    // The icons are checked at every start, so that a current association gets them too.
    InstallAssociationIcons();
    if (IsFileAssociationCurrent(extension, fileTypeId, command)) {
        if (!DesktopCachesKnow(extension, fileTypeId))
            TellDesktopAssociationsChanged();
        return 0;
    }
    WriteFileAssociation(extension, fileTypeId, command, AssociationIcon());
    TellDesktopAssociationsChanged();
    return 1;
}
