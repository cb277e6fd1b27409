/*
 * Answers prompts without showing a dialog. Each method first records what it was asked, then
 * takes the next answer from its own queue through TakeOr, so tests can check the questions
 * afterwards even where they queued no answer.
 */
#include "scripted_prompts.h"

namespace {

// An answer is used up when given: with one queued, the first call returns it and the second gets
// the fallback. A queued empty optional counts as an answer too, so a test can cancel one dialog
// and answer the next.
template <class T> T TakeOr(std::deque<T>& queue, T fallback) {
    if (!queue.empty()) {
        fallback = std::move(queue.front());
        queue.pop_front();
    }
    return fallback;
}

MessageAnswer FirstButton(MessageButtons buttons) {
    return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
               ? MessageAnswer::Ok
               : MessageAnswer::Yes;
}

} // namespace

MessageAnswer ScriptedPrompts::ShowMessage(const MessageRequest& request) {
    messages.push_back(request);
    return TakeOr(messageAnswers, FirstButton(request.buttons));
}

int ScriptedPrompts::AskChoice(const ChoiceRequest& request) {
    choices.push_back(request);
    return TakeOr(choiceAnswers, request.safeAnswer);
}

std::optional<QString> ScriptedPrompts::ChooseFile(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    return TakeOr(fileAnswers, std::optional<QString>());
}

std::optional<QString> ScriptedPrompts::ChooseFolder(const QString& title,
                                                     const QString& initialFolder) {
    // Title and start folder are pushed together, so the same index in both lists describes the
    // same dialog.
    folderTitles.push_back(title);
    folderStarts.push_back(initialFolder);
    return TakeOr(folderAnswers, std::optional<QString>());
}

std::optional<uint32_t> ScriptedPrompts::ChooseColor(uint32_t initial) {
    colorDialogs.push_back(initial);
    return TakeOr(colorAnswers, std::optional<uint32_t>());
}

std::optional<FontChoice> ScriptedPrompts::ChooseFont(const FontChoice& initial) {
    fontDialogs.push_back(initial);
    return TakeOr(fontAnswers, std::optional<FontChoice>());
}
