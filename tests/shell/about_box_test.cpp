/*
 * Checks the about box through the message that ShowAbout hands to the scripted prompts, and its
 * text helpers with unusual input.
 */
#include "about_box.h"
#include "scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, ShowsNamesVersionAndReleaseDate) {
    ScriptedPrompts prompts;
    ShowAbout(prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(
        prompts.messages[0],
        (MessageRequest{QStringLiteral("关于"),
                        QStringLiteral("霁川输入法皮肤编辑器\r\nQiro Input Method Skin Editor"
                                       "\r\n\r\n版本: 13.3.8.250929\r\n发布: 2025.09.29"),
                        MessageButtons::Ok, MessageIcon::Information, MessageOwner::MainWindow}));
}

TEST(AboutBox, ShortOrUndecodableVersionsStillGiveText) {
    // Normally 250929 becomes 2025.09.29. A version this short is simply put behind the "20",
    // giving 201.0.
    EXPECT_TRUE(AboutText("1.0").endsWith(QStringLiteral("发布: 201.0")));
    EXPECT_TRUE(AnsiToWide(QByteArray("\xff\xfe", 2)).isEmpty());
    EXPECT_TRUE(AnsiToWide(QByteArray()).isEmpty());
}

} // namespace
