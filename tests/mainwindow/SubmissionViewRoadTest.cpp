// View Submission in the shown main window: a plain click narrows the Log
// Page Display's filter to the submission with the joined caption, Ctrl
// shows the submission out of the whole log; and the display read again
// after a pass keeps its current QSO.
#include "QSORecordFixture.h"

#include "common/TextHelpers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "reports/submission/DXCCSubmission.h"

namespace {

class SubmissionViewRoadTest : public QSORecordTest {
protected:
    // The stored QSO's item, written past the display (as a pass does).
    static void storeItem(const char* call, const char* item, const char* value) {
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
        rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("Call"), QString::fromLatin1(call)));
        ASSERT_FALSE(rs.noMatch()) << call;
        rs.edit();
        rs.setValue(QString::fromLatin1(item), QString::fromLatin1(value));
        rs.update();
    }
    static int shown() { return logPageDisplay().LogPosition.recordset().recordCount(); }
};

TEST_F(SubmissionViewRoadTest, ViewNarrowsOrReplacesTheFilterAndTheRefreshKeepsTheCurrentQSO) {
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    logTypedQSO(QStringLiteral("K1AA"), QStringLiteral("K"), QStringLiteral("20M"), QStringLiteral("CW"),
                QStringLiteral("2024-03-01 10:00"));
    logTypedQSO(QStringLiteral("K2BB"), QStringLiteral("K"), QStringLiteral("40M"), QStringLiteral("CW"),
                QStringLiteral("2024-03-02 10:00"));
    logTypedQSO(QStringLiteral("K3CC"), QStringLiteral("K"), QStringLiteral("20M"), QStringLiteral("CW"),
                QStringLiteral("2024-03-03 10:00"));
    ASSERT_NO_FATAL_FAILURE(storeItem("K1AA", "IOTAVerified", "S"));
    ASSERT_NO_FATAL_FAILURE(storeItem("K2BB", "IOTAVerified", "S"));
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    ASSERT_TRUE(filters.FilterDisplay(QStringLiteral("Band = '20M'"), QStringLiteral("Filter: 20 m"), false));
    ASSERT_EQ(shown(), 2);

    DXCCSubmission& window = dxccSubmission();
    const bool listed = Common::SetCombo(window.AwardSelector, QStringLiteral("IOTA"));
    ASSERT_TRUE(listed);
    LogPageDisplay& display = logPageDisplay();
    display.FilterField.setText(QStringLiteral("K1"));
    window.ViewSubmissionCmd.clickWithShift(0);
    EXPECT_EQ(shown(), 1); // K1AA: on 20 m and submitted
    EXPECT_EQ(display.FilterFrame.caption(), QStringLiteral("Filter: (20 m) and ((IOTAVerified='S'))"));
    EXPECT_EQ(logSession().display().lastFilter(), 7);
    EXPECT_EQ(display.FilterField.text(), QString());
    EXPECT_FALSE(logSession().lock().commandInProgress());

    window.ViewSubmissionCmd.clickWithShift(2);
    EXPECT_EQ(shown(), 2); // K1AA and K2BB out of the whole log
    EXPECT_EQ(display.FilterFrame.caption(), QStringLiteral("Filter: (IOTAVerified='S')"));

    // A QSO saved past the display shows once the display is read again,
    // the current QSO staying current.
    ASSERT_NO_FATAL_FAILURE(moveTo(QStringLiteral("K2BB")));
    ASSERT_NO_FATAL_FAILURE(storeItem("K2BB", "QSL_Rcvd", "Y"));
    filters.RefreshLogPosition();
    EXPECT_EQ(CorvelModule::GetQSOField(display.LogPosition.recordset(), Item::Call), QStringLiteral("K2BB"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Rcvd].text(), QStringLiteral("Y"));
    // A QSO the filter no longer selects leaves the display.
    ASSERT_NO_FATAL_FAILURE(storeItem("K2BB", "IOTAVerified", "V"));
    filters.RefreshLogPosition();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(CorvelModule::GetQSOField(display.LogPosition.recordset(), Item::Call), QStringLiteral("K1AA"));
    window.hide();
}

} // namespace
