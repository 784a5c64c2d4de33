#pragma once

#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// Installs a settings store in a private folder as the user's settings for one test.
struct UserSettingsFixture : ::testing::Test {
    tvtest::TempDir dir;
    std::filesystem::path file = dir / "settings.conf";
    tvplatform::SettingsStore store{file};

    UserSettingsFixture() { tvplatform::SetUserSettings(&store); }
    ~UserSettingsFixture() override { tvplatform::SetUserSettings(nullptr); }
};
