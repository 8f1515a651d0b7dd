/*
 * Tests that drive the main window's log code against a real log file: storing the current QSO,
 * checking its items, keeping the previous QSO's values and giving the QSOs new numbers. A test
 * fills a new log with a few QSOs, changes item boxes or rows, calls a CorvelModule function or
 * clicks a button, then reads the rows, the boxes, the dialogs shown and the error log. Dialog
 * answers are queued before the call that raises the dialog. Row changes made through a separate
 * recordset stand for other programs or prepare begin times. Counts of messages and dialogs are
 * taken beforehand, so a test can tell that a box was shown or that none was.
 */
#include "QSORecordFixture.h"

#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/shared/QSOStore.h"
#include "mainwindow/logpage/Resequence.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/ProcessList.h"
#include "reference/ItemAccess.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QProcess>
#include <QTimer>

// Adds to the shared record fixture what these tests need: a log with chosen calls, quick writing
// of item boxes, and direct access to numbers and begin times in the file, past the window.
class QSOStoreTest : public QSORecordTest {
protected:
    // The main window on a log with these QSOs (a day apart, the first the
    // oldest), the last one current.
    CorvelMain& startWith(const QStringList& calls) {
        // The new log is closed while the rows are added to its file and then opened again, so the
        // window loads a log that already holds them.
        CorvelMain& main = startOnNewLog();
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), calls);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        qsoCommands().ResetOriginalValues();
        return main;
    }
    // Changes the box alone; the row keeps its old value until the QSO is stored. That gap is what
    // the store and item check tests work with.
    static void set(int item, const QString& text) { qsoItemPanels().Fieldbox[item].setText(text); }
    // Item 53 of each QSO in the order they were added.
    static QStringList numbers() {
        // Position in the list stands for the QSO, not its number: with W1AA, W1BB and W1CC, the
        // list 2, 1, 3 means W1BB has number 1.
        QStringList out;
        for (const auto& row : rows())
            out << row.at(QStringLiteral("APP_Varnoke_QSO_NUMBER"));
        return out;
    }
    // Sets QSO n's begin time (counted in the order added) in the file.
    static void setBegin(int n, double begin) {
        // A recordset of its own leaves the window's current record where it is. Positions count
        // from 0, so setBegin(1, ...) changes the second QSO added. The value has to be set
        // between edit and update to reach the row.
        dao::Recordset table = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"),
                                                                             dao::RecordsetType::Table);
        table.setAbsolutePosition(n);
        table.edit();
        table.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(begin));
        table.update();
        table.close();
    }
};

