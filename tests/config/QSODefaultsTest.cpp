// The Defaults tab: the keys its boxes let through, the report that captions
// the RST box, the selectors filled from the main window's item selectors
// with their saved defaults, the default callsigns kept in the open log or
// in the settings store, and the default myQTH served to the siblings.
#include "common/ErrorLog.h"
#include "common/ErrorLogProbe.h"
#include "config/setup/DefaultQTH.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEServer.h"
#include "common/Link.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "reference/ReferenceFiles.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/Text.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using testsupport::q;

// Reads the settings store directly, past the Options and Common layers. The marker text tells a
// key that was never written from one that was stored empty, which an empty fallback could not do.
QString stored(const char* key) {
    return platform::SettingsStore().getSetting(q("Varnoke"), q("Configuration"), q(key)).value_or(q("<absent>"));
}

// The main window's item selectors, as the reference lists fill them.
class ItemSelectors final : public ItemBoxesLink {
public:
    ItemSelectors() {
        // Every list begins with an empty entry, so the list indexes used in the tests count it:
        // in the propagation list index 1 is EME, 2 is F2 and 3 is TR.
        const std::pair<int, QStringList> lists[] = {
            {Item::SAT_NAME, {q(""), q("AO-91"), q("ISS")}},
            {Item::SAT_MODE, {q(""), q("U/V")}},
            {Item::ANT_PATH, {q(""), q("S"), q("L"), q("G"), q("O")}},
            {Item::PROP_MODE, {q(""), q("EME"), q("F2"), q("TR")}},
            {Item::MS_SHOWER, {q(""), q("Perseids")}},
        };
        for (const auto& [item, entries] : lists) {
            // The array is keyed by the Item constants, not by position, so the element has to be
            // added under its item number before combos[item] can take entries.
            combos.add(item, nullptr);
            for (const QString& entry : entries)
                combos[item].addItem(entry);
        }
    }
    // Hands out the member itself, not a copy, so this object must outlive any link made to it.
    // The test declares it before the ScopedLink for that reason, since locals are destroyed in
    // reverse order.
    platform::forms::ControlArray<platform::forms::ComboBox>& Fieldcombo() override { return combos; }
    platform::forms::ControlArray<platform::forms::ComboBox> combos;
};

// The windows, the settings file, the locale and the open log are all state shared by the whole
// process. SetUp therefore starts each test from an emptied settings file and a German locale, and
// TearDown puts back what the next test could stumble over. A test that needs a log calls openLog
// itself.
class QSODefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows left by an earlier test go first, before the settings file is removed, so that
        // the window a test asks for is built afresh from the emptied store.
        platform::forms::destroyDefaultInstances();
        QFile::remove(platform::SettingsStore().applicationFile(q("Varnoke")));
        // The German locale makes the comma the decimal mark, which the key filter test relies on:
        // a power box passes the comma and discards the point.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
        Common::Initialize(dir.file(q("ErrorLog.txt")));
    }
    void TearDown() override {
        // The windows are destroyed while the log is still open, before anything they may refer to
        // is closed.
        platform::forms::destroyDefaultInstances();
        // The handle is open only in tests that called openLog; the others have no log to close.
        // Inside, the recordset is closed before the database it came from, and the fixture's own
        // handle is dropped last.
        if (db.isOpen()) {
            CorvelModule::CloseQuietly(CorvelModule::SettingsRecordset());
            CorvelModule::SetLogOpen(false);
            CorvelModule::CloseLogDatabase();
            db = dao::Database();
        }
        // The locale outlives the fixture, so tests that run later in the same process get US
        // English back instead of the German one.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        QFile::remove(platform::SettingsStore().applicationFile(q("Varnoke")));
    }
    // Creates an empty log in the temporary directory and makes it the program's current one. The
    // function has to return void because ASSERT_TRUE leaves it with a plain return when the log
    // cannot be created.
    void openLog() {
        // The table definitions are set up before CreateLog is called to make the log's tables.
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        CorvelModule::InitializeSettingsTableDefinitions();
        ProgressTableDefinitions::Initialize();
        // The log itself is not placed in this folder. The call succeeds as well when the folder
        // already exists.
        QDir().mkpath(CorvelModule::DatabasesFolder());
        const QString path = dir.file(q("Main.mdb"));
        ASSERT_TRUE(CorvelModule::CreateLog(path));
        db = dao::Engine::instance().openDatabase(path);
        // Path, database and settings recordset are put in place first and the open flag is set
        // last, so the log never counts as open while one of them is still lacking.
        CorvelModule::SetLogPathname(path);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SettingsRecordset() = db.openRecordset(q("Settings"));
        CorvelModule::SetLogOpen(true);
        corvelSetup().LogPathname.setText(path);
    }
    testsupport::TempDir dir;
    // Declared after dir, so this handle is destroyed before the directory that holds Main.mdb.
    dao::Database db;
};

