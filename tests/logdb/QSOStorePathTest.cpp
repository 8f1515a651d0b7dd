// The one store path of a QSO: normalised, written into a new row, stored.
#include "LogDbFixture.h"

#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOStorePath.h"

using namespace logdbtest;
using namespace CorvelModule;

namespace {

class QSOStorePath : public LogDbTest {
protected:
    void SetUp() override {
        LogDbTest::SetUp();
        buildLog(path());
        openLog(path());
        rows = GetLogDatabase().openRecordset(s("QSOs"), dao::RecordsetType::Dynaset);
    }
    void TearDown() override {
        CloseQuietly(rows);
        LogDbTest::TearDown();
    }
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
    EXPECT_EQ(rows.editMode(), dao::EditMode::Add);
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateQSORecordset, theCall = W1AW,  theCQZone = ")));
    rows.cancelUpdate();
    EXPECT_EQ(rows.recordCount(), 0);
}
