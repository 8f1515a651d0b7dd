// Deleting the current QSO, or every QSO of the Log Page Display.
#include "QSORecordFixture.h"

#include "interop/dde/DDEClientLinks.h"
#include "logdb/Items.h"
#include "reference/ItemAccess.h"
#include "tools/QSOAudio.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Deletes QSOs through the Delete button or by calling DeleteQSO directly, then compares the calls
// left in the log with the QSO shown in the item panels. The tests build a small log, make one QSO
// current, queue the answers to the coming message boxes and only then delete. Besides the rows
// themselves they check the state a deletion leaves behind, such as the in-progress flags, the
// recompute option, the display's filter and the recording files.
QStringList callsInLog() {
    QStringList calls;
    for (const auto& row : QSORecordTest::rows())
        calls << row.at(QStringLiteral("Call"));
    return calls;
}

} // namespace

class QSODeleteTest : public QSORecordTest {
protected:
    // The main window on a log with these QSOs, the last one current.
    CorvelMain& startWith(const QStringList& calls) {
        CorvelMain& main = startOnNewLog();
        // The log is closed while the QSOs are added to its file, and opening it again makes the
        // display show them.
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), calls);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        qsoCommands().ResetOriginalValues();
        // The confirmation starts switched on; tests that want no question switch it off
        // themselves.
        corvelSetup().ConfirmDeleteCheck.setValue(1);
        return main;
    }
    // Searches from the first record and stops at the first match. A call that is not in the
    // display leaves the recordset at its end with no current QSO, so pass only calls that are
    // shown.
    static void moveTo(const QString& call) {
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        rs.moveFirst();
        while (!rs.eof() && CorvelModule::GetQSOField(rs, Item::Call) != call)
            rs.moveNext();
    }
    // Deletes as the Delete button does after a mouse-down with the key state.
    static void clickDelete(int shift) {
        // The mouse-down comes first because the click carries no key state of its own. The state
        // adds up Shift as 1 and Ctrl as 2: 0 is no key, 2 is Ctrl and 3 is both.
        qsoCommands().DeleteCmd_MouseDown(1, shift, 0, 0);
        qsoCommands().DeleteCmd.click();
    }
};

TEST_F(QSODeleteTest, DecliningLeavesTheLogAndDeletingMakesThePreviousQSOCurrent) {
    CorvelMain& main = startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB"), QStringLiteral("W1CC")});
    moveTo(QStringLiteral("W1BB"));
    // Answers are queued before the click, as the question is asked and answered within it.
    dialogs->answerMsgBox(platform::vbNo);
    clickDelete(0);
    EXPECT_EQ(messages().last(), QStringLiteral("Delete current QSO with W1BB?"));
    EXPECT_EQ(callsInLog().size(), 3);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1BB"));
    EXPECT_FALSE(main.MainCommandInProgress());

    dialogs->answerMsgBox(platform::vbYes);
    clickDelete(0);
    EXPECT_EQ(callsInLog(), (QStringList{QStringLiteral("W1AA"), QStringLiteral("W1CC")}));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AA")) << "the QSO before the deleted one";
    // The QSO that becomes current is also put into edit mode, not just moved to.
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().editMode(), dao::EditMode::Edit);
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(qsoCommands().DeleteQSOInProgress);

    // The first QSO of the display: the new first one becomes current. Without
    // the confirmation option and unlocked, no question.
    corvelSetup().ConfirmDeleteCheck.setValue(0);
    moveTo(QStringLiteral("W1AA"));
    qsoCommands().ShowEditLock(false);
    clickDelete(3); // Ctrl+Shift deletes only the current QSO
    EXPECT_EQ(callsInLog(), QStringList{QStringLiteral("W1CC")});
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1CC"));
}

TEST_F(QSODeleteTest, DeletingTheOnlyQSOOpensTheLogAgain) {
    CorvelMain& main = startWith({QStringLiteral("W1AA")});
    // The label gets a number by hand, so that the empty caption checked below can only come from
    // the deletion.
    logPageDisplay().AbsoluteNumberLabel.setCaption(QStringLiteral("1"));
    qsoCommands().DeleteQSO(0, false);
    EXPECT_TRUE(callsInLog().isEmpty());
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 0);
    EXPECT_EQ(logPageDisplay().AbsoluteNumberLabel.caption(), QString());
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(messages().size() == 1) << "the command server's deletion asks nothing";
}