TEST_F(QSODefaultsTest, EachBoxLetsThroughTheKeysItsFilterAllows) {
    CorvelSetup& setup = corvelSetup();
    // The handler takes the key code by reference and rewrites it, so the result is what the box
    // would receive: 0 for a discarded key, the same code for one let through, or another code, as
    // when 'a' goes in and 'A' comes out.
    auto typed = [](platform::forms::TextBox& box, char key) {
        int code = static_cast<unsigned char>(key);
        box.onKeyPress(code);
        return code;
    };
    platform::forms::TextBox& twenty = setup.DefaultTXPowerByBand[7];
    // The codes 22, 3 and 8 lie below the printable characters. The power box passes all three,
    // while DefaultSFI discards 22 and still passes 8, so the filters differ in more than the
    // decimal mark.
    const struct {
        platform::forms::TextBox* box;
        char key;
        int passed; // 0 discarded
    } cases[] = {
        {&twenty, '7', '7'},  {&twenty, ',', ','}, // the German decimal mark
        {&twenty, '.', 0},    {&twenty, 'a', 0},   {&twenty, 22, 22}, {&twenty, 3, 3}, {&twenty, 8, 8},
        {&setup.DefaultSFI, '5', '5'}, {&setup.DefaultSFI, 22, 0}, {&setup.DefaultSFI, 8, 8},
        {&setup.DefaultKIndex, ',', 0}, {&setup.QRZTimeout, 'x', 0}, {&setup.HamQTHTimeout, '9', '9'},
        {&setup.DefaultRSTSentRcvd, 'a', 'A'}, {&setup.DefaultRSTSentRcvd, '/', '/'},
    };
    // The key is printed as a number on failure, since the control codes have no readable
    // character.
    for (const auto& c : cases)
        EXPECT_EQ(typed(*c.box, c.key), c.passed) << int(c.key);
    // An empty handler converts to false, so this checks that no filter is attached at all.
    EXPECT_FALSE(setup.DefaultTXPowerByMode[14].onKeyPress) << "the power by mode boxes take every key";

    // The text is stored just as given, with its outer spaces, while the caption below shows it
    // trimmed as 59/599.
    setup.DefaultRSTSentRcvd.setText(q(" 59/599 "));
    EXPECT_EQ(stored("DefaultRSTSentRcvd"), q(" 59/599 "));
    EXPECT_EQ(setup.FiveNineRSTCheck.caption(), q("Initialize RST items to 59/599"));
}

