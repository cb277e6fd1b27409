/*
 * Checks how neutral prompt and file requests turn into Qt values and back, and then how real
 * message boxes look and answer. The mapping tests call plain functions and compare results, one
 * of them against files in a temporary folder. The message box tests face a call that blocks until
 * the box closes, so they queue a zero timer first. Its callback runs inside the box's own event
 * loop, copies out what the box shows where needed, and presses a button or key to let the call
 * return.
 */
#include "bgr_colour.h"
#include "file_commands.h"
#include "qt_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(QtPromptsMapping, MessageButtonsIconsAndAnswers) {
    EXPECT_EQ(QtButtonsOf(MessageButtons::YesNo), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(QtButtonsOf(MessageButtons::OkCancel), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(QtIconOf(MessageIcon::Information), QMessageBox::Information);
    EXPECT_EQ(QtIconOf(MessageIcon::Error), QMessageBox::Critical);
    EXPECT_EQ(AnswerOf(QMessageBox::No, MessageButtons::YesNo), MessageAnswer::No);
    // A box closed without a button answers as its cancel would.
    EXPECT_EQ(AnswerOf(QMessageBox::NoButton, MessageButtons::YesNo), MessageAnswer::No);
    EXPECT_EQ(AnswerOf(QMessageBox::NoButton, MessageButtons::YesNoCancel), MessageAnswer::Cancel);
    EXPECT_EQ(AnswerOf(QMessageBox::NoButton, MessageButtons::Ok), MessageAnswer::Ok);
    // Windows line ends become single newlines, with the line breaks themselves kept.
    EXPECT_EQ(QtMessageText("共有3张图片保存到了\r\n/tmp/a\r\n请查看。"),
              "共有3张图片保存到了\n/tmp/a\n请查看。");
}

TEST(QtPromptsMapping, SkinFilterShowsItsTextAndMatchesAnyLetterCase) {
    FileDialogRequest request = OpenSkinDialogRequest({});
    // The description already ends in a pattern in brackets, and the pattern Qt is to use follows
    // in a second pair. Each letter becomes a set of both cases, so "ims" turns into [iI][mM][sS],
    // because file name matching may be case-sensitive.
    EXPECT_EQ(QtNameFiltersOf(request), QStringList{"皮肤文件(*.IMS) (*.[iI][mM][sS])"});
    request.moreFilters.push_back({"fcitx 主题/皮肤", {"theme.conf"}});
    // Whole file names are expanded the same way as extensions, while the dot stays as it is.
    EXPECT_EQ(QtNameFiltersOf(request),
              (QStringList{"皮肤文件(*.IMS) (*.[iI][mM][sS])",
                           "fcitx 主题/皮肤 ([tT][hH][eE][mM][eE].[cC][oO][nN][fF])"}));
    // Confirms that the bracket sets work as a Qt wildcard. The resulting expression covers the
    // whole name, so "Blue.imsx" fails on its last letter and "ims" fails for want of a dot.
    const QRegularExpression glob(
        QRegularExpression::wildcardToRegularExpression("*.[iI][mM][sS]"));
    for (const char* name : {"Blue.ims", "Blue.IMS", "b.Ims"})
        EXPECT_TRUE(glob.match(name).hasMatch()) << name;
    for (const char* name : {"Blue.imsx", "Blue.png", "ims"})
        EXPECT_FALSE(glob.match(name).hasMatch()) << name;
    EXPECT_TRUE(QtNameFiltersOf(FileDialogRequest{}).isEmpty());
}

TEST(QtPromptsMapping, SavedNamesGetTheDefaultExtensionOnlyWithoutOne) {
    EXPECT_EQ(WithDefaultExtension("/s/Blue", "ims"), "/s/Blue.ims");
    EXPECT_EQ(WithDefaultExtension("/s/Blue.IMS", "ims"), "/s/Blue.IMS");
    // Any extension counts, not just the default one, so ".v2" stays and nothing is added.
    EXPECT_EQ(WithDefaultExtension("/s/Blue.v2", "ims"), "/s/Blue.v2");
    // A dot in a folder name is not an extension; only the part after the last slash is looked at.
    EXPECT_EQ(WithDefaultExtension("/s.d/Blue", "ims"), "/s.d/Blue.ims");
    // With no default extension the name stays as it is, without a trailing dot.
    EXPECT_EQ(WithDefaultExtension("/s/Blue", ""), "/s/Blue");
}

TEST(QtPromptsMapping, OpenGivesOnlyExistingFilesSaveOnlyExistingFolders) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("Blue.ims");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The empty file now exists on disk, which is what the open request checks for.
    file.close();
    const auto open = OpenSkinDialogRequest({});
    const auto save = SaveSkinDialogRequest({});

    EXPECT_EQ(AcceptChosenFile(open, existing), existing);
    EXPECT_FALSE(AcceptChosenFile(open, dir.filePath("Missing.ims")));
    // A folder exists too, but opening needs a file, so it is refused just like a missing or empty
    // name.
    EXPECT_FALSE(AcceptChosenFile(open, dir.path()));
    EXPECT_FALSE(AcceptChosenFile(open, QString()));

    // The extension is added before the path is returned, so the caller gets the name that will
    // really be written.
    EXPECT_EQ(AcceptChosenFile(save, dir.filePath("New")), dir.filePath("New.ims"));
    EXPECT_EQ(AcceptChosenFile(save, existing), existing); // replacing is the caller's question
    EXPECT_FALSE(AcceptChosenFile(save, dir.filePath("no/such/folder/New.ims")));
    // The dot in the folder's name matters: it counts as an extension, so nothing is appended and
    // the path still names the folder. A folder called "skins" would become "skins.ims", which is
    // free to save to.
    ASSERT_TRUE(QDir(dir.path()).mkdir("skins.d"));
    EXPECT_FALSE(AcceptChosenFile(save, dir.filePath("skins.d")));
}

