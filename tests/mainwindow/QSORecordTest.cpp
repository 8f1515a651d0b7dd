// Creating, saving, reverting and deleting the current QSO.
#include "QSORecordFixture.h"

#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"

// New stores its row at once and leaves it open for editing, so the row, the counter and the
// display can be checked before anything is typed. In an empty log the first number is 1, held as
// 1 in the row and padded to eight digits, 00000001, in LastQSONumber.
TEST_F(QSORecordTest, NewOnAnEmptyLogWritesANumberedEmptyRow) {
    CorvelMain& main = startOnNewLog();
    ASSERT_TRUE(CorvelModule::LogOpen());
    ASSERT_EQ(rows().size(), 0u);
    qsoCommands().NewCmd.click();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    // rows() turns a null into the text <null>, so an empty string here shows that New wrote empty
    // texts and did not leave the items unset.
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QString());
    EXPECT_EQ(stored[0].at(QStringLiteral("Name")), QString());
    EXPECT_EQ(stored[0].at(QStringLiteral("APP_Varnoke_QSO_NUMBER")), QStringLiteral("1"));
    EXPECT_EQ(lastQSONumber(), QStringLiteral("00000001"));
    // The caption tells the two states of the current QSO apart: Log while it is new, Save once it
    // has been logged.
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log"));
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().editMode(), dao::EditMode::Edit);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text(), QStringLiteral("1"));
    // The command flag must be released when New ends, because a command such as Undo does nothing
    // while it is set.
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(QSORecordTest, LoggingAQSOWritesItsRow) {
    CorvelMain& main = startOnNewLog();
    qsoCommands().NewCmd.click();
    // The count is taken before typing, so a message box raised by either the typing or the save
    // makes the later comparison fail and print the messages.
    const int dialogsBefore = dialogs->calls().size();
    typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-12-31 1130"));
    EXPECT_TRUE(CorvelModule::RecordModified());
    EXPECT_TRUE(qsoCommands().SaveCmd[0].enabled());
    qsoCommands().SaveCmd[0].click();
    EXPECT_EQ(dialogs->calls().size(), dialogsBefore) << messages().join(QLatin1Char('|')).toStdString();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("W1AW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Band")), QStringLiteral("20M"));
    // The begin was typed as 1130, without colon or seconds, and is stored in the full form
    // 11:30:00.
    EXPECT_EQ(stored[0].at(QStringLiteral("QSO_Begin")), QStringLiteral("2023-12-31 11:30:00"));
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Save"));
    EXPECT_FALSE(CorvelModule::RecordModified());
    EXPECT_FALSE(main.MainCommandInProgress());
}

#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "logdb/Items.h"
#include "online/OnlineModules.h"
#include "tools/QSOAudio.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Opens the default log again with the QSOs added to it.
CorvelMain& reopenWith(CorvelMain& main, const QString& log, const QStringList& calls) {
    // The log is closed first because addValidQSOs opens the file through a database handle of its
    // own. The helper numbers its QSOs from 1 on every call and leaves LastQSONumber alone, so on
    // a log that already holds QSOs the numbers repeat.
    CorvelModule::CloseLog();
    addValidQSOs(log, calls);
    CorvelModule::OpenLog(log, false, false, QString());
    // Original values remembered from the record shown before must not pass for those of the QSO
    // that is current now.
    qsoCommands().ResetOriginalValues();
    return main;
}

// Reads the log's table and not the display, so neither a filter nor unsaved typing affects the
// result. Each row gives one entry, an empty call as an empty string and a null call as <null>, so
// the length of the list is also the number of rows.
QStringList storedCalls() {
    QStringList calls;
    for (const auto& row : QSORecordTest::rows())
        calls << row.at(QStringLiteral("Call"));
    return calls;
}

} // namespace

