// The callbook query of the current QSO against a scripted callbook: what
// an accepted record, a base callsign's record, a failure and a missing
// callsign change; the entity, state, county and position rules; and the
// actions it reports.
#include "MainWindowFixture.h"

#include "config/setup/CorvelSetup.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClient.h"
#include "logdb/Items.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "reference/locations/Geography.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QMap>

namespace {

// One QSO (call, entity) added to the closed default log.
void addQueryQSO(const QString& file, const QString& call, const QString& dxccId) {
    // The rows are written straight through the database engine, so the log must not be open in
    // the program at that point; openQSO() closes it first and reopens it afterwards.
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    // The values set from here on belong to a pending new record, and update() is what stores it.
    // Closing the recordset without that call would lose the QSO.
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), call);
    rs.setValue(QStringLiteral("DXCCID"), dxccId);
    rs.setValue(QStringLiteral("Band"), QStringLiteral("20M"));
    rs.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
    rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(platform::ole::fromParts(2024, 3, 1, 12, 0, 0)));
    rs.update();
    rs.close();
    db.close();
}

// The full record most tests start from. It carries entity 291, the one the W1AW tests log their
// QSO with, so accepting it gives no entity change to report. The county is written as state,
// comma, county. Grid and position are left unset, and the position test adds its own.
CallbookAccess::CallbookRecord w1aw() {
    CallbookAccess::CallbookRecord r;
    r.Callsign = QStringLiteral("W1AW");
    r.FirstName = QStringLiteral("Hiram");
    r.QTH = QStringLiteral("Newington, CT");
    r.Address = QStringLiteral("225 Main St");
    r.Email = QStringLiteral("w1aw@example.org");
    r.Web = QStringLiteral("https://example.org");
    r.State = QStringLiteral("CT");
    r.County = QStringLiteral("CT,Hartford");
    r.DXCCID = 291;
    return r;
}

} // namespace

// Fixture for running the callbook query on a QSO loaded in the main window. A test calls
// openQSO(), then scriptCallbook(), fills `records` and the item boxes, and runs query(); the
// outcome is read from the boxes, the messages, `asked` and, with the report switched on,
// reportedActions().
class CallbookQueryTest : public MainWindowTest {
protected:
    // The callbook choice, the lookup source and the query's status are set through static calls
    // and so outlast a single test. The source goes first because its lambda holds a pointer to
    // this fixture, which must not be called once the fixture is gone.
    void TearDown() override {
        CallbookAccess::SetLookupSource({});
        CallbookAccess::SetCallbook(-1);
        CorvelModule::ClearCBAQSOStatus();
        CorvelModule::ClearCallbookUpdateArray();
        CorvelModule::SetCallbookQueryActionsOccurred(false);
        CorvelModule::SetCallbookAutoFillInProgress(false);
        MainWindowTest::TearDown();
    }

    // The main window on a log whose one QSO is current.
    CorvelMain& openQSO(const QString& call, const QString& dxccId) {
        // The order matters: the program is started, its log is closed, the QSO is added to the
        // file, and then the log is opened again so that the new QSO is loaded as the current one.
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        addQueryQSO(defaultLog(), call, dxccId);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        EXPECT_TRUE(CorvelModule::LogOpen());
        // The display's move locks the logged QSO while the option asks for
        // Edit; the query runs on it unlocked, as the CBA button leaves it.
        EXPECT_TRUE(qsoItemPanels().GetEditVisible());
        qsoCommands().EditCmd_Click();
        // The action report is off by default here; a test that reads reportedActions() switches
        // it on itself.
        corvelSetup().CBAReportCheck.setValue(0);
        // The tests read the Y and N marks of the PrimaryInvalid and SecondaryInvalid boxes, so
        // the validity check is switched on whatever the setup held.
        corvelSetup().EnableSubdivisionInvalidityCheck.setValue(1);
        // Clears update marks and query status left from starting and opening the log, so that
        // what a test finds there comes from its own queries.
        CorvelModule::ClearCallbookUpdateArray();
        CorvelModule::ClearCBAQSOStatus();
        return main;
    }