// Covers both places a normalised value must appear: dates and numbers are corrected in the boxes
// as well as in the row, and the call and zones are checked in the row.
TEST_F(QSOStoreTest, TheCurrentQSOIsNormalisedAndStored) {
    startWith({QStringLiteral("W1AW")});
    set(Item::QSLSDATE, QString());                                     // QSLSDATE empty
    set(Item::QSLRDATE, QStringLiteral("2024-13-45"));                  // QSLRDATE unreadable
    set(Item::APP_Varnoke_EQSL_QSLSDATE, QStringLiteral("2024-02-03")); // readable: kept as typed
    set(Item::Freq, QStringLiteral("abc"));                             // Freq
    set(Item::TX_Power, QStringLiteral("14.025"));                      // TX_Power readable
    set(Item::SFI, QString());                                          // SFI
    set(Item::Call, QStringLiteral("w1aw/p"));
    set(Item::Name, QStringLiteral("joe"));
    set(Item::QSL_Sent, QStringLiteral("r"));
    set(Item::CQZ, QStringLiteral("05"));
    set(Item::ITUZ, QStringLiteral("x"));
    ASSERT_TRUE(CorvelModule::StoreCurrentQSO(QStringLiteral("test")));
    // An empty date and an impossible one (month 13, day 45) both become 4000-01-01, which serves
    // as the value for no date. The readable date next to them shows that good input is not
    // replaced.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLSDATE].text(), QStringLiteral("4000-01-01"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLRDATE].text(), QStringLiteral("4000-01-01"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_QSLSDATE].text(), QStringLiteral("2024-02-03"));
    // The replacement depends on the item: unreadable text in Freq gives 0, while an empty SFI
    // gives -1.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Freq].text(), QStringLiteral("0"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::TX_Power].text(), QStringLiteral("14.025"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SFI].text(), QStringLiteral("-1"));
    const auto row = rows().at(0);
    // The call is put in capitals, but the name and QSL_Sent keep the case they were typed in.
    EXPECT_EQ(row.at(QStringLiteral("Call")), QStringLiteral("W1AW/P"));
    EXPECT_EQ(row.at(QStringLiteral("Name")), QStringLiteral("joe"));
    EXPECT_EQ(row.at(QStringLiteral("QSL_Sent")), QStringLiteral("r"));
    EXPECT_EQ(row.at(QStringLiteral("QSLSDATE")), QStringLiteral("4000-01-01"));
    EXPECT_EQ(row.at(QStringLiteral("APP_Varnoke_EQSL_QSLSDATE")), QStringLiteral("2024-02-03"));
    EXPECT_EQ(row.at(QStringLiteral("Freq")), QStringLiteral("0"));
    EXPECT_EQ(row.at(QStringLiteral("SFI")), QStringLiteral("-1"));
    // A zone is stored as a number, so 05 loses its leading zero. The unreadable zone x below ends
    // up without a value, and either null or empty text is accepted for that.
    EXPECT_EQ(row.at(QStringLiteral("CQZ")), QStringLiteral("5"));
    EXPECT_TRUE(row.at(QStringLiteral("ITUZ")) == QStringLiteral("<null>") || row.at(QStringLiteral("ITUZ")).isEmpty());
    EXPECT_EQ(row.at(QStringLiteral("QSO_Begin")), QStringLiteral("2023-06-01 12:00:00"));

    set(Item::CQZ, QStringLiteral("0"));
    ASSERT_TRUE(CorvelModule::StoreCurrentQSO(QStringLiteral("test")));
    EXPECT_EQ(rows().at(0).at(QStringLiteral("CQZ")), QStringLiteral("0")) << "the current QSO keeps a zone of 0";
}

// Follows a store that cannot succeed because its row is gone: what the operator is told, what
// stays in the window, and how a caller can take over the reporting.
TEST_F(QSOStoreTest, ARefusedStoreIsReportedAndTheEditsAreKept) {
    startWith({QStringLiteral("W1AW")});
    set(Item::Name, QStringLiteral("Joe"));
    // Another program removes the row meanwhile.
    dao::Recordset table = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Table);
    // The log holds this one QSO, so the first row is the one the window is showing and has edits
    // for.
    table.moveFirst();
    table.deleteRow();
    table.close();
    const qsizetype before = messages().size();
    dialogs->answerMsgBox(platform::vbOK);
    EXPECT_FALSE(CorvelModule::StoreCurrentQSO(QStringLiteral("the test's store")));
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("The QSO could not be stored in the log")))
        << messages().last().toStdString();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].text(), QStringLiteral("Joe"));
    // The record is still in edit mode after the refusal, so the typed name is not lost and a
    // later store can be tried.
    EXPECT_NE(logPageDisplay().LogPosition.recordset().editMode(), dao::EditMode::None);
    const QString log = errorLog();
    // The caller's text ends up in the error log, which tells apart stores that fail in the same
    // way from different places.
    EXPECT_TRUE(log.contains(QStringLiteral("CorvelModule.UpdateLogPositionRecordset: CallerInfo = the test's store")));
    EXPECT_TRUE(log.contains(QStringLiteral("   CorvelMain.LogPosition.Recordset.BOF = ")));
    EXPECT_TRUE(log.contains(QStringLiteral("   CorvelMain.LogPosition.Recordset.EOF = ")));

    // A caller that takes the failure tells the operator itself.
    QString failure;
    // With a failure string passed, the reason goes there and no box appears, so no answer is
    // queued and the message count stays as it was.
    EXPECT_FALSE(CorvelModule::StoreCurrentQSO(QStringLiteral("again"), &failure));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(messages().size(), before + 1);

    // Every refused store checks the items, a new QSO's empty row too.
    qsoCommands().CreatingNewQSO = true;
    set(Item::SFI, QStringLiteral("1.5"));
    // An answer is needed here even though the caller takes the failure: the box comes from the
    // item check, not from the store's own report.
    dialogs->answerMsgBox(platform::vbOK);
    EXPECT_FALSE(CorvelModule::StoreCurrentQSO(QStringLiteral("CorvelMain.CreateNewQSO: saving empty new record"), &failure));
    // Cleared before the ASSERT below, which leaves the test at once when it fails and would skip
    // the reset.
    qsoCommands().CreatingNewQSO = false;
    ASSERT_EQ(messages().size(), before + 2);
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke: error in logged QSO"));
    EXPECT_TRUE(messages().last().contains(QStringLiteral("SFI item specifies an invalid integer: 1.5")))
        << messages().last().toStdString();
}

