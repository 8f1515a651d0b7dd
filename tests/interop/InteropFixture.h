#pragma once

#include "common/Link.h"
#include "common/Options.h"
#include "common/ShutdownLink.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/PelvatchProgress.h"
#include "platform/forms/DefaultInstance.h"

#include "common/ErrorLog.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

// The sibling links' module state from its start, options as plain values,
// and the siblings that run (connect) and the commands sent to them.
class InteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetModules();
        DDEClientModule::SetConnector([this](int index) { return running.contains(index); });
        DDEClientModule::SetSender([this](int index, const QString& command, const QString& argument) {
            sent << QString::number(index) + QLatin1Char(' ') + command + QLatin1Char(' ') + argument;
        });
    }
    void TearDown() override {
        resetModules();
        platform::forms::destroyDefaultInstances();
    }
    static void resetModules() {
        DDEClientModule::ResetSiblingLinksState();
        DDEClientModule::ResetPelvatchProgressState();
        Options::installStore(nullptr);
        Options::resetNeutralStore();
    }
    // Starts the links with the siblings given running.
    void startLinks(std::initializer_list<int> siblings) {
        running = QSet<int>(siblings);
        DDEClientModule::Initialize();
    }

    QSet<int> running;
    QStringList sent;
};

// A shutdown state a test sets.
class ShutdownFlag final : public ShutdownLink {
public:
    bool Terminating() override { return terminating; }
    bool terminating = false;
};

// How many times the text stands in the error log.
inline int errorLines(const QString& text) {
    QFile f(Common::ErrorLogPathname());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(QString::fromUtf8(f.readAll()).count(text));
}
