// The Defaults tab's callsigns and transmit power, the callbook time-outs
// and the network service's base port: what each box lets the operator type,
// and what a change stores, names and marks.
#include "adif/import/ImportNotices.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "common/Settings.h"
#include "config/ConfigLinks.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Keys.h"
#include "platform/settings/SettingsStore.h"
#include "support/Text.h"
#include "support/OpenedLog.h"
#include "support/TempDir.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <map>

#include <gtest/gtest.h>

namespace stationentriestest {

using testsupport::q;

// Colours here keep red in the lowest byte, so pure red is 0x0000FF and not 0xFF0000 as in an RGB
// literal.
constexpr long kRed = 0x0000FF;

// A missing key comes back as "<absent>", so a test can tell a value stored as empty from one that
// was never stored.
QString stored(const char* section, const char* key) {
    return platform::SettingsStore()
        .getSetting(q("Varnoke"), q(section), q(key))
        .value_or(q("<absent>"));
}

// What the configuration tells the Import QSOs tab's substitution boxes.
struct ImportBoxes final {
    struct Box {
        QString caption;
        QString toolTip;
        bool enabled = false;
    };
    // The lambda captures this, and context is the receiver that bounds the connection's life.
    // Because context is declared after boxes it is destroyed first, which drops the connection
    // before the map goes away. Keep that order.
    ImportBoxes() {
        QObject::connect(&importNotices(), &ImportNotices::importDefaultChanged, &context,
                         [this](int index, const QString& caption, const QString& toolTip, bool enabled) {
                             // A later notice for the same index replaces the earlier one, so the
                             // map holds the latest state of each box.
                             boxes[index] = {caption, toolTip, enabled};
                         });
    }
    std::map<int, Box> boxes;
    QObject context;
};

// The handler rewrites its key argument in place, and the result is what the box would take: 'a'
// becomes 'A', and 0 means the key is dropped.
int typed(platform::forms::TextBox& box, int key) {
    box.onKeyPress(key);
    return key;
}

class StationEntriesTest : public ::testing::Test {
protected:
    // The German locale makes the comma the decimal separator, which the key table below depends
    // on. The store is reset before the callsign is saved, or the reset would wipe it.
    void SetUp() override {
        Options::resetNeutralStore();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
        Common::Initialize(dir.file(q("ErrorLog.txt")));
        Common::SaveSetting(q("Varnoke"), q("Configuration"), q("Callsign"), q("K1ABC"));
    }
    // The locale, the settings and the default instances outlive a single test, so each is put
    // back here. The log is closed only if the test opened one.
    void TearDown() override {
        if (db.isOpen())
            testsupport::CloseOpenedLog(db);
        platform::forms::destroyDefaultInstances();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        Options::resetNeutralStore();
    }
    // An open log whose Settings table holds the station and operator rows
    // (not the owner's).
    void openLog() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller has
        // to check HasFatalFailure itself.
        ASSERT_TRUE(testsupport::OpenNewLog(dir.file(q("Log.mdb")), db));
        CorvelModule::CreateUpdateLogSetting(q("LogStationCall"), q("K1ABC"));
        CorvelModule::CreateUpdateLogSetting(q("LogOperatorCall"), q("K1ABC"));
    }
    // Opens just the rows with that name; being at the end straight after opening means there are
    // none.
    bool logRowExists(const char* name) {
        dao::Recordset rs = db.openRecordset(q("Settings"), q("Name = '") + q(name) + q("'"));
        return !rs.eof();
    }

    testsupport::TempDir dir;
    dao::Database db;
    // Connected while the fixture is built, so it already listens when a test body first changes a
    // callsign.
    ImportBoxes importBoxes;
};

TEST_F(StationEntriesTest, EachBoxLetsThroughTheKeysItsValueTakes) {
    CorvelSetup& setup = corvelSetup();
    namespace keys = platform::forms::keys;
    // Each row gives the key pressed and what each kind of box must turn it into, with 0 for
    // dropped. Capitals can't be had by subtracting 0x20 throughout: 0xE9 gives 0xC9 that way, but
    // 0xFF would give 0xDF, the sharp s, where 0x9F is right.
    const struct {
        int key;
        int callsign;
        int power;
        int timeout;
    } cases[] = {
        {'a', 'A', 0, 0},       {'K', 'K', 0, 0},     {' ', 0, 0, 0},         {'/', '/', 0, 0},
        {'7', '7', '7', '7'},   {keys::Back, keys::Back, keys::Back, keys::Back},
        {',', ',', ',', 0},     // the user's decimal separator (German)
        {'.', '.', 0, 0},       {3, 3, 3, 0},         {22, 22, 22, 0},        // Ctrl-C, Ctrl-V
        {24, 24, 0, 0},         {26, 26, 0, 0},       // Ctrl-X, Ctrl-Z
        {0xE9, 0xC9, 0, 0},     {0x9A, 0x8A, 0, 0},   {0xFF, 0x9F, 0, 0},    // e acute, s caron, y diaeresis
        {0xDF, 0xDF, 0, 0},     // sharp s has no single capital
    };
    for (const auto& c : cases) {
        // The three callsign boxes must filter alike, so each row runs against all of them.
        for (platform::forms::TextBox* box : {&setup.MyCallsign, &setup.OperatorCallsign, &setup.OwnerCallsign})
            EXPECT_EQ(typed(*box, c.key), c.callsign) << c.key;
        EXPECT_EQ(typed(setup.TransmitPower, c.key), c.power) << c.key;
        EXPECT_EQ(typed(setup.QRZTimeout, c.key), c.timeout) << c.key;
        EXPECT_EQ(typed(setup.HamCallOnlineTimeout, c.key), c.timeout) << c.key;
    }

    // Typed for real: capitals, the space gone.
    setup.OwnerCallsign.setText(QString());
    // Goes through the inner line edit with real key events instead of calling the handler
    // directly. Nine keys are sent and eight characters remain.
    QTest::keyClicks(setup.OwnerCallsign.lineEdit(), q("dl1 xyz/p"));
    EXPECT_EQ(setup.OwnerCallsign.text(), q("DL1XYZ/P"));
}

