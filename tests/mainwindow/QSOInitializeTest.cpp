// A new QSO filled from its callsign: in the shown window as the operator
// types it, and the sequence's rules for the transceiver, the entity-lookup
// sibling, mobile callsigns, US possessions, contest mode and failures.
#include "QSORecordFixture.h"
#include "../reference/EntityFixture.h"

#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientRequests.h"
#include "logdb/Items.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/itempanels/QSOItemValues.h"
#include "reference/locations/LocationDatabases.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QApplication>
#include <QPushButton>
#include <optional>

namespace {

// A logged QSO with the call and the items given.
void logQSO(const QString& call, const std::map<QString, QString>& items, double begin) {
    // The row goes straight into the table of the open log, past the window and its panels, so a
    // log must be open before this is called.
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), call);
    rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(begin));
    rs.setValue(QStringLiteral("QSO_End"), dao::Value::date(begin));
    // Rows written here share the number 900, which lets a test tell them from the QSO entered in
    // the window even when the callsigns are equal.
    rs.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), dao::Value(900));
    for (const auto& [name, value] : items)
        rs.setValue(name, value);
    // The new record is held in the recordset's edit buffer until update() writes it; closing
    // without it would drop the row.
    rs.update();
    rs.close();
}

// Tests set up the log, the options and the sources of values first and then let the sequence run,
// either by pressing Return in the shown window or by calling CorvelModule::InitializeQSO. Results
// are read from the item panels, from the stored rows and from the error log, where a failed run
// leaves its message.
class QSOInitializeTest : public QSORecordTest {
protected:
    void TearDown() override {
        // A requester may hold references to locals of the test that set it, so it is removed
        // before the base class takes the window down.
        DDEClientModule::SetRequester({});
        DDEClientModule::SetPOTASOTALinked(false);
        QSORecordTest::TearDown();
    }
    // The main window on a new log with a new QSO whose callsign is typed.
    CorvelMain& newQSO(const QString& call) {
        // New is clicked before the callsign is typed, so the text lands in the new record. Typing
        // it this way does not run the sequence; the test calls InitializeQSO once its options are
        // in place.
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd.click();
        type(Item::Call, call);
        return main;
    }
    static void realtime(bool on) { corvelSetup().AutoSetDateTimeCheck.setValue(on ? 1 : 0); }
    // This reads what the panel shows, which can differ from the stored row; tests that care about
    // storage look at rows() as well.
    static QString item(int i) { return qsoItemPanels().Fieldbox[i].text(); }
};

} // namespace

