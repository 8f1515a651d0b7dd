// The Callbook tab: sources whose library is missing are refused, the
// accounts' passwords are kept protected, and the secondary source is the
// entry picked in its list.
#include "common/Settings.h"
#include "config/CorvelSetup.h"
#include "interop/CallbookAccess.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>

TEST(CallbookOptions, MissingLibrariesAreRefusedAndPasswordsKeptProtected) {
    CallbookAccess::ResetCallbookAccessState();
    CorvelSetup& setup = corvelSetup();
    testsupport::DialogScript dialogs;
    for (const int kind : {1, 2, 3}) {
        dialogs.answerMsgBox(platform::vbOK);
        setup.CallbookKind[kind].setValue(true);
        EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("the selected callbook DLL is not installed")) << kind;
        EXPECT_FALSE(setup.CallbookKind[kind].value()) << kind;
        EXPECT_EQ(CallbookAccess::GetPrimaryCallbook(), -1) << kind;
    }
    setup.CallbookKind[7].setValue(true);
    EXPECT_EQ(CallbookAccess::GetPrimaryCallbook(), 7);
    EXPECT_EQ(Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Callbook"),
                                        QStringLiteral("CallbookKind"), QStringLiteral("5")),
              7);

    setup.HamQTHPassword.setText(QStringLiteral("s3cret!"));
    const std::optional<QString> stored =
        platform::SettingsStore().getSetting(QStringLiteral("Varnoke"), QStringLiteral("Callbook"), QStringLiteral("HamQTHPassword"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(platform::SettingsStore::isProtectedText(*stored));
    EXPECT_FALSE(stored->contains(QStringLiteral("s3cret!")));
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Callbook"),
                                       QStringLiteral("HamQTHPassword"), QString()),
              QStringLiteral("s3cret!"));

    setup.SecondaryCallbookCombo.setListIndex(6);
    setup.SecondaryCallbookCombo_Click();
    EXPECT_EQ(CallbookAccess::GetSecondaryCallbook(), 4);
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("SecondaryCallbook"), QString()),
              QStringLiteral("4"));
    CallbookAccess::ResetCallbookAccessState();
}
