// The queue table: its creation, the fields an older table gains (in one
// transaction), the fields rebuilt to their current type and width (one a step).
#include "QueueFixture.h"

#include "logdb/links/NotificationLink.h"
#include "platform/dao/Errors.h"
#include "qsl/address/QSLWriteBack.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLQueueUpgrade.h"

using namespace qsltest;

namespace {

// The notification window's messages, in order.
struct Notices : NotificationLink {
    QStringList messages;
    QString caption;
    // Stays true from NotifyUser until RemoveUserNotification, so a test can see that the window
    // was taken down even after a failed update.
    bool shown = false;
    void NotifyUser(const QString& c, const QString& m) override {
        caption = c;
        shown = true;
        // An empty opening text shows the window without counting as a message, so the exact lists
        // and counts that the tests expect hold the steps alone.
        if (!m.isEmpty())
            messages << m;
    }
    void UpdateUserNotification(const QString& m) override { messages << m; }
    void RemoveUserNotification() override { shown = false; }
};

// An older text field of the given width. The tests pass it in a map keyed by the field's name and
// look the column up by that key, so the name x plays no part.
dao::FieldInfo text(int width) { return dao::FieldInfo::make(s("x"), dao::FieldType::Text, width); }

class QueueTable : public QueueTest {
protected:
    Notices notices;
    // Declared after notices because it is built from it; members are destroyed in reverse order,
    // so the link goes before the object it refers to.
    ScopedLink<NotificationLink> noticeLink{notices};
};

// Keeps the table's order, which the tests read with mid() to find the rebuilt fields at the end.
// Upper case makes a column rebuilt as Mode compare equal to MODE.
QStringList namesOf(const std::vector<dao::FieldInfo>& fields) {
    QStringList names;
    for (const dao::FieldInfo& f : fields)
        names << f.name.toUpper();
    return names;
}

} // namespace

TEST_F(QueueTable, ANewLogGetsTheWholeTable) {
    makeLog(path());
    ASSERT_TRUE(DXQSLModule::ConfigureQSLTable(path(), true));
    const std::vector<dao::FieldInfo> fields = fieldsOf(path());
    // Asserted rather than expected, since the loop below indexes all 87 positions. The comparison
    // is by position, so a field in the wrong place fails as well as a missing one.
    ASSERT_EQ(fields.size(), 87u);
    for (int i = 0; i < 87; ++i) {
        const CorvelModule::FieldDefinition d = DXQSLModule::QSLQueueField(i);
        EXPECT_EQ(fields[static_cast<size_t>(i)].name, d.FieldName);
        EXPECT_EQ(static_cast<int>(fields[static_cast<size_t>(i)].type), d.FieldType) << d.FieldName.toStdString();
        // Only a text field's width is compared; for the other types the name and the type are
        // enough.
        if (d.FieldType == CorvelModule::kTextType)
            EXPECT_EQ(fields[static_cast<size_t>(i)].size, d.FieldSize) << d.FieldName.toStdString();
    }
    // ENABLED must hold a letter; the message may be empty.
    dao::Database db = dao::Engine::instance().openDatabase(path());
    // Entries are found by their criteria and ordered by the sort: the table
    // has no index.
    EXPECT_TRUE(db.tableDef(s("PrintQueue")).indexes().empty());
    dao::Recordset rs = db.openRecordset(s("PrintQueue"));
    rs.addNew();
    rs.setValue(s("CALL"), dao::Value(s("K1ABC")));
    rs.setValue(s("NOTES"), dao::Value(s("")));
    // The refusal comes when the value is set, not at update(), so the new record is still being
    // edited and can take Y and be saved.
    EXPECT_EQ(errorOf([&] { rs.setValue(s("ENABLED"), dao::Value(s(""))); }), dao::err::ZeroLength);
    rs.setValue(s("ENABLED"), dao::Value(s("Y")));
    rs.update();
    rs.close();
    db.close();
    // A table made new already has the current types and widths, so no rebuild step runs and
    // nothing is announced.
    EXPECT_TRUE(notices.messages.isEmpty());
}

TEST_F(QueueTable, MissingFieldsAreAppendedAndFilled) {
    // 17 fields: no ENABLED yet, and no sort keys.
    makeQueue(path(), 17, {}, {{{s("CALL"), s("K1ABC")}, {s("DXCC"), s("K")}}, {{s("CALL"), s("DL1XX")}, {s("DXCC"), s("DL")}}});
    ASSERT_TRUE(DXQSLModule::ConfigureQSLTable(path(), true));
    EXPECT_EQ(fieldsOf(path()).size(), 87u);
    // Both rows are filled from their own values: the first gets DXCC_SORT K and DEST_SORT K1ABC,
    // the second DL and DL1XX, and both are enabled.
    for (const Row& row : rowsOf(path())) {
        EXPECT_EQ(row[s("ENABLED")], s("Y"));
        EXPECT_EQ(row[s("DXCC_SORT")], row[s("DXCC")]);
        EXPECT_EQ(row[s("DEST_SORT")], row[s("CALL")]);
    }
}

