/*
 * Answers the program's message boxes and choice questions on a terminal, without waiting for
 * input. Texts first get terminal line ends; the button set then picks the stream and the answer,
 * and the answerYes flag decides wherever consent is asked.
 */
#include "console_prompts.h"

#include "cli_parser.h"

namespace {

// Message texts end their lines with "\r\n"; a terminal wants "\n".
QString TerminalText(const QString& text) {
    QString lines = text;
    return lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A question's statement without its "是否...？" line, which the terminal cannot answer.
QString Statement(const QString& question) {
    // Cutting at the line feed works only after TerminalText: "A\r\nB" gives "A", where the raw
    // text would leave "A\r".
    return TerminalText(question).section(u'\n', 0, 0);
}

} // namespace

MessageAnswer ConsolePrompts::ShowMessage(const MessageRequest& request) {
    switch (request.buttons) {
    case MessageButtons::Ok:
        if (request.icon == MessageIcon::Information)
            PrintOut(TerminalText(request.text));
        else
            PrintError(TerminalText(request.text));
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        PrintError(TerminalText(request.text));
        return m_answerYes ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        // YesNoCancel shares the Yes/No path, so its caller gets Yes or No here and never Cancel.
        break;
    }
    if (m_answerYes) {
        PrintOut(Statement(request.text) + QStringLiteral(" (--yes: replaced)"));
        return MessageAnswer::Yes;
    }
    PrintError(Statement(request.text));
    PrintError(QStringLiteral("qiro-skin %1: not replaced; run again with --yes to replace it")
                   .arg(m_command));
    return MessageAnswer::No;
}

int ConsolePrompts::AskChoice(const ChoiceRequest& request) {
    PrintError(Statement(request.text));
    // The range check guards only the lookup of the answer's text; an index outside the list, such
    // as -1, is still returned as it is.
    if (request.safeAnswer >= 0 && request.safeAnswer < request.answers.size())
        PrintError(QStringLiteral("qiro-skin %1: answered \"%2\"")
                       .arg(m_command, request.answers[request.safeAnswer]));
    return request.safeAnswer;
}