TEST_F(QSOInitializeTest, TypingACallsignInTheShownWindowFillsTheQSO) {
    CorvelMain& main = startOnNewLog();
    // The earlier QSO is the source of the name, QTH, grid and e-mail expected below. It is logged
    // after start-up, because logQSO needs the open log.
    logQSO(QStringLiteral("W1AW"),
           {{QStringLiteral("Name"), QStringLiteral("Hiram")},
            {QStringLiteral("QTH"), QStringLiteral("Newington")},
            {QStringLiteral("GRIDSQUARE"), QStringLiteral("FN31pr")},
            {QStringLiteral("EMAIL"), QStringLiteral("w1aw@arrl.org")}},
           platform::ole::fromParts(2023, 5, 1, 12, 0, 0));
    // A portable QSO: only its name-like items may be taken.
    logQSO(QStringLiteral("W1AW/4"), {{QStringLiteral("QTH"), QStringLiteral("Elsewhere")}},
           platform::ole::fromParts(2023, 6, 1, 12, 0, 0));
    // With realtime entry off, frequency, mode and power come from the carried values set next and
    // not from the transceiver or the clock.
    realtime(false);
    CorvelModule::SetPrevFieldValue(Item::Freq, QStringLiteral("14.025"));
    CorvelModule::SetPrevFieldValue(Item::Mode, QStringLiteral("CW"));
    CorvelModule::SetPrevFieldValue(Item::TX_Power, QStringLiteral("100"));
    CorvelModule::SetPrevFieldValue(Item::QSO_Begin, QStringLiteral("2024-01-02 10:11:12"));
    corvelSetup().LookupPrevQSOCheck.setValue(1);
    corvelSetup().FiveNineRSTCheck.setValue(1);
    // The setting holds two reports, and the mode picks one: the carried mode CW takes the second,
    // 599, for both sent and received.
    corvelSetup().DefaultRSTSentRcvd.setText(QStringLiteral("59/599"));
    // Typed in small letters on purpose: the QSO is expected to show K1OP.
    corvelSetup().OperatorCallsign.setText(QStringLiteral("k1op"));

    ASSERT_NO_FATAL_FAILURE(showActive(main));
    QTest::mouseClick(qsoCommands().NewCmd.button(), Qt::LeftButton);
    // The keys below go to whichever widget has the focus, so the test stops here if New has not
    // put it into the callsign box.
    ASSERT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("w1aw"));
    // Return starts the run; this test does not call InitializeQSO itself, so it covers the way
    // from the key press to the filled panels.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // Carried over from the last QSO, the band from the frequency.
    EXPECT_EQ(item(Item::Freq), QStringLiteral("14.025"));
    // The band was not given as a carried value; it is derived from 14.025, which lies in the 20
    // metre band.
    EXPECT_EQ(item(Item::Band), QStringLiteral("20M"));
    EXPECT_EQ(item(Item::Mode), QStringLiteral("CW"));
    EXPECT_EQ(item(Item::TX_Power), QStringLiteral("100"));
    EXPECT_FALSE(item(Item::QSO_Begin).isEmpty());
    // From the previous QSOs with the callsign.
    EXPECT_EQ(item(Item::Name), QStringLiteral("Hiram"));
    EXPECT_EQ(item(Item::QTH), QStringLiteral("Newington")) << "not the portable QSO's QTH";
    EXPECT_EQ(item(Item::GRIDSQUARE), QStringLiteral("FN31pr"));
    EXPECT_EQ(item(Item::EMAIL), QStringLiteral("w1aw@arrl.org"));
    // The entity lookup and the configured defaults.
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("291"));
    EXPECT_EQ(item(Item::DXCCPrefix), QStringLiteral("K"));
    EXPECT_EQ(item(Item::CONT), QStringLiteral("NA"));
    EXPECT_EQ(item(Item::STATION_CALLSIGN), QStringLiteral("K1ABC"));
    EXPECT_EQ(item(Item::Operator), QStringLiteral("K1OP"));
    EXPECT_EQ(item(Item::RST_Sent), QStringLiteral("599"));
    EXPECT_EQ(item(Item::RST_Rcvd), QStringLiteral("599"));
    // The caption "Log" marks a QSO that is still being entered, in contrast to "Save" for one
    // already logged.
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log"));
    // The QSO stays modified and active after the run, although its row is already stored, as the
    // loop below shows.
    EXPECT_TRUE(CorvelModule::GetModified());
    EXPECT_TRUE(CorvelModule::GetMainQSOActive());

    // The row is stored with them.
    bool stored = false;
    // Two rows have the callsign W1AW: the one logged with number 900 and the new one. The number
    // keeps the earlier row from being taken for the result.
    for (const auto& row : rows())
        if (row.at(QStringLiteral("Call")) == QStringLiteral("W1AW") &&
            row.at(QStringLiteral("APP_Varnoke_QSO_NUMBER")) != QStringLiteral("900")) {
            stored = true;
            EXPECT_EQ(row.at(QStringLiteral("Name")), QStringLiteral("Hiram"));
            EXPECT_EQ(row.at(QStringLiteral("DXCCID")), QStringLiteral("291"));
            EXPECT_EQ(row.at(QStringLiteral("Band")), QStringLiteral("20M"));
        }
    // Without this check the loop would pass even if no row matched.
    EXPECT_TRUE(stored);
}

