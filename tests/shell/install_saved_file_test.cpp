// The install command gives the input method the skin file as last saved: a file saved
// unfinished is refused even when the skin on screen has been completed since.

#include "fake_installation.h"
#include "scripted_prompts.h"
#include "skin_edit_dialog.h"
#include "test_skins.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using D = CSkinEditDialog;

TEST(InstallSavedFile, AFileSavedUnfinishedIsNotInstalledThoughTheSkinIsCompleteNow) {
    FakeInstallation install;
    ScriptedPrompts prompts;
    const QString source = install.WorkPath(QStringLiteral("Half.ims"));
    std::unique_ptr<CSkinData> half = MinimalSkin(QString()); // no name
    ASSERT_EQ(half->SaveToFile(source, prompts), 1);

    D dialog(prompts, source);
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(dialog.CurrentFilePath(), source);
        SetText(dialog.Skin()->params.nameText.text, QStringLiteral("完成"));
        ASSERT_EQ(dialog.Skin()->IsComplete(), 1);
        prompts.messages.clear();
        QTest::mouseClick(&dialog.CommandButton(D::CmdInstall), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        dialog.EndDialog(0);
    });
    dialog.ShowModal(QStringLiteral("霁川皮肤编辑器"), 600, 300, 110);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("保存的皮肤文件资源不完整，不能安装。\n请先保存，再安装。"));
    EXPECT_FALSE(QFileInfo::exists(install.DataPath(QStringLiteral("Half.ims"))));
}

} // namespace
