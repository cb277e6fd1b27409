#pragma once

#include "fake_installation.h"
#include "fake_service.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_install.h"
#include "test_skins.h"

#include <gtest/gtest.h>

// What the install tests share: a fake installation with its service, the scripted user, and
// skin files saved into the work folder and installed from there.
class InstallFixture : public testing::Test {
protected:
    // Saves a minimal skin of that name into the work folder and gives its path.
    QString SavedSkin(const QString& fileName, const QString& name) {
        const QString path = install.WorkPath(fileName);
        EXPECT_EQ(MinimalSkin(name)->SaveToFile(path, prompts), 1);
        return path;
    }
    // Installs a skin file as the editor holds it after opening the file. The prompts hold
    // this install's messages only.
    InstallOutcome Install(const QString& path) {
        CSkinData skin;
        EXPECT_EQ(skin.LoadFromFile(path), 1);
        prompts.messages.clear();
        return InstallSkin(path, skin, prompts);
    }

    FakeInstallation install;
    FakeService service;
    ScriptedPrompts prompts;
};