// Enter after the callsign narrows the log grid to the station's earlier
// QSOs and the QSO being entered, which stays current with what the run
// filled in; Log stores it and New shows the whole log again.
TEST_F(QSOInitializeTest, EnterShowsTheStationsEarlierQSOsWithTheNewOne) {
    CorvelMain& main = startOnNewLog();
    // The station's items are spread over two QSOs: name and QTH in the May one, e-mail in the
    // June one. The new QSO must end up with all three, so the run has to combine the rows.
    logQSO(QStringLiteral("K1ABC"),
           {{QStringLiteral("Name"), QStringLiteral("Ann")}, {QStringLiteral("QTH"), QStringLiteral("Boston")}},
           platform::ole::fromParts(2023, 5, 1, 12, 0, 0));
    logQSO(QStringLiteral("K1ABC"), {{QStringLiteral("EMAIL"), QStringLiteral("ann@example.org")}},
           platform::ole::fromParts(2023, 6, 1, 12, 0, 0));
    // A QSO with another station, which the filter must leave out.
    logQSO(QStringLiteral("W2XYZ"), {{QStringLiteral("Name"), QStringLiteral("Bob")}},
           platform::ole::fromParts(2023, 7, 1, 12, 0, 0));
    realtime(false);
    CorvelModule::SetPrevFieldValue(Item::Freq, QStringLiteral("14.025"));
    CorvelModule::SetPrevFieldValue(Item::Mode, QStringLiteral("CW"));
    CorvelModule::SetPrevFieldValue(Item::QSO_Begin, QStringLiteral("2023-12-31 10:11:12"));
    corvelSetup().LookupPrevQSOCheck.setValue(1);

    ASSERT_NO_FATAL_FAILURE(showActive(main));
    QTest::mouseClick(qsoCommands().NewCmd.button(), Qt::LeftButton);
    // New has already given the QSO its number before a callsign is typed. It is kept to recognise
    // the same QSO after the log has been filtered.
    const QString number = item(Item::APP_Varnoke_QSO_NUMBER);
    ASSERT_FALSE(number.isEmpty());
    ASSERT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("k1abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    dao::Recordset& shown = logPageDisplay().LogPosition.recordset();
    EXPECT_EQ(shown.recordCount(), 3) << "the two earlier QSOs and the new one";
    // The grid is checked apart from the recordset, since its rows could lag behind the new
    // filter.
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 3);
    EXPECT_TRUE(CorvelModule::GetLogFiltered());
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: Previous QSOs with K1ABC"));
    // The current row is the new QSO with the items the run filled in.
    EXPECT_EQ(item(Item::APP_Varnoke_QSO_NUMBER), number);
    // Both the panel and the recordset must stand on the new QSO. If the filter left the recordset
    // on an earlier one, later edits would go to that row.
    EXPECT_EQ(shown.value(QStringLiteral("APP_Varnoke_QSO_NUMBER")).toString(), number);
    EXPECT_EQ(item(Item::Call), QStringLiteral("K1ABC"));
    EXPECT_EQ(item(Item::Name), QStringLiteral("Ann"));
    EXPECT_EQ(item(Item::QTH), QStringLiteral("Boston"));
    EXPECT_EQ(item(Item::EMAIL), QStringLiteral("ann@example.org"));
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("291"));
    EXPECT_EQ(item(Item::Freq), QStringLiteral("14.025"));
    EXPECT_EQ(item(Item::Band), QStringLiteral("20M"));

    // A later edit stays with the new QSO, and Log stores it.
    type(Item::Comment, QStringLiteral("nice chat"));
    // The comment was typed after the filter had been applied, so this click shows that the edit
    // reaches the new QSO's row and not one of the earlier ones.
    QTest::mouseClick(qsoCommands().SaveCmd[0].button(), Qt::LeftButton);
    // The matches are counted rather than just noted, so that a QSO stored twice under the same
    // number also fails.
    int stored = 0;
    for (const auto& row : rows())
        if (row.at(QStringLiteral("APP_Varnoke_QSO_NUMBER")) == number) {
            ++stored;
            EXPECT_EQ(row.at(QStringLiteral("Call")), QStringLiteral("K1ABC"));
            EXPECT_EQ(row.at(QStringLiteral("Name")), QStringLiteral("Ann"));
            EXPECT_EQ(row.at(QStringLiteral("QTH")), QStringLiteral("Boston"));
            EXPECT_EQ(row.at(QStringLiteral("Comment")), QStringLiteral("nice chat"));
            EXPECT_EQ(row.at(QStringLiteral("Band")), QStringLiteral("20M"));
        }
    EXPECT_EQ(stored, 1);
    // Three logged QSOs and the new one make four rows in the log, while the filtered view checked
    // next still shows three without W2XYZ.
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 3) << "the filter stays after Log";

    // New shows the whole log again, with the next new QSO.
    QTest::mouseClick(qsoCommands().NewCmd.button(), Qt::LeftButton);
    EXPECT_FALSE(CorvelModule::GetLogFiltered());
    // The four stored QSOs and the one New has just begun make five.
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 5);
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 5);
    // A failure while the filter is shown would end up in the error log without stopping the test,
    // so the log is searched for it.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("FilterDisplay"))) << errorLog().toStdString();
}

