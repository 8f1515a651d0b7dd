// The one store path of a QSO: normalised, written into a new row, stored.
#include "LogDbFixture.h"

#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/qso/QSOStorePath.h"

using namespace logdbtest;
using namespace CorvelModule;

namespace {

// The member rows is a dynaset over QSOs that stays open between the steps of a test. A test puts
// it in add or edit mode, calls the store function, moves to the row and reads it back with
// stored().
class QSOStorePath : public LogDbTest {
protected:
    void SetUp() override {
        LogDbTest::SetUp();
        buildLog(path());
        openLog(path());
        rows = GetLogDatabase().openRecordset(s("QSOs"), dao::RecordsetType::Dynaset);
    }
    void TearDown() override {
        // The recordset was opened from the log database, so it is closed before the base class's
        // own TearDown() runs.
        CloseQuietly(rows);
        LogDbTest::TearDown();
    }
    // The zones are picked to show normalisation at work: 05 becomes 5 in both forms, while 0 is
    // dropped for a row but kept for a typed QSO.
    static QSORecord qso(const char* call) {
        QSORecord q;
        q[Item::Call] = s(call);
        q[Item::QSO_Begin] = s("2024-01-02 03:04:05");
        q[Item::Band] = s("20M");
        q[Item::Mode] = s("CW");
        q[Item::Freq] = s("14.025");
        q[Item::CQZ] = s("05");
        q[Item::ITUZ] = s("0");
        return q;
    }
    QString stored(int item) {
        const Value v = rows.value(QSOFieldName(item));
        return v.isNull() ? s("<null>") : v.toString();
    }
    dao::Recordset rows;
};

} // namespace

TEST_F(QSOStorePath, ANewQSOIsNormalisedAndStoredWhole) {
    const struct {
        NormalizeFor form;
        const char *call, *storedCall, *ituz;
    } cases[] = {{NormalizeFor::Row, "w1aw", "w1aw", "<null>"}, {NormalizeFor::Boxes, "k1abc", "K1ABC", "0"}};
    for (const auto& c : cases) {
        QSORecord q = qso(c.call);
        rows.addNew();
        ASSERT_TRUE(StoreQSO(rows, q, {c.form}));
        EXPECT_EQ(q[Item::CQZ], s("5")) << "the caller's record shows the stored texts";
        // Storing a new row does not make it the current one, so the cursor has to be moved there
        // before stored() reads.
        rows.moveLast();
        EXPECT_EQ(stored(Item::Call), s(c.storedCall));
        EXPECT_EQ(stored(Item::CQZ), s("5"));
        EXPECT_EQ(stored(Item::ITUZ), s(c.ituz));
        EXPECT_EQ(stored(Item::QSLSDATE), s("4000-01-01"));
        EXPECT_EQ(stored(Item::Name), s("<null>")) << "an empty item is stored as Null";
    }
    EXPECT_EQ(rows.recordCount(), 2);
}

TEST_F(QSOStorePath, AFailureIsReportedAndTheRowIsNotStored) {
    QSORecord q = qso("W1AW");
    q[Item::QSO_End] = s("not a time"); // a date field refuses the text
    rows.addNew();
    QString failure;
    EXPECT_FALSE(StoreQSO(rows, q, {NormalizeFor::Row}, &failure));
    EXPECT_FALSE(failure.isEmpty());
    // After a failure the row is still in add mode. The caller has to end that with
    // cancelUpdate(), and the count of 0 then shows that nothing was stored.
    EXPECT_EQ(rows.editMode(), dao::EditMode::Add);
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateQSORecordset, theCall = W1AW,  theCQZone = ")));
    rows.cancelUpdate();
    EXPECT_EQ(rows.recordCount(), 0);
}

// A refused row store names the CQ zone as the caller left it, before its
// normalisation; a failure before the zone was read names none.
TEST_F(QSOStorePath, ARefusedRowStoreNamesTheZoneAsRead) {
    QSORecord q = qso("W1AW");
    rows.addNew();
    ASSERT_TRUE(StoreQSO(rows, q, {NormalizeFor::Row}));
    rows.moveFirst();
    rows.edit();
    // StoreQSO() has already turned the zone into 5, so 05 is written straight into the field.
    // UpdateQSORecordset() then has something to normalise, and the 05 in its message shows that
    // the zone was noted beforehand.
    rows.setValue(QSOFieldName(Item::CQZ), dao::Value(s("05")));
    // Another program removes the row meanwhile.
    dao::Recordset other = GetLogDatabase().openRecordset(s("QSOs"), dao::RecordsetType::Table);
    other.moveFirst();
    other.deleteRow();
    other.close();
    EXPECT_FALSE(UpdateQSORecordset(rows));
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateQSORecordset, theCall = W1AW,  theCQZone = 05: ")))
        << errorLog().toStdString();
    rows.cancelUpdate();
    CloseQuietly(rows);

    rows = GetLogDatabase().openRecordset(s("QSOs"), dao::RecordsetType::Dynaset);
    q = qso("K1ABC");
    rows.addNew();
    ASSERT_TRUE(StoreQSO(rows, q, {NormalizeFor::Row}));
    // The Null gives normalisation a date to fill in, so the call below has a write to attempt
    // before it comes to the zone.
    GetLogDatabase().execute(s("UPDATE QSOs SET QSLRDATE = NULL"));
    CloseQuietly(rows);
    rows = GetLogDatabase().openRecordset(s("QSOs"), dao::RecordsetType::Dynaset);
    rows.moveFirst();
    // Not in edit mode: the first date it sets fails.
    EXPECT_FALSE(UpdateQSORecordset(rows));
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateQSORecordset, theCall = K1ABC,  theCQZone = : ")))
        << errorLog().toStdString();
    EXPECT_EQ(stored(Item::QSLRDATE), s("<null>"));
}
