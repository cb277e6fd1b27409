/*
 * Opens the editor dialog modally, presses its install button from a timer and checks what the
 * install reported and wrote. The prompts object gathers the messages, so each test reads them
 * after the dialog has closed. One test saves a small skin first and expects the file, the
 * configuration and the service to be touched; the other starts with an empty path and expects a
 * single refusal.
 */
#include "config_file.h"
#include "fake_installation.h"
#include "fake_service.h"
#include "scripted_prompts.h"
#include "skin_edit_dialog.h"
#include "test_skins.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using D = CSkinEditDialog;

// Runs the editor on a start-up file and clicks "安装..." once the start-up open has run.
void ClickInstall(ScriptedPrompts& prompts, const QString& startupPath) {
    D dialog(prompts, startupPath);
    // Queued before ShowModal because that call blocks until EndDialog; the timer then fires
    // inside its event loop. The second sendPostedEvents delivers what the click has posted before
    // the dialog ends.
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::sendPostedEvents();
        QTest::mouseClick(&dialog.CommandButton(D::CmdInstall), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        dialog.EndDialog(0);
    });
    dialog.ShowModal(QStringLiteral("霁川皮肤编辑器"), 600, 300, 110);
}

TEST(EditorInstall, InstallCommandInstallsTheOpenedFile) {
    FakeInstallation install;
    FakeService service;
    ScriptedPrompts prompts;
    const QString source = install.WorkPath(QStringLiteral("Blue.ims"));
    ASSERT_EQ(MinimalSkin(QStringLiteral("蓝色"))->SaveToFile(source, prompts), 1);
    // Saving may have left messages too, and the count of one below must belong to the install
    // alone.
    prompts.messages.clear();

    ClickInstall(prompts, source);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("皮肤“蓝色”安装成功！"));
    EXPECT_EQ(ReadAll(install.DataPath(QStringLiteral("Blue.ims"))), ReadAll(source));
    ImeConfigRecord record;
    ASSERT_EQ(ReadConfigFile(install.ConfigPath(), record), ConfigFileState::Read);
    EXPECT_EQ(record.SkinFile(), QStringLiteral("Blue.ims"));
    EXPECT_EQ(service.Requests().size(), 2u);
}

TEST(EditorInstall, NewSkinIsRefusedAsIncomplete) {
    FakeInstallation install;
    ScriptedPrompts prompts;
    ClickInstall(prompts, QString());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("皮肤资源不完整，不能安装。"));
}

} // namespace