// The transceiver's frequency in realtime entry, by split state: the
// frequencies taken become the values carried into the next QSO.
TEST_F(QSOInitializeTest, RealtimeEntryTakesTheTransceiversFrequencies) {
    struct Case {
        const char* split;
        const char* tx;
        const char* expectFreq;
        const char* expectRX;
    };
    // The frequencies arrive in kHz and are kept in MHz, so 14025.5 becomes 14.0255. With split
    // "0" the main frequency is taken, with 7010 as receive frequency. With split "1" the transmit
    // frequency counts: 21010 gives 21.01, and an empty one falls back to the receive frequency,
    // 7.01. With no split state the main frequency is taken and the receive frequency stays empty,
    // although 7010 is on offer.
    const Case cases[] = {
        {"0", "", "14.0255", "7.01"},
        {"1", "", "7.01", "7.01"},
        {"1", "21010", "21.01", "7.01"},
        {"", "", "14.0255", ""},
    };
    newQSO(QStringLiteral("W1AW"));
    realtime(true);
    // The transceiver's values are read through this server, so it has to count as connected
    // before the runs.
    DDEClientModule::SetServerConnected(DDEClientModule::kHaldrick, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectFreq);
        DDEClient& dde = ddeClient();
        // A run leaves the main QSO active. Resetting that lets the next case start as for a new
        // QSO.
        CorvelModule::SetMainQSOActive(false);
        dde.RadioSplit.setText(QString::fromLatin1(c.split));
        dde.Freq.setText(QStringLiteral("14025.5"));
        dde.TXFreq.setText(QString::fromLatin1(c.tx));
        dde.RXFreq.setText(QStringLiteral("7010"));
        // The mode is given with a line end, as a DDE text may have one; the expected "USB" shows
        // that it is stripped.
        dde.Mode.setText(QStringLiteral("USB\r\n"));
        // The boxes go back to their default values so that a case does not start from what the
        // one before filled in.
        for (int i : {Item::Band, Item::Freq, Item::Mode, Item::BAND_RX, Item::FREQ_RX})
            qsoItemPanels().Fieldbox[i].setText(CorvelModule::DefaultFieldValue(static_cast<qint16>(i)));
        CorvelModule::InitializeQSO();
        // The carried values are checked as well as the panel, because they are what the following
        // QSO starts from.
        EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::Freq), QString::fromLatin1(c.expectFreq));
        EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::FREQ_RX), QString::fromLatin1(c.expectRX));
        EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::Mode), QStringLiteral("USB"));
        EXPECT_EQ(item(Item::Mode), QStringLiteral("USB"));
    }
    // Errors inside the sequence are logged and not thrown to the caller, so a clean return alone
    // would prove little.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("InitializeQSO"))) << errorLog().toStdString();
}

TEST_F(QSOInitializeTest, AFrequencyThatIsNoNumberEndsTheRunWithoutStoring) {
    newQSO(QStringLiteral("W1AW"));
    realtime(true);
    DDEClientModule::SetServerConnected(DDEClientModule::kHaldrick, true);
    ddeClient().RadioSplit.setText(QStringLiteral("0"));
    // With split "0" the run needs this frequency, and an empty text cannot be converted to a
    // number.
    ddeClient().Freq.setText(QString());
    CorvelModule::InitializeQSO();
    EXPECT_EQ(item(Item::DXCCID), QString()) << "no lookup after the failure";
    // The message names the state the run had reached. The frequency is read at state 4, before
    // the entity lookup, which is why the entity is still empty.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("in module CorvelModule.InitializeQSO, State = 4")))
        << errorLog().toStdString();
    for (const auto& row : rows())
        EXPECT_NE(row.at(QStringLiteral("Call")), QStringLiteral("W1AW")) << "the row is not stored";
}

