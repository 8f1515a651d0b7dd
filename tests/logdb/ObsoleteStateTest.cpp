// The backup offer for outdated logs and the deletion of a log's table.
#include "LogDbFixture.h"

#include "awards/kit/AwardProgressTables.h"
#include "logdb/logfile/ObsoleteState.h"

#include <QFileInfo>

using namespace logdbtest;
using namespace CorvelModule;

namespace {

const QString kQuestion = QStringLiteral("This log requires significant updating; should a backup be created beforehand?");

// The tests share one cycle: logWith() writes a log file, the dialog answers are queued in the
// order the questions will come, OfferBackupIfObsoleteState() runs on the path, and setting()
// reads the file again to show what was recorded. A true result lets the opening go on; false
// abandons it.
class ObsoleteState : public LogDbTest {
protected:
    void SetUp() override {
        LogDbTest::SetUp();
        // The informed flag is kept outside the fixture, so it has to be cleared here; left set by
        // an earlier test, it would make the count from notices() depend on the order of the
        // tests.
        SetBrantoyInformed(false);
    }
    // A log whose Settings rows are as given and whose QSL queue holds n rows.
    void logWith(const QString& file, QMap<QString, QString> settings, int queued = -1) {
        LogLayout layout;
        layout.settingRows = settings;
        buildLog(file, layout);
        addRows(file, s("QSOs"), {{{s("Call"), s("K1ABC")}}, {{s("Call"), s("W2XYZ")}}});
        // A negative count leaves the log with no PrintQueue table, while 0 creates the table
        // empty. The default therefore covers the absent table, not the empty queue.
        if (queued < 0)
            return;
        dao::Database db = dao::Engine::instance().openDatabase(file);
        dao::TableDef t = db.createTableDef(s("PrintQueue"));
        t.appendField(FieldInfo::make(s("Call"), FieldType::Text, 13));
        db.appendTableDef(t);
        db.close();
        for (int i = 0; i < queued; ++i)
            addRows(file, s("PrintQueue"), {{{s("Call"), s("K1ABC")}}});
    }
    QString setting(const QString& file, const QString& name) {
        for (const auto& row : rowsOf(file, s("Settings")))
            if (row[s("NAME")].toString() == name)
                return row[s("VALUE")].toString();
        return s("<none>");
    }
    int notices() const { return errorLog().count(s("DDEServerModule.InformClient, Application = OstrimBrantoy")); }
};

} // namespace

// Backup 31 passes without a question although three entries are queued. State 6 without a Backup
// row passes too, and 31 is then found recorded in that log.
TEST_F(ObsoleteState, CurrentLogsAndStateSixAreNotAsked) {
    logWith(path(), {{s("Backup"), s("31")}, {s("State"), s("27")}}, 3);
    EXPECT_TRUE(OfferBackupIfObsoleteState(path()));
    logWith(path("Six.mdb"), {{s("State"), s("6")}});
    EXPECT_TRUE(OfferBackupIfObsoleteState(path("Six.mdb")));
    EXPECT_EQ(setting(path("Six.mdb"), s("Backup")), s("31"));
    EXPECT_EQ(notices(), 0);
    EXPECT_FALSE(GetLogDatabase().isOpen());
    EXPECT_FALSE(SettingsRecordset().isOpen());
    EXPECT_TRUE(dialogs.calls().empty());
}

// Backup 4 calls for a full update, which needs an empty queue: with 3 entries the one dialog
// shown is the refusal, and the question about a backup is not reached.
TEST_F(ObsoleteState, AFullUpdateIsRefusedWhileTheQueueHoldsEntries) {
    logWith(path(), {{s("Backup"), s("4")}, {s("State"), s("3")}}, 3);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(OfferBackupIfObsoleteState(path()));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              s("This log requires significant updating, but its QSL Queue is not empty. Use the version of Varnoke "
                "you were previously using to clear the QSL Queue."));
    EXPECT_TRUE(errorLog().contains(s("   QSL Queue contains 3 entries; can not open log")));
    EXPECT_EQ(setting(path(), s("Backup")), s("4"));
    EXPECT_FALSE(GetLogDatabase().isOpen());
}

