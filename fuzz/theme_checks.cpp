/*
 * Exports a skin that parses as fcitx5 themes and checks the result without installing it. The
 * folder name is tested first, then the text of each theme.conf is parsed back by a small strict
 * reader. The parsed values are compared with the theme's own texts, and the picture names in them
 * with the pictures the theme carries. The first broken property ends the check with its
 * description.
 */
#include "theme_checks.h"

#include "fcitx5_theme.h"
#include "skin_data.h"
#include "skin_file.h"

#include <QRegularExpression>
#include <map>
#include <set>

namespace {

// A slash would make the name a path, and a leading dot covers "." and ".." as well as hidden
// names.
const char* CheckFolderName(const QString& folder) {
    if (folder.isEmpty() || folder.contains(u'/') || folder.startsWith(u'.'))
        return "a theme folder name leads out of the themes folder or is hidden";
    for (QChar c : folder) {
        // Other_Format takes in the invisible direction marks, such as U+202E, which can make a
        // name display in another order than it is stored.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return "a theme folder name holds a control or format character";
    }
    return nullptr;
}

// A value as fcitx5 reads it: as it stands, or unquoted with \" \\ and \n undone.
QString ReadValue(const QString& value) {
    // The length test keeps a lone quote as it is, since that one character both starts and ends
    // the value.
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        return value;
    QString text;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        // A backslash right before the closing quote has nothing to escape and is kept. In "a\n",
        // five characters with its quotes, the backslash at index 2 passes the test (4 < 5) and
        // becomes a line break with the n.
        if (value[i] == u'\\' && i + 2 < value.size()) {
            ++i;
            text += value[i] == u'n' ? QChar(u'\n') : value[i];
        } else {
            text += value[i];
        }
    }
    return text;
}

// The keys of theme.conf by group, or nothing when a line is neither a group, a key nor
// blank, or a key comes twice in its group.
std::optional<std::map<QString, std::map<QString, QString>>> ParseConf(const QByteArray& conf) {
    // A value runs to the line's end, whatever it holds.
    static const QRegularExpression group(QStringLiteral("^\\[([A-Za-z/]+)\\]\\z"));
    static const QRegularExpression key(QStringLiteral("^([A-Za-z]+)=(.*)\\z"),
                                        QRegularExpression::DotMatchesEverythingOption);
    std::map<QString, std::map<QString, QString>> groups;
    std::map<QString, QString>* current = nullptr;
    // Splits at line feeds only, so a carriage return stays inside the value and has to match like
    // any other character.
    for (const QString& line : QString::fromUtf8(conf).split(u'\n')) {
        if (line.isEmpty())
            continue;
        if (const auto match = group.match(line); match.hasMatch()) {
            if (groups.count(match.captured(1)))
                return std::nullopt;
            // The pointer stays valid as more groups are added, because std::map does not move its
            // elements. Until the first group it is null, and a key line found then is refused.
            current = &groups[match.captured(1)];
        } else if (const auto pair = key.match(line); pair.hasMatch() && current) {
            // emplace leaves an existing key alone and reports false, which is how a repeated key
            // is noticed.
            if (!current->emplace(pair.captured(1), ReadValue(pair.captured(2))).second)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return groups;
}

// The picture names are gathered before the groups are searched for references to them.
const char* CheckTheme(const Fcitx5Theme& theme) {
    const auto groups = ParseConf(Fcitx5ThemeConf(theme));
    if (!groups)
        return "theme.conf holds a line that is no group or key, or a key twice";
    const auto metadata = groups->find(QStringLiteral("Metadata"));
    if (metadata == groups->end())
        return "theme.conf has no [Metadata]";
    const std::pair<const char*, const QString*> texts[] = {
        {"Name", &theme.name}, {"Author", &theme.author}, {"Description", &theme.description}};
    for (const auto& [name, text] : texts) {
        const auto value = metadata->second.find(QString::fromLatin1(name));
        // A lone surrogate of a damaged text has no UTF-8 form: it is written as "?".
        const QString expected = QString::fromUtf8(text->toUtf8());
        if (value == metadata->second.end() || value->second != expected)
            return "a metadata value of theme.conf does not read back to the skin's text";
    }
    std::set<QString> pictures;
    for (const Fcitx5Picture& picture : theme.pictures) {
        if (picture.fileName.isEmpty() || picture.fileName.contains(u'/') || picture.image.isNull())
            return "a picture of the theme has no plain file name or no pixels";
        // Pictures of one theme share a folder, where a second file of the same name would replace
        // the first.
        if (!pictures.insert(picture.fileName).second)
            return "two pictures of the theme share a file name";
    }
    for (const auto& [groupName, keys] : *groups) {
        // Looks in every group; one without these keys passes. An empty value fails, since no
        // picture with an empty name got past the loop above.
        for (const char* named : {"Image", "Overlay"}) {
            const auto file = keys.find(QString::fromLatin1(named));
            if (file != keys.end() && !pictures.count(file->second))
                return "theme.conf names a picture the theme does not hold";
        }
    }
    return nullptr;
}

} // namespace

const char* CheckFcitx5Themes(std::span<const std::byte> bytes) {
    CSkinData skin;
    if (ParseSkinBytes(skin, bytes) != SkinReadResult::Ok)
        return nullptr; // the command exports only skins that read
    // No value means that no folder name could be made from the skin's name. The themes are then
    // still built and checked, under the name "theme".
    const std::optional<QString> folder = SafeThemeFolderName(TextOf(skin.params.nameText.text));
    if (folder) {
        if (const char* broken = CheckFolderName(*folder))
            return broken;
    }
    for (const Fcitx5Theme& theme :
         ThemesFor(skin, QStringLiteral("both"), folder.value_or(QStringLiteral("theme")))) {
        if (const char* broken = CheckTheme(theme))
            return broken;
    }
    return nullptr;
}