// A saved QSO first waits outside the main log file and is folded in after a quiet second, so a
// copy of that one file is complete from then on.
TEST_F(QSOStoreTest, TheLogFileAloneHoldsEveryStoredQSO) {
    startWith({QStringLiteral("W1AA")});
    qsoCommands().NewCmd.click();
    typeQSO(QStringLiteral("W1CC"), QStringLiteral("2023-12-31 11:30:00"));
    qsoCommands().SaveCmd[0].click();
    ASSERT_EQ(rows().back().at(QStringLiteral("Call")), QStringLiteral("W1CC"));
    // The fold into the main file waits for a moment without stores.
    EXPECT_TRUE(CorvelModule::CheckpointLogPending());
    // The test's clock is moved on by 1000 ms instead of waiting; the fold is still pending before
    // this and done after it.
    clock.advance(1000);
    EXPECT_FALSE(CorvelModule::CheckpointLogPending());
    // The main file copied alone while the program runs, as by a file-sync
    // tool: by another program, since a copy made here would end the
    // program's hold on the file.
    const QString copy = databases() + QStringLiteral("/Copy.mdb");
    QProcess cp;
    cp.start(QStringLiteral("cp"), {defaultLog(), copy});
    ASSERT_TRUE(cp.waitForFinished());
    ASSERT_EQ(cp.exitCode(), 0);
    // Opening the copy reads just what was in the main file. W1CC would be absent from it if the
    // fold had not taken place.
    dao::Database db = dao::Engine::instance().openDatabase(copy);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    QStringList calls;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        calls << rs.value(QStringLiteral("Call")).toString();
    rs.close();
    db.close();
    EXPECT_EQ(calls, QStringList({QStringLiteral("W1AA"), QStringLiteral("W1CC")}));
}

// UpdateQSORecordset does for a row in edit mode what StoreCurrentQSO does for the boxes, but with
// its own rule for zones: a 0 is emptied here, whereas the current QSO keeps it.
TEST_F(QSOStoreTest, RowsOfOtherRecordsetsAreNormalisedAndStored) {
    startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Table);
    rs.moveFirst();
    rs.edit();
    rs.setValue(QStringLiteral("QSLRDATE"), dao::Value::null());
    rs.setValue(QStringLiteral("CQZ"), QStringLiteral("05"));
    rs.setValue(QStringLiteral("ITUZ"), QStringLiteral("0"));
    // The update also ends edit mode, so the next row needs its own edit call before values are
    // set.
    EXPECT_TRUE(CorvelModule::UpdateQSORecordset(rs));
    rs.moveNext();
    rs.edit();
    rs.setValue(QStringLiteral("CQZ"), dao::Value::null());
    EXPECT_TRUE(CorvelModule::UpdateQSORecordset(rs));
    // Not in edit mode: nothing is stored and the failure is reported.
    EXPECT_FALSE(CorvelModule::UpdateQSORecordset(rs));
    rs.close();
    const auto stored = rows();
    // A null date is filled in with 4000-01-01, while a null zone in the second row stays null.
    EXPECT_EQ(stored.at(0).at(QStringLiteral("QSLRDATE")), QStringLiteral("4000-01-01"));
    EXPECT_EQ(stored.at(0).at(QStringLiteral("CQZ")), QStringLiteral("5"));
    EXPECT_TRUE(stored.at(0).at(QStringLiteral("ITUZ")).isEmpty()) << "a zone of 0 becomes empty";
    EXPECT_EQ(stored.at(1).at(QStringLiteral("CQZ")), QStringLiteral("<null>")) << "an empty zone is left alone";
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.UpdateQSORecordset, theCall = W1BB,  theCQZone = ")));
}