    // A primary callbook answering from the records (by callsign asked);
    // any other callsign is not found.
    void scriptCallbook() {
        CallbookAccess::SetCallbook(7);
        // The lambda looks into `records` at the time of the lookup, so a test may add, change or
        // clear records between queries without scripting the callbook again.
        CallbookAccess::SetLookupSource([this](qint16, const QString& call) {
            // Noted before the answer is chosen, so callsigns that are not found or that fail are
            // listed too.
            asked << call;
            if (records.contains(call))
                return records.value(call);
            // Error 1101 is the answer that makes the query go on to the base callsign. Another
            // error number, such as the 21 used in the lookup failure test, is reported as a
            // failure instead.
            CallbookAccess::CallbookRecord none;
            none.ErrorNumber = 1101;
            none.ErrorText = QStringLiteral("not found");
            return none;
        });
    }

    // A query as the CBA command runs it: update (existing values have
    // precedence) or replace.
    CorvelModule::CallbookQueryResult query(bool update, bool showFailures = false, bool reject = true) {
        // QueryCallbook() gets no update argument; the mode reaches it through the status built
        // here. The item boxes must therefore hold their starting values before query() is called.
        CorvelModule::PopulateCBAQSOStatus(update);
        // Replace mode starts with no item marked as updated. In update mode this helper leaves
        // the marks of earlier queries in place.
        if (!update)
            CorvelModule::ClearCallbookUpdateArray();
        const CorvelModule::CallbookQueryResult r = CorvelModule::QueryCallbook(showFailures, reject);
        // The status describes the QSO as it was before this query, so it is dropped and the next
        // call builds a new one.
        CorvelModule::ClearCBAQSOStatus();
        return r;
    }

    // The action texts of the report (the part after the fixed columns).
    static QStringList reportedActions() {
        // The file name is fetched first, then the report is abandoned, and the file is read last.
        // The text is still on disk after the report has been abandoned.
        const QString file = CorvelModule::GetCallbookQueryActionReportFilename();
        CorvelModule::AbandonCallbookQueryActions();
        QStringList actions;
        const QStringList lines = QString::fromUtf8(testsupport::readFile(file)).split(QStringLiteral("\r\n"));
        // The first nine lines are the report's heading. In the lines after them the fixed columns
        // take 18+18+9+12+9+35 = 101 characters, so the action text starts at index 101. Empty
        // lines, such as the one after the final line break, are skipped.
        for (int i = 9; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                actions << lines[i].mid(18 + 18 + 9 + 12 + 9 + 35);
        return actions;
    }

    // Keyed by the callsign asked for, which need not equal the record's own Callsign. Using []
    // with a new key adds a default record.
    QMap<QString, CallbookAccess::CallbookRecord> records;
    // The callsigns looked up, in order. query() does not empty the list, so a test with several
    // queries clears it itself.
    QStringList asked;
};

// Covers the two early ends of the query. They differ in one point: with no callbook the validity
// marks are still refreshed, while with a blank callsign not even those are touched.
TEST_F(CallbookQueryTest, WithoutACallbookOrACallsignTheQueryDoesNothingAndSaysNothing) {
    openQSO(QStringLiteral("W1AW"), QStringLiteral("291"));
    // ZZ is not a US state and the mark is emptied next, so a Y found afterwards can only come
    // from a refresh during the query.
    qsoItemPanels().Fieldbox[Item::State].setText(QStringLiteral("ZZ"));
    qsoItemPanels().Fieldbox[Item::PrimaryInvalid].setText(QString());
    // Failures are asked to be shown in the query below, so an unchanged message count proves that
    // a missing callbook is not treated as a failure.
    const int shown = messages().size();
    const auto none = query(true, true);
    EXPECT_FALSE(none.Found);
    EXPECT_FALSE(none.InvalidSubdivision);
    EXPECT_EQ(messages().size(), shown);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PrimaryInvalid].text(), QStringLiteral("Y")) << "only the validity marks are refreshed";

    scriptCallbook();
    records[QStringLiteral("W1AW")] = w1aw();
    // Blanks rather than an empty text, which shows that a callsign of spaces counts as missing.
    // W1AW has a record by now, so a lookup by the logged callsign would have succeeded.
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("  "));
    qsoItemPanels().Fieldbox[Item::PrimaryInvalid].setText(QString());
    const auto empty = query(true, true);
    EXPECT_FALSE(empty.Found);
    // No lookup took place, so the blank callsign is noticed before the callbook is asked.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PrimaryInvalid].text(), QString()) << "an empty call changes nothing at all";
}

