// The DXCC summary counts: worked, confirmed and verified per mode and band,
// the Honor Roll of current entities, the HF totals and the Challenge.
#include "ProgressLog.h"

#include "awards/DXCCProgressUpdate.h"
#include "awards/DXCCSummary.h"
#include "common/Options.h"
#include "logdb/LogSession.h"
#include "logdb/ShellLink.h"

#include <gtest/gtest.h>

namespace {

class DXCCSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::SetUserMode1Combo(QStringLiteral("PSK"));
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/summary.mdb"),
                                          {{"1", "VE"}, {"230", "DL"}, {"999", "XX"}});
    }
    void TearDown() override {
        dxccSummary().hide();
        testsupport::closeProgressLog();
        Options::SetUserMode1Combo(QString());
    }
    // Sets fields of an entity's row (index, letter); BANDMODES by its text.
    void setRow(const char* code, std::initializer_list<std::pair<int, const char*>> values, bool valid = true) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("Progress"), QStringLiteral("CountryCode = '%1'").arg(code));
        rs.edit();
        rs.setValue(2, valid);
        for (const auto& [field, value] : values)
            rs.setValue(field, QString::fromLatin1(value));
        rs.update();
    }
    // Worked, confirmed and verified of a row.
    QString counts(platform::forms::FlexGrid& grid, int row) {
        return grid.textMatrix(row, 1) + QLatin1Char('|') + grid.textMatrix(row, 2) + QLatin1Char('|') +
               grid.textMatrix(row, 3);
    }
    testsupport::TempDir dir;
    dao::Database db;
};

TEST_F(DXCCSummaryTest, CountsCurrentAndDeletedEntities) {
    using StatusString::SetProgress;
    // VE: verified CW on 20M; phone on 40M confirmed; 6M gives no HF credit.
    QString ve(44, QLatin1Char(' '));
    ve = SetProgress(SetProgress(SetProgress(ve, 7, 15, QStringLiteral("V")), 5, 14, QStringLiteral("F")), 12, 15,
                     QStringLiteral("V"));
    const QByteArray veText = ve.toLatin1();
    setRow("1", {{19, "V"}, {15, "V"}, {14, "F"}, {7, "V"}, {5, "F"}, {12, "V"}, {18, veText.constData()}});
    // DL: a "Q" and an "R" count as worked only; an "E" in an HF position is confirmed.
    QString dl(44, QLatin1Char(' '));
    dl = SetProgress(SetProgress(dl, 6, 16, QStringLiteral("E")), 3, 14, QStringLiteral("Q"));
    const QByteArray dlText = dl.toLatin1();
    setRow("230", {{19, "W"}, {16, "Q"}, {14, "R"}, {4, "R"}, {13, "V"}, {17, "F"}, {18, dlText.constData()}});
    // XX is deleted: confirmed, on 20M too, and worked in CW.
    setRow("999", {{19, "F"}, {7, "F"}, {15, "W"}}, false);

    CorvelModule::ComputeSummaryGrids();
    DXCCSummary& w = dxccSummary();
    platform::forms::FlexGrid& all = w.DeletedGrid;
    platform::forms::FlexGrid& current = w.UnDeletedGrid;
    EXPECT_EQ(all.textMatrix(0, 2), QStringLiteral("Confirmed "));
    EXPECT_EQ(all.textMatrix(9, 0), QStringLiteral("PSK"));
    EXPECT_EQ(all.textMatrix(24, 0), QStringLiteral("DXCC Challenge "));
    const struct {
        int row;
        const char* deleted;
        const char* undeleted;
    } rows[] = {
        {1, " 2| 1| 1", " 2| 1| 1"},  // HR Mixed: current only in both grids
        {5, " 3| 2| 1", " 2| 1| 1"},  // Mixed
        {6, " 2| 1| ", " 2| 1| "},    // Phone: F and R
        {7, " 2| 1| 1", " 1| 1| 1"},  // CW
        {8, " 1| | ", " 1| | "},      // DIGI: Q
        {9, " 1| 1| ", " 1| 1| "},    // the family
        {14, " 2| 2| 1", " 1| 1| 1"}, // 20M
        {19, " 1| 1| 1", " 1| 1| 1"}, // 6M
        {20, " 1| 1| 1", " 1| 1| 1"}, // 2M
        {21, " 4| 3| 1", " 3| 2| 1"}, // HF bands 160M-10M
        {22, " 3| 3| 1", " 3| 3| 1"}, // VE phone (F) and CW (V), DL DIGI (E)
        {23, " 7| 6| 2", " 6| 5| 2"},
        {24, " 4| 3| 2", " 4| 3| 2"}, // the Challenge: current entities, 160M-6M
    };
    for (const auto& r : rows) {
        EXPECT_EQ(counts(all, r.row), QString::fromLatin1(r.deleted)) << r.row;
        EXPECT_EQ(counts(current, r.row), QString::fromLatin1(r.undeleted)) << r.row;
    }
    EXPECT_TRUE(current.visible());
    EXPECT_FALSE(all.visible());
    EXPECT_FALSE(w.SummaryProgress.visible());
    w.ViewDeletedButton.setValue(true);
    EXPECT_TRUE(all.visible());
}

TEST_F(DXCCSummaryTest, AnEmptyTableLeavesBlankCountsAndTheUpdateButtonWaitsForTheLock) {
    dao::Recordset all = db.openRecordset(QStringLiteral("Progress"));
    for (; !all.eof(); all.moveNext())
        all.deleteRow();
    all.close();
    CorvelModule::ComputeSummaryGrids();
    platform::forms::FlexGrid& grid = dxccSummary().UnDeletedGrid;
    EXPECT_EQ(counts(grid, 5), QStringLiteral(" | | "));
    EXPECT_EQ(counts(grid, 21), QStringLiteral(" | | "));
    EXPECT_EQ(dxccSummary().SummaryProgress.max(), 0);

    dao::Recordset rs = db.openRecordset(QStringLiteral("Progress"));
    rs.addNew();
    rs.setValue(0, QStringLiteral("1"));
    rs.setValue(1, QStringLiteral("VE"));
    rs.setValue(2, true);
    rs.setValue(19, QStringLiteral("W"));
    rs.update();
    rs.close();
    logSession().SetCommandInProgress(true);
    dxccSummary().DisplayProgressCmd.onClick();
    EXPECT_EQ(counts(grid, 5), QStringLiteral(" | | ")); // refused while another command runs
    logSession().SetCommandInProgress(false);
    dxccSummary().DisplayProgressCmd.onClick();
    EXPECT_EQ(counts(grid, 5), QStringLiteral(" 1| | "));
    EXPECT_FALSE(logSession().commandInProgress());
    logSession().SetCommandInProgress(false);
}

} // namespace