// LogFieldBoxes gathers all problems into one box and remembers what it showed. The same list is
// held back for five minutes; a changed list is shown without waiting.
TEST_F(QSOStoreTest, TheItemCheckShowsProblemsOnceInFiveMinutes) {
    startWith({QStringLiteral("W1AW")});
    // A stored QSO holds no problems; nothing is shown.
    ASSERT_TRUE(CorvelModule::StoreCurrentQSO(QStringLiteral("test")));
    // Counts all dialogs, so a box of whatever kind would be noticed when none is expected.
    const size_t before = dialogs->calls().size();
    CorvelModule::LogFieldBoxes();
    EXPECT_EQ(dialogs->calls().size(), before);
    set(Item::Call, QStringLiteral("W1AW/W1AW/ABCD")); // 14 characters
    set(Item::Freq, QStringLiteral("abc"));
    set(Item::SFI, QStringLiteral("1.5"));
    set(Item::QSO_End, QString());
    set(Item::Comment, QStringLiteral("x").repeated(3000)); // Comment: a Memo item is never reported
    dialogs->answerMsgBox(platform::vbOK);
    CorvelModule::LogFieldBoxes();
    ASSERT_EQ(dialogs->calls().size(), before + 1);
    const auto& shown = dialogs->calls().back();
    EXPECT_EQ(shown.title, QStringLiteral("Varnoke: error in logged QSO"));
    // The problems come in the order of the items, not the order in which they were set above:
    // QSO_End is reported before SFI although it was emptied after it. The 3000 characters in
    // Comment add no line.
    EXPECT_EQ(shown.text, QStringLiteral("QSO: 20M CW 2023-06-01 12:00:00\r\n\r\nError: callsign item specifies too many "
                                         "characters\r\n\r\nFreq item specifies an invalid number: abc\r\n\r\n"
                                         "QSO_End item  is missing\r\n\r\nSFI item specifies an invalid integer: 1.5"));
    // Three minutes after the first box is still inside the five. The further three minutes and
    // one second below make 361 seconds, past the limit of 300, so the unchanged list is shown
    // again.
    clock.advance(3 * 60 * 1000);
    CorvelModule::LogFieldBoxes();
    EXPECT_EQ(dialogs->calls().size(), before + 1) << "the same problems within five minutes";
    clock.advance(3 * 60 * 1000 + 1000);
    dialogs->answerMsgBox(platform::vbOK);
    CorvelModule::LogFieldBoxes();
    EXPECT_EQ(dialogs->calls().size(), before + 2);
    set(Item::Freq, QStringLiteral("7.0"));
    // Freq is now readable and drops out of the list. The text therefore differs from the last one
    // shown, and no time has to pass.
    dialogs->answerMsgBox(platform::vbOK);
    CorvelModule::LogFieldBoxes();
    EXPECT_EQ(dialogs->calls().size(), before + 3) << "another problem list is shown at once";
    // A begin that is no date is named, and the summary has no time part.
    set(Item::QSO_Begin, QStringLiteral("not a date"));
    // The summary line leaves out the time it cannot read and keeps band and mode, and the bad
    // begin is reported right after the callsign.
    dialogs->answerMsgBox(platform::vbOK);
    CorvelModule::LogFieldBoxes();
    ASSERT_EQ(dialogs->calls().size(), before + 4);
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(
        QStringLiteral("QSO: 20M CW\r\n\r\nError: callsign item specifies too many characters\r\n\r\n"
                       "QSO Begin item specifies an invalid date\r\n\r\n")))
        << dialogs->calls().back().text.toStdString();
}