// The entity-lookup sibling answers item by item; the rotator gives the
// antenna path and azimuth.
TEST_F(QSOInitializeTest, TheEntityLookupSiblingsItemsAreRequested) {
    newQSO(QStringLiteral("DL1ABC"));
    realtime(true);
    // An empty string here is an answer without a value, while a name that is not in the map gives
    // no answer at all. The run treats the two differently: it goes on after the first and ends at
    // the second.
    std::map<QString, QString> served = {
        {QStringLiteral("DXCCPrefix"), QStringLiteral("DL")}, {QStringLiteral("DXCCID"), QStringLiteral("230")},
        {QStringLiteral("LotW"), QStringLiteral("N")},        {QStringLiteral("eQSL"), QStringLiteral("Y")},
        {QStringLiteral("CQ"), QStringLiteral("14")},         {QStringLiteral("ITU"), QStringLiteral("28")},
        {QStringLiteral("Cont"), QStringLiteral("EU")},       {QStringLiteral("IOTA"), QString()},
        {QStringLiteral("Grid"), QStringLiteral("JO62")},     {QStringLiteral("Grid2"), QString()},
        {QStringLiteral("Grid3"), QString()},                 {QStringLiteral("Grid4"), QString()},
        {QStringLiteral("Primary"), QStringLiteral("B")},     {QStringLiteral("Secondary"), QString()},
        {QStringLiteral("Region"), QString()},                {QStringLiteral("RotorHeading"), QStringLiteral("45")},
        {QStringLiteral("AntPath"), QStringLiteral("2")}};
    QStringList asked;
    // The lambda stands in for the link to the sibling. It notes the names asked for, so the test
    // can also check what was not requested.
    DDEClientModule::SetRequester([&](int index, const QString& name) -> std::optional<QString> {
        EXPECT_EQ(index, DDEClientModule::kQuindle);
        asked << name;
        const auto it = served.find(name);
        return it == served.end() ? std::nullopt : std::optional<QString>(it->second);
    });
    // The sibling takes the lookup command; its items are then requested.
    DDEClientModule::SetSender([](int, const QString&, const QString&) {});
    // The server is marked as connected after the requester and the sender are in place, so that
    // the run's traffic goes to them.
    DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, true);
    // These are the values before the run. The rotator answers 45, which is 180 degrees from 225,
    // so the distance of 1234 is not kept and becomes 0.
    qsoItemPanels().Fieldbox[Item::ANT_AZ].setText(QStringLiteral("225"));
    qsoItemPanels().Fieldbox[Item::DISTANCE].setText(QStringLiteral("1234"));
    CorvelModule::InitializeQSO();
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("230"));
    EXPECT_EQ(item(Item::CQZ), QStringLiteral("14"));
    EXPECT_EQ(item(Item::ITUZ), QStringLiteral("28"));
    EXPECT_EQ(item(Item::CONT), QStringLiteral("EU"));
    EXPECT_EQ(item(Item::GRIDSQUARE), QStringLiteral("JO62"));
    // The sibling's item names differ from the QSO's: Primary ends up in State, Grid in GRIDSQUARE
    // and the eQSL answer in the member item.
    EXPECT_EQ(item(Item::State), QStringLiteral("B"));
    EXPECT_EQ(item(Item::APP_Varnoke_EQSL_MEMBER), QStringLiteral("Y"));
    EXPECT_EQ(ddeClient().GridSource.text(), QStringLiteral("QUINDLE"));
    // The map has no POTA entry, so asking for it would get no answer and end the run.
    EXPECT_FALSE(asked.contains(QStringLiteral("POTA"))) << "the sibling serves no POTA item";
    // The path is given as the number 2 and stored as the letter L.
    EXPECT_EQ(item(Item::ANT_PATH), QStringLiteral("L"));
    EXPECT_EQ(item(Item::ANT_AZ), QStringLiteral("45"));
    EXPECT_EQ(item(Item::DISTANCE), QStringLiteral("0")) << "the heading differs by 180 degrees";

    // A request the sibling does not answer ends the run: the QSO, shown
    // among its station's QSOs, keeps what the run wrote, unstored.
    served.erase(QStringLiteral("AntPath"));
    // Previous QSOs are looked up from here on, which puts the filter for the new callsign in
    // place before the run reaches the request that fails.
    corvelSetup().LookupPrevQSOCheck.setValue(1);
    type(Item::Call, QStringLiteral("DL2XYZ"));
    CorvelModule::InitializeQSO();
    // State 25 is far behind the frequency step at state 4, so much of the run's work is already
    // done when it ends.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("in module CorvelModule.InitializeQSO, State = 25")))
        << errorLog().toStdString();
    for (const auto& row : rows())
        EXPECT_NE(row.at(QStringLiteral("Call")), QStringLiteral("DL2XYZ"));
    // The panel keeps the callsign and the filter stays set, although no row with DL2XYZ has been
    // stored.
    EXPECT_EQ(item(Item::Call), QStringLiteral("DL2XYZ"));
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: Previous QSOs with DL2XYZ"));
}

