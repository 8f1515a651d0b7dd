// The field type and width upgrade, its compaction and its recovery from
// interrupted steps.
#include "LogDbFixture.h"

#include "logdb/qso/MissingFields.h"

#include <QDir>
#include <QFileInfo>

using namespace logdbtest;
using namespace CorvelModule;

namespace {

FieldInfo text(const char* name, int width) { return FieldInfo::make(s(name), FieldType::Text, width); }
FieldInfo typed(const char* name, FieldType t) { return FieldInfo::make(s(name), t); }

class FieldUpgrade : public LogDbTest {
protected:
    // One call as the log opener makes it: the log and LogRecordset open.
    qint16 update(const QString& file, bool restart = false) {
        // The log must be open before the call, and both it and LogRecordset must be closed after
        // it. The two checks run whatever the result, so a failed or locked update has to close
        // them too. That lets a test reopen the file directly afterwards.
        openLog(file);
        const qint16 result = UpdateFields(file, restart);
        EXPECT_FALSE(LogRecordset().isOpen());
        EXPECT_FALSE(GetLogDatabase().isOpen());
        return result;
    }
    // Collects the user messages from the error log in the order they were written. Each entry is
    // what follows the mark, so a NotifyUser line keeps its caption and ", theMessage = " in the
    // result, while an UpdateUserNotification line yields the bare message.
    QStringList notifications() const {
        QStringList out;
        for (const QString& line : errorLog().split(s("\r\n")))
            for (const char* mark : {"CorvelModule.NotifyUser theCaption = ", "CorvelModule.UpdateUserNotification , theMessage = "})
                if (line.contains(s(mark)))
                    out << line.mid(line.indexOf(s(mark)) + int(qstrlen(mark)));
        return out;
    }
    // ErrorLog.txt is left out because the update writes it beside the log. Comparing the
    // remainder with a list of just Main.mdb then shows that no moved-aside or half-compacted copy
    // stayed behind.
    QStringList folder() const {
        QStringList files = QDir(dir.path()).entryList(QDir::Files);
        files.removeAll(s("ErrorLog.txt"));
        return files;
    }
};

} // namespace

TEST_F(FieldUpgrade, ACurrentLogIsLeftAlone) {
    LogLayout layout;
    layout.qthMyQTHID = text("MYQTHID", 20); // only the myQTH table differs
    buildLog(path(), layout);
    EXPECT_EQ(update(path()), UpdateFieldsDone);
    EXPECT_EQ(GetUpdatedFieldActivity(), 0);
    EXPECT_TRUE(notifications().isEmpty());
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateFields FieldUpdatesNeededFlag = False")));
    // A narrow MYQTHID in QTHs does not trigger an upgrade by itself. It is widened along with the
    // QSOs column of that name, as the next test shows, so here it stays at 20.
    EXPECT_EQ(fieldsOf(path(), s("QTHs"))[0].size, 20);
    EXPECT_EQ(folder(), QStringList{s("Main.mdb")});
}