// Groups small functions that need little preparation: the remembered previous QSO, the callsign
// check, the contest serial number, field lookup and the list of running programs.
TEST_F(QSOStoreTest, PreviousQSOValuesAndSmallServices) {
    startWith({QStringLiteral("W1AW")});
    CorvelModule::ClearPrevQSOFields();
    EXPECT_FALSE(CorvelModule::GetPrevQSOValid());
    CorvelModule::SetPrevQSOField(Item::Name, QStringLiteral("Joe"));
    CorvelModule::SetPrevQSOValid(true);
    // Takes back the valid mark but leaves the values, so Joe can still be read below.
    // ClearPrevQSOFields is the call used to start from nothing.
    CorvelModule::ClearPrevQSOValid();
    EXPECT_FALSE(CorvelModule::GetPrevQSOValid());
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::Name), QStringLiteral("Joe"));
    // Item::Count is one past the last item. Such an index gives an empty string and an error log
    // entry instead of a value.
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::Count), QString());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.GetPrevQSOField")));

    CorvelSetup& setup = corvelSetup();
    // With the check switched off even a blank passes, but an empty call is still refused.
    setup.FlagCallsignCheck.setValue(0);
    EXPECT_TRUE(CorvelModule::ValidCallsign(QStringLiteral(" ")));
    EXPECT_FALSE(CorvelModule::ValidCallsign(QString()));
    // With the check on, a call needs both letters and a digit: KABC has no digit and 123 no
    // letter. A slash or a space inside is accepted, a # is not.
    setup.FlagCallsignCheck.setValue(1);
    for (const char* call : {"K1ABC", "K1ABC/P", "K1 ABC"})
        EXPECT_TRUE(CorvelModule::ValidCallsign(QString::fromLatin1(call))) << call;
    for (const char* call : {"KABC", "123", "K1#ABC"})
        EXPECT_FALSE(CorvelModule::ValidCallsign(QString::fromLatin1(call))) << call;
    // Letters outside A to Z are refused in capitals and in small letters alike, so changing the
    // case first must not let them through.
    EXPECT_FALSE(CorvelModule::ValidCallsign(QStringLiteral("K1AB") + QChar(0x00D8)));
    EXPECT_FALSE(CorvelModule::ValidCallsign(QStringLiteral("k1ab") + QChar(0x00F8)));

    // The serial number moves on only when both options are set; with the second one off, 001
    // stays exactly as typed.
    setup.ContestOptionCheck[0].setValue(1);
    setup.ContestOptionCheck[1].setValue(0);
    setup.ContestTXSerialNumber.setText(QStringLiteral("001"));
    CorvelModule::IncrementTXSerialNumber();
    EXPECT_EQ(setup.ContestTXSerialNumber.text(), QStringLiteral("001"));
    setup.ContestOptionCheck[1].setValue(1);
    // A number that is raised is written back without leading zeros, so 001 becomes 2. Negative,
    // unreadable and empty text is left alone, and so is 32767, the largest signed 16-bit value,
    // which has no successor in that range.
    for (const auto& [before, after] : std::vector<std::pair<const char*, const char*>>{
             {"001", "2"}, {"41", "42"}, {"-5", "-5"}, {"abc", "abc"}, {"", ""}, {"32767", "32767"}}) {
        setup.ContestTXSerialNumber.setText(QString::fromLatin1(before));
        CorvelModule::IncrementTXSerialNumber();
        EXPECT_EQ(setup.ContestTXSerialNumber.text(), QString::fromLatin1(after)) << before;
    }

    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Table);
    // Field names are found whatever their case. The ASSERT below makes this meaningful: a name
    // that is not found also gives 0, so Call must not itself be the field at 0.
    EXPECT_EQ(CorvelModule::FieldIndex(rs, QStringLiteral("call")), rs.fieldIndex(QStringLiteral("Call")));
    ASSERT_NE(rs.fieldIndex(QStringLiteral("Call")), 0);
    EXPECT_EQ(CorvelModule::FieldIndex(rs, QStringLiteral("NoSuchField")), 0) << "as for the first field";
    rs.close();

    // The list is a local object and ProcessList is given its address, so install(nullptr) has to
    // run before the test ends and the object goes away.
    platform::sys::FakeProcessList processes;
    platform::sys::ProcessList::install(&processes);
    EXPECT_EQ(CorvelModule::GetRunningApps(), QString());
    processes.add(QStringLiteral("Pelvatch.exe"));
    // The program is recognised with .exe here and another one without it below. The letters have
    // a fixed order: D comes before S although its program was added later.
    EXPECT_EQ(CorvelModule::GetRunningApps(), QStringLiteral("S"));
    processes.add(QStringLiteral("Quindle"));
    EXPECT_EQ(CorvelModule::GetRunningApps(), QStringLiteral("DS"));
    platform::sys::ProcessList::install(nullptr);
}

