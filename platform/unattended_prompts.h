#pragma once

#include "prompts.h"

#include <cstdio>

// Prompts for programs that run without anybody to ask (generators, benchmarks, fuzzers):
// every message gets its first button, a question with answers of its own the safe one, every
// dialog is cancelled. Messages can be echoed to
// standard error so that a failure still shows.
class UnattendedPrompts : public Prompts {
public:
    explicit UnattendedPrompts(bool echoMessages = false) : m_echoMessages(echoMessages) {}

    MessageAnswer ShowMessage(const MessageRequest& request) override {
        if (m_echoMessages)
            std::fprintf(stderr, "%s\n", request.text.toUtf8().constData());
        return request.buttons == MessageButtons::YesNo ||
                       request.buttons == MessageButtons::YesNoCancel
                   ? MessageAnswer::Yes
                   : MessageAnswer::Ok;
    }
    int AskChoice(const ChoiceRequest& request) override {
        if (m_echoMessages)
            std::fprintf(stderr, "%s\n", request.text.toUtf8().constData());
        return request.safeAnswer;
    }
    std::optional<QString> ChooseFile(const FileDialogRequest&) override { return {}; }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<uint32_t> ChooseColor(uint32_t) override { return {}; }

private:
    bool m_echoMessages;
};
