#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CSkinData;

// Bringing a theme of fcitx5's classic user interface in as a new skin: the reading of its
// theme.conf as fcitx5 reads it, and a pure mapping from the read values and the pictures they
// name to a skin, with what the skin cannot carry. No files are written here.

// theme.conf as fcitx5's own INI reader gives it: groups by their full path
// ("InputPanel/Background/Margin"), keys as they stand ("Name[zh_CN]" is a key of its own), the
// last of a repeated key, a value in double quotes unquoted. QSettings is not used: it reads
// "Name[zh_CN]" and keys with "%" or "\" as its own escapes and gives another key.
using FcitxIniGroup = QMap<QString, QString>;
using FcitxIni = QMap<QString, FcitxIniGroup>;
FcitxIni ParseFcitxIni(const QByteArray& text);

// Something of the source the skin has no place for, told to the user.
struct ImportLoss {
    QString key;  // stable name for --json
    QString text; // one line for people
};

enum class ImportWindows { Both, Horz, Vert };

// The pictures the mapping uses, by the file name theme.conf gives; a null image for one that
// is not there.
using ImportPictures = std::function<QImage(const QString& fileName)>;

// The file names of the pictures the mapping of `conf` uses (only those: a theme's menu
// pictures are never read).
QStringList Fcitx5PicturesUsed(const FcitxIni& conf);

// Why a theme cannot be imported; empty when it can. Values out of range, colours that do not
// read, a missing picture.
struct ImportResult {
    std::unique_ptr<CSkinData> skin;
    std::vector<ImportLoss> losses;
    QString error; // set: nothing to save
    QString kind;  // "fcitx5" or "fcitx4", once the source is known
};

// The skin for `conf` with `pictures`, its windows as asked. Absent keys take fcitx5's
// defaults. The sample drawing's text sizes (96 dpi) turn the text margins into row height and
// spacing, as the export does the other way.
ImportResult MapFcitx5ThemeToSkin(const FcitxIni& conf, const ImportPictures& pictures,
                                  ImportWindows windows);

// fcitx4's skin description (fcitx_skin.conf), read the same way: the main bar becomes the
// status bar and its buttons, the input bar both candidate windows.
QStringList Fcitx4PicturesUsed(const FcitxIni& conf);
QStringList Fcitx4OptionalPictures();
ImportResult MapFcitx4SkinToSkin(const FcitxIni& conf, const ImportPictures& pictures,
                                 ImportWindows windows);

// A folder with theme.conf (fcitx5) or fcitx_skin.conf (fcitx4), or that file itself: read, its
// pictures loaded (each inside the folder, regular, decodable, within the picture limits) and
// mapped. Nothing is written; the result's error says why a source is refused.
ImportResult ImportSkinSource(const QString& source, ImportWindows windows);
// Whether `path` names such a source (for the editor's open and drop).
bool IsImportSource(const QString& path);