TEST_F(ObsoleteState, AnsweringNoRecordsTheBackupStateWithoutBackup) {
    // Backup 12: no queue check even though the queue holds entries.
    logWith(path(), {{s("Backup"), s("12")}, {s("State"), s("20")}}, 2);
    dialogs.answerMsgBox(platform::vbNo);
    EXPECT_TRUE(OfferBackupIfObsoleteState(path()));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, kQuestion);
    EXPECT_EQ(dialogs.calls()[0].buttons(), platform::vbYesNo);
    // No declines the backup, not the opening: 31 takes the place of 12, and a log with 31 is not
    // asked about again.
    EXPECT_EQ(setting(path(), s("Backup")), s("31"));

    // No Backup row and no usable State: a full update with an absent queue
    // table; the row is added.
    logWith(path("Old.mdb"), {{s("State"), s("x")}});
    dialogs.answerMsgBox(platform::vbNo);
    EXPECT_TRUE(OfferBackupIfObsoleteState(path("Old.mdb")));
    EXPECT_EQ(setting(path("Old.mdb"), s("Backup")), s("31"));
    // The start notice went out once, before the first question.
    EXPECT_EQ(notices(), 1);
}

TEST_F(ObsoleteState, AnsweringYesMakesAWholeBackupFirst) {
    logWith(path(), {{s("Backup"), s("20")}, {s("State"), s("20")}});
    corvelSetup().BackupDirectory.setText(dir.path());
    const QString backup = dir.file(s("Backup.mdb"));
    dialogs.answerMsgBox(platform::vbYes).answerFile(backup).answerMsgBox(platform::vbOK);
    EXPECT_TRUE(OfferBackupIfObsoleteState(path()));
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_TRUE(dialogs.calls()[1].file.fileName.startsWith(s("Main_")));
    EXPECT_TRUE(dialogs.calls()[1].file.fileName.endsWith(s(".mdb")));
    EXPECT_EQ(dialogs.calls()[2].text, backup + s(" created"));
    EXPECT_EQ(rowsOf(backup, s("QSOs")).size(), 2u);
    EXPECT_EQ(setting(backup, s("Backup")), s("20")); // taken before the state was raised
    EXPECT_EQ(setting(path(), s("Backup")), s("31"));
}

TEST_F(ObsoleteState, AFailedBackupCanAbandonTheOpen) {
    logWith(path(), {{s("Backup"), s("20")}, {s("State"), s("20")}});
    corvelSetup().BackupDirectory.setText(dir.path());
    // Cancelling the file choice counts as a failed backup and brings the second question. No
    // there returns false and leaves Backup at 20.
    dialogs.answerMsgBox(platform::vbYes).cancelFile().answerMsgBox(platform::vbNo);
    EXPECT_FALSE(OfferBackupIfObsoleteState(path()));
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[2].text, s("The backup operation failed; should the log be opened and updated anyway?"));
    EXPECT_EQ(setting(path(), s("Backup")), s("20"));
    EXPECT_FALSE(GetLogDatabase().isOpen());

    // The refusal left Backup at 20, so the same log is asked about again; Yes after the failure
    // goes on without a backup and raises 20 to 31.
    dialogs.answerMsgBox(platform::vbYes).cancelFile().answerMsgBox(platform::vbYes);
    EXPECT_TRUE(OfferBackupIfObsoleteState(path()));
    EXPECT_EQ(setting(path(), s("Backup")), s("31"));
}

TEST_F(ObsoleteState, DeletingATable) {
    // Set as the log opening sets it, without the operator's questions.
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(true);
    corvelSetup().WAZProgressDisplayCheck.setValue(1);
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(false);
    buildLog(path());
    {
        dao::Database db = dao::Engine::instance().openDatabase(path());
        WAZModule::CreateWAZProgressTable(db);
        db.close();
    }
    // DeleteLogDatabaseTable() is given just a table name; the log it works on comes from this
    // pathname.
    SetLogPathname(path());
    // Success is an empty text. The second call finds the table gone and returns a text that
    // starts with the error number.
    EXPECT_EQ(DeleteLogDatabaseTable(s("WAZProgress")), QString());
    const QString refused = DeleteLogDatabaseTable(s("WAZProgress"));
    EXPECT_TRUE(refused.startsWith(s("3265 - "))) << refused.toStdString();
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.DeleteLogDatabaseTable failed, err.number = 3265")));
    // A name is a name, never a statement.
    EXPECT_TRUE(DeleteLogDatabaseTable(s("QSOs]; DROP TABLE [Settings")).startsWith(s("3265 - ")));
    // The file is opened afresh to see what it really holds: WAZProgress is gone, and both tables
    // mentioned in the odd name survive.
    dao::Database db = dao::Engine::instance().openDatabase(path());
    EXPECT_FALSE(db.hasTable(s("WAZProgress")));
    EXPECT_TRUE(db.hasTable(s("Settings")));
    EXPECT_TRUE(db.hasTable(s("QSOs")));
    db.close();
    EXPECT_FALSE(GetLogDatabase().isOpen());
}