// Numbers are given by begin time over the whole file, even while a filter shows a single QSO, and
// the filter is in place again afterwards.
TEST_F(QSOStoreTest, RenumberingFollowsTheBeginTimesOfTheWholeLog) {
    CorvelMain& main = startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB"), QStringLiteral("W1CC")});
    // The second QSO is the oldest.
    setBegin(1, platform::ole::fromParts(2023, 5, 1, 12, 0, 0));
    // Hides W1AA and W1BB from the window. They must still be counted, otherwise W1CC would get 1
    // instead of 3.
    CorvelModule::LogRecordset().setFilter(QStringLiteral("Call = 'W1CC'"));
    CorvelModule::ReOpenLogRecordset();
    const qsizetype before = messages().size();
    dialogs->answerMsgBox(platform::vbYes);
    corvelSetup().ResequenceCmd.click();
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().last(), QStringLiteral("Assign unique new QSO Numbers to all QSOs in the current log?"));
    // W1BB now begins on 1 May 2023, before the other two, so it gets 1, W1AA gets 2 and W1CC 3.
    // The setting for the last number follows the highest one given.
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(lastQSONumber(), QStringLiteral("3"));
    EXPECT_EQ(CorvelModule::LogRecordset().filter(), QStringLiteral("Call = 'W1CC'"));
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 1);
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());

    // No changes nothing; a command in progress or no QSOs: nothing at all.
    setBegin(0, platform::ole::fromParts(2023, 4, 1, 12, 0, 0));
    dialogs->answerMsgBox(platform::vbNo);
    CorvelModule::Resequence();
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    // No answer is queued for this call because the question must not appear: the two messages
    // counted below are the Yes and the No question.
    main.SetCommandInProgress(true);
    CorvelModule::Resequence();
    main.SetCommandInProgress(false);
    EXPECT_EQ(messages().size(), before + 2);
}

// The renumbering is all or nothing: when a row disappears halfway, the numbers already given are
// taken back and the last number setting stays.
TEST_F(QSOStoreTest, AFailedRenumberingLeavesEveryNumber) {
    startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB"), QStringLiteral("W1CC")});
    // W1CC becomes the oldest, so a completed run would change the numbers and could not be
    // mistaken for one that was undone.
    setBegin(2, platform::ole::fromParts(2023, 5, 1, 12, 0, 0));
    // Another program deletes W1BB while the numbers are being given.
    QTimer::singleShot(0, [] {
        dao::Recordset table = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"),
                                                                             dao::RecordsetType::Table);
        table.setAbsolutePosition(1);
        table.deleteRow();
        table.close();
    });
    const qsizetype before = messages().size();
    const QString lastBefore = lastQSONumber();
    // Two boxes are expected, so two answers are queued in order: Yes to the question, then OK to
    // the failure message.
    dialogs->answerMsgBox(platform::vbYes);
    dialogs->answerMsgBox(platform::vbOK);
    // Pending events (the deletion) at every row.
    platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    CorvelModule::Resequence();
    // The slice length is a static setting that outlives this test, so it is put back straight
    // after the call.
    platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    ASSERT_EQ(messages().size(), before + 2);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("The QSOs could not be given new numbers")));
    // Three numbers are expected although W1BB was deleted during the run: the deletion went
    // through the same log database and is undone together with the new numbers.
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(lastQSONumber(), lastBefore);
    EXPECT_FALSE(corvelMain().MainCommandInProgress());
}

