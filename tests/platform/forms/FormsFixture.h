#pragma once

#include "platform/forms/Form.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// A shown, active window to put controls on, and a log of the events the
// controls raise, in order.
class FormsTest : public ::testing::Test {
protected:
    platform::forms::Form form{QStringLiteral("TestForm")};
    QStringList log;

    QWidget* client() { return form.client(); }

    void showForm() {
        form.window()->resize(400, 300);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    }

    void TearDown() override { form.unload(); }

    // Records an event and its arguments: rec("Change") or rec("KeyDown", 65, 2).
    template <class... A>
    void rec(const QString& name, A... args) {
        QStringList parts{name};
        if constexpr (sizeof...(A) > 0)
            (parts << ... << QString::number(args));
        log << parts.join(QLatin1Char(' '));
    }

    QStringList take() {
        QStringList out = log;
        log.clear();
        return out;
    }
};