TEST_F(QSORecordTest, ARefusedSaveWritesNothingAndTheCorrectedQSOIsStillLoggedAsNew) {
    CorvelMain& main = startOnNewLog();
    // Automatic upload is switched on so that a save has an upload to make; otherwise an empty
    // upload list after the refusal would prove nothing.
    qslSetup().clubLogPage().ClubLogCallsign.setText(QStringLiteral("K1ABC"));
    qslSetup().clubLogPage().ClubLogAutoUploadCheck.setValue(1);
    QStringList uploaded;
    // Each entry joins the uploaded call with the calls stored at that moment. An upload after the
    // write gives W1AW/W1AW; one before it would give W1AW/ with nothing behind the slash, as the
    // row New stored still has an empty call.
    ClubLogModule::SetRealtimeUploader([&](const QSORecord& qso) {
        // The row is in the log before the service hears of it.
        uploaded << qso[Item::Call] + QLatin1Char('/') + storedCalls().join(QLatin1Char(','));
        return true;
    });
    qsoCommands().NewCmd.click();
    typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
    // Mode has both a text box and a selector, and typeQSO filled it through the selector, so both
    // are emptied to make the item really missing.
    type(Item::Mode, QString());
    choose(Item::Mode, QString());
    // The answer is queued before the click because the message box comes up while the click is
    // still being handled.
    dialogs->answerMsgBox(platform::vbOK);
    qsoCommands().SaveCmd[0].click();
    EXPECT_TRUE(messages().last().startsWith(
        QStringLiteral("The QSO cannot be saved because the item(s) flashing in red font are either invalid or missing")));
    // This is a list of one empty string, not an empty list: the row New stored is still there and
    // has received none of the typed items.
    EXPECT_EQ(storedCalls(), QStringList{QString()}) << "nothing written";
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log")) << "still a new QSO";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    EXPECT_TRUE(CorvelModule::RecordModified());
    EXPECT_TRUE(uploaded.isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());

    // Only the missing item is supplied. The other items were kept on screen by the refused save
    // and go into the log with this one.
    choose(Item::Mode, QStringLiteral("CW"));
    qsoCommands().SaveCmd[0].click();
    // A single call shows that the save filled the row New had stored and did not add a second
    // one.
    EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("W1AW")});
    EXPECT_EQ(uploaded, QStringList{QStringLiteral("W1AW/W1AW")}) << "uploaded once, after the write";
    const auto row = rows().at(0);
    // These marks come from the upload, which follows the write of the QSO, so they show that the
    // row is also updated after the uploader has returned true.
    EXPECT_EQ(row.at(QStringLiteral("APP_Varnoke_ClubLog")), QStringLiteral("Y"));
    EXPECT_EQ(row.at(QStringLiteral("APP_Varnoke_ClubLog_QSL_Rcvd")), QStringLiteral("R"));
    EXPECT_EQ(row.at(QStringLiteral("APP_Varnoke_ClubLogDate")), QStringLiteral("2024-01-01"));
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Save"));
    // The uploader holds a reference to the local list, so it has to be removed before the test
    // returns.
    ClubLogModule::SetRealtimeUploader({});
}

TEST_F(QSORecordTest, AWriteThatFailsIsReportedAndTheEditIsKept) {
    CorvelMain& main = startOnNewLog();
    qslSetup().clubLogPage().ClubLogCallsign.setText(QStringLiteral("K1ABC"));
    qslSetup().clubLogPage().ClubLogAutoUploadCheck.setValue(1);
    int uploads = 0;
    // Counts its calls and returns true each time, as the count is at least 1 after the increment.
    ClubLogModule::SetRealtimeUploader([&](const QSORecord&) { return ++uploads > 0; });
    qsoCommands().NewCmd.click();
    typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
    // Another program removes the row meanwhile.
    dao::Recordset table = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Table);
    // The log holds only the row New stored, so the first row is the one being edited. Deleting it
    // through a second recordset leaves the save with no row to write to, while the typed items
    // stay on screen.
    table.moveFirst();
    table.deleteRow();
    table.close();
    dialogs->answerMsgBox(platform::vbOK);
    qsoCommands().SaveCmd[0].click();
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("The QSO could not be saved to the log")))
        << messages().last().toStdString();
    // The upload depends on the outcome of the write: with the write failed, the service must not
    // be told of the QSO although automatic upload is on.
    EXPECT_EQ(uploads, 0) << "no upload of a QSO the log lacks";
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    EXPECT_TRUE(CorvelModule::RecordModified());
    EXPECT_FALSE(main.MainCommandInProgress());
    // The failure is also logged under the routine that does the write, besides the message shown
    // to the operator.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.UpdateLogPositionRecordset: CallerInfo = ")));
    ClubLogModule::SetRealtimeUploader({});
}