TEST_F(CallbookQueryTest, AnAcceptedRecordFillsTheQSOAndReportsEachChange) {
    openQSO(QStringLiteral("W1AW"), QStringLiteral("291"));
    scriptCallbook();
    records[QStringLiteral("W1AW")] = w1aw();
    corvelSetup().CBAReportCheck.setValue(1);
    CorvelModule::SetCallbookQueryActionsOccurred(false);
    // Differs from the record's Hiram, so the two modes give different results: update keeps
    // Percy, replace writes Hiram.
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("Percy"));

    const auto r = query(true);
    EXPECT_TRUE(r.Found);
    EXPECT_FALSE(r.InvalidSubdivision);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].text(), QStringLiteral("Percy")) << "update mode keeps a held name";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QTH].text(), QStringLiteral("Newington, CT"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ADDRESS].text(), QStringLiteral("225 Main St"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::EMAIL].text(), QStringLiteral("w1aw@example.org"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::WEB].text(), QStringLiteral("https://example.org"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("CT"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::CNTY].text(), QStringLiteral("CT,Hartford"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PrimaryInvalid].text(), QStringLiteral("N"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SecondaryInvalid].text(), QStringLiteral("N"));
    // Items that the query wrote are marked in the update array. The name was kept, so the check
    // after this loop expects no mark for it.
    for (int item : {Item::QTH, Item::State, Item::CNTY, Item::ADDRESS})
        EXPECT_TRUE(CorvelModule::CallbookUpdateArray(item)) << item;
    EXPECT_FALSE(CorvelModule::CallbookUpdateArray(Item::Name));
    // The list is compared in order: state and county come before the address and the other texts.
    // The kept name adds no line.
    EXPECT_EQ(reportedActions(),
              (QStringList{QStringLiteral("CBA Callbook Query set state to CT"),
                           QStringLiteral("CBA Callbook Query set county to CT,Hartford"),
                           QStringLiteral("CBA Callbook Query set ADDRESS to 225 Main St"),
                           QStringLiteral("CBA Callbook Query set QTH to Newington, CT"),
                           QStringLiteral("CBA Callbook Query set EMAIL to w1aw@example.org"),
                           QStringLiteral("CBA Callbook Query set WEB to https://example.org")}));

    // Replace mode replaces the name.
    CorvelModule::SetCallbookQueryActionsOccurred(false);
    // The other items already hold the record's values from the first query, so the name is the
    // one difference left. An item that held a value is reported as "changed ... from ... to", an
    // empty one as "set ... to".
    query(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].text(), QStringLiteral("Hiram"));
    EXPECT_EQ(reportedActions(), QStringList{QStringLiteral("CBA Callbook Query changed Name from Percy to Hiram")});
}

