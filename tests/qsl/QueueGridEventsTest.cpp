// The queue grid's events on the QSL tab: the unique-address mark kept on
// ENABLED edits, a Sent Via edit written to the QSO, the double-click that
// shows an entry's QSO, and the navigation buttons.
#include "FillFixture.h"

#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/RecordsetModel.h"

using namespace qsltest;

namespace {

// A current QSO with items to correct.
class InvalidCurrentQSO final : public CurrentQSOLink {
public:
    bool ValidFields(bool) override { return false; }
};

class QueueGridEvents : public FillTest {
protected:
    void SetUp() override {
        FillTest::SetUp();
        tab.build(frames, keys, online);
    }
    // Entries added and shown in CALL order.
    void entries(const QList<Row>& rows) {
        addRows(db, rows);
        DXQSLModule::SortQSL(s("CALL"));
    }
    dao::Recordset& position() { return tab.QSLPosition.recordset(); }
    void moveTo(const char* call) {
        dao::Recordset& rs = position();
        rs.findFirst(CorvelModule::CriteriaEquals(s("CALL"), s(call)));
        ASSERT_FALSE(rs.noMatch()) << call;
    }
    // The operator's edit of a cell of the current entry.
    void edit(const char* field, const QString& value) {
        dao::Recordset& rs = position();
        rs.edit();
        rs.setValue(s(field), value.isEmpty() ? dao::Value() : dao::Value(value));
        rs.update();
        tab.QSLGrid_AfterColUpdate(tab.QSLGrid.model()->columnOf(s(field)));
    }
    QString current(const char* field) { return position().value(s(field)).toString(); }

    platform::forms::ControlArray<platform::forms::Frame> frames;
    platform::forms::ControlArray<platform::forms::Label> keys;
    platform::forms::ControlArray<platform::forms::Frame> online;
};

} // namespace

TEST_F(QueueGridEvents, OneEnabledEntryPerAddressCarriesTheMark) {
    entries({{{s("CALL"), s("A1A")}, {s("ADDRESS"), s("Apt #5, 1 Main St")}, {s("ENABLED"), s("Y")},
              {s("UNIQUE_ADDRESS"), s("Y")}},
             {{s("CALL"), s("B1B")}, {s("ADDRESS"), s("apt #5, 1 main st")}, {s("ENABLED"), s("N")},
              {s("UNIQUE_ADDRESS"), s("N")}},
             {{s("CALL"), s("C1C")}, {s("ADDRESS"), s("Apt ?5, 1 Main St")}, {s("ENABLED"), s("N")},
              {s("UNIQUE_ADDRESS"), s("N")}}});
    // Enabled beside an enabled entry of the same address (letter case aside).
    moveTo("B1B");
    edit("ENABLED", s("Y"));
    EXPECT_EQ(current("UNIQUE_ADDRESS"), s("N"));
    // A "?" is no wildcard: C1C's address is its own.
    moveTo("C1C");
    edit("ENABLED", s("Y"));
    EXPECT_EQ(current("UNIQUE_ADDRESS"), s("Y"));
    // Disabling the entry that carries the mark hands it on.
    moveTo("A1A");
    edit("ENABLED", s("N"));
    EXPECT_EQ(current("UNIQUE_ADDRESS"), s("N"));
    EXPECT_EQ(queue({s("CALL"), s("UNIQUE_ADDRESS")}, s("CALL")),
              (QStringList{s("A1A|N"), s("B1B|Y"), s("C1C|Y")}));
}

