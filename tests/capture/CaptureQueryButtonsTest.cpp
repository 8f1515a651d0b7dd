// The Capture window's "?" buttons beside tx freq, mode and call: the
// transceiver's frequencies by its split state, its mode by exact text, the
// last QSO's values when no transceiver runs, and the empty callsign; and the
// Lookup button with its Alt-click.
#include "ShownCapture.h"
#include "capture/Capture.h"
#include "common/Link.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/BandTable.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class CaptureQueryButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::installStore(nullptr);
        Link<ShellLink>::install(&shell);
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        CorvelModule::LoadBandTable(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") +
                                    QStringLiteral("/Databases/DefaultBands.txt"));
        DDEClientModule::ResetSiblingLinksState();
        DDEClientModule::SetConnector([this](int index) { return transceiver && index == DDEClientModule::kHaldrick; });
        DDEClientModule::SetSender([](int, const QString&, const QString&) {});
        ShowCaptureWithEveryRow();
        Capture& c = capture();
        c.Mode.clear();
        for (const char* mode : {"", "CW", "SSB", "cw"})
            c.Mode.addItem(QString::fromLatin1(mode));
    }
    void TearDown() override {
        DDEClientModule::ResetSiblingLinksState();
        DDEClientModule::SetConnector({});
        DDEClientModule::SetSender({});
        platform::forms::destroyDefaultInstances();
        Link<ShellLink>::install(nullptr);
        CorvelModule::ResetBandTableState();
        CorvelModule::SetSetupLoaded(false);
        Options::resetNeutralStore();
        Common::ResetSettingsState();
    }
    void startTransceiver() {
        transceiver = true;
        DDEClientModule::Initialize();
        ASSERT_TRUE(DDEClientModule::ServerConnected(DDEClientModule::kHaldrick));
    }
    bool transceiver = false;
    ShellLink shell;
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
};

} // namespace

TEST_F(CaptureQueryButtonsTest, TheTransceiversSplitStateDecidesBothFrequencies) {
    ASSERT_NO_FATAL_FAILURE(startTransceiver());
    Capture& c = capture();
    DDEClient& xcvr = ddeClient();
    struct Case {
        const char* split;
        const char* freq;
        const char* txFreq;
        const char* rxFreq;
        const char* tx; // the items afterwards
        const char* rx;
        const char* band;
    } cases[] = {
        {"", "14025", "", "", "14.025", "", "20M"},
        {"", "1296000.5", "", "", "1,296.0005", "", "23CM"},
        {"0", "7010", "", "", "7.010", "7.010", "40M"},
        {"1", "", "14195", "14200", "14.195", "14.200", "20M"},
        {"1", "", "", "14200", "14.200", "14.200", "20M"},
        // Another split state writes no frequency; the band and label still follow.
        {"2", "3600", "", "", "99", "5", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.split) + "/" + k.freq + "/" + k.txFreq + "/" + k.rxFreq);
        c.Frequency.setText(QStringLiteral("99"));
        c.RX_Frequency.setText(QStringLiteral("5"));
        xcvr.RadioSplit.setText(QString::fromLatin1(k.split));
        xcvr.Freq.setText(QString::fromLatin1(k.freq));
        xcvr.TXFreq.setText(QString::fromLatin1(k.txFreq));
        xcvr.RXFreq.setText(QString::fromLatin1(k.rxFreq));
        c.FrequencyQueryCmd_Click();
        EXPECT_EQ(c.Frequency.text(), QString::fromLatin1(k.tx));
        EXPECT_EQ(c.RX_Frequency.text(), QString::fromLatin1(k.rx));
        EXPECT_EQ(c.GetCaptureBand(), QString::fromLatin1(k.band));
        EXPECT_EQ(c.FrequencyLabel.foreColor(), k.band[0] ? 0 : Capture::kInvalidColour);
        EXPECT_TRUE(c.Frequency.hasFocus());
    }
}