TEST(QtPromptsMapping, ColoursConvertFromAndToBgr) {
    // Red sits in the lowest byte: B3 is 179, DB is 219 and E9 is 233. The other way round, blue
    // 204 is CC and green 102 is 66, giving 00CC6600.
    EXPECT_EQ(QtColorOf(0x00E9DBB3), QColor(179, 219, 233));
    EXPECT_EQ(BgrOf(QColor(0, 102, 204)), 0x00CC6600u);
    EXPECT_EQ(BgrOf(QtColorOf(0x00123456)), 0x00123456u);
}

TEST(QtPromptsMessage, ShowsTheCaptionTextIconAndChineseButtons) {
    QtPrompts prompts;
    QString caption, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Must be queued before ShowMessage, which does not return until the box is closed. The locals
    // captured by reference stay alive because the callback runs during that call.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    const MessageAnswer answer = prompts.ShowMessage(
        {"提示", "当前皮肤尚未保存，是否放弃？", MessageButtons::YesNo, MessageIcon::Information});
    EXPECT_EQ(answer, MessageAnswer::No);
    EXPECT_EQ(caption, "提示");
    EXPECT_EQ(text, "当前皮肤尚未保存，是否放弃？");
    EXPECT_EQ(icon, QMessageBox::Information);
    // Sorting makes the comparison independent of the order in which the platform's style lays out
    // the buttons.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"否(&N)", "是(&Y)"}));
}

TEST(QtPromptsMessage, FileNamesThatLookLikeMarkupAreShownAsTheyStand) {
    QtPrompts prompts;
    // Starts at a value other than the expected one, so the test fails if the callback never reads
    // the box. With AutoText, Qt could take the <b> in the file name for markup and hide it.
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        box->button(QMessageBox::No)->click();
    });
    prompts.ShowMessage({"提示", "/data/<b>Blue</b>.ims已存在。\r\n是否要替换它？",
                         MessageButtons::YesNo, MessageIcon::Question});
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(QtPromptsChoice, ShowsItsOwnAnswersInOrderAndEscapeGivesTheSafeOne) {
    // The 2 is the index of the answer given on Escape, here the third one.
    const ChoiceRequest request{
        "提示", "文件已被其他程序修改", {"覆盖", "另存为", "取消"}, 2, MessageIcon::Warning};
    QtPrompts prompts;
    QStringList buttons;
    QString caption, text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        // Presses the second button, so the index 1 comes back. The buttons are not sorted here,
        // since their order is part of what is checked.
        box->buttons().at(1)->click();
    });
    EXPECT_EQ(prompts.AskChoice(request), 1);
    EXPECT_EQ(caption, "提示");
    EXPECT_EQ(text, "文件已被其他程序修改");
    EXPECT_EQ(buttons, (QStringList{"覆盖", "另存为", "取消"}));

    // A single-shot timer fires once, so the second question needs its own.
    QTimer::singleShot(0,
                       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(prompts.AskChoice(request), 2);
}
