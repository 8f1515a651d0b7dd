// The Callbook tab: sources whose library is missing are refused, the
// accounts' passwords are kept protected, the secondary source is the entry
// picked in its list, and the route finder's status shows beside the choice
// of QRZ through it.
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "config/ConfigLinks.h"
#include "config/ConfigNotices.h"
#include "common/Link.h"
#include "qsl/address/AddressEditor.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/links/SetupWindowLink.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"
#include "support/FakeDdePeer.h"
#include "support/SiblingPeers.h"

#include <QTest>

#include <QLabel>
#include <gtest/gtest.h>

TEST(CallbookOptions, MissingLibrariesAreRefusedAndPasswordsKeptProtected) {
    CallbookAccess::ResetCallbookAccessState();
    CorvelSetup& setup = corvelSetup();
    testsupport::DialogScript dialogs;
    for (const int kind : {1, 2, 3}) {
        dialogs.answerMsgBox(platform::vbOK);
        setup.CallbookKind[kind].setValue(true);
        EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("The selected callbook DLL is not installed")) << kind;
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
    Link<DefaultMyQTHLink>::install(nullptr);
    Link<QSLSetupLink>::install(nullptr);
    CallbookAccess::ResetCallbookAccessState();
}

namespace {

// The main window's "CBA" button as the callbook options leave it.
class RecordedCallbookCommand final {
public:
    RecordedCallbookCommand() {
        QObject::connect(&configNotices(), &ConfigNotices::callbookCommandEnabled, &receiver, [this] { ++enabled; });
        QObject::connect(&configNotices(), &ConfigNotices::callbookCommandToolTipChanged, &receiver,
                         [this](const QString& text) { toolTip = text; });
    }
    int enabled = 0;
    QString toolTip;
    QObject receiver;
};

} // namespace

// A usable primary callbook names itself on the CBA button and offers the
// address editor's lookups; "None" and a missing library withdraw the
// lookups and leave the button's tool tip; the secondary source's switch
// offers the warning, and the geocode option saves "1" while it is disabled.
TEST(CallbookOptions, ThePrimaryCallbookReachesTheLookupButtons) {
    CallbookAccess::ResetCallbookAccessState();
    CorvelSetup& setup = corvelSetup();
    RecordedCallbookCommand cba;
    testsupport::DialogScript dialogs;
    auto storedKind = [] {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Callbook"), QStringLiteral("CallbookKind"),
                                        QString());
    };
    const QString hamQTHTip = QStringLiteral("click to obtain data from the HamQTH callbook, CTRL-click to clear fields "
                                             "first, ALT-click to perform this operation on all QSOs in the Log Page Display");
    const struct {
        int kind;
        bool message;
        const char* stored;
        bool lookups;
    } cases[] = {{7, false, "7", true}, {5, false, "5", false}, {2, true, "-1", false}, {6, false, "6", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.message)
            dialogs.answerMsgBox(platform::vbOK);
        const size_t shown = dialogs.calls().size();
        setup.CallbookKind[c.kind].setValue(true);
        EXPECT_EQ(dialogs.calls().size(), shown + (c.message ? 1 : 0));
        EXPECT_EQ(storedKind(), QString::fromLatin1(c.stored));
        EXPECT_EQ(addressEditor().CallsignLookupCmd.enabled(), c.lookups);
        EXPECT_EQ(addressEditor().ManagerLookupCmd.enabled(), c.lookups);
        int selected = 0;
        for (int i : setup.CallbookKind.indexes())
            selected += setup.CallbookKind[i].value() ? 1 : 0;
        EXPECT_EQ(selected, c.message ? 0 : 1) << "one primary callbook at most";
        if (c.kind != 6)
            EXPECT_EQ(cba.toolTip, hamQTHTip) << "the tool tip stays until another usable callbook is chosen";
    }
    EXPECT_TRUE(cba.toolTip.contains(QStringLiteral("the HamCall Online callbook")));
    EXPECT_GE(cba.enabled, 4);

    setup.NotifyPrimaryCallbookAccessFailureCheck.setEnabled(true);
    setup.NotifyPrimaryCallbookAccessFailureCheck.setValue(1);
    setup.SecondaryCallbookCheck.setValue(0);
    setup.SecondaryCallbookCheck.setValue(1);
    EXPECT_TRUE(setup.NotifyPrimaryCallbookAccessFailureCheck.enabled());
    setup.SecondaryCallbookCheck.setValue(0);
    EXPECT_FALSE(setup.NotifyPrimaryCallbookAccessFailureCheck.enabled());
    EXPECT_EQ(setup.NotifyPrimaryCallbookAccessFailureCheck.value(), 0);

    ASSERT_FALSE(setup.IgnoreQRZGeocodeCheck.enabled());
    setup.IgnoreQRZGeocodeCheck.setValue(setup.IgnoreQRZGeocodeCheck.value() == 1 ? 0 : 1);
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("IgnoreQRZGeocode"), QString()),
              QStringLiteral("1"));
    CallbookAccess::ResetCallbookAccessState();
}