TEST_F(QueueTable, SortKeysAndValuesAQueueHoldsAreKept) {
    // A queue with DXCC_SORT and DEST_SORT (52 fields) and one with 62.
    for (int n : {52, 62}) {
        const QString file = path(n == 52 ? "A.mdb" : "B.mdb");
        // Each value differs from what filling a missing field would give: K1 against the DXCC
        // value K, K1ABC against the call K1ABC/P, and N against Y. A fill that overwrote existing
        // fields would show up in all three.
        makeQueue(file, n, {},
                  {{{s("CALL"), s("K1ABC/P")}, {s("DXCC"), s("K")}, {s("ENABLED"), s("N")}, {s("DXCC_SORT"), s("K1")},
                    {s("DEST_SORT"), s("K1ABC")}}});
        ASSERT_TRUE(DXQSLModule::ConfigureQSLTable(file, true)) << n;
        const QList<Row> rows = rowsOf(file);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][s("DXCC_SORT")], s("K1")) << n;
        EXPECT_EQ(rows[0][s("DEST_SORT")], s("K1ABC")) << n;
        EXPECT_EQ(rows[0][s("ENABLED")], s("N")) << n;
        EXPECT_EQ(fieldsOf(file).size(), 87u);
    }
}

TEST_F(QueueTable, ATableTooShortOrTooLongRefusesTheLogUnchanged) {
    // One field fewer than the 17 that the test above sees upgraded, so this is the longest table
    // that is still refused.
    makeQueue(path("Short.mdb"), 16, {}, {{{s("CALL"), s("K1ABC")}}});
    // The answer is queued before the call because the box opens inside ConfigureQSLTable.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(DXQSLModule::ConfigureQSLTable(path("Short.mdb"), true));
    EXPECT_EQ(fieldsOf(path("Short.mdb")).size(), 16u);
    EXPECT_EQ(dialogs.calls().back().text,
              s("Attempt to open the log in ") + path("Short.mdb") + s(" failed:\r\n\r\nQSL Queue could not be updated"));
    // Reported at its first missing field, the sixteenth.
    EXPECT_TRUE(errorLog().contains(s("DXQSLModule.UpdateQSLDatabaseSchema, State = 4, I = 16")));

    makeQueue(path("Long.mdb"), 87);
    {
        dao::Database db = dao::Engine::instance().openDatabase(path("Long.mdb"));
        // The 88th field, one more than the full table has. The table is refused as it stands: the
        // count of 88 at the end shows that the extra field was not dropped.
        db.tableDef(s("PrintQueue")).appendField(dao::FieldInfo::make(s("EXTRA"), dao::FieldType::Text, 5));
        db.close();
    }
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(DXQSLModule::ConfigureQSLTable(path("Long.mdb"), true));
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("The specified log's QSL Queue contains more fields than expected")));
    EXPECT_EQ(fieldsOf(path("Long.mdb")).size(), 88u);
}

TEST_F(QueueTable, OutOfDateFieldsAreRebuiltKeepingTheirValues) {
    dao::FieldInfo notes = text(255);
    // Three fields of the full table are out of date: NOTES is text where a memo is due, and MODE
    // and MYQTHID are narrower than 16 and 64. The second row leaves NOTES and MYQTHID unset, so
    // the copy also meets fields without a value.
    makeQueue(path(), 87, {{s("NOTES"), notes}, {s("MODE"), text(6)}, {s("MYQTHID"), text(10)}},
              {{{s("CALL"), s("K1ABC")}, {s("NOTES"), s("tnx fer QSO")}, {s("MODE"), s("CW")}, {s("MYQTHID"), s("Home")}},
               {{s("CALL"), s("W2XYZ")}, {s("MODE"), s("SSB")}}});
    ASSERT_TRUE(DXQSLModule::ConfigureQSLTable(path(), true));
    EXPECT_EQ(notices.caption, s("Automatic QSL Queue Update"));
    // One message for each rebuilt field, in the order of the steps. Fields that are already
    // current are passed over in silence.
    EXPECT_EQ(notices.messages, QStringList({s("Making QSL QSLMsg field length 1024"),
                                             s("Expanding QSL Mode field length to 16"),
                                             s("Expanding QSL myQTHID field length to 64")}));
    EXPECT_FALSE(notices.shown);
    const std::vector<dao::FieldInfo> fields = fieldsOf(path());
    ASSERT_EQ(fields.size(), 87u);
    // A rebuilt field ends up as the last column, so three rebuilds leave 84 untouched fields at
    // positions 0 to 83 and the rebuilt ones at 84, 85 and 86 in step order.
    EXPECT_EQ(namesOf(fields).mid(84), QStringList({s("NOTES"), s("MODE"), s("MYQTHID")}));
    EXPECT_EQ(fields[84].type, dao::FieldType::Memo);
    EXPECT_EQ(fields[85].size, 16);
    EXPECT_EQ(fields[86].size, 64);
    // The rebuilt columns must still accept an empty string, a property that a column made anew
    // has to be given again.
    for (const dao::FieldInfo& f : {fields[84], fields[85], fields[86]})
        EXPECT_TRUE(f.allowZeroLength) << f.name.toStdString();
    const QList<Row> rows = rowsOf(path());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][s("NOTES")], s("tnx fer QSO"));
    EXPECT_EQ(rows[0][s("MODE")], s("CW"));
    EXPECT_EQ(rows[0][s("MYQTHID")], s("Home"));
    EXPECT_EQ(rows[1][s("MODE")], s("SSB"));
    EXPECT_EQ(rows[1][s("NOTES")], s(""));
    // A second opening finds the table current.
    notices.messages.clear();
    ASSERT_TRUE(DXQSLModule::ConfigureQSLTable(path(), true));
    EXPECT_TRUE(notices.messages.isEmpty());
}