// The same record is queried three times: in update mode, in replace mode with a card received,
// and in replace mode without one. Only the last may move the entity from 291 to 110.
TEST_F(CallbookQueryTest, AUSStateMovesTheEntityUnlessExistingDataOrAConfirmationProtectIt) {
    openQSO(QStringLiteral("KH6ABC"), QStringLiteral("291"));
    scriptCallbook();
    // The record's DXCCID is left at its default, so a change of entity has to come from the
    // state.
    CallbookAccess::CallbookRecord r;
    r.Callsign = QStringLiteral("KH6ABC");
    // Lower case on purpose: the message repeats the text as received, while the accepted state is
    // stored as HI.
    r.State = QStringLiteral("hi");
    records[r.Callsign] = r;
    corvelSetup().CBAReportCheck.setValue(1);

    // Hawaii is no state of entity 291's list.
    dialogs->answerMsgBox(platform::vbOK);
    query(true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291")) << "update mode";
    EXPECT_EQ(messages().last(), QStringLiteral("State returned by callbook lookup is invalid: hi"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QString());

    // Replace mode alone would let the entity move. The received card is what holds it at 291, and
    // the state is then again invalid for that entity, which is why another message box is
    // answered.
    qsoItemPanels().Fieldbox[Item::QSL_Rcvd].setText(QStringLiteral("Y"));
    dialogs->answerMsgBox(platform::vbOK);
    query(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291")) << "a card confirms the entity";

    // With the state empty and the card gone, nothing protects the entity in the next query.
    qsoItemPanels().Fieldbox[Item::State].setText(QString());
    qsoItemPanels().Fieldbox[Item::QSL_Rcvd].setText(QString());
    CorvelModule::SetCallbookQueryActionsOccurred(false);
    query(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("110"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("HI")) << "from entity 110's list";
    const QStringList actions = reportedActions();
    ASSERT_FALSE(actions.isEmpty());
    // The entity change is the first action because the state can be accepted only once the entity
    // is 110. The wording of the two entities in the middle of the line is left unchecked.
    EXPECT_TRUE(actions[0].startsWith(QStringLiteral("Callbook lookup changed DXCC entity from ")));
    EXPECT_TRUE(actions[0].endsWith(QStringLiteral(" because USA State is HI"))) << actions[0].toStdString();
    EXPECT_EQ(actions.filter(QStringLiteral("DXCC entity")).size(), 1);
}

TEST_F(CallbookQueryTest, AnEntityGivenByTheCallbookFillsAMissingOneAndReplacesOnlyInReplaceMode) {
    // The QSO is logged without an entity, so even update mode has nothing to protect and takes
    // 223 from the record.
    openQSO(QStringLiteral("G3XYZ"), QString());
    scriptCallbook();
    CallbookAccess::CallbookRecord r;
    r.Callsign = QStringLiteral("G3XYZ");
    r.DXCCID = 223;
    records[r.Callsign] = r;
    query(true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("223"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCPrefix].text(), CorvelModule::GetDXCCEntityPrefix(QStringLiteral("223")));

    // Changes the scripted record in place. The entity box now holds 223, so update mode must keep
    // it and replace mode must write 279.
    records[r.Callsign].DXCCID = 279;
    query(true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("223")) << "update mode keeps the entity";
    query(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("279"));
}

TEST_F(CallbookQueryTest, CallsNotFoundFallBackToTheBaseCallsignsPersonalItems) {
    openQSO(QStringLiteral("W1AW/P"), QStringLiteral("291"));
    scriptCallbook();
    records[QStringLiteral("W1AW")] = w1aw();
    // Stands for an entity lookup already made for the full callsign. Asking the callbook for the
    // base callsign must leave it as it is, which is checked after the query.
    ddeClient().DXCCID.setText(QStringLiteral("291"));
    ddeClient().DXCCPrefix.setText(QStringLiteral("K"));

    const auto r = query(true, true);
    EXPECT_TRUE(r.Found);
    // The full callsign is asked first, and the base callsign after it was not found.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("W1AW/P"), QStringLiteral("W1AW")}));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].text(), QStringLiteral("Hiram"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ADDRESS].text(), QStringLiteral("225 Main St"));
    // The record for W1AW does hold a QTH and a state, so the empty boxes show that they were left
    // out. The name and address describe the person and are taken.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QTH].text(), QString()) << "no location from the base callsign";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QString());
    EXPECT_FALSE(CorvelModule::LastQueryCallbookNotFound());
    EXPECT_EQ(ddeClient().DXCCID.text(), QStringLiteral("291")) << "the entity lookup's answer is kept";

    // A maritime mobile call that the callbook knows is not taken.
    records[QStringLiteral("W1AW/MM")] = w1aw();
    // The copied record still says W1AW; it is changed to match the callsign asked, so a mismatch
    // cannot be the reason for going on to the base callsign.
    records[QStringLiteral("W1AW/MM")].Callsign = QStringLiteral("W1AW/MM");
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW/MM"));
    qsoItemPanels().Fieldbox[Item::Name].setText(QString());
    // Drops the two lookups of the first query, so that the next comparison covers the maritime
    // mobile query alone.
    asked.clear();
    EXPECT_TRUE(query(true).Found);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("W1AW/MM"), QStringLiteral("W1AW")}));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QString());

    // Neither found: told, and remembered as not found.
    records.clear();
    dialogs->answerMsgBox(platform::vbOK);
    EXPECT_FALSE(query(true, true).Found);
    EXPECT_EQ(messages().last(), QStringLiteral("Neither W1AW/MM nor W1AW were found"));
    EXPECT_EQ(dialogs->calls().back().title, CorvelModule::GetProgramName() + QStringLiteral(" callbook search"));
    EXPECT_TRUE(CorvelModule::LastQueryCallbookNotFound());

    // A call that is its own base.
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    dialogs->answerMsgBox(platform::vbOK);
    query(true, true);
    EXPECT_EQ(messages().last(), QStringLiteral("W1AW was not found"));
    EXPECT_TRUE(CorvelModule::LastQueryCallbookNotFound());
    // The count is compared rather than the last text, because another "W1AW was not found" would
    // look the same as the message already there.
    const int shown = messages().size();
    query(true, false);
    EXPECT_EQ(messages().size(), shown) << "nothing shown without ShowLookupFailures";
}

