#pragma once

// A Capture test's own world: the neutral option store while it runs, then
// the windows it made destroyed and the options and settings as they were.
#include "common/Options.h"
#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"

#include <gtest/gtest.h>

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override { Options::installStore(nullptr); }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Options::resetNeutralStore();
        Common::ResetSettingsState();
    }
};