// Setting one power switch clears the other, lets pending events run
// whether or not the other was set, and writes its own key last.
TEST_F(QSODefaultsTest, APowerSwitchClearsTheOtherRunsPendingEventsAndWritesItsKeyLast) {
    CorvelSetup& setup = corvelSetup();
    // Box 0 is the power by band switch and box 1 the power by mode switch, so 1 - box is always
    // the other one. Each is tried with the other set and with it clear.
    const struct {
        int box;
        bool otherSet;
        const char* otherKey;
        const char* ownKey;
    } cases[] = {
        {0, true, "DefaultTXPowerByMode", "DefaultTXPowerByBand"},
        {0, false, "DefaultTXPowerByMode", "DefaultTXPowerByBand"},
        {1, true, "DefaultTXPowerByBand", "DefaultTXPowerByMode"},
        {1, false, "DefaultTXPowerByBand", "DefaultTXPowerByMode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << (c.otherSet ? " other set" : " other clear"));
        // Both switches are cleared first, because the case before leaves its own switch set.
        setup.DefaultByBandModeEnabled[0].setValue(0);
        setup.DefaultByBandModeEnabled[1].setValue(0);
        setup.DefaultByBandModeEnabled[1 - c.box].setValue(c.otherSet ? 1 : 0);
        // Written directly so that the key surely reads 0 before the switch is set. A 1 seen by
        // the queued call can then only come from the switch itself.
        Common::SaveSetting(q("Varnoke"), q("Configuration"), q(c.ownKey), q("0"));
        // This marker stays if the queued call never runs, so a failure shows whether the events
        // were not run or were run too early.
        QString otherThen = q("<not run>");
        QString ownThen;
        // Declared after the two strings the call writes to, so it is destroyed first. Qt drops
        // calls still queued for a destroyed object, so the call cannot run later on strings that
        // are gone.
        QObject context;
        // No event loop runs in this test, so the call can run only if setting the switch
        // processes pending events. It is queued after the preparation above, whose own switch
        // changes could otherwise use it up too early.
        QMetaObject::invokeMethod(&context, [&] {
            otherThen = stored(c.otherKey);
            ownThen = stored(c.ownKey);
        }, Qt::QueuedConnection);
        setup.DefaultByBandModeEnabled[c.box].setValue(1);
        EXPECT_EQ(otherThen, q("0")) << "the events ran after the other switch was cleared and written";
        EXPECT_EQ(ownThen, q("0")) << "and before the switch's own key";
        EXPECT_EQ(stored(c.ownKey), q("1"));
        EXPECT_EQ(setup.DefaultByBandModeEnabled[1 - c.box].value(), 0);
    }
    // Propagation by band touches neither power switch.
    setup.DefaultByBandModeEnabled[2].setValue(1);
    // The last case left switch 1 set and switch 0 clear, so the check below finds switch 1 still
    // set.
    EXPECT_EQ(stored("DefaultPropModeByBand"), q("1"));
    EXPECT_EQ(setup.DefaultByBandModeEnabled[1].value(), 1);
}

TEST_F(QSODefaultsTest, TheSelectorsTakeTheMainWindowsListsAndTheirSavedDefaults) {
    // The defaults are saved before the window is asked for and its selectors are filled, as they
    // would be from an earlier run.
    auto save = [](const char* key, const char* value) {
        Common::SaveSetting(q("Varnoke"), q("Configuration"), q(key), q(value));
    };
    save("DefaultSatName", "AO-7"); // not in the list: the text is set all the same
    save("DefaultPropMode", "f2");  // another letter case selects the entry
    save("DefaultPropModeByBand1", "SAT"); // no such entry: none selected
    save("DefaultPropModeByBand2", "EME");
    save("DefaultAntPath", "L");
    ItemSelectors selectors;
    // The selectors can be reached through the link only while this object lives, so
    // InitializeDefaultCombos has to be called within its scope.
    ScopedLink<ItemBoxesLink> link(selectors);
    CorvelSetup& setup = corvelSetup();
    setup.InitializeDefaultCombos();
    // The three are the empty entry, AO-91 and ISS; the saved AO-7 becomes the text without
    // joining the list.
    EXPECT_EQ(setup.DefaultSatName.listCount(), 3);
    EXPECT_EQ(setup.DefaultSatName.text(), q("AO-7"));
    EXPECT_EQ(setup.DefaultPropMode.text(), q("F2"));
    EXPECT_EQ(setup.DefaultPropModeByBand[1].listIndex(), -1);
    EXPECT_EQ(setup.DefaultPropModeByBand[2].text(), q("EME"));
    EXPECT_EQ(setup.DefaultAntPath.text(), q("L"));
    EXPECT_EQ(Options::DefaultPropModeByBand(2), q("EME"));
    // The selector shows F2 while the store still holds f2, so a write during the load would show
    // up here as a changed letter case.
    EXPECT_EQ(stored("DefaultPropMode"), q("f2")) << "the load writes nothing back";

    // The operator's choices are saved at once; the satellite name also as
    // it is typed.
    setup.DefaultPropModeByBand[0].setListIndex(3);
    EXPECT_EQ(stored("DefaultPropModeByBand0"), q("TR"));
    setup.DefaultSatName.setText(q("ISS"));
    EXPECT_EQ(stored("DefaultSatName"), q("ISS"));
    setup.DefaultMeteorShower.setListIndex(1);
    EXPECT_EQ(stored("DefaultMeteorShower"), q("Perseids"));
}

TEST_F(QSODefaultsTest, TheDefaultCallsignsMoveIntoTheLogOnlyWhenAllThreeAreGiven) {
    openLog();
    CorvelSetup& setup = corvelSetup();
    setup.MyCallsign.setText(q("DL1ABC"));
    // Spaces alone count as no callsign, so the click below is refused although the other two
    // boxes are filled.
    setup.OperatorCallsign.setText(q("  "));
    setup.OwnerCallsign.setText(q("DL2XYZ"));
    {
        testsupport::DialogScript dialogs;
        // The answer is queued before the click, since the message box opens within onClick.
        dialogs.answerMsgBox(platform::vbOK);
        setup.DefaultCallsignCmd[0].onClick();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text,
                  q("All three Default Callsigns must be specified to maintain them in the current Log"));
        EXPECT_EQ(dialogs.calls()[0].title, q("Varnoke Default Callsigns"));
    }
    // The refusal comes before anything is written: the station callsign was valid and is still
    // not in the log.
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LogStationCall")), QString());

    setup.OperatorCallsign.setText(q(" DL1OP "));
    setup.DefaultCallsignCmd[0].onClick();
    // The boxes are trimmed on the way into the log, so " DL1OP " is kept there as DL1OP.
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LogStationCall")), q("DL1ABC"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LogOperatorCall")), q("DL1OP"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LogOwnerCall")), q("DL2XYZ"));
    // Only one of the two buttons is enabled at a time: button 0 moves the callsigns into the log
    // and button 1 takes them out again.
    EXPECT_FALSE(setup.DefaultCallsignCmd[0].enabled());
    EXPECT_TRUE(setup.DefaultCallsignCmd[1].enabled());
    EXPECT_EQ(setup.DefaultCallsignsFrame.caption(), q("Default Callsigns from Main.mdb"));

    setup.DefaultCallsignCmd[1].onClick();
    EXPECT_EQ(CorvelModule::GetLogSetting(q("LogOperatorCall")), QString());
    EXPECT_TRUE(setup.DefaultCallsignCmd[0].enabled());
    EXPECT_EQ(setup.DefaultCallsignsFrame.caption(), q("Default Callsigns"));
    EXPECT_EQ(setup.OperatorCallsign.text(), q(" DL1OP ")) << "the boxes keep their texts";
}