// Each source is named by the label of its button's index, which carries the
// button's tool tip; the two QRZ sources sit with the route finder's status
// in a frame of their own inside the primary one. The geocode option follows
// the sources in force: the QRZ service as the enabled secondary source
// offers it whatever the primary, and is withdrawn with the secondary switch.
TEST(CallbookOptions, EachSourceIsNamedBesideItsButtonAndTheGeocodeOptionFollowsTheSources) {
    CallbookAccess::ResetCallbookAccessState();
    CorvelSetup& setup = corvelSetup();
    const struct {
        int kind;
        const char* caption;
        const char* tip;
        bool inQRZFrame;
    } cases[] = {
        {0, "QRZ via Wickmere", "use Wickmere access to the QRZ web site to satisfy callbook lookups", true},
        {1, "RAC (PC)", "use the Radio Amateur's Callbook on your PC to satisfy callbook lookups", false},
        {2, "HamCall (PC)", "use the HamCall Callbook on your PC to satisfy callbook lookups", false},
        {3, "QRZ (PC)", "use the QRZCallbook on your PC to satisfy callbook lookups", false},
        {4, "XML Data", "log in to the QRZ web site to satisfy callbook lookups (requires a QRZ XML data subscription)",
         true},
        {5, "None", "do not perform callbook lookups", false},
        {6, "HamCall Online",
         "log in to the HamCall Online web site to satisfy callbook lookups (requires a HamCall online subscription)",
         false},
        {7, "HamQTH", "", false},
    };
    QWidget* qrz = setup.QRZCallbookFrame.widget();
    QWidget* primary = setup.PrimaryCallbookFrame.widget();
    ASSERT_TRUE(primary->isAncestorOf(qrz));
    EXPECT_TRUE(qrz->isAncestorOf(setup.QRZCallbookExplanation.widget()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QWidget* button = setup.CallbookKind[c.kind].widget();
        const QWidget* label = setup.CallbookLabel[c.kind].widget();
        EXPECT_EQ(setup.CallbookLabel[c.kind].caption(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(setup.CallbookKind[c.kind].caption().isEmpty()) << "the label names the source";
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.tip));
        EXPECT_EQ(label->toolTip(), QString::fromLatin1(c.tip));
        EXPECT_EQ(button->parentWidget(), label->parentWidget()) << "the label sits beside its button";
        EXPECT_EQ(qrz->isAncestorOf(button), c.inQRZFrame);
        EXPECT_TRUE(primary->isAncestorOf(button));
    }

    // The account boxes are headed by what they hold, each row by its service;
    // the folder boxes by what they are for.
    auto shown = [](QWidget* frame) {
        QStringList texts;
        for (const QLabel* label : frame->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    };
    const QStringList accounts = shown(setup.CallbookAccountsFrame.widget());
    for (const char* caption : {"Callsign", "Password", "timeout (seconds)", "QRZ", "HamQTH", "HamCall Online"})
        EXPECT_TRUE(accounts.contains(QString::fromLatin1(caption))) << caption;
    EXPECT_TRUE(shown(primary).contains(QStringLiteral("Folder containing callbook info")));

    // The buttons lie in two frames and still exclude each other.
    setup.CallbookKind[4].setValue(true);
    setup.CallbookKind[7].setValue(true);
    EXPECT_FALSE(setup.CallbookKind[4].value());
    EXPECT_EQ(setup.SelectedCallbookKind(), 7);

    const int qrzService = 6; // the QRZ service's entry in the secondary list
    ASSERT_EQ(setup.SecondaryCallbookCombo.itemData(qrzService), 4);
    const struct {
        int secondaryOn;
        int entry;
        bool offered;
    } sources[] = {{1, qrzService, true}, {0, qrzService, false}, {1, 5, false}, {1, qrzService, true}};
    for (const auto& s : sources) {
        SCOPED_TRACE(s.entry);
        setup.SecondaryCallbookCombo.setListIndex(s.entry);
        setup.SecondaryCallbookCombo_Click();
        setup.SecondaryCallbookCheck.setValue(s.secondaryOn);
        EXPECT_EQ(setup.IgnoreQRZGeocodeCheck.enabled(), s.offered) << "secondary on: " << s.secondaryOn;
    }
    setup.SecondaryCallbookCheck.setValue(0);
    CallbookAccess::ResetCallbookAccessState();
}