TEST_F(FieldUpgrade, OutdatedFieldsAreRebuiltRowByRowAndTheLogCompacted) {
    LogLayout layout;
    layout.qsoOverrides[10] = text("QSL_Via", 64);             // step 33: Text -> Memo
    layout.qsoOverrides[4] = typed("Freq", FieldType::Single);  // step 12: Single -> Double
    layout.qsoOverrides[15] = text("State", 10);                // step 14: width 10 -> 32
    layout.qsoOverrides[16] = text("QSLSDATE", 20);             // step 15: Text -> Date
    layout.qsoOverrides[72] = typed("SFI", FieldType::Double);  // step 23: Double -> Long
    layout.qsoOverrides[33] = text("MYQTHID", 20);              // step 5 with its QTHs part
    layout.qthMyQTHID = text("MYQTHID", 20);
    buildLog(path(), layout);
    // The first row holds values that convert, the second a date that cannot be parsed and a
    // number ending in a half, and the third leaves the rebuilt fields null.
    addRows(path(), s("QSOs"),
            {{{s("Call"), s("K1ABC")}, {s("QSL_Via"), s("W1AW")}, {s("Freq"), Value(14.025f)}, {s("State"), s("NY")},
              {s("QSLSDATE"), s("2003-07-04")}, {s("SFI"), 151.4}, {s("MYQTHID"), s("Home")}},
             {{s("Call"), s("W2XYZ")}, {s("QSLSDATE"), s("soon")}, {s("SFI"), 99.5}},
             {{s("Call"), s("N3Q")}}});
    addRows(path(), s("QTHs"), {{{s("MYQTHID"), s("Home")}}});
    // A stale moved-aside copy from some earlier run is not kept.
    QFile stale(dir.file(s("Uncompacted_Main.mdb")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    EXPECT_EQ(update(path()), UpdateFieldsDone);
    EXPECT_EQ(GetUpdatedFieldActivity(), 4);
    // Seven columns are rebuilt but six are counted: the QTHs column belongs to the same step as
    // MYQTHID in QSOs.
    EXPECT_EQ(GetUpdatedFieldCount(), 6);
    // Both the stale copy and the original moved aside during this run must be gone once
    // compaction succeeds.
    EXPECT_EQ(folder(), QStringList{s("Main.mdb")});
    EXPECT_FALSE(notificationShown());

    const QString caption = s("Automatic Log Update, theMessage = ");
    // Messages follow step order (5, 12, 14, 15, 23, 33), not the field positions overridden
    // above. The rename and compaction messages come last because they start after every rebuild
    // is done.
    EXPECT_EQ(notifications(),
              (QStringList{caption + s("Expanding QSO table myQTH field width to 64"),
                           caption + s("Expanding QTH table myQTH field width to 64"),
                           caption + s("Converting QSO Freq field to double precision"),
                           caption + s("Expanding State field width to 32"),
                           caption + s("changing QSL_DateSent to Date"),
                           caption + s("Converting QSO SFI field to long integer"),
                           caption + s("Expanding QSL_Via field length to 1024"), s("Renaming Log"),
                           s("Compacting Log")}));

    const auto fields = fieldsOf(path(), s("QSOs"));
    // Rebuilding replaces columns without changing their number. With 126 fields, the six rebuilt
    // ones occupy indexes 120 to 125, so the size is asserted before those indexes are used.
    ASSERT_EQ(fields.size(), 126u);
    // Rebuilt fields take the last places, in step order.
    EXPECT_EQ(fields[120].name, s("MYQTHID"));
    EXPECT_EQ(fields[121].name, s("Freq"));
    // The rebuilt column takes the step's spelling, STATE, although the layout created it as
    // State. Lookups by name further down still find it under the old spelling.
    EXPECT_EQ(fields[122].name, s("STATE"));
    EXPECT_EQ(fields[125].name, s("QSL_Via"));
    EXPECT_EQ(fieldNamed(fields, s("QSL_Via"))->type, FieldType::Memo);
    EXPECT_TRUE(fieldNamed(fields, s("QSL_Via"))->allowZeroLength);
    EXPECT_EQ(fieldNamed(fields, s("Freq"))->type, FieldType::Double);
    EXPECT_FALSE(fieldNamed(fields, s("Freq"))->allowZeroLength);
    EXPECT_EQ(fieldNamed(fields, s("State"))->size, 32);
    EXPECT_EQ(fieldNamed(fields, s("QSLSDATE"))->type, FieldType::Date);
    EXPECT_EQ(fieldNamed(fields, s("SFI"))->type, FieldType::Long);
    EXPECT_EQ(fieldNamed(fields, s("MYQTHID"))->size, 64);
    EXPECT_EQ(fieldsOf(path(), s("QTHs")).back().name, s("MYQTHID"));
    EXPECT_EQ(fieldsOf(path(), s("QTHs")).back().size, 64);

    const auto rows = rowsOf(path(), s("QSOs"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][s("CALL")].toString(), s("K1ABC"));
    EXPECT_EQ(rows[0][s("QSL_VIA")], Value(s("W1AW")));
    // The value was stored in single precision, which cannot hold 14.025 exactly. Widening to
    // double keeps that small error, so the comparison needs a tolerance.
    EXPECT_NEAR(rows[0][s("FREQ")].toDouble(), 14.025, 1e-5);
    EXPECT_EQ(rows[0][s("STATE")], Value(s("NY")));
    EXPECT_EQ(rows[0][s("QSLSDATE")], Value::date(date(2003, 7, 4)));
    EXPECT_EQ(rows[0][s("SFI")], Value(151));
    EXPECT_EQ(rows[0][s("MYQTHID")], Value(s("Home")));
    EXPECT_EQ(rows[1][s("SFI")], Value(100)); // halves to even
    // A value that cannot be converted becomes null. It neither fails the step nor costs the row.
    EXPECT_TRUE(rows[1][s("QSLSDATE")].isNull());
    EXPECT_TRUE(rows[2][s("QSL_VIA")].isNull());
    EXPECT_EQ(rowsOf(path(), s("QTHs"))[0][s("MYQTHID")], Value(s("Home")));
    // The value that could not be converted is on record.
    EXPECT_TRUE(errorLog().contains(s("the value \"soon\" of QSOs.QSLSDATE of QSO W2XYZ")));

    // The next opening finds nothing to do.
    SetUpdatedFieldActivity(0);
    // The first run left the activity at 4, so it is reset beforehand. Finding it still 0
    // afterwards proves that this call started no work.
    EXPECT_EQ(update(path()), UpdateFieldsDone);
    EXPECT_EQ(GetUpdatedFieldActivity(), 0);
}

TEST_F(FieldUpgrade, WiderOrMemoFieldsAreNotNarrowed) {
    LogLayout layout;
    layout.qsoOverrides[26] = text("CNTY", 60);
    layout.qsoOverrides[5] = typed("Mode", FieldType::Memo);
    buildLog(path(), layout);
    // These 48 characters fit the 60-wide column but would be cut if it were rebuilt at forty.
    const QString county = s("NY,A county name that is longer than forty chars");
    addRows(path(), s("QSOs"), {{{s("CNTY"), county}, {s("Mode"), s("OLIVIA 4/125 AND MORE")}}});
    EXPECT_EQ(update(path()), UpdateFieldsDone);
    EXPECT_EQ(GetUpdatedFieldActivity(), 0);
    EXPECT_EQ(rowsOf(path(), s("QSOs"))[0][s("CNTY")], Value(county));
    EXPECT_EQ(fieldNamed(fieldsOf(path(), s("QSOs")), s("CNTY"))->size, 60);
}

TEST_F(FieldUpgrade, OnlyTheDifferingOfTwoMemoItemsIsRebuilt) {
    LogLayout layout;
    layout.qsoOverrides[10] = text("QSL_Via", 64);
    buildLog(path(), layout);
    EXPECT_EQ(update(path()), UpdateFieldsDone);
    EXPECT_EQ(GetUpdatedFieldCount(), 1);
    const auto fields = fieldsOf(path(), s("QSOs"));
    // A rebuild would have moved Name to the end. Dropping QSL_Via from index 10 does not shift
    // the fields before it, so Name must still be at 6.
    EXPECT_EQ(fields[6].name, s("Name")); // untouched in place
    EXPECT_EQ(fields.back().name, s("QSL_Via"));
}

TEST_F(FieldUpgrade, AStepThatFailsPartWayKeepsTheColumnAndItsValues) {
    // The engine refuses to drop an indexed column: the step fails after its
    // new column was added and filled.
    LogLayout layout;
    layout.qsoOverrides[11] = text("Comment", 200);
    buildLog(path(), layout);
    {
        dao::Database db = dao::Engine::instance().openDatabase(path());
        db.tableDef(s("QSOs")).appendIndex({s("ByComment"), {s("Comment")}, false, false});
        db.close();
    }
    addRows(path(), s("QSOs"), {{{s("Call"), s("K1ABC")}, {s("Comment"), s("first QSO")}}});
    EXPECT_EQ(update(path()), UpdateFieldsFailed);
    EXPECT_TRUE(errorLog().contains(s("in module CorvelModule.UpdateFields, theState = 105, UpdatedFieldCount = 0")));
    // The activity stays at 1, the rebuild phase: after a failed step the log is neither moved
    // aside nor compacted.
    EXPECT_EQ(GetUpdatedFieldActivity(), 1);
    EXPECT_FALSE(notificationShown());
    const auto fields = fieldsOf(path(), s("QSOs"));
    // The failed step has to remove the column it added. A leftover TempField1 would make 127
    // fields here.
    EXPECT_EQ(fields.size(), 126u);
    EXPECT_FALSE(fieldNamed(fields, s("TempField1")));
    EXPECT_EQ(fieldNamed(fields, s("Comment"))->type, FieldType::Text);
    EXPECT_EQ(rowsOf(path(), s("QSOs"))[0][s("COMMENT")], Value(s("first QSO")));
    // The log still opens and completes.
    openLog(path());
    EXPECT_EQ(AddMissingFieldDefinitions(), MissingFieldsComplete);
    closeLog();
}

TEST_F(FieldUpgrade, TemporaryColumnsOfAnInterruptedRebuildAreSettled) {
    // One rebuild stopped before dropping its old column, another after it.
    LogLayout layout;
    layout.qsoOverrides[11] = text("Comment", 200);
    // TempField1 is paired with Comment, which still exists, so the temporary column may be only
    // partly filled and has to be discarded.
    layout.extraQSOFields = {s("TempField1")};
    buildLog(path(), layout);
    {
        dao::Database db = dao::Engine::instance().openDatabase(path());
        db.execute(s("ALTER TABLE QSOs ADD COLUMN TempField5 TEXT(64)"));
        db.execute(s("UPDATE QSOs SET QSOs.TempField5 = [QSOs].[MYQTHID]"));
        db.close();
    }
    addRows(path(), s("QSOs"), {{{s("Call"), s("K1ABC")}, {s("Comment"), s("kept")}, {s("TempField1"), s("partial")},
                                 {s("TempField5"), s("Home")}}});
    {
        dao::Database db = dao::Engine::instance().openDatabase(path());
        // From here on, "Home" exists only in TempField5, so recovery must rename that column and
        // not drop it.
        db.execute(s("ALTER TABLE QSOs DROP COLUMN MYQTHID"));
        db.close();
    }
    // Missing field completion does not add the field a temporary column holds.
    openLog(path());
    // Adding an empty MYQTHID now would make TempField5 look like the first case, a temporary
    // column whose original still exists, and its values would be discarded.
    EXPECT_EQ(AddMissingFieldDefinitions(), MissingFieldsComplete);
    closeLog();

    EXPECT_EQ(update(path()), UpdateFieldsDone);
    const auto fields = fieldsOf(path(), s("QSOs"));
    // The table enters the update with 127 fields: 126, plus two temporary ones, less MYQTHID.
    // Dropping TempField1 brings it back to 126, while the rename and the rebuild of Comment leave
    // the count alone.
    EXPECT_EQ(fields.size(), 126u);
    EXPECT_FALSE(fieldNamed(fields, s("TempField1")));
    EXPECT_FALSE(fieldNamed(fields, s("TempField5")));
    EXPECT_EQ(fieldNamed(fields, s("Comment"))->type, FieldType::Memo);
    const auto rows = rowsOf(path(), s("QSOs"));
    // The rebuild starts over from the old column, so "partial" must not survive.
    EXPECT_EQ(rows[0][s("COMMENT")], Value(s("kept")));
    EXPECT_EQ(rows[0][s("MYQTHID")], Value(s("Home")));
    EXPECT_TRUE(errorLog().contains(s("QSOs.TempField5 left by an interrupted update was renamed to MYQTHID")));
}

TEST_F(FieldUpgrade, ALockConflictReturnsOneAndTheRetryGoesOn) {
    LogLayout layout;
    layout.qsoOverrides[10] = text("QSL_Via", 64);
    buildLog(path(), layout);
    addRows(path(), s("QSOs"), {{{s("QSL_Via"), s("W1AW")}}});
    {
        // A second handle keeps the file open; a sibling holds its write lock.
        dao::Database keep = dao::Engine::instance().openDatabase(path());
        LockHolder sibling(path());
        if (!sibling.held())
            GTEST_SKIP() << "no sqlite3 program to hold a lock";
        EXPECT_EQ(update(path()), UpdateFieldsLocked);
        // Activity 1 is kept after a lock conflict, which lets the restarted call carry on with
        // the rebuild.
        EXPECT_EQ(GetUpdatedFieldActivity(), 1);
        EXPECT_EQ(GetUpdatedFieldCount(), 0);
        EXPECT_FALSE(notificationShown());
        EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateFields Lock Error, theState = 105, UpdatedFieldCount = 0")));
        // The lock and the second handle must both be gone before the retry, which alters the
        // table and then moves the file.
        sibling.release();
        keep.close();
    }
    EXPECT_EQ(update(path(), true), UpdateFieldsDone);
    EXPECT_EQ(GetUpdatedFieldActivity(), 4);
    EXPECT_EQ(rowsOf(path(), s("QSOs"))[0][s("QSL_VIA")], Value(s("W1AW")));
}

TEST_F(FieldUpgrade, ResumingAfterAnInterruptedMoveNeverLosesTheOnlyCopy) {
    buildLog(path());
    addRows(path(), s("QSOs"), {{{s("Call"), s("K1ABC")}}});
    const QString aside = UncompactedPathname(path());
    EXPECT_EQ(aside, dir.file(s("Uncompacted_Main.mdb")));
    ASSERT_TRUE(QFile::rename(path(), aside));

    // Resumed in the rename phase with the log already moved aside.
    SetUpdatedFieldActivity(2);
    // Called directly, not through update(), because no log exists at the path for that helper to
    // open.
    EXPECT_EQ(UpdateFields(path(), true), UpdateFieldsDone);
    // The log is back under its own name and the moved-aside copy is removed, with the row count
    // below showing that the contents came through.
    EXPECT_EQ(folder(), QStringList{s("Main.mdb")});
    EXPECT_EQ(rowsOf(path(), s("QSOs")).size(), 1u);

    // Resumed in the compaction phase.
    ASSERT_TRUE(QFile::rename(path(), aside));
    SetUpdatedFieldActivity(3);
    EXPECT_EQ(UpdateFields(path(), true), UpdateFieldsDone);
    EXPECT_EQ(folder(), QStringList{s("Main.mdb")});

    // Entered with activity 1 and nothing to rebuild, the log is still compacted.
    SetUpdatedFieldActivity(1);
    // The file is in place again, so the helper can open it. Activity 1 with restart set means
    // that earlier rebuilds may still await compaction, even when this call finds no field to
    // change.
    EXPECT_EQ(update(path(), true), UpdateFieldsDone);
    EXPECT_TRUE(notifications().endsWith(s("Compacting Log")));
    EXPECT_EQ(GetUpdatedFieldActivity(), 4);

    // The opener's recovery puts a moved-aside log back where it belongs.
    ASSERT_TRUE(QFile::rename(path(), aside));
    EXPECT_TRUE(RestoreUncompactedLog(path()));
    EXPECT_EQ(folder(), QStringList{s("Main.mdb")});
    // With nothing left aside, a second call returns false and leaves the restored log as it is.
    EXPECT_FALSE(RestoreUncompactedLog(path()));
}
