#pragma once

#include "prompts.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

// The editor's prompts: Qt message boxes and file, folder, colour and font dialogs.
//
//     QtPrompts prompts;
//     prompts.SetMainWindow(mainDialog); // owner of MessageOwner::MainWindow boxes
//     prompts.ShowMessage({"提示", "当前皮肤尚未保存，是否放弃？", MessageButtons::YesNo,
//                          MessageIcon::Information});
class QtPrompts : public Prompts {
public:
    void SetMainWindow(QWidget* window) { m_mainWindow = window; }

    MessageAnswer ShowMessage(const MessageRequest& request) override;
    int AskChoice(const ChoiceRequest& request) override;
    std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& title,
                                        const QString& initialFolder) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;

private:
    QPointer<QWidget> m_mainWindow;
};

// The pieces of the Qt dialogs that follow from a request, apart for testing.

QMessageBox::StandardButtons QtButtonsOf(MessageButtons buttons);
QMessageBox::Icon QtIconOf(MessageIcon icon);
MessageAnswer AnswerOf(QMessageBox::StandardButton button, MessageButtons buttons);
// The message text as Qt shows it: "\r\n" line breaks become "\n".
QString QtMessageText(const QString& text);
// Qt name filters that show the request's filter texts and match their patterns in any letter
// case: "皮肤文件(*.IMS) (*.[iI][mM][sS])", then one for each further filter. No filter text
// gives no filter.
QStringList QtNameFiltersOf(const FileDialogRequest& request);
// The chosen path with the default extension appended when its file name has none.
QString WithDefaultExtension(const QString& path, const QString& extension);
// The open dialog gives only an existing file, the save dialog only a path in an existing
// folder; anything else counts as cancelled.
std::optional<QString> AcceptChosenFile(const FileDialogRequest& request, const QString& path);