// The default myQTH, when the log has it, serves its grid square, position
// and ten details (and its position goes to Quindle when asked); an ID the
// log lacks serves the default QTH and empty details, a composed one too
// (its label red).
TEST_F(QSODefaultsTest, TheDefaultMyQTHIsServedFromItsMyQTHOrTheDefaultQTH) {
    openLog();
    {
        // The recordset lives only in this block, so it is gone before OpenQTHRecordset opens the
        // log's myQTHs with both rows in place.
        dao::Recordset qths = db.openRecordset(q("QTHs"));
        // A row names only the columns it sets. Home's latitude carries outer spaces, which must
        // be missing when it is served, and Attic has a position but an empty grid square.
        const std::vector<std::vector<std::pair<const char*, const char*>>> rows = {
            {{"MYQTHID", "Home"}, {"City", "Paris"}, {"Grid", "JN18eu"}, {"Latitude", " 48 51' 0\" N "},
             {"Longitude", "2 21' 0\" E"}, {"Rig", "IC-7300"}},
            {{"MYQTHID", "Attic"}, {"City", "Lyon"}, {"Grid", ""}, {"Latitude", "45 45' 0\" N"},
             {"Longitude", "4 50' 0\" E"}}};
        for (const auto& row : rows) {
            qths.addNew();
            for (const auto& [column, value] : row)
                qths.setValue(q(column), q(value));
            qths.update();
        }
    }
    CorvelModule::OpenQTHRecordset(dir.file(q("Main.mdb")));
    CorvelModule::CreateUpdateLogSetting(q("DefaultMyQTHID"), QString()); // as a log's opening makes it
    CorvelSetup& setup = corvelSetup();
    // The order fixes the indexes used below: 0 is the empty entry, 1 is Attic and 2 is Home.
    for (const char* id : {"", "Attic", "Home"})
        setup.DefaultMyQTHIDCombo.addItem(q(id));
    // Set before the first selection, so that choosing Home already sends its position to Quindle.
    setup.UpdateQuindleQTHCheck.setValue(1);
    ErrorLogProbe log{true};
    DDEServer& server = ddeServer();

    setup.DefaultMyQTHIDCombo.setListIndex(2);
    EXPECT_EQ(CorvelModule::GetLogSetting(q("DefaultMyQTHID")), q("Home"));
    EXPECT_EQ(server.MyGrid.text(), q("JN18eu"));
    EXPECT_EQ(server.MyLatitude.text(), q("48 51' 0\" N"));
    // Each detail is served as its tag, the length of its value and the value, so Paris gives 5
    // and IC-7300 gives 7. A column the row never set is still listed, with length 0, which keeps
    // the ten in a fixed order.
    EXPECT_EQ(server.MyQTHInfo.text(), q("<MyQTHInfoCity:5>Paris<MyQTHInfoPrimary:0><MyQTHInfoSecondary:0><MyQTHInfoCQ:0>"
                                         "<MyQTHInfoITU:0><MyQTHInfoIOTA:0><MyQTHinfoRig:7>IC-7300<MyQTHInfoAnt:0>"
                                         "<MyQTHInfoSig:0><MyQTHInfoSigInfo:0>"));
    EXPECT_EQ(log.text().count(q("DDEClientModule.UpdateQuindleQTH: 48 51' 0\" N, 2 21' 0\" E")), 1);

    // A myQTH without a grid square: no position, its details all the same.
    setup.DefaultMyQTHIDCombo.setListIndex(1);
    // Attic's row does hold a latitude, yet without a grid square it is not served. The default
    // QTH does not step in either, because the log has this myQTH.
    EXPECT_EQ(server.MyGrid.text(), QString());
    EXPECT_EQ(server.MyLatitude.text(), QString());
    EXPECT_TRUE(server.MyQTHInfo.text().startsWith(q("<MyQTHInfoCity:4>Lyon")));
    // The count covers the whole log so far, so it stays at the one line that Home wrote.
    EXPECT_EQ(log.text().count(q("UpdateQuindleQTH")), 1) << "nothing more to Quindle";

    // The empty entry: the default QTH and ten empty details.
    setup.DefaultMyQTHIDCombo.setListIndex(0);
    // The expected values are computed from the default QTH with the program's own functions, so
    // the check does not depend on where that QTH lies.
    EXPECT_EQ(server.MyGrid.text(), DXGridModule::GetGridSquare(CorvelModule::GetDefaultQTH()));
    EXPECT_EQ(server.MyLatitude.text(), LatLonModule::LatitudeString(CorvelModule::GetDefaultQTH()));
    EXPECT_EQ(server.MyQTHInfo.text(), q("<MyQTHInfoCity:0><MyQTHInfoPrimary:0><MyQTHInfoSecondary:0><MyQTHInfoCQ:0>"
                                         "<MyQTHInfoITU:0><MyQTHInfoIOTA:0><MyQTHinfoRig:0><MyQTHInfoAnt:0>"
                                         "<MyQTHInfoSig:0><MyQTHInfoSigInfo:0>"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("DefaultMyQTHID")), QString());

    // Composed from the root and a radio the log has no myQTH for: the label
    // red, and the ID kept and served as any ID the log lacks.
    setup.DefaultMyQTHIDCombo.setListIndex(2);
    // The steps below prove something only if Home is being served at this point, so the test
    // stops here if it is not.
    ASSERT_EQ(server.MyGrid.text(), q("JN18eu"));
    setup.RootmyQTHID.setText(q("Ho"));
    ddeClient().RadioName.setText(q("me2"));
    // With the box checked, the ID is the root followed by the radio name: Ho and me2 give Home2,
    // which neither row has.
    setup.AppendRadioNameCheck.setValue(1);
    EXPECT_EQ(setup.DefaultMyQTHID.text(), q("Home2"));
    EXPECT_TRUE(setup.DefaultMyQTHIDMarkedInvalid());
    EXPECT_EQ(CorvelModule::GetLogSetting(q("DefaultMyQTHID")), q("Home2"));
    EXPECT_EQ(server.MyGrid.text(), DXGridModule::GetGridSquare(CorvelModule::GetDefaultQTH()));
    EXPECT_TRUE(server.MyQTHInfo.text().startsWith(q("<MyQTHInfoCity:0>")));
    EXPECT_TRUE(log.contains(q("CorvelSetup.DefaultMyQTHID_Change: QTHID not found")));
    EXPECT_TRUE(log.contains(q("CorvelSetup.DefaultMyQTHID.Text = Home2 (invalid!)")));
    // The new radio name alone composes the ID again. Ho and me give Home, which the log has, so
    // its grid square is served once more.
    ddeClient().RadioName.setText(q("me"));
    EXPECT_EQ(CorvelModule::GetLogSetting(q("DefaultMyQTHID")), q("Home"));
    EXPECT_EQ(server.MyGrid.text(), q("JN18eu"));
}

} // namespace