TEST_F(QSOInitializeTest, AMaritimeMobileTakesNoLocationFromPreviousQSOs) {
    startOnNewLog();
    logQSO(QStringLiteral("G4ABC/MM"),
           {{QStringLiteral("Name"), QStringLiteral("Ann")}, {QStringLiteral("QTH"), QStringLiteral("At sea")},
            {QStringLiteral("CQZ"), QStringLiteral("14")}},
           platform::ole::fromParts(2023, 5, 1, 12, 0, 0));
    realtime(false);
    // The lookup of previous QSOs is on, so an empty QTH below means that the item was held back,
    // not that nobody looked for it.
    corvelSetup().LookupPrevQSOCheck.setValue(1);
    qsoCommands().NewCmd.click();
    type(Item::Call, QStringLiteral("G4ABC/MM"));
    CorvelModule::InitializeQSO();
    // The name belongs to the operator and is taken over. QTH and CQ zone tell where the station
    // was and are left out, although the earlier QSO has both.
    EXPECT_EQ(item(Item::Name), QStringLiteral("Ann"));
    EXPECT_EQ(item(Item::QTH), QString());
    EXPECT_EQ(item(Item::CQZ), QString());
    // A maritime mobile counts for no entity, which is stored as 0 and not as an empty text.
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("0"));
}

TEST_F(QSOInitializeTest, AlaskaTakesItsFixedLocationAndContestModeItsItems) {
    newQSO(QStringLiteral("KL7XYZ"));
    realtime(false);
    CorvelSetup& setup = corvelSetup();
    // Needed for the ARRL section: the state AK is filled from the callsign's entity, and with
    // this option the section is filled too.
    setup.MaintainARRLSectionCheck.setValue(1);
    // Contest mode for the QSO's items hangs on option 0; the contest name and the serial number
    // are then taken from the setup window.
    setup.ContestOptionCheck[0].setValue(1);
    setup.ContestNameCombo.setText(QStringLiteral("CQ-WW-CW"));
    setup.ContestTXSerialNumber.setText(QStringLiteral("17"));
    // An old value is put in first to show that the contest name replaces it and does not merely
    // fill an empty box.
    qsoItemPanels().Fieldbox[Item::CONTEST_ID].setText(QStringLiteral("OLD"));
    // With this option a new QSO is marked "R" for eQSL, that is, as requested.
    qslSetup().eqslPage().eQSLRequestAllCheck.setValue(1);
    CorvelModule::InitializeQSO();
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("6"));
    EXPECT_EQ(item(Item::State), QStringLiteral("AK"));
    EXPECT_EQ(item(Item::ARRL_SECT), QStringLiteral("AK"));
    EXPECT_EQ(item(Item::CONTEST_ID), QStringLiteral("CQ-WW-CW"));
    EXPECT_EQ(item(Item::STX), QStringLiteral("17"));
    EXPECT_EQ(item(Item::APP_Varnoke_EQSL_QSL_SENT), QStringLiteral("R"));
}