TEST_F(QSODeleteTest, CtrlDeletesEveryQSOOfTheDisplayAfterOneQuestion) {
    CorvelMain& main = startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB"), QStringLiteral("W1CC")});
    dialogs->answerMsgBox(platform::vbNo);
    // Ctrl alone takes in the whole display, so the question names the number of QSOs and not a
    // call. Declining has to keep all three and still clear the in-progress flag.
    clickDelete(2);
    EXPECT_EQ(messages().last(), QStringLiteral("Delete 3 Log Page QSOs?"));
    EXPECT_EQ(callsInLog().size(), 3);
    EXPECT_FALSE(main.MainCommandInProgress());

    // A keyboard press acts with the key state of the last mouse-down.
    dialogs->answerMsgBox(platform::vbYes);
    qsoCommands().DeleteCmd.click();
    EXPECT_TRUE(callsInLog().isEmpty());
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(QSODeleteTest, MoreThanFiveQSOsAreDeletedWithAutomaticRecomputeOffForTheWhile) {
    CorvelMain& main = startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB"), QStringLiteral("W1CC"),
                                  QStringLiteral("W1DD"), QStringLiteral("W1EE"), QStringLiteral("W1FF")});
    // The option is on beforehand, so that its value of 1 at the end shows it was put back. Six
    // QSOs are just past the five named by the test.
    corvelSetup().AutoProgressRecomputeCheck.setValue(1);
    // The answers are queued in the order of the boxes: Yes to the deletion, then OK to the
    // message that points to the Recompute button.
    dialogs->answerMsgBox(platform::vbYes);
    dialogs->answerMsgBox(platform::vbOK);
    clickDelete(2);
    EXPECT_TRUE(messages().last().endsWith(
        QStringLiteral("rclick the Recompute button on the 'Check Progress' tab of Varnoke's Main window")));
    EXPECT_TRUE(callsInLog().isEmpty());
    EXPECT_EQ(corvelSetup().AutoProgressRecomputeCheck.value(), 1) << "ticked again";
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(QSODeleteTest, AFailingBulkDeletionClearsTheFlagsAndTicksRecomputeAgain) {
    CorvelMain& main = startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    // A zone outside the deletion's tables fails the per-QSO pass after its
    // first QSO.
    moveTo(QStringLiteral("W1AA"));
    qsoItemPanels().Fieldbox[Item::CQZ].setText(QStringLiteral("99"));
    // The zone has to be stored in the log before the deletion, not just stand in the item box.
    logPageDisplay().LogPosition.updateRecord();
    corvelSetup().AutoProgressRecomputeCheck.setValue(1);
    dialogs->answerMsgBox(platform::vbYes);
    clickDelete(2);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("in module CorvelMain.DeleteQSO")));
    // W1AA, the first QSO, is gone by the time the error strikes, and W1BB is never reached. The
    // rows are not rolled back.
    EXPECT_EQ(callsInLog(), QStringList{QStringLiteral("W1BB")}) << "what was deleted stays deleted";
    // The error path has to clear both flags as well, or the program would go on as if a deletion
    // were still running.
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(qsoCommands().DeleteQSOInProgress);
    EXPECT_EQ(corvelSetup().AutoProgressRecomputeCheck.value(), 1);
}

TEST_F(QSODeleteTest, UnsavedEditsOfTheDeletedQSOAreNotWrittenFirst) {
    startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    qsoCommands().ShowEditLock(false);
    // Three edits are left unsaved on W1BB, the current QSO: another call, a power that is no
    // number and an empty station callsign. The question shows the call as typed, K9XX, yet the
    // stored W1BB is the row that goes.
    type(Item::Call, QStringLiteral("K9XX"));
    type(Item::TX_Power, QStringLiteral("abc"));
    type(Item::STATION_CALLSIGN, QString());
    // The flag is cleared here, so that finding it set afterwards would mean the deletion had
    // saved the row first.
    qsoCommands().LogGridAfterUpdateFired = false;
    dialogs->answerMsgBox(platform::vbYes);
    clickDelete(0);
    EXPECT_EQ(messages().last(), QStringLiteral("Delete current QSO with K9XX?"));
    EXPECT_EQ(callsInLog(), QStringList{QStringLiteral("W1AA")});
    EXPECT_FALSE(qsoCommands().LogGridAfterUpdateFired) << "no row was written, so no after-save processing ran";
    EXPECT_FALSE(CorvelModule::RecordModified());
}

