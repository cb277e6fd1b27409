#pragma once

#include "prompts.h"

#include <deque>
#include <variant>
#include <vector>

// A stand-in for the user: records every question and answers from queues filled by the test.
// A message with no queued answer gets the first button's answer (Ok, or Yes); a dialog with
// no queued answer is cancelled; a question with answers of its own and no queued answer gets
// its safe answer.
class ScriptedPrompts : public Prompts {
public:
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    int AskChoice(const ChoiceRequest& request) override;
    std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& title,
                                        const QString& initialFolder) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;

    std::deque<MessageAnswer> messageAnswers;
    std::deque<int> choiceAnswers; // indices into the request's answers
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    std::deque<std::optional<uint32_t>> colorAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;

    std::vector<MessageRequest> messages;
    std::vector<ChoiceRequest> choices;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<QString> folderTitles;
    std::vector<QString> folderStarts; // the initial folder of each folder dialog
    std::vector<uint32_t> colorDialogs;
    std::vector<FontChoice> fontDialogs;
};