TEST_F(QueueTable, AllTwelveStepsRunInOrderOnAnEmptyQueue) {
    // QMap keeps its keys sorted, with BAND first, while the expected order starts with NOTES. The
    // order found in the table therefore comes from the upgrade's steps and not from this map.
    const QMap<QString, dao::FieldInfo> older = {
        {s("NOTES"), text(255)},  {s("MODE"), text(6)},      {s("MYQTHID"), text(10)},     {s("SRX"), text(6)},
        {s("STX"), text(6)},      {s("RST_SENT"), text(3)},  {s("RST_RCVD"), text(3)},     {s("SWL_CALLSIGN"), text(13)},
        {s("DEST_SORT"), text(13)}, {s("VIA"), text(64)},    {s("NAME"), text(64)},        {s("BAND"), text(5)}};
    makeQueue(path(), 87, older);
    ASSERT_TRUE(DXQSLModule::ConfigureQSLTable(path(), true));
    EXPECT_EQ(notices.messages.size(), 12);
    // 87 fields less the 12 rebuilt ones leaves 75 in place, so the rebuilt columns start at
    // position 75.
    EXPECT_EQ(namesOf(fieldsOf(path())).mid(75),
              QStringList({s("NOTES"), s("MODE"), s("MYQTHID"), s("SRX"), s("STX"), s("RST_SENT"), s("RST_RCVD"),
                           s("SWL_CALLSIGN"), s("DEST_SORT"), s("VIA"), s("NAME"), s("BAND")}));
    EXPECT_TRUE(rowsOf(path()).isEmpty());
}

TEST_F(QueueTable, AFailedUpgradeLeavesTheFileAsItWas) {
    // With 40 of 87 fields, 47 are still to be appended, and MODE is too narrow as well. The
    // writes below run out after 20.
    makeQueue(path(), 40, {{s("MODE"), text(6)}}, {{{s("CALL"), s("K1ABC")}, {s("MODE"), s("CW")}}});
    const std::vector<dao::FieldInfo> before = fieldsOf(path());
    // The disk fills up part of the way through.
    dao::Engine::instance().failWritesAfter(20);
    dialogs.answerMsgBox(platform::vbOK);
    const bool opened = DXQSLModule::ConfigureQSLTable(path(), true);
    // Lifts the limit, which belongs to the shared engine and would otherwise also stop the second
    // upgrade at the end of this test.
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(dialogs.calls().back().text.contains(s("QSL Queue could not be updated")));
    // Compares whole field definitions, not only their number, so a single appended or altered
    // column left behind would fail here.
    EXPECT_EQ(fieldsOf(path()), before);
    const QList<Row> rows = rowsOf(path());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][s("MODE")], s("CW"));
    EXPECT_FALSE(notices.shown);
    // Once the disk has room the same log upgrades.
    EXPECT_TRUE(DXQSLModule::ConfigureQSLTable(path(), true));
    EXPECT_EQ(fieldsOf(path()).size(), 87u);
}

// A rebuild that fails at any point of its first or second step: that step
// is undone, the one before it stays, the failure is reported and the log
// opens.
struct FailingNotices : Notices {
    // The count of steps starts at 1, so 0 matches no step and the writes are never limited.
    int failInStep = 0;
    int writes = 0;
    int steps = 0;
    void UpdateUserNotification(const QString& m) override {
        Notices::UpdateUserNotification(m);
        // The step is announced before it writes, so a limit set here counts that step's own
        // writes: with writes at 0 its first write already fails, while the steps before it ran
        // without a limit.
        if (++steps == failInStep)
            dao::Engine::instance().failWritesAfter(writes);
    }
};