TEST_F(CaptureQueryButtonsTest, TheModeIsMatchedExactlyAndWithoutATransceiverTheLastQSOsValuesFillOnlyEmptyItems) {
    Capture& c = capture();
    // No transceiver: an empty tx freq and an unselected mode take the last
    // QSO's; values already there stay.
    CorvelModule::SetPrevFieldValue(Item::Freq, QStringLiteral("7.01"));
    CorvelModule::SetPrevFieldValue(Item::Mode, QStringLiteral("SSB"));
    c.Frequency.setText(QString());
    c.FrequencyQueryCmd_Click();
    EXPECT_EQ(c.Frequency.text(), QStringLiteral("7.010"));
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("40M"));
    c.Frequency.setText(QStringLiteral("14.2"));
    c.FrequencyQueryCmd_Click();
    EXPECT_EQ(c.Frequency.text(), QStringLiteral("14.2"));
    c.Mode.setListIndex(-1);
    c.ModeQueryCmd_Click();
    EXPECT_EQ(c.Mode.text(), QStringLiteral("SSB"));
    c.Mode.setListIndex(1);
    c.ModeQueryCmd_Click();
    EXPECT_EQ(c.Mode.listIndex(), 1) << "a selected mode stays";

    // The transceiver's mode, without its line end, selects the entry of the
    // same case; a mode of no entry leaves the empty one and the red label.
    ASSERT_NO_FATAL_FAILURE(startTransceiver());
    ddeClient().Mode.setText(QStringLiteral("cw\r\n"));
    c.ModeQueryCmd_Click();
    EXPECT_EQ(c.Mode.text(), QStringLiteral("cw"));
    EXPECT_EQ(c.ModeLabel.foreColor(), 0);
    EXPECT_TRUE(c.Mode.hasFocus());
    ddeClient().Mode.setText(QStringLiteral("Ssb"));
    c.ModeQueryCmd_Click();
    EXPECT_EQ(c.Mode.listIndex(), 0);
    EXPECT_EQ(c.ModeLabel.foreColor(), Capture::kInvalidColour);
}

TEST_F(CaptureQueryButtonsTest, WithoutACallsignTheCallAndDXCCButtonsOnlyMarkTheCallLabel) {
    Capture& c = capture();
    c.Callsign.setText(QString());
    for (auto button : {&Capture::CallsignQueryCmd_Click, &Capture::DXCCQueryCmd_Click}) {
        c.CallsignLabel.setCaption(QStringLiteral("call (3)"));
        c.CallsignLabel.setForeColor(0);
        c.DXCCID.setText(QStringLiteral("291"));
        (c.*button)();
        EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call"));
        EXPECT_EQ(c.CallsignLabel.foreColor(), Capture::kInvalidColour);
        EXPECT_EQ(c.DXCCID.text(), QStringLiteral("291"));
    }
}

// Lookup clicked with Alt alone empties the location items first (the QSO's
// own items stay); the Alt holds for that click only, so a later Lookup from
// the keyboard keeps what the operator typed since. Alt with Shift is a plain
// lookup, and no lookup starts while another command runs.
TEST_F(CaptureQueryButtonsTest, LookupWithAltEmptiesTheLocationItemsForThatClickOnly) {
    Capture& c = capture();
    QWidget* lookup = c.LookupCmd.widget();
    ASSERT_TRUE(lookup->isVisible());
    c.Callsign.setText(QStringLiteral("K1ABC"));
    c.OpName.setText(QStringLiteral("Joe"));
    c.Notes.setText(QStringLiteral("first"));
    const int before = c.LookupCount;
    QTest::mouseClick(lookup, Qt::LeftButton, Qt::AltModifier, lookup->rect().center());
    EXPECT_EQ(c.LookupCount, before + 1);
    EXPECT_TRUE(c.OpName.text().isEmpty());
    EXPECT_EQ(c.Notes.text(), QStringLiteral("first"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1ABC"));

    c.OpName.setText(QStringLiteral("Joe"));
    c.LookupCmd_Click();
    EXPECT_EQ(c.LookupCount, before + 2);
    EXPECT_EQ(c.OpName.text(), QStringLiteral("Joe"));
    QTest::mouseClick(lookup, Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, lookup->rect().center());
    EXPECT_EQ(c.LookupCount, before + 3);
    EXPECT_EQ(c.OpName.text(), QStringLiteral("Joe"));

    logSession().lock().SetCommandInProgress(true);
    c.LookupCmd_Click();
    logSession().lock().SetCommandInProgress(false);
    EXPECT_EQ(c.LookupCount, before + 3);
}