TEST_F(CallbookQueryTest, ALookupFailureIsToldAndNotTakenForANotFoundCall) {
    openQSO(QStringLiteral("W1AW/P"), QStringLiteral("291"));
    scriptCallbook();
    CallbookAccess::CallbookRecord failed;
    failed.ErrorNumber = 21;
    failed.ErrorText = QStringLiteral("session expired");
    records[QStringLiteral("W1AW/P")] = failed;
    // The base callsign has a usable record, so a fallback would succeed and fill the name. That
    // makes the empty name at the end a real check.
    records[QStringLiteral("W1AW")] = w1aw();
    // Set to true beforehand, so the false expected later shows that the query itself resets it on
    // a failure.
    CorvelModule::SetLastQueryCallbookNotFound(true);
    dialogs->answerMsgBox(platform::vbOK);
    const auto r = query(true, true);
    EXPECT_FALSE(r.Found);
    EXPECT_EQ(messages().last(), QStringLiteral("Callbook error when looking up W1AW/P : session expired"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("W1AW/P")}) << "a failure does not lead to the base callsign";
    EXPECT_FALSE(CorvelModule::LastQueryCallbookNotFound());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].text(), QString());
}

TEST_F(CallbookQueryTest, SubdivisionsThatMatchNoEntryAreRejectedOrStoredAsInvalid) {
    openQSO(QStringLiteral("W1AW"), QStringLiteral("291"));
    scriptCallbook();
    CallbookAccess::CallbookRecord r = w1aw();
    r.State = QStringLiteral("ZZ");
    r.County = QStringLiteral("ZZ,Nowhere");
    records[r.Callsign] = r;

    dialogs->answerMsgBox(platform::vbOK);
    // With rejection on, the user is told and nothing is stored. The QSO then holds no invalid
    // subdivision, so the result does not flag one.
    const auto rejected = query(true, false, true);
    EXPECT_FALSE(rejected.InvalidSubdivision);
    EXPECT_EQ(messages().last(), QStringLiteral("State returned by callbook lookup is invalid: ZZ"));
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke callbook lookup"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::CNTY].text(), QString()) << "the county waits for its state";

    // With rejection off, the same ZZ is written and flagged, both in the result and in the
    // validity mark. No message box answer is prepared for this query.
    const auto stored = query(false, false, false);
    EXPECT_TRUE(stored.Found);
    EXPECT_TRUE(stored.InvalidSubdivision);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("ZZ"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PrimaryInvalid].text(), QStringLiteral("Y"));

    // A valid county of another state than the QSO's is left alone.
    qsoItemPanels().Fieldbox[Item::State].setText(QStringLiteral("MA"));
    qsoItemPanels().Fieldbox[Item::CNTY].setText(QString());
    r.State = QStringLiteral("CT");
    r.County = QStringLiteral("CT,Hartford");
    records[r.Callsign] = r;
    qsoItemPanels().Fieldbox[Item::QSL_Rcvd].setText(QStringLiteral("Y")); // the card confirms the state MA
    // Replace mode would change the state to CT if the card did not confirm MA. The county is
    // valid in itself, but CT,Hartford does not belong to MA, so it is not written either.
    query(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("MA"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::CNTY].text(), QString());
}