TEST_F(QueueTable, AFailedRebuildKeepsTheStepsDoneAndTheLogOpens) {
    for (int step : {1, 2}) {
        for (int writes = 0; writes < 8; ++writes) {
            // A file of its own for each pair, such as 1-0.mdb, so no run starts from a table that
            // an earlier one has changed.
            const QString file = path(QStringLiteral("%1-%2.mdb").arg(step).arg(writes).toLatin1().constData());
            makeQueue(file, 87, {{s("MODE"), text(6)}, {s("MYQTHID"), text(10)}},
                      {{{s("CALL"), s("K1ABC")}, {s("MODE"), s("CW")}, {s("MYQTHID"), s("Home")}}});
            FailingNotices failing;
            failing.failInStep = step;
            failing.writes = writes;
            // Takes the place of the fixture's link for this pass. It is declared after failing,
            // so it lets go before that object is destroyed.
            ScopedLink<NotificationLink> link{failing};
            // The error log grows over all the passes; only the text after this position tells
            // whether this pass failed.
            const qsizetype logBefore = errorLog().size();
            const bool opened = DXQSLModule::ConfigureQSLTable(file, true);
            dao::Engine::instance().failWritesAfter(-1);
            const std::string at = std::to_string(step) + "/" + std::to_string(writes);
            EXPECT_TRUE(opened) << at;
            EXPECT_FALSE(failing.shown) << at;
            int modeWidth = 0, qthWidth = 0;
            const std::vector<dao::FieldInfo> fields = fieldsOf(file);
            EXPECT_EQ(fields.size(), 87u) << at;
            for (const dao::FieldInfo& f : fields) {
                // The rebuilt column may carry another spelling, such as Mode, so the case is
                // ignored.
                if (f.name.compare(s("MODE"), Qt::CaseInsensitive) == 0)
                    modeWidth = f.size;
                if (f.name.compare(s("MYQTHID"), Qt::CaseInsensitive) == 0)
                    qthWidth = f.size;
            }
            const bool failed = errorLog().mid(logBefore).contains(s("DXQSLModule.UpdateQSLFields"));
            // A failure in the second step keeps the first; one in the first
            // runs neither; a step that ends before its writes run out is whole.
            EXPECT_EQ(qthWidth, failed ? 10 : 64) << at;
            EXPECT_EQ(modeWidth, failed && step == 1 ? 6 : 16) << at;
            const QList<Row> rows = rowsOf(file);
            ASSERT_EQ(rows.size(), 1) << at;
            EXPECT_EQ(rows[0][s("MODE")], s("CW")) << at;
            EXPECT_EQ(rows[0][s("MYQTHID")], s("Home")) << at;
            // The widths above depend on whether a failure was logged, so they would also hold if
            // no write ever failed. With no writes allowed a failure is certain, and this line
            // demands it.
            if (writes == 0)
                EXPECT_TRUE(failed) << at;
        }
    }
}

TEST_F(QueueTable, ATemporaryColumnLeftBehindIsSettled) {
    // An interrupted rebuild of MODE: the old column dropped, its values under TempField2.
    makeQueue(path(), 87, {}, {{{s("CALL"), s("K1ABC")}, {s("MODE"), s("FT8")}}});
    {
        dao::Database db = dao::Engine::instance().openDatabase(path());
        // Repeats by hand the rebuild's steps up to the break: add the new column, copy the
        // values, drop the old one. The rename is what remains.
        db.execute(s("ALTER TABLE PrintQueue ADD COLUMN TempField2 TEXT(16)"));
        db.execute(s("UPDATE PrintQueue SET PrintQueue.TempField2 = [PrintQueue].[Mode]"));
        db.execute(s("ALTER TABLE PrintQueue DROP COLUMN Mode"));
        // and a copy of NOTES whose field is still there.
        db.execute(s("ALTER TABLE PrintQueue ADD COLUMN TempField1 MEMO"));
        db.close();
    }
    // The two leftovers are settled in opposite ways. Mode is gone, so TempField2 holds the only
    // copy and takes its name; NOTES is still there, so TempField1 is dropped.
    ASSERT_TRUE(DXQSLModule::ConfigureQSLTable(path(), true));
    const QStringList names = namesOf(fieldsOf(path()));
    // The table held 88 columns before: 87 less Mode, plus the two temporary ones. The rename
    // keeps the number and the drop takes one away.
    EXPECT_EQ(names.size(), 87);
    EXPECT_TRUE(names.contains(s("MODE")));
    EXPECT_FALSE(names.contains(s("TEMPFIELD1")));
    EXPECT_EQ(rowsOf(path())[0][s("MODE")], s("FT8"));
    EXPECT_TRUE(errorLog().contains(s("TempField2 left by an interrupted update was renamed to Mode")));
}
