#pragma once

// Header-only: a test that uses it links platform_ui.
#include "platform/ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace testsupport {

// Installs scripted dialogs for one test: an unexpected dialog fails the test
// (and throws, so the code under test cannot wait for an answer), and answers
// left unused when the test ends fail it too.
class DialogScript : public platform::ScriptedDialogs {
public:
    DialogScript()
        : ScriptedDialogs([](const QString& message) { ADD_FAILURE() << message.toStdString(); }) {
        platform::Dialogs::install(this);
    }
    ~DialogScript() override {
        platform::Dialogs::install(nullptr);
        EXPECT_EQ(pendingAnswers(), 0) << "scripted dialog answers left unused";
    }
};

} // namespace testsupport
