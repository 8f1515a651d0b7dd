// "Display Progress in bold font" read back at a log's opening: the stored
// choice, else the log panel font's weight, put into the box, and its click
// handler run once whether the box changed or not (the handler stores the
// option in its own form).
#include "config/setup/CorvelSetup.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("Configuration");
const QString kKey = QStringLiteral("RATFontBold");

TEST(ProgressBoldOption, TheStoredChoiceElseThePanelWeight) {
    const struct {
        const char* stored; // nullptr: nothing stored
        bool panelBold;
        int boxBefore;
        int boxAfter;
        const char* storedAfter;
    } cases[] = {
        {nullptr, false, 0, 0, "False"}, // unchanged box: the handler still ran
        {nullptr, true, 0, 1, "True"},
        {"False", true, 1, 0, "False"},
        {"true", false, 1, 1, "True"},
        {"1", false, 0, 1, "True"},
    };
    CorvelSetup& setup = corvelSetup();
    platform::SettingsStore store;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        setup.DisplayRATBoldCheck.setValue(c.boxBefore);
        store.deleteSetting(kApp, kSection, kKey);
        if (c.stored)
            store.saveSetting(kApp, kSection, kKey, QString::fromLatin1(c.stored));
        setup.RestoreDisplayRATBold(c.panelBold);
        EXPECT_EQ(setup.DisplayRATBoldCheck.value(), c.boxAfter);
        EXPECT_EQ(store.getSetting(kApp, kSection, kKey), std::optional<QString>(QString::fromLatin1(c.storedAfter)));
    }
    store.deleteSetting(kApp, kSection, kKey);
    platform::forms::destroyDefaultInstances();
}

} // namespace