// A Russian callsign needs the begin time for its location: it is asked for
// until a date and time is given; Cancel is no answer.
TEST_F(QSOInitializeTest, ARussianCallAsksForTheBeginTime) {
    using namespace entitytest;
    const QString rda = folder() + QStringLiteral("/RDA.mdb");
    // The database holds what one lookup needs: UA3ABC leads to MO-12, whose first part MO is the
    // key of the oblast row with entity 54 and prefix UA. The Settings table is there without
    // rows.
    writeDatabase(rda, {{qs("RDACallsigns"),
                         {textField("Callsign", 16), typedField("RDA", dao::FieldType::Memo)},
                         {qs("Callsign")},
                         {{{qs("Callsign"), qs("UA3ABC")}, {qs("RDA"), qs("MO-12")}}}},
                        {qs("RDAOblasts"),
                         {textField("Oblast", 2), textField("DXCCID"), textField("DXCCPrefix"), textField("Name")},
                         {qs("Oblast")},
                         {{{qs("Oblast"), qs("MO")}, {qs("DXCCID"), qs("54")}, {qs("DXCCPrefix"), qs("UA")},
                           {qs("Name"), qs("Moscow oblast")}}}},
                        {qs("Settings"), {textField("Name"), textField("Value")}, {}, {}}});
    // The path must be saved before Initialize, which opens the database found under this setting.
    Common::SaveSetting(qs("Quindle"), qs("RDADatabase"), qs("RDADatabasePathname"), rda);
    newQSO(QStringLiteral("UA3ABC"));
    RDADatabaseModule::Initialize();
    ASSERT_TRUE(RDADatabaseModule::GetRDADatabaseOpen());
    // With realtime entry on, the clock could supply the begin time and the question would not
    // come up.
    realtime(false);
    // Dialogs shown so far are counted, so that the checks below work from an offset and do not
    // depend on what start-up asked.
    const int before = dialogs->calls().size();
    // The answers are used in this order: "yesterday" is no date and brings the message box, OK
    // closes it, and the second prompt gets a valid time. That makes the three dialogs counted
    // below.
    dialogs->answerInput(QStringLiteral("yesterday"));
    dialogs->answerMsgBox(platform::vbOK);
    dialogs->answerInput(QStringLiteral("2024-01-02 10:00"));
    CorvelModule::InitializeQSO();
    const auto& calls = dialogs->calls();
    // The test stops here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(calls.size(), before + 3);
    EXPECT_EQ(calls[before].text, QStringLiteral("Date and time at which QSO began"));
    EXPECT_EQ(calls[before].title, QStringLiteral("Information needed to determine location"));
    EXPECT_EQ(calls[before + 1].text, QStringLiteral("Please specify date and time in YYYY-MM-DD HH:NN format"));
    EXPECT_FALSE(item(Item::QSO_Begin).isEmpty());
    EXPECT_FALSE(item(Item::DXCCID).isEmpty()) << "the lookup ran";

    // Cancel is answered like a text that is no date: the message, then the
    // prompt again.
    type(Item::Call, QStringLiteral("UA3ABD"));
    // The first run has left a begin time in the box. With it the sequence would have no reason to
    // ask, so it is cleared.
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QString());
    dialogs->answerInput(QString());
    dialogs->answerMsgBox(platform::vbOK);
    dialogs->answerInput(QStringLiteral("2024-01-03 11:30"));
    CorvelModule::InitializeQSO();
    // Three dialogs from the first run and three from this one make six: the prompt at offset 3,
    // the message at 4 and the prompt again at 5.
    ASSERT_EQ(dialogs->calls().size(), before + 6);
    EXPECT_EQ(dialogs->calls()[before + 4].text, QStringLiteral("Please specify date and time in YYYY-MM-DD HH:NN format"));
    EXPECT_EQ(dialogs->calls()[before + 5].text, QStringLiteral("Date and time at which QSO began"));
    EXPECT_TRUE(item(Item::QSO_Begin).startsWith(QStringLiteral("2024-01-03"))) << item(Item::QSO_Begin).toStdString();
    // The database module keeps its file open beyond the run; closing it here keeps it out of the
    // following tests.
    RDADatabaseModule::CloseRDADatabase();
}

// In realtime entry the previous QSOs' entity is taken only when it is a
// current entity of the log; the harvested text is bound into the search.
TEST_F(QSOInitializeTest, RealtimeEntryTakesOnlyACurrentEntityFromPreviousQSOs) {
    startOnNewLog();
    // The quote in 2'1 would break a search whose text was pieced together. As a bound value it
    // simply matches no entity, so the item is not taken over.
    logQSO(QStringLiteral("K1ZZ"), {{QStringLiteral("DXCCID"), QStringLiteral("2'1")}},
           platform::ole::fromParts(2023, 5, 1, 12, 0, 0));
    // The lookup gives 291 for W1AW, so the logged 6 tells the two sources apart: whichever number
    // appears at the end shows which one won.
    logQSO(QStringLiteral("W1AW"), {{QStringLiteral("DXCCID"), QStringLiteral("6")}},
           platform::ole::fromParts(2023, 5, 2, 12, 0, 0));
    realtime(true);
    corvelSetup().LookupPrevQSOCheck.setValue(1);
    qsoCommands().NewCmd.click();
    type(Item::Call, QStringLiteral("K1ZZ"));
    CorvelModule::InitializeQSO();
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("291")) << "not taken over; the lookup's entity";

    type(Item::Call, QStringLiteral("W1AW"));
    // The first run filled these boxes with its own entity. They are emptied so that the second
    // result comes from the second run.
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QString());
    qsoItemPanels().Fieldbox[Item::DXCCPrefix].setText(QString());
    CorvelModule::InitializeQSO();
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("6")) << "a current entity is taken over and wins over the lookup";
}