TEST_F(QSORecordTest, TheEndTimeIsFilledOrCorrectedBeforeTheWrite) {
    startOnNewLog();
    // With this option off, an empty end is taken from the begin; the last part of the test
    // switches it on and gets the current time instead.
    corvelSetup().AutoSetDateTimeCheck.setValue(0);
    qsoCommands().NewCmd.click();
    typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
    // typeQSO has typed the begin into the end as well, so the end must be cleared again to be
    // empty at the save.
    type(Item::QSO_End, QString());
    type(Item::BROKEN, QStringLiteral("y"));
    qsoCommands().SaveCmd[0].click();
    auto row = rows().at(0);
    EXPECT_EQ(row.at(QStringLiteral("QSO_End")), QStringLiteral("2023-12-31 11:30:00")) << "the begin";
    EXPECT_EQ(row.at(QStringLiteral("BROKEN")), QString()) << "BROKEN y is emptied";

    // An end a minute before the begin becomes the begin.
    qsoCommands().ShowEditLock(false);
    type(Item::QSO_End, QStringLiteral("2023-12-31 11:29:00"));
    qsoCommands().SaveCmd[0].click();
    EXPECT_EQ(rows().at(0).at(QStringLiteral("QSO_End")), QStringLiteral("2023-12-31 11:30:00"));

    // Optimised for realtime entry, an empty end is now.
    corvelSetup().AutoSetDateTimeCheck.setValue(1);
    qsoCommands().NewCmd.click();
    typeQSO(QStringLiteral("W2AW"), QStringLiteral("2023-12-31 23:50:00"));
    type(Item::QSO_End, QString());
    qsoCommands().SaveCmd[0].click();
    // The begin is 23:50 on the last day of 2023 and the stored end falls on the next day, so it
    // cannot be a copy of the begin.
    EXPECT_EQ(rows().at(1).at(QStringLiteral("QSO_End")), QStringLiteral("2024-01-01"));
}

TEST_F(QSORecordTest, CtrlSaveAppendsAnEmptyRecordWithoutANumber) {
    startOnNewLog();
    qsoCommands().NewCmd.click();
    typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
    // The click that follows carries no key state, so the mouse press is delivered first: button 1
    // is the left one and shift value 2 is Ctrl. The handler keeps it in SaveCmdShift for the
    // click to read.
    qsoCommands().SaveCmd_MouseDown(0, 1, 2, 0, 0);
    qsoCommands().SaveCmd[0].click();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("W1AW"));
    // Null and not an empty text: this record is appended without the empty texts and the number
    // that New writes.
    EXPECT_EQ(stored[1].at(QStringLiteral("Call")), QStringLiteral("<null>"));
    // The store gives a Long item without a number its unset value.
    EXPECT_EQ(stored[1].at(QStringLiteral("APP_Varnoke_QSO_NUMBER")), QStringLiteral("-1"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QString()) << "the empty record is current";
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().editMode(), dao::EditMode::Edit);
    // The remembered key must be cleared after use, or the next plain click would append another
    // empty record.
    EXPECT_EQ(qsoCommands().SaveCmdShift, 0);
}

TEST_F(QSORecordTest, UndoReloadsTheStoredItemsAndWritesNothing) {
    CorvelMain& main = startOnNewLog();
    reopenWith(main, defaultLog(), {QStringLiteral("W1AW")});
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    qsoCommands().ShowEditLock(false);
    type(Item::Call, QStringLiteral("K9XX"));
    // type() sends select-all, Delete and then one key per character, so the item changes several
    // times. The original is taken before the first change and the later ones leave it alone.
    EXPECT_EQ(qsoCommands().OriginalValue(Item::Call), QStringLiteral("W1AW"));
    EXPECT_EQ(qsoCommands().CurrentValue(Item::Call), QStringLiteral("K9XX"));
    type(Item::Call, QStringLiteral("K9XY"));
    EXPECT_EQ(qsoCommands().OriginalValue(Item::Call), QStringLiteral("W1AW")) << "the value before the first key";
    EXPECT_TRUE(qsoCommands().RevertCmd.enabled());

    // The handler is called directly with the command flag set, to show that it returns without
    // touching the typed text; the same command works once the flag is cleared.
    main.SetCommandInProgress(true);
    qsoCommands().RevertCmd_Click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("K9XY")) << "nothing while a command runs";
    main.SetCommandInProgress(false);

    qsoCommands().RevertCmd.click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    EXPECT_FALSE(qsoCommands().SaveCmd[0].enabled());
    EXPECT_FALSE(qsoCommands().RevertCmd.enabled());
    // A tilde stands for no original remembered. An empty text could not serve, as it is itself a
    // possible original value.
    for (int item : QSOCommands::kTrackedItems)
        EXPECT_EQ(qsoCommands().OriginalValue(item), QStringLiteral("~")) << item;
    EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("W1AW")});
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().editMode(), dao::EditMode::Edit);
}

