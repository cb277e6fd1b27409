/*
 * Turns the program's prompt requests into Qt dialogs and their results back into the program's
 * own types. Each method sets up a dialog, runs it until it closes and maps the outcome: message
 * boxes yield an answer even when closed without a button, while the file, folder, colour and font
 * choosers yield nullopt when cancelled. The free functions do the mapping without opening a
 * dialog. Boxes that ask for it are owned by the main window, the file, colour and font dialogs by
 * the active window, and the folder dialog has no owner.
 */
#include "qt_prompts.h"

#include "bgr_colour.h"
#include "font_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace {

// Chinese labels, as the rest of the interface; Qt's own would be English without translations.
void LabelButtons(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, QString> labels[] = {
        {QMessageBox::Ok, QStringLiteral("确定")},
        {QMessageBox::Cancel, QStringLiteral("取消")},
        {QMessageBox::Yes, QStringLiteral("是(&Y)")},
        {QMessageBox::No, QStringLiteral("否(&N)")},
    };
    for (const auto& [which, label] : labels) {
        // The box gives null for a button it does not have, so one table serves every combination
        // of buttons.
        if (QAbstractButton* button = box.button(which))
            button->setText(label);
    }
}

// A glob that matches the pattern in any letter case: "*.ims" gives "*.[iI][mM][sS]".
QString CaseFreeGlob(const QString& pattern) {
    QString glob;
    for (QChar c : pattern) {
        // Characters without two case forms are copied as they are: digits, "*" and the dot, but
        // also Chinese characters, which count as letters.
        if (c.isLetter() && c.toLower() != c.toUpper())
            glob += u'[' + c.toLower() + c.toUpper() + u']';
        else
            glob += c;
    }
    return glob;
}

QWidget* ActiveWindow() {
    // Null while no window of the application is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

} // namespace

QMessageBox::StandardButtons QtButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // A value that no case names falls back to a single OK button.
    return QMessageBox::Ok;
}

QMessageBox::Icon QtIconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer AnswerOf(QMessageBox::StandardButton button, MessageButtons buttons) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Closed without a button (Escape, the window's close box): what the box's cancel
        // would give; a box with only Yes and No counts as No, one with only OK as OK.
        if (buttons == MessageButtons::YesNo)
            return MessageAnswer::No;
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        return MessageAnswer::Cancel;
    }
}

QString QtMessageText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

namespace {

QString QtNameFilterOf(const QString& text, const QStringList& patterns) {
    QStringList globs;
    for (const QString& pattern : patterns)
        globs << CaseFreeGlob(pattern);
    // A filter without patterns shows every file. Several patterns share one pair of brackets,
    // separated by spaces: "*.a1" and "*.b" under the text "X" give "X (*.[aA]1 *.[bB])".
    if (globs.isEmpty())
        globs << QStringLiteral("*");
    return text + QStringLiteral(" (") + globs.join(u' ') + u')';
}

} // namespace

QStringList QtNameFiltersOf(const FileDialogRequest& request) {
    // The first text decides for the whole list: when it is empty, moreFilters are dropped too.
    if (request.filterText.isEmpty())
        return {};
    QStringList filters{QtNameFilterOf(request.filterText, request.patterns)};
    for (const auto& [text, patterns] : request.moreFilters)
        filters << QtNameFilterOf(text, patterns);
    return filters;
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty() || path.isEmpty())
        return path;
    // Only the file name is searched, so a dot in a folder's name does not count. Any dot in the
    // name does: with the extension "ims", "skin" becomes "skin.ims", while "skin.v2" stays as it
    // is. The extension is expected without its dot, which is added here.
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || name.contains(u'.'))
        return path;
    return path + u'.' + extension;
}