TEST_F(QSODeleteTest, ARecordingIsDeletedOnlyInsideTheAudioFolder) {
    startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB"), QStringLiteral("W1CC")});
    const QString folder = QSOAudioModule::GetQSOAudioPath();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString inside = folder + QStringLiteral("/W1CC.wav");
    // This path begins with the audio folder's own text but leads to the folder above it, so
    // comparing the beginnings of the paths would not be enough to tell that the file lies
    // outside.
    const QString outside = folder + QStringLiteral("/../W1BB.wav");
    testsupport::writeFile(inside, "RIFF");
    testsupport::writeFile(outside, "RIFF");
    qsoAudioConfig().QSOAudioAutoDelete.setValue(1);
    corvelSetup().ConfirmDeleteCheck.setValue(0);
    qsoCommands().ShowEditLock(false);

    // Stores a recording's path with a QSO: the QSO is made current first, since the item box and
    // updateRecord() act on the current record.
    auto setAudio = [&](const QString& call, const QString& path) {
        moveTo(call);
        qsoItemPanels().Fieldbox[Item::APP_Varnoke_AudioFile].setText(path);
        logPageDisplay().LogPosition.updateRecord();
    };
    setAudio(QStringLiteral("W1CC"), inside);
    setAudio(QStringLiteral("W1BB"), outside);
    // The file named here is never created. Deleting its QSO has to succeed all the same, without
    // an entry in the error log.
    setAudio(QStringLiteral("W1AA"), folder + QStringLiteral("/missing.wav"));

    moveTo(QStringLiteral("W1CC"));
    qsoCommands().DeleteQSO(0, false);
    EXPECT_FALSE(QFile::exists(inside));
    moveTo(QStringLiteral("W1BB"));
    qsoCommands().DeleteQSO(0, false);
    EXPECT_TRUE(QFile::exists(outside)) << "a file outside the audio folder stays";
    moveTo(QStringLiteral("W1AA"));
    qsoCommands().DeleteQSO(0, false);
    EXPECT_TRUE(callsInLog().isEmpty());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("in module CorvelMain.DeleteQSO")));
}

TEST_F(QSODeleteTest, TheDisplaysFilterIsRunAgainAfterTheDeletion) {
    startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB"), QStringLiteral("W1CC"), QStringLiteral("W1DD")});
    corvelSetup().ConfirmDeleteCheck.setValue(0);
    qsoCommands().ShowEditLock(false);
    // Two of the four QSOs are marked, so the filter below leaves W1AA and W1BB in the display
    // while W1CC and W1DD stay in the log unseen.
    for (const QString& call : {QStringLiteral("W1AA"), QStringLiteral("W1BB")}) {
        moveTo(call);
        qsoItemPanels().Fieldbox[Item::APP_Varnoke_SELECT].setText(QStringLiteral("Y"));
        logPageDisplay().LogPosition.updateRecord();
    }
    LogPageDisplay& display = logPageDisplay();
    display.FilterSelectCmd_Click();
    ASSERT_EQ(display.LogPosition.recordset().recordCount(), 2);

    // A deletion that leaves QSOs in the display keeps it filtered.
    moveTo(QStringLiteral("W1AA"));
    qsoCommands().DeleteQSO(0, false);
    EXPECT_EQ(display.LogPosition.recordset().recordCount(), 1);
    // W1AA was the first QSO of the filtered display, so the one after it becomes current.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1BB"));

    // Deleting the display's last QSO opens the log again, which shows every
    // QSO until the filter narrows it as before.
    qsoCommands().DeleteQSO(0, false);
    EXPECT_EQ(callsInLog(), (QStringList{QStringLiteral("W1CC"), QStringLiteral("W1DD")}));
    // The log still holds two QSOs but neither is marked, so the filter run again after the
    // reopening matches none. The filter and its caption have to outlive the reopening.
    EXPECT_EQ(display.LogPosition.recordset().recordCount(), 0);
    EXPECT_EQ(display.GetLastFilter(), 8);
    EXPECT_EQ(display.FilterFrame.caption(), QStringLiteral("Filter: Select = 'Y'"));
    EXPECT_FALSE(corvelMain().MainCommandInProgress());

    // Without a filter the reopened display shows the whole log.
    display.FilterClear(false);
    moveTo(QStringLiteral("W1CC"));
    dialogs->answerMsgBox(platform::vbYes);
    // With the filter cleared, Ctrl takes in W1CC and W1DD together. The log is empty afterwards,
    // and no filter may have come back.
    clickDelete(2);
    EXPECT_TRUE(callsInLog().isEmpty());
    EXPECT_FALSE(display.LogFiltered());
}
