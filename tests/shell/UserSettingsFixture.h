#pragma once

#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A settings store in a private folder as the user's settings for one test; the tests hand it
// to what they check.
struct UserSettingsFixture : ::testing::Test {
    tvtest::TempDir dir;
    std::filesystem::path file = dir / "settings.conf";
    tvplatform::SettingsStore store{file};
};