std::optional<QString> AcceptChosenFile(const FileDialogRequest& request, const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (request.kind == FileDialogRequest::Kind::Open)
        return info.isFile() ? std::optional<QString>(info.absoluteFilePath()) : std::nullopt;
    // The extension is added before the checks, so that they test the path that is returned. For a
    // chosen "x" it is "x.ims" that must not be a folder.
    const QString target = WithDefaultExtension(info.absoluteFilePath(), request.defaultExtension);
    if (!QFileInfo(target).absoluteDir().exists() || QFileInfo(target).isDir())
        return std::nullopt;
    return target;
}

MessageAnswer QtPrompts::ShowMessage(const MessageRequest& request) {
    // The QPointer reads as null once the main window is destroyed, and the box then simply has no
    // owner.
    QWidget* owner = request.owner == MessageOwner::MainWindow ? m_mainWindow.data() : nullptr;
    QMessageBox box(QtIconOf(request.icon), request.caption, QtMessageText(request.text),
                    QtButtonsOf(request.buttons), owner);
    // A file name such as "<b>x.ims" on the first line would otherwise make it rich text.
    box.setTextFormat(Qt::PlainText);
    LabelButtons(box);
    box.exec();
    // The clicked button can be null when the box was closed without one. It then maps to no
    // standard button, and AnswerOf decides from the set of buttons offered.
    return AnswerOf(box.standardButton(box.clickedButton()), request.buttons);
}

int QtPrompts::AskChoice(const ChoiceRequest& request) {
    QWidget* owner = request.owner == MessageOwner::MainWindow ? m_mainWindow.data() : nullptr;
    QMessageBox box(QtIconOf(request.icon), request.caption, QtMessageText(request.text),
                    QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> buttons;
    for (qsizetype i = 0; i < request.answers.size(); ++i) {
        // One role for all keeps the buttons in the request's order on every style.
        buttons.push_back(box.addButton(request.answers[i], QMessageBox::ActionRole));
        // The safe answer serves both Escape and the preselected button, so neither closing the
        // box nor a hasty Enter picks another one.
        if (i == request.safeAnswer) {
            box.setEscapeButton(buttons.back());
            box.setDefaultButton(buttons.back());
        }
    }
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    // The buttons were added in the order of the answers, so a button's position is the index of
    // its answer. With no clicked button the search finds nothing and the safe answer is returned.
    return chosen == buttons.end() ? request.safeAnswer : int(chosen - buttons.begin());
}

std::optional<QString> QtPrompts::ChooseFile(const FileDialogRequest& request) {
    const bool opening = request.kind == FileDialogRequest::Kind::Open;
    QFileDialog dialog(ActiveWindow());
    dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The file commands ask about replacing a file themselves, in their own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Keeps the case-free globs, such as "*.[iI][mM][sS]", out of the list the user sees.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (const QStringList filters = QtNameFiltersOf(request); !filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.initialPath.isEmpty()) {
        const QFileInfo initial(request.initialPath);
        // An initial folder is opened with no name filled in. Any other path, whether the file
        // exists or not, opens the folder around it and puts its file name into the name field.
        dialog.setDirectory(initial.isDir() ? initial.absoluteFilePath() : initial.absolutePath());
        if (!initial.isDir())
            dialog.selectFile(initial.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return AcceptChosenFile(request, dialog.selectedFiles().constFirst());
}

std::optional<QString> QtPrompts::ChooseFolder(const QString& title, const QString& initialFolder) {
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, title, initialFolder, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    // Resolves "." and ".." and doubled separators in the text of the path: "/a/../b" becomes
    // "/b".
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

std::optional<uint32_t> QtPrompts::ChooseColor(uint32_t initial) {
    // The custom colours start black each time and are not kept between dialogs.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::black);
    const QColor chosen = QColorDialog::getColor(QtColorOf(initial), ActiveWindow());
    // Cancelling the colour dialog gives an invalid colour, which is how it differs from choosing
    // black.
    if (!chosen.isValid())
        return std::nullopt;
    return BgrOf(chosen);
}

std::optional<FontChoice> QtPrompts::ChooseFont(const FontChoice& initial) {
    FontDialog dialog(initial, ActiveWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}
