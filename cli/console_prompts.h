#pragma once

#include "prompts.h"

#include <QString>
#include <utility>

// The prompts of the command line. Messages are printed in their own words: information on
// standard output, everything else on standard error. A Yes/No question is answered Yes when
// the command was given --yes; otherwise it is printed on standard error and answered No.
// A question with answers of its own is printed on standard error and given its safe answer,
// --yes or not: the terminal cannot say which of the answers was meant.
// File, folder and colour dialogs are always cancelled.
class ConsolePrompts : public Prompts {
public:
    ConsolePrompts(QString command, bool answerYes)
        : m_command(std::move(command)), m_answerYes(answerYes) {}

    MessageAnswer ShowMessage(const MessageRequest& request) override;
    int AskChoice(const ChoiceRequest& request) override;
    std::optional<QString> ChooseFile(const FileDialogRequest&) override { return {}; }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<uint32_t> ChooseColor(uint32_t) override { return {}; }

private:
    QString m_command;
    bool m_answerYes;
};
