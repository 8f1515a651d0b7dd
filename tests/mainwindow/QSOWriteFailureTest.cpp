// New and Log when the log's writes fail (a full disk): the stored QSOs stay
// as they were, the operator is told, and the display shows what is stored.
#include "QSORecordFixture.h"

#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"

#include <functional>

namespace {

// Every write of the layer fails after `count` more, until the guard ends.
struct FailingWrites {
    // A count of 0 refuses the very next write, 1 lets one write through first. The limit sits in
    // the shared engine, so it reaches writes made deep inside the window's code without any of it
    // being told.
    explicit FailingWrites(int count) { dao::Engine::instance().failWritesAfter(count); }
    // A count of -1 lifts the limit. As a destructor this also runs when the guarded block is left
    // by an exception, so the limit cannot leak into the checks that follow or into the next test.
    ~FailingWrites() { dao::Engine::instance().failWritesAfter(-1); }
};

class QSOWriteFailureTest : public QSORecordTest {
protected:
    // The QSOs are added while the log is closed and appear in the window when it is opened again.
    // The last call given becomes the current QSO: with W1AA and W1BB the window stands on W1BB.
    CorvelMain& startWith(const QStringList& calls) {
        CorvelMain& main = startOnNewLog();
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), calls);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        qsoCommands().ResetOriginalValues();
        return main;
    }
    // Runs the action with its writes failing after `count` more; the
    // messages it showed (answered OK), apart from the item check that a
    // refused store runs, which is counted in itemChecks.
    QStringList failingAfter(int count, const std::function<void()>& action) {
        // Two OK answers are queued because one click can bring up two messages: the item check of
        // a refused store and the report to the operator. The handler turns a message it receives
        // into a test failure.
        platform::ScriptedDialogs local([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        local.answerMsgBox(platform::vbOK);
        local.answerMsgBox(platform::vbOK);
        platform::Dialogs::install(&local);
        {
            // The inner block limits the refused writes to the action itself. The fixture's own
            // dialogs go back in right after it, since the installed pointer must not outlive the
            // local object.
            FailingWrites full(count);
            action();
        }
        platform::Dialogs::install(dialogs.get());
        QStringList texts;
        for (const auto& call : local.calls()) {
            // Telling the item check apart by its title lets callers expect exactly one text for
            // each failed attempt, whether or not the check ran.
            if (call.title == QStringLiteral("Varnoke: error in logged QSO"))
                ++itemChecks;
            else
                texts << call.text;
        }
        return texts;
    }
    // Adds up over every failingAfter call of one test; GoogleTest builds a new fixture object for
    // each test, so it starts at 0 again.
    int itemChecks = 0;
    static QString box(int item) { return qsoItemPanels().Fieldbox[item].text(); }
    // Reads the row the display's recordset stands on, where box() reads what the operator sees.
    // Checking both shows that the two agree.
    static QString stored(int item) {
        return logPageDisplay().LogPosition.recordset().value(CorvelModule::QSOFieldName(item)).toString();
    }
};

TEST_F(QSOWriteFailureTest, ANewThatCannotBeStoredLeavesEveryQSOAndShowsTheCurrentOneAsStored) {
    CorvelMain& main = startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    ASSERT_EQ(box(Item::Call), QStringLiteral("W1BB"));
    // Whole rows are kept, not just their count, so a stray value written into an existing QSO by
    // a half-finished New would show up too.
    const auto before = rows();
    const QString number = lastQSONumber();
    bool created = false;
    int failingAt = 0;
    // The write that fails moves one step further each time, until New
    // gets through all of its writes.
    for (; failingAt < 12 && !created; ++failingAt) {
        SCOPED_TRACE(failingAt);
        const QStringList shown = failingAfter(failingAt, [] { qsoCommands().NewCmd.click(); });
        const auto after = rows();
        // Two rows before and three now mean that no write was refused. The break skips the loop's
        // increment, so failingAt stays at the number of writes that were allowed when New got
        // through.
        if (after.size() == before.size() + 1) {
            created = true;
            EXPECT_TRUE(shown.isEmpty());
            break;
        }
        EXPECT_EQ(after, before) << "no stored QSO changes";
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The new QSO could not be created: "))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("nothing of it was stored")));
        // The QSO that was current, its boxes as stored and not in an edit.
        EXPECT_EQ(box(Item::Call), QStringLiteral("W1BB"));
        EXPECT_EQ(stored(Item::Call), QStringLiteral("W1BB"));
        EXPECT_EQ(box(Item::APP_Varnoke_QSO_NUMBER), QStringLiteral("2"));
        EXPECT_EQ(box(Item::Band), QStringLiteral("20M"));
        // Its entity and its panel's caption too, as a move to it shows them.
        EXPECT_EQ(qsoItemPanels().DXCCEntityCombo.text().toStdString(), "United States");
        EXPECT_TRUE(qsoItemPanels().QSOFrame.caption().startsWith(QStringLiteral("QSO: United States")))
            << qsoItemPanels().QSOFrame.caption().toStdString();
        // Values set on a recordset left in Add mode would go to the pending new row instead of
        // the QSO on display.
        EXPECT_NE(logPageDisplay().LogPosition.recordset().editMode(), dao::EditMode::Add);
        EXPECT_FALSE(CorvelModule::RecordModified());
        EXPECT_FALSE(qsoCommands().CreatingNewQSO);
        // The button reads "Log" only while a new QSO is being made, as the last check of this
        // test confirms for the successful New.
        EXPECT_NE(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log"));
        EXPECT_FALSE(main.MainCommandInProgress());
    }
    ASSERT_TRUE(created) << "New never got through";
    EXPECT_GE(failingAt, 2) << "both the number and the row are writes";
    EXPECT_GE(itemChecks, 1) << "the refused store of the new row checks its items";
    // A failed attempt may use up a number, never give one twice.
    const auto after = rows();
    EXPECT_EQ(after.back().at(QStringLiteral("Call")), QString());
    // The number is padded to eight digits to match the stored text: 3 becomes 00000003.
    EXPECT_EQ(QStringLiteral("%1").arg(after.back().at(QStringLiteral("APP_Varnoke_QSO_NUMBER")).toInt(), 8, 10,
                                       QLatin1Char('0')),
              lastQSONumber());
    // This compares texts, which works because of the padding: 00000010 sorts after 00000009,
    // while a plain 10 would sort before 9.
    EXPECT_GT(lastQSONumber(), number);
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log"));
}

// A failure that leaves New itself (here the message about the refused
// row) is reported by New, and gives the command lock and the pointer back.
TEST_F(QSOWriteFailureTest, AFailureLeavingNewGivesTheCommandLockAndThePointerBack) {
    CorvelMain& main = startWith({QStringLiteral("W1AA")});
    platform::ScriptedDialogs local([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    // The answer throws instead of returning a button, so the error comes out of the message call
    // in the middle of New. That is why this test installs its own dialogs rather than using
    // failingAfter.
    local.answerMsgBox([](const platform::ScriptedDialogs::Call&) -> int {
        throw platform::Error(5, QStringLiteral("Invalid procedure call or argument"));
    });
    platform::Dialogs::install(&local);
    {
        FailingWrites full(0);
        qsoCommands().NewCmd.click();
    }
    platform::Dialogs::install(dialogs.get());
    ASSERT_EQ(local.calls().size(), 1u);
    // Error 5 is the number thrown by the scripted answer, and the module name shows that New's
    // click handler caught it.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("program error 5 in module CorvelMain.NewCmd_Click")))
        << errorLog().toStdString();
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_EQ(main.GetMousePointer(), CommandLock::kDefaultPointer);
    EXPECT_FALSE(qsoCommands().RestoreSortPending);
}

TEST_F(QSOWriteFailureTest, AfterAFailedNewAnEditChangesOnlyTheQSOShown) {
    startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    const auto before = rows();
    ASSERT_EQ(failingAfter(0, [] { qsoCommands().NewCmd.click(); }).size(), 1);
    qsoCommands().ShowEditLock(false);
    type(Item::Name, QStringLiteral("Bob"));
    // The guard has ended by now, so this store can write. It must land on W1BB, the QSO shown,
    // and neither on W1AA nor in a third row.
    ASSERT_TRUE(CorvelModule::StoreCurrentQSO(QStringLiteral("test")));
    const auto after = rows();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]) << "QSO #1 untouched";
    EXPECT_EQ(after[1].at(QStringLiteral("Call")), QStringLiteral("W1BB"));
    EXPECT_EQ(after[1].at(QStringLiteral("Name")), QStringLiteral("Bob"));
}

TEST_F(QSOWriteFailureTest, NewOnAnEditedQSOThatCannotBeStoredKeepsTheEdits) {
    startWith({QStringLiteral("W1AA"), QStringLiteral("W1BB")});
    const auto before = rows();
    qsoCommands().ShowEditLock(false);
    type(Item::Name, QStringLiteral("Joe"));
    // New first stores the pending edit, and a count of 0 refuses that write. The message is
    // therefore about storing the QSO, not about creating a new one.
    const QStringList shown = failingAfter(0, [] { qsoCommands().NewCmd.click(); });
    EXPECT_EQ(rows(), before);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The QSO could not be stored in the log"))) << shown[0].toStdString();
    EXPECT_EQ(box(Item::Call), QStringLiteral("W1BB"));
    EXPECT_EQ(box(Item::Name), QStringLiteral("Joe")) << "the operator's edits are kept to be saved again";
    EXPECT_FALSE(qsoCommands().CreatingNewQSO);
}

TEST_F(QSOWriteFailureTest, ALogThatCannotBeStoredChangesNoStoredQSO) {
    startWith({QStringLiteral("W1AA")});
    // This New runs with working writes and adds the empty row that Log fills in later, so index 1
    // is the new QSO's row throughout.
    qsoCommands().NewCmd.click();
    const auto before = rows();
    ASSERT_EQ(before.size(), 2u);
    bool logged = false;
    for (int failingAt = 0; failingAt < 12 && !logged; ++failingAt) {
        SCOPED_TRACE(failingAt);
        // The QSO is typed again on each pass, so every attempt starts from the same input
        // whatever the one before left in the boxes.
        typeQSO(QStringLiteral("W1CC"), QStringLiteral("2023-12-31 11:30:00"));
        const QStringList shown = failingAfter(failingAt, [] { qsoCommands().SaveCmd[0].click(); });
        const auto after = rows();
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[0], before[0]) << "the other QSO is never touched";
        // Log fills the existing row, so the count stays at two and only the stored callsign tells
        // success from failure.
        if (after[1].at(QStringLiteral("Call")) == QStringLiteral("W1CC")) {
            logged = true;
            EXPECT_FALSE(CorvelModule::RecordModified());
            break;
        }
        EXPECT_EQ(after[1], before[1]) << "the new QSO's row stays as it was";
        ASSERT_EQ(shown.size(), 1);
        // Only the beginning is compared, which leaves room for a different wording depending on
        // which write was refused.
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The QSO could not be"))) << shown[0].toStdString();
        EXPECT_EQ(box(Item::Call), QStringLiteral("W1CC")) << "the typed QSO stays to be logged again";
        EXPECT_TRUE(CorvelModule::RecordModified());
    }
    // Without this check twelve failures in a row would pass, as the loop simply ends at its
    // limit.
    EXPECT_TRUE(logged);
}

} // namespace