TEST_F(StationEntriesTest, ACallsignNamesItsImportBoxAndIsStoredAsGiven) {
    CorvelSetup& setup = corvelSetup();
    // Pasted (not filtered): stored as given, named in capitals.
    setup.OperatorCallsign.setText(q("dl1 xyz"));
    EXPECT_EQ(stored("Configuration", "OperatorCallsign"), q("dl1 xyz"));
    // Checked first because operator[] would quietly add an empty Box for an index that was never
    // notified.
    ASSERT_TRUE(importBoxes.boxes.count(1));
    EXPECT_EQ(importBoxes.boxes[1].caption, q("Substitute DL1 XYZ for missing operator callsigns"));
    EXPECT_EQ(importBoxes.boxes[1].toolTip,
              q("If checked, DL1 XYZ will be substituted for missing operator callsigns in imported records"));
    EXPECT_TRUE(importBoxes.boxes[1].enabled);

    setup.OwnerCallsign.setText(q("w1aw"));
    EXPECT_EQ(importBoxes.boxes[2].toolTip,
              q("If checked, W1AW will be substituted for missing station owner callsigns in imported records"));

    // No log open: the label keeps its colour, however long the callsign.
    setup.DefaultLabel[0].setForeColor(kRed);
    setup.MyCallsign.setText(q("VERYLONGCALLSIGN/P"));
    EXPECT_EQ(setup.DefaultLabel[0].foreColor(), kRed);
    setup.MyCallsign.setText(QString());
    // The two spaces are intended: the empty callsign still has its place between them.
    EXPECT_EQ(importBoxes.boxes[0].caption, q("Substitute  for missing station callsigns"));
    EXPECT_FALSE(importBoxes.boxes[0].enabled);
    // Empty, not "<absent>": clearing the box stores an empty value and does not remove the key.
    EXPECT_EQ(stored("Configuration", "Callsign"), QString());

    setup.TransmitPower.setText(q("1,5,0"));
    EXPECT_EQ(stored("Configuration", "TransmitPower"), q("1,5,0")) << "two separators are taken as typed";
}

TEST_F(StationEntriesTest, WithALogOpenTheLabelMarksAnOverlongCallsignAndTheLogRowsFollow) {
    CorvelSetup& setup = corvelSetup();
    openLog();
    // Stops here if openLog failed, since the checks below need the open log.
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // Kept in the settings only: no log row is written.
    setup.DefaultCallsignCmd[0].setEnabled(true);
    setup.MyCallsign.setText(q("N0CALL"));
    // The enabled button marks the callsign as kept in the settings only, so the row still has the
    // value openLog gave it.
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LogStationCall")), q("K1ABC"));
    EXPECT_NE(setup.DefaultLabel[0].foreColor(), kRed);

    // Maintained in the log: the rows follow, a missing row is not made.
    setup.DefaultCallsignCmd[0].setEnabled(false);
    setup.MyCallsign.setText(q("VERYLONGCALLSIGN/P"));
    EXPECT_EQ(setup.DefaultLabel[0].foreColor(), kRed) << "wider than the item's 13 characters";
    EXPECT_EQ(stored("Configuration", "Callsign"), q("VERYLONGCALLSIGN/P")) << "and still stored";
    // All 18 characters reach the row; the limit of 13 colours the label but cuts nothing.
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LogStationCall")), q("VERYLONGCALLSIGN/P"));
    setup.MyCallsign.setText(QString());
    EXPECT_NE(setup.DefaultLabel[0].foreColor(), kRed);
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LogStationCall")), QString());
    setup.OperatorCallsign.setText(q("K1OP"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LogOperatorCall")), q("K1OP"));
    setup.OwnerCallsign.setText(q("K1OWN"));
    // openLog left this row out, so finding one would mean that the change had created it.
    EXPECT_FALSE(logRowExists("LogOwnerCall"));
    EXPECT_EQ(stored("Configuration", "OwnerCallsign"), q("K1OWN"));

    // The power is a number item: its label only ever turns black.
    setup.DefaultLabel[5].setForeColor(kRed);
    // Twenty digits would be overlong for a callsign. The label was set red beforehand, so the
    // check shows that the change itself resets the colour.
    setup.TransmitPower.setText(q("12345678901234567890"));
    EXPECT_NE(setup.DefaultLabel[5].foreColor(), kRed);
}

TEST_F(StationEntriesTest, EveryKeyReleaseInTheBasePortBoxStoresItsTextAsTyped) {
    CorvelSetup& setup = corvelSetup();
    // Differs from the text set next, so a store made too early would show.
    Common::SaveSetting(q("Varnoke"), q("TCPServer"), q("ServiceBasePort"), q("52000"));
    setup.TCPServiceBasePort.setText(q("52a00"));
    EXPECT_EQ(stored("TCPServer", "ServiceBasePort"), q("52000")) << "a change alone stores nothing";
    // The Left key alters no text, so the store that follows comes from the key release alone.
    int key = platform::forms::keys::Left;
    setup.TCPServiceBasePort.onKeyUp(key, 0);
    // The letter is kept: the text is stored without being checked as a number.
    EXPECT_EQ(stored("TCPServer", "ServiceBasePort"), q("52a00"));
}

} // namespace stationentriestest