TEST_F(QSORecordTest, NewSavesOrRefusesTheCurrentQSOAndNumbersTheNextOne) {
    CorvelMain& main = startOnNewLog();
    reopenWith(main, defaultLog(), {QStringLiteral("W1AW")});
    // The stored QSO has number 1 and the counter says 41, so the counter is ahead and the next
    // number is 42.
    CorvelModule::UpdateLogSetting(QStringLiteral("LastQSONumber"), QStringLiteral("00000041"));
    corvelSetup().AutoSetDateTimeCheck.setValue(0);
    qsoCommands().ShowEditLock(false);
    type(Item::QSO_End, QString());
    type(Item::BROKEN, QStringLiteral("Y"));
    type(Item::Call, QStringLiteral("W1AX"));
    // New first saves the modified QSO with the corrections a normal save makes, here the empty
    // end and BROKEN, and only then adds its own row.
    qsoCommands().NewCmd.click();
    auto stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("W1AX")) << "the modified QSO is saved";
    EXPECT_EQ(stored[0].at(QStringLiteral("QSO_End")), stored[0].at(QStringLiteral("QSO_Begin")));
    EXPECT_EQ(stored[0].at(QStringLiteral("BROKEN")), QString());
    EXPECT_EQ(stored[1].at(QStringLiteral("APP_Varnoke_QSO_NUMBER")), QStringLiteral("42"));
    EXPECT_EQ(lastQSONumber(), QStringLiteral("00000042"));
    EXPECT_FALSE(qsoItemPanels().GetEditVisible()) << "the new QSO is unlocked";
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log"));
    EXPECT_TRUE(qsoCommands().RestoreSortPending);

    // A current QSO with an invalid item: nothing is added, no message.
    const int shown = dialogs->calls().size();
    // A callsign without a digit is invalid, so New cannot save the current QSO and must stop
    // before adding a row. It marks the item instead of raising a message box.
    type(Item::Call, QStringLiteral("NODIGIT"));
    qsoCommands().NewCmd.click();
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(dialogs->calls().size(), shown);
    EXPECT_TRUE(qsoItemPanels().FieldError(Item::Call));

    // An unreadable LastQSONumber continues after the log's highest number.
    type(Item::Call, QStringLiteral("W2AW"));
    typeQSO(QStringLiteral("W2AW"), QStringLiteral("2023-12-31 10:00:00"));
    // The stored numbers are 1 and 42 at this point. The text abc gives no number to continue
    // from, so the highest stored one is used: 42 + 1 = 43, which also puts the counter right.
    CorvelModule::UpdateLogSetting(QStringLiteral("LastQSONumber"), QStringLiteral("abc"));
    qsoCommands().NewCmd.click();
    stored = rows();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].at(QStringLiteral("APP_Varnoke_QSO_NUMBER")), QStringLiteral("43"));
    EXPECT_EQ(lastQSONumber(), QStringLiteral("00000043"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelMain.CreateNewQSO: invalid LastQSONumber: abc")));
}

TEST_F(QSORecordTest, RowsAnInterruptedEntryLeftAreShownAtTheNextOpeningAndKept) {
    startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    // What a New cut short leaves: a row with empty texts, and one from an
    // older release with no callsign at all.
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        // The two rows differ in their callsign: this one holds an empty text, the next is never
        // given one and stays null. The opening has to count both as unfinished.
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QString());
        rs.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), dao::Value(3));
        rs.update();
        rs.addNew();
        rs.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), dao::Value(4));
        rs.update();
        rs.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(),
              QStringLiteral("Filter: 2 unfinished QSOs without a callsign, left by an interrupted entry: finish or "
                             "delete"));
    // The display is filtered down to the two unfinished rows, while the table, read past the
    // filter below, still has all four.
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 2);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QString());
    EXPECT_EQ(rows().size(), 4u) << "nothing is deleted";

    // Without such rows the log opens unfiltered.
    CorvelModule::CloseLog();
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        // The unfinished rows were added last, so they are removed from the end. Deleting leaves
        // no current record, hence the second move before the second deletion.
        rs.moveLast();
        rs.deleteRow();
        rs.moveLast();
        rs.deleteRow();
        rs.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: None"));
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 2);
}