TEST_F(CallbookQueryTest, TheCallbooksPositionFollowsItsGridAndThePrecedenceRules) {
    openQSO(QStringLiteral("W1AW"), QStringLiteral("291"));
    scriptCallbook();
    CallbookAccess::CallbookRecord r = w1aw();
    r.Grid = QStringLiteral("FN31");
    r.Latitude = QStringLiteral("41.714775");
    r.Longitude = QStringLiteral("-72.727260");
    records[r.Callsign] = r;

    // A 4-character grid: the square's centre.
    query(true);
    // FN31 covers 41 to 42 degrees north and 72 to 74 degrees west, so its centre is 41 30' N, 73
    // 0' W. The record's own position, about 41 43' N, 72 44' W, is clearly different, so the
    // check tells which of the two was used.
    const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(QStringLiteral("FN31"));
    // Only the first four characters are compared, so a longer grid within the same square also
    // passes.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text().left(4), QStringLiteral("FN31"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LAT].text(), LatLonModule::LatitudeString(centre));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LON].text(), LatLonModule::LongitudeString(centre));

    // A 6-character grid holding the position: the callbook's own position,
    // in update mode over items within a minute of arc that have no seconds.
    const LatLonModule::Location exact = CallbookAccess::CBPosition(r.Latitude, r.Longitude);
    // FN31pr spans about 41.708 to 41.750 north and 72.667 to 72.750 west. The record's 41.714775
    // and -72.727260 lie inside it, so grid and position agree.
    records[r.Callsign].Grid = QStringLiteral("FN31pr");
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QString());
    // The record's position is about 41 42.89' N, 72 43.64' W. These values differ from it by some
    // 0.11 and 0.36 minutes, so they count as the same place given less exactly and may be refined
    // even in update mode.
    qsoItemPanels().Fieldbox[Item::LAT].setText(QStringLiteral("41 43' N"));
    qsoItemPanels().Fieldbox[Item::LON].setText(QStringLiteral("72 44' W"));
    query(true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LAT].text(), LatLonModule::LatitudeString(exact));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LON].text(), LatLonModule::LongitudeString(exact));

    // Farther than a minute of arc: kept.
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QString());
    // About 1 degree 43 minutes from the record's latitude, so the held value is another place and
    // has precedence. The longitude is still close, which leaves the latitude as the reason.
    qsoItemPanels().Fieldbox[Item::LAT].setText(QStringLiteral("40 0' N"));
    qsoItemPanels().Fieldbox[Item::LON].setText(QStringLiteral("72 44' W"));
    query(true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LAT].text(), QStringLiteral("40 0' N"));

    // The latitude written but the longitude refused: the latitude is put back.
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QString());
    qsoItemPanels().Fieldbox[Item::LAT].setText(QString());
    // The empty latitude could be filled, but this longitude is more than 60 degrees from the
    // record's and is kept. Keeping one without the other would pair coordinates of two different
    // places.
    qsoItemPanels().Fieldbox[Item::LON].setText(QStringLiteral("10 0' W"));
    query(true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LAT].text(), QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LON].text(), QStringLiteral("10 0' W"));
    // Putting the value back must leave the latitude unmarked as well, or it would count as
    // updated by the query.
    EXPECT_FALSE(CorvelModule::CallbookUpdateArray(Item::LAT));

    // A grid that is no grid square gives no position.
    records[r.Callsign].Grid = QStringLiteral("ZZ99");
    // Grid letters of the first pair run from A to R, so ZZ99 names no square. The boxes are
    // emptied so that precedence cannot be what keeps the position out; the record still has its
    // latitude and longitude, and they are not used without a valid grid.
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QString());
    qsoItemPanels().Fieldbox[Item::LAT].setText(QString());
    qsoItemPanels().Fieldbox[Item::LON].setText(QString());
    query(true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LAT].text(), QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LON].text(), QString());
}

TEST_F(CallbookQueryTest, ZonesIOTAAndQSLRouteFollowTheirConfirmations) {
    openQSO(QStringLiteral("G3XYZ"), QStringLiteral("223"));
    scriptCallbook();
    CallbookAccess::CallbookRecord r;
    r.Callsign = QStringLiteral("G3XYZ");
    r.CQ = QStringLiteral("14");
    r.ITU = QStringLiteral("27");
    r.IOTA = QStringLiteral("EU-005");
    r.QSLVia = QStringLiteral("M0ABC");
    records[r.Callsign] = r;
    // The held zone and island differ from the record's 14 and EU-005, so a replace shows at once
    // whether the card protected them.
    qsoItemPanels().Fieldbox[Item::CQZ].setText(QStringLiteral("15"));
    qsoItemPanels().Fieldbox[Item::IOTA].setText(QStringLiteral("EU-011"));
    qsoItemPanels().Fieldbox[Item::QSL_Rcvd].setText(QStringLiteral("Y")); // confirms CQ zone and IOTA
    query(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::CQZ].text(), QStringLiteral("15"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::IOTA].text(), QStringLiteral("EU-011"));
    // The ITU zone and the QSL route are written in the same query, so the card does not hold back
    // the record as a whole.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ITUZ].text(), QStringLiteral("27"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Via].text(), QStringLiteral("M0ABC"));

    // Without the card the same record and mode now overwrite both items, which shows that the
    // confirmation was what kept 15 and EU-011.
    qsoItemPanels().Fieldbox[Item::QSL_Rcvd].setText(QString());
    query(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::CQZ].text(), QStringLiteral("14"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::IOTA].text(), QStringLiteral("EU-005"));
}