// The current QSO is checked before the operator is asked about renumbering, and a bad item ends
// the command whichever button is pressed.
TEST_F(QSOStoreTest, AnInvalidCurrentQSOIsPointedOutAndNothingIsRenumbered) {
    CorvelMain& main = startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    // Gives W1BB the earlier begin, so the numbers would change if the command went on in spite of
    // the bad call.
    setBegin(1, platform::ole::fromParts(2023, 5, 1, 12, 0, 0));
    const QStringList numbersBefore = numbers();
    // Starts away from the log tab, so that finding tab 0 selected later shows that the command
    // brought the operator to the faulty items.
    main.TabbedDialog.setTab(2);
    set(Item::Call, QStringLiteral("123"));
    // The box offers Yes and No, and both must lead to the same end. Each pass sets the tab back
    // at its close so that the next one can see the move again.
    for (const int answer : {platform::vbYes, platform::vbNo}) {
        SCOPED_TRACE(answer);
        const qsizetype before = dialogs->calls().size();
        dialogs->answerMsgBox(answer);
        corvelSetup().ResequenceCmd.click();
        ASSERT_EQ(dialogs->calls().size(), before + 1) << "no question follows";
        const auto& shown = dialogs->calls().back();
        EXPECT_EQ(shown.text, QStringLiteral("Before proceeding, correct the items on the Main window's 'Log QSOs' "
                                             "tab whose labels are flashing"));
        EXPECT_EQ(shown.title, QStringLiteral("Varnoke: Resequence"));
        EXPECT_EQ(shown.buttons(), platform::vbYesNo);
        EXPECT_EQ(main.TabbedDialog.tab(), 0);
        EXPECT_EQ(numbers(), numbersBefore);
        EXPECT_FALSE(main.MainCommandInProgress());
        main.TabbedDialog.setTab(2);
    }
}

// A missing settings row does not stop the renumbering: the QSOs get their numbers, and the
// setting is neither updated nor added.
TEST_F(QSOStoreTest, ALogWithoutTheLastNumberSettingIsRenumberedAndKeepsItMissing) {
    startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    setBegin(1, platform::ole::fromParts(2023, 5, 1, 12, 0, 0));
    dao::Recordset& settings = CorvelModule::SettingsRecordset();
    settings.findFirst(QStringLiteral("Name = 'LastQSONumber'"));
    // The row is deleted at the position findFirst left, so a failed search has to end the test
    // before deleteRow can remove something else.
    ASSERT_FALSE(settings.noMatch());
    settings.deleteRow();
    ASSERT_EQ(lastQSONumber(), QString());
    // Debug is on just for the run, whose start entry is looked for below, and is switched off
    // before the checks.
    Common::SetDebug(true);
    dialogs->answerMsgBox(platform::vbYes);
    CorvelModule::Resequence();
    Common::SetDebug(false);
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(lastQSONumber(), QString()) << "the row is not created";
    // The value in the entry is 2, the highest number given to the two QSOs.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.UpdateLogSetting: attempt to update LastQSONumber with 2")))
        << errorLog().toStdString();
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.Resequence: start")));
    // The missing row is noted by UpdateLogSetting and must not turn up as an error of Resequence
    // itself.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("in module CorvelModule.Resequence")));
}