// The mark handed on goes to the first other enabled entry of the address
// in the queue's order (here CALL), not in the order the entries were added.
TEST_F(QueueGridEvents, TheMarkGoesToTheFirstEntryOfTheAddressAsTheQueueShowsThem) {
    const QString address = s("1 Main St");
    entries({{{s("CALL"), s("Z9Z")}, {s("ADDRESS"), address}, {s("ENABLED"), s("Y")}, {s("UNIQUE_ADDRESS"), s("Y")}},
             {{s("CALL"), s("Y9Y")}, {s("ADDRESS"), address}, {s("ENABLED"), s("Y")}, {s("UNIQUE_ADDRESS"), s("N")}},
             {{s("CALL"), s("X9X")}, {s("ADDRESS"), address}, {s("ENABLED"), s("Y")}, {s("UNIQUE_ADDRESS"), s("N")}}});
    moveTo("Z9Z");
    edit("ENABLED", s("N"));
    EXPECT_EQ(queue({s("CALL"), s("UNIQUE_ADDRESS")}, s("CALL")),
              (QStringList{s("X9X|Y"), s("Y9Y|N"), s("Z9Z|N")}));
}

TEST_F(QueueGridEvents, ASentViaEditReachesTheQSOUnlessTheCurrentQSOIsInvalid) {
    addQSO(s("2023-01-01 10:00:00"));
    showLog();
    entries({{{s("CALL"), s("DL1ABC")}, {s("QSO_BEGIN"), s("2023-01-01 10:00:00")}, {s("BAND"), s("20M")},
              {s("MODE"), s("CW")}, {s("ENABLED"), s("Y")}}});
    moveTo("DL1ABC");
    edit("QSL_SENT_VIA", s("D"));
    EXPECT_EQ(qsoItems({Item::QSL_SENT_VIA}), QStringList{s("D")});
    {
        InvalidCurrentQSO invalid;
        ScopedLink<CurrentQSOLink> installed(invalid);
        dialogs.answerMsgBox(platform::vbOK);
        edit("QSL_SENT_VIA", s("B"));
    }
    EXPECT_EQ(dialogs.calls().back().text, s("Cannot update logged QSO: you must correct the items with flashing red "
                                             "labels in the current QSO first"));
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(qsoItems({Item::QSL_SENT_VIA}), QStringList{s("D")});
    EXPECT_EQ(current("QSL_SENT_VIA"), s("B"));
}

TEST_F(QueueGridEvents, CtrlDoubleClickShowsTheEntrysQSO) {
    addQSO(s("2023-01-01 10:00:00"));
    addQSO(s("2023-01-02 10:00:00"), {{Item::Call, s("JA1ABC")}});
    showLog();
    entries({{{s("CALL"), s("JA1ABC")}, {s("QSO_BEGIN"), s("2023-01-02 10:00:00")}, {s("ENABLED"), s("Y")}},
             {{s("CALL"), s("ZZ9ZZ")}, {s("QSO_BEGIN"), s("2023-01-02 10:00:00")}, {s("ENABLED"), s("Y")}}});
    shellNotices().showTab(1);
    moveTo("JA1ABC");
    tab.QSLGrid_MouseDown(1, 2, 0, 0);
    tab.QSLGrid_DblClick();
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().value(CorvelModule::QSOFieldName(Item::Call)).toString(), s("JA1ABC"));
    // Not in the log: the display ends on its last QSO, the tab stays.
    shellNotices().showTab(1);
    CorvelModule::LogDisplayRecordset().moveFirst();
    moveTo("ZZ9ZZ");
    tab.QSLGrid_DblClick();
    EXPECT_EQ(shellNotices().shownTab(), 1);
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().absolutePosition(), 1);
}

TEST_F(QueueGridEvents, NavigationStaysWithinTheQueue) {
    entries({{{s("CALL"), s("A1A")}}, {{s("CALL"), s("B1B")}}, {{s("CALL"), s("C1C")}}});
    tab.QSLNavCmd_Click(0);
    tab.QSLNavCmd_Click(1);
    EXPECT_EQ(current("CALL"), s("A1A"));
    tab.QSLNavCmd_Click(2);
    EXPECT_EQ(current("CALL"), s("B1B"));
    tab.QSLNavCmd_Click(3);
    tab.QSLNavCmd_Click(2);
    EXPECT_EQ(current("CALL"), s("C1C"));
    // Nothing while another command runs.
    logSession().lock().SetCommandInProgress(true);
    tab.QSLNavCmd_Click(0);
    EXPECT_EQ(current("CALL"), s("C1C"));
    logSession().lock().SetCommandInProgress(false);
}
