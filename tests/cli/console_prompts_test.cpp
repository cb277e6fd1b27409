/*
 * Checks how ConsolePrompts answers a question that brings its own answers.
 */
#include "console_prompts.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsolePrompts, AQuestionWithItsOwnAnswersGetsTheSafeOneEvenWithYes) {
    const ChoiceRequest question{
        QStringLiteral("提示"),
        QStringLiteral("文件已被其他程序修改"),
        {QStringLiteral("覆盖"), QStringLiteral("另存为"), QStringLiteral("取消")},
        2,
        MessageIcon::Warning,
        MessageOwner::MainWindow};
    // Both settings must give answer 2, the cancelling one: agreeing to everything in advance does
    // not extend to overwriting. The question and the answer given go to the error stream.
    for (bool yes : {false, true}) {
        ConsolePrompts prompts(QStringLiteral("install"), yes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(prompts.AskChoice(question), 2);
        EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStderr()),
                  QStringLiteral("文件已被其他程序修改\nqiro-skin install: answered \"取消\"\n"));
    }
}

} // namespace
