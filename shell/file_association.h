#pragma once

#include <QString>

// The ".ims" association on a freedesktop desktop: a MIME type with the glob "*.ims" (a
// package file under $XDG_DATA_HOME/mime/packages), a desktop entry named after the file-type
// identifier (under $XDG_DATA_HOME/applications) and that entry as the type's default
// application ($XDG_CONFIG_HOME/mimeapps.list).

inline constexpr char16_t kSkinExtension[] = u".ims";
inline constexpr char16_t kSkinFileTypeId[] = u"Vozuvadi";

// The MIME type of a file-type identifier: "application/x-vozuvadi" for "Vozuvadi".
QString SkinMimeType(const QString& fileTypeId);
// The desktop entry's command for an executable: the path quoted as the desktop entry format
// requires, then the file argument.
QString AssociationCommand(const QString& executablePath);
// Icon names the association and the installed icons share.
QString AssociationIcon();
QString ApplicationIcon();

// 1 when the extension's type has the identifier's entry (exactly, as file names are) as its
// default application and that entry runs exactly `command`; else 0.
int IsFileAssociationCurrent(const QString& extension, const QString& fileTypeId,
                             const QString& command);
// Writes the MIME type, the desktop entry and the default application. 0 when the MIME type
// cannot be written (nothing else is then written); failures after it are ignored.
int WriteFileAssociation(const QString& extension, const QString& fileTypeId,
                         const QString& command, const QString& icon);
// Rebuilds the desktop's MIME and desktop-entry caches with the freedesktop tools, where they
// are installed.
void TellDesktopAssociationsChanged();

// Puts the program's icon and the skin document's icon, in all their sizes, into the icon theme
// under $XDG_DATA_HOME/icons/hicolor, where the desktop entry and the MIME type find them by
// name. Files that hold the icon already are left alone. The theme's icon cache is made anew
// (gtk-update-icon-cache, where installed) whenever it is missing or older than the theme's
// folders. Gives the number of icon files written.
int InstallAssociationIcons();
// Whether the icon theme folder has an icon cache newer than all its folders, which is what
// makes icon loaders use it.
bool IsIconCacheCurrent(const QString& themeFolder);

// What the editor does at every start: installs the icons, writes the association for this
// executable unless it is current, then tells the desktop; a current association whose
// desktop caches do not know it yet (a start that died before telling the desktop) is told
// again. 1 when it wrote the association, 0 when it was current.
int RegisterFileAssociation(const QString& executablePath);