// What an entry cut short leaves (the program killed after New, or once the
// call was typed and the QSO initialised, before Log) is no QSO: the next
// opening removes its row and says what was being entered, and the next
// entry works. A QSO that was logged stays.
TEST_F(QSORecordTest, AnEntryCutShortLeavesNoQSOAndTheNextEntryWorks) {
    CorvelMain& main = startOnNewLog();
    reopenWith(main, defaultLog(), {QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    ASSERT_TRUE(CorvelModule::LogOpen());
    // The log as a kill at that moment leaves it: what is committed.
    const auto crashImage = [](const char* name) {
        // Copies the log to a file of its own while the entry goes on, so one run yields a
        // separate image for each moment: after New, after the call and after Log.
        const QString image = databases() + QLatin1Char('/') + QLatin1String(name);
        dao::Engine::instance().compactDatabase(CorvelModule::GetLogPathname(), image);
        return image;
    };
    qsoCommands().NewCmd.click();
    const QString afterNew = crashImage("AfterNew.mdb");
    type(Item::Call, QStringLiteral("W9XYZ"));
    // Initialising the QSO writes the typed call into its row before the operator has logged it,
    // so a stored callsign alone does not prove that a QSO was logged.
    CorvelModule::InitializeQSO();
    ASSERT_EQ(storedCalls(), (QStringList{"W1AA", "W1BB", "W9XYZ"})) << "the initialised entry is written";
    const QString afterCall = crashImage("AfterCall.mdb");
    typeQSO(QStringLiteral("W9XYZ"), QStringLiteral("2023-12-31 1130"));
    qsoCommands().SaveCmd[0].click();
    const QString afterLog = crashImage("AfterLog.mdb");

    // Each image must open unfiltered, which shows that no unfinished row is left for the operator
    // to deal with.
    const auto reopen = [&](const QString& image) {
        CorvelModule::CloseLog();
        CorvelModule::OpenLog(image, false, false, QString());
        ASSERT_TRUE(CorvelModule::LogOpen());
        EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: None"));
    };
    // Later counts are compared with this one: unchanged for the image after New, one more for the
    // image after the call, and no further one after that.
    const int before = static_cast<int>(dialogs->calls().size());
    reopen(afterNew);
    EXPECT_EQ(storedCalls(), (QStringList{"W1AA", "W1BB"}));
    EXPECT_EQ(static_cast<int>(dialogs->calls().size()), before) << "an empty entry goes without a word";

    // Only this opening needs an answer queued, as it removes a row that already had a callsign
    // and reports it.
    dialogs->answerMsgBox(platform::vbOK);
    reopen(afterCall);
    EXPECT_EQ(storedCalls(), (QStringList{"W1AA", "W1BB"}));
    ASSERT_EQ(static_cast<int>(dialogs->calls().size()), before + 1);
    const QString told = dialogs->calls().back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("never saved")) && told.contains(QStringLiteral("W9XYZ")))
        << told.toStdString();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1BB"));
    // This entry goes into the image opened last, so W2CD does not appear in the AfterLog image,
    // which was copied earlier.
    qsoCommands().NewCmd.click();
    typeQSO(QStringLiteral("W2CD"), QStringLiteral("2023-12-31 1200"));
    qsoCommands().SaveCmd[0].click();
    EXPECT_EQ(storedCalls(), (QStringList{"W1AA", "W1BB", "W2CD"}));
    EXPECT_EQ(static_cast<int>(dialogs->calls().size()), before + 1) << messages().join(QLatin1Char('|')).toStdString();

    // The same call was removed from the previous image and is kept here. What decides is whether
    // the QSO was logged, not what its row contains.
    reopen(afterLog);
    EXPECT_EQ(storedCalls(), (QStringList{"W1AA", "W1BB", "W9XYZ"})) << "a logged QSO stays";
    EXPECT_EQ(static_cast<int>(dialogs->calls().size()), before + 1);
}
