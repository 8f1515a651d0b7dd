// The Callbook tab: sources whose library is missing are refused, the
// accounts' passwords are kept protected, the secondary source is the entry
// picked in its list, and the route finder's status shows beside the choice
// of QRZ through it.
#include "common/Settings.h"
#include "config/CorvelSetup.h"
#include "config/ConfigLinks.h"
#include "interop/CallbookAccess.h"
#include "interop/DDEClientLinks.h"
#include "logdb/SetupWindowLink.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"
#include "support/FakeDdePeer.h"
#include "support/SiblingPeers.h"

#include <QTest>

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

// As the route finder's link comes up, its version shows beside the choice of
// QRZ through it and decides whether that callbook can be used and whether
// the geocode option is offered; when it goes away, both are withdrawn.
TEST(CallbookOptions, TheRouteFinderStatusShowsBesideItsCallbook) {
    CallbookAccess::ResetCallbookAccessState();
    CorvelSetup& setup = corvelSetup();
    InstallSetupWindowLinks();
    DDEClientModule::SetConnector({});
    DDEClientModule::SetSender({});
    setup.CallbookKind[0].setValue(true);
    EXPECT_EQ(setup.QRZCallbookExplanation.caption(), QStringLiteral("Wickmere is not running"));
    EXPECT_FALSE(setup.GetCallbookEnabled());

    const struct {
        const char* version;
        const char* status;
        bool usable;
        bool geocode;
    } cases[] = {
        {"485", "Wickmere, version 4.8.5", true, true},
        {"426", "Wickmere, version 4.2.6", true, false},
        {"425", "Wickmere is running, but its version is not 4.2.6 or later", false, false},
    };
    auto wickmere = SiblingPeers::start(SiblingPeers::Sibling::Wickmere);
    for (const auto& c : cases) {
        wickmere->setItem(QStringLiteral("DDEServer"), QStringLiteral("Version"), QString::fromLatin1(c.version));
        DDEClientModule::Initialize();
        EXPECT_EQ(setup.QRZCallbookExplanation.caption(), QString::fromLatin1(c.status));
        EXPECT_EQ(setup.GetCallbookEnabled(), c.usable) << c.version;
        EXPECT_EQ(setup.IgnoreQRZGeocodeCheck.enabled(), c.geocode) << c.version;
        DDEClientModule::Terminate();
    }

    // Another source chosen: the route finder's status stays shown, and the
    // source is usable whatever runs.
    wickmere->setItem(QStringLiteral("DDEServer"), QStringLiteral("Version"), QStringLiteral("485"));
    DDEClientModule::Initialize();
    setup.CallbookKind[7].setValue(true);
    EXPECT_TRUE(setup.GetCallbookEnabled());
    EXPECT_FALSE(setup.IgnoreQRZGeocodeCheck.enabled());
    setup.CallbookKind[0].setValue(true);
    EXPECT_TRUE(setup.GetCallbookEnabled());
    EXPECT_TRUE(setup.IgnoreQRZGeocodeCheck.enabled());

    // The route finder quits.
    wickmere->quit();
    EXPECT_TRUE(QTest::qWaitFor([] { return !DDEClientModule::ServerConnected(DDEClientModule::kWickmere); }, 5000));
    EXPECT_EQ(setup.QRZCallbookExplanation.caption(), QStringLiteral("Wickmere is not running"));
    EXPECT_FALSE(setup.GetCallbookEnabled());
    EXPECT_FALSE(setup.IgnoreQRZGeocodeCheck.enabled());

    DDEClientModule::Terminate();
    DDEClientModule::ResetSiblingLinksState();
    Link<ConfigNavigationLink>::install(nullptr);
    Link<DefaultMyQTHLink>::install(nullptr);
    Link<QSLSetupLink>::install(nullptr);
    CallbookAccess::ResetCallbookAccessState();
}
