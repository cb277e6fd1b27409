#pragma once

#include "cand_layout.h"
#include "sample_content.h"
#include "skin_params.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class CSkinData;

// A candidate window of a skin as a theme of fcitx5's classic user interface: the values of
// its theme.conf and the pictures the file names. Plain data, so that the mapping from a skin
// can be tested without writing anything.

struct Fcitx5Picture {
    QString fileName; // inside the theme folder
    QImage image;
};

// One part of the panel painted from a picture or, without one, a filled colour.
struct Fcitx5Background {
    QString image; // file name of one of the theme's pictures; empty: none
    QColor color = QColor(0, 0, 0, 0);
    QColor borderColor = QColor(0, 0, 0, 0);
    int borderWidth = 0;
    Margins margin{}; // the parts of the picture that are never stretched
    QString overlay;  // picture placed by gravity over the background
    QString gravity;  // "Top Left", "Top Right", "Bottom Left" or "Bottom Right"
};

// Something of the skin the theme format has no place for, told to the user.
struct Fcitx5Loss {
    QString key;  // stable name for --json
    QString text; // one line for people
    bool operator==(const Fcitx5Loss&) const = default;
};

struct Fcitx5Theme {
    QString folderName; // the theme's name in the themes folder and in Theme=
    bool horizontal = true;
    // [Metadata]
    QString name, author, description;
    int version = 1;
    // [InputPanel]
    QColor normalColor, highlightCandidateColor;
    // The highlighted part of the typed code (fcitx5 shows the rest in normalColor) and what is
    // behind it: the code string's colour, nothing behind.
    QColor highlightColor, highlightBackgroundColor;
    // The number (label) and suffix (comment) colours, read by fcitx5 5.1.18 and later; older
    // versions draw both in the candidate's colour.
    QColor candidateLabelColor, highlightCandidateLabelColor;
    QColor candidateCommentColor, highlightCandidateCommentColor;
    bool fullWidthHighlight = true;
    Fcitx5Background background, highlight;
    Margins contentMargin{}, textMargin{};
    QString prevPage, nextPage; // empty: the skin has no such button
    // [Menu]
    QColor menuNormalColor, menuHighlightColor;
    Fcitx5Background menuBackground, menuHighlight;
    std::vector<Fcitx5Picture> pictures;
    std::vector<Fcitx5Loss> losses;
};

// The sample content as our renderer lays it out on a screen of 96 dots per inch: the sizes
// the theme's margins and pictures are taken from (fcitx5 scales a theme itself on denser
// screens).
struct Fcitx5SampleWindow {
    QString code;
    std::vector<CandItem> items;
    CandTextMetrics metrics;
    CandLayout layout;
};
Fcitx5SampleWindow LayoutFcitx5Sample(const CSkinData& skin, bool horizontal);

// `text` as well-formed Unicode: each lone surrogate becomes U+FFFD, as it does in a file name,
// so that the folder, theme.conf and Theme= all spell a name the same way.
QString WellFormedText(const QString& text);

// The folder name for a skin name, made well-formed first: characters a folder name or a theme list
// cannot hold become "_", surrounding blanks go, a leading "." becomes "_". Nothing when the name
// is empty or would lead out of the themes folder ("..", ".", a "/" anywhere).
std::optional<QString> SafeThemeFolderName(const QString& skinName);

// The theme of one window of `skin`, whose background that window must have; `folderName`
// is the name SafeThemeFolderName gave.
Fcitx5Theme MapSkinToFcitx5Theme(const CSkinData& skin, bool horizontal, const QString& folderName);

// The text of theme.conf.
QByteArray Fcitx5ThemeConf(const Fcitx5Theme& theme);
// Whether two themes would look the same: everything but their names.
bool SameFcitx5Look(const Fcitx5Theme& a, const Fcitx5Theme& b);

// The themes of the windows asked for ("horz", "vert" or "both"): the horizontal window as
// `name`, the vertical one as `name`-vertical, or one theme alone when both would look the
// same (fcitx5 has one panel for both orientations). Only windows with a background.
std::vector<Fcitx5Theme> ThemesFor(const CSkinData& skin, const QString& window,
                                   const QString& name);

// Written: every theme in place. Exists: a theme of that name is there and may not be
// replaced; nothing changed. Failed: nothing changed. OldNotRemoved: every theme in place, but
// what one replaced could not be removed (the error says where its rest lies).
enum class ThemeWriteResult { Written, Exists, Failed, OldNotRemoved };
// Writes the themes as the folders `parent`/folderName, all of them or none: each complete,
// every file checked, in a new hidden folder beside its place before any is put in place, then
// renamed into place, so that nobody ever sees half a theme. An existing entry of a theme's
// name is replaced (exchanged, then removed once all are in place) only with `replace`;
// otherwise the result is Exists. When one cannot be put in place, those already put there are
// exchanged back.
ThemeWriteResult WriteFcitx5Themes(const std::vector<Fcitx5Theme>& themes, const QString& parent,
                                   bool replace, QString* error);
// One theme, as WriteFcitx5Themes writes it.
ThemeWriteResult WriteFcitx5Theme(const Fcitx5Theme& theme, const QString& parent, bool replace,
                                  QString* error);

// `content` of a classicui.conf with the Theme= line set to `theme`. fcitx5 reads Theme= among
// the keys before the first group and, of several, the last: only that line changes (its line
// ending kept), the others stay as they are; without one, a Theme= line is added before the
// first group.
QByteArray WithThemeSelected(const QByteArray& content, const QString& theme);
