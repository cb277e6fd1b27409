#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Everything the program asks the user goes through this interface: the editor answers with
// Qt dialogs, the tests with a scripted stand-in that records each question.

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageAnswer { Ok, Cancel, Yes, No };
// Which window a message box belongs to: the desktop (no owner) or the program's main window.
enum class MessageOwner { Desktop, MainWindow };

struct MessageRequest {
    QString caption;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageOwner owner = MessageOwner::Desktop;

    bool operator==(const MessageRequest&) const = default;
};

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString filterText;       // shown to the user, for example "皮肤文件(*.IMS)"
    QStringList patterns;     // matched without regard to case, for example {"*.ims"}
    QString defaultExtension; // appended to a saved name that has none; empty for none
    QString initialPath;
    // Further choices of the dialog's filter, after the first: a text and its patterns each.
    std::vector<std::pair<QString, QStringList>> moreFilters;

    bool operator==(const FileDialogRequest&) const = default;
};

// A question whose answers are buttons with texts of their own, for example 覆盖 / 另存为 /
// 取消. The answer is an index into `answers`; `safeAnswer` is what Escape, Enter, closing the
// box and prompts that have nobody to ask give, so it should be the answer that loses nothing.
struct ChoiceRequest {
    QString caption;
    QString text;
    QStringList answers; // the buttons, in the order shown
    int safeAnswer = 0;
    MessageIcon icon = MessageIcon::None;
    MessageOwner owner = MessageOwner::Desktop;

    bool operator==(const ChoiceRequest&) const = default;
};

// A font as the font dialog shows and gives it. With a colour the dialog also offers the
// effects: colour, underline and strike-out.
struct FontChoice {
    QString face;
    int pointSize = 9;
    int weight = 400; // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<uint32_t> color; // 0x00BBGGRR

    bool operator==(const FontChoice&) const = default;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
    // The index of the chosen answer.
    virtual int AskChoice(const ChoiceRequest& request) = 0;
    // The chosen path, or nothing when the user cancelled. An open dialog only gives an
    // existing file, a save dialog only a path in an existing folder.
    virtual std::optional<QString> ChooseFile(const FileDialogRequest& request) = 0;
    // An existing folder, or nothing when the user cancelled. The dialog starts in
    // `initialFolder` where it is given.
    virtual std::optional<QString> ChooseFolder(const QString& title,
                                                const QString& initialFolder) = 0;
    // A colour as 0x00BBGGRR, or nothing when the user cancelled.
    virtual std::optional<uint32_t> ChooseColor(uint32_t initial) = 0;
    // The chosen font, or nothing when the user cancelled; a colour comes back exactly when
    // one was given. Prompts without a font dialog answer as cancelled.
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& /*initial*/) {
        return std::nullopt;
    }
};