// Changing the callsign of a logged QSO in realtime entry keeps its begin.
TEST_F(QSOInitializeTest, ALoggedQSOKeepsItsBeginTime) {
    newQSO(QStringLiteral("W1AW"));
    realtime(true);
    // A begin time long past is used, so that replacing it with the present time could not go
    // unnoticed.
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("2023-06-01 12:00:00"));
    // The sequence tells a logged QSO from a new one by this caption. With "Log" it would take the
    // QSO as new, and realtime entry would set the begin time.
    qsoCommands().SaveCmd[0].setCaption(QStringLiteral("Save"));
    CorvelModule::InitializeQSO();
    EXPECT_EQ(item(Item::QSO_Begin), QStringLiteral("2023-06-01 12:00:00"));
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Save"));
}

// Without realtime entry the receive frequency follows the carried frequency,
// or its own carried value after a satellite QSO (SAT in any letter case).
TEST_F(QSOInitializeTest, TheCarriedReceiveFrequencyFollowsTheCarriedPropagationMode) {
    struct Case {
        const char* propMode;
        const char* expectRX;
        const char* expectBandRX;
    };
    // Each case carries 145.9 and a receive frequency of 435.1. After a satellite QSO the receive
    // side keeps 435.1 and so 70CM; after EME it follows the main frequency with 145.9 and 2M.
    const Case cases[] = {{"sat", "435.1", "70CM"}, {"SAT", "435.1", "70CM"}, {"EME", "145.9", "2M"}};
    newQSO(QStringLiteral("W1AW"));
    realtime(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.propMode);
        CorvelModule::SetPrevFieldValue(Item::Freq, QStringLiteral("145.9"));
        CorvelModule::SetPrevFieldValue(Item::FREQ_RX, QStringLiteral("435.1"));
        CorvelModule::SetPrevFieldValue(Item::PROP_MODE, QString::fromLatin1(c.propMode));
        // The boxes get the new carried values before the run, as otherwise they would still show
        // those of the previous case.
        for (int i : {Item::Band, Item::Freq, Item::BAND_RX, Item::FREQ_RX, Item::PROP_MODE})
            qsoItemPanels().Fieldbox[i].setText(CorvelModule::DefaultFieldValue(static_cast<qint16>(i)));
        CorvelModule::InitializeQSO();
        EXPECT_EQ(item(Item::Freq), QStringLiteral("145.9"));
        EXPECT_EQ(item(Item::Band), QStringLiteral("2M"));
        EXPECT_EQ(item(Item::FREQ_RX), QString::fromLatin1(c.expectRX));
        EXPECT_EQ(item(Item::BAND_RX), QString::fromLatin1(c.expectBandRX));
        // The comparison ignores letter case, but the item itself is not rewritten: "sat" stays in
        // small letters.
        EXPECT_EQ(item(Item::PROP_MODE), QString::fromLatin1(c.propMode));
    }
}

// Realtime satellite operation without a satellite from the transceiver:
// SAT propagation, the carried satellite and mode, and no configured defaults.
TEST_F(QSOInitializeTest, RealtimeSatelliteOperationKeepsTheCarriedSatellite) {
    newQSO(QStringLiteral("W1AW"));
    realtime(true);
    corvelSetup().SatelliteCheck.setValue(1);
    // ISS serves as a decoy. If the configured default were used, it would show up in place of the
    // carried AO-91.
    corvelSetup().DefaultSatName.setText(QStringLiteral("ISS"));
    // An empty name means that the transceiver reports no satellite, which makes the run fall back
    // to the carried one.
    ddeClient().SatName.setText(QString());
    CorvelModule::SetPrevFieldValue(Item::SAT_NAME, QStringLiteral("AO-91"));
    CorvelModule::SetPrevFieldValue(Item::SAT_MODE, QStringLiteral("U/V"));
    for (int i : {Item::SAT_NAME, Item::SAT_MODE, Item::PROP_MODE})
        qsoItemPanels().Fieldbox[i].setText(CorvelModule::DefaultFieldValue(static_cast<qint16>(i)));
    CorvelModule::InitializeQSO();
    // No propagation mode was carried over by this test; SAT follows from the satellite option in
    // realtime entry.
    EXPECT_EQ(item(Item::PROP_MODE), QStringLiteral("SAT"));
    EXPECT_EQ(item(Item::SAT_NAME), QStringLiteral("AO-91"));
    EXPECT_EQ(item(Item::SAT_MODE), QStringLiteral("U/V"));
    // The class's TearDown does not touch this option, so it is switched off here.
    corvelSetup().SatelliteCheck.setValue(0);
}
