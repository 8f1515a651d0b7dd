// A newcomer's road through the award progress: QSOs logged in the main
// window, a card received, the recompute run from the Check Progress tab,
// the progress grid and the DXCC summary window read back.
#include "QSORecordFixture.h"

#include "awards/window/AwardProgressUI.h"
#include "reports/DXCCSummary.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/dao/Database.h"
#include "reports/CheckProgressTab.h"

namespace {

class AwardRoadTest : public QSORecordTest {
protected:
    // One QSO typed and saved as the operator does.
    static void logQSO(const char* call, const char* prefix, const char* band, const char* begin) {
        logTypedQSO(QString::fromLatin1(call), QString::fromLatin1(prefix), QString::fromLatin1(band),
                    QStringLiteral("CW"), QString::fromLatin1(begin));
    }
    // The Progress table's worked entities: prefix, ":", the band and mode
    // letters, the BANDMODES status and the entity's status.
    static QStringList progressRows() {
        QStringList out;
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("Progress"),
                                                                          dao::RecordsetType::Dynaset, true);
        for (int r = 0; r < rs.recordCount(); ++r) {
            rs.setAbsolutePosition(r);
            QString status;
            for (int f = 3; f < rs.fieldCount(); ++f) {
                const dao::Value v = rs.value(f);
                status += (v.isNull() ? QString() : v.toString()) + QLatin1Char('|');
            }
            if (!status.remove(QLatin1Char('|')).trimmed().isEmpty())
                out << rs.value(QStringLiteral("Prefix")).toString() + QLatin1Char(':') + status;
        }
        rs.close();
        out.sort();
        return out;
    }
    // Every count cell of the summary grid's column, rows 1-24.
    static QStringList summaryColumn(int column) {
        QStringList out;
        platform::forms::FlexGrid& grid = dxccSummary().DeletedGrid;
        for (int row = 1; row < grid.rows(); ++row)
            out << grid.textMatrix(row, column).trimmed();
        return out;
    }
};

TEST_F(AwardRoadTest, QSOsACardTheRecomputeTheGridAndTheSummary) {
    CorvelMain& main = startOnNewLog();
    showActive(main);
    logQSO("DL1ABC", "DL", "20M", "2023-05-01 10:00:00");
    logQSO("JA1ABC", "JA", "40M", "2023-05-02 10:00:00");
    logQSO("DL2XYZ", "DL", "40M", "2023-05-03 10:00:00");
    ASSERT_EQ(rows().size(), 3u);

    // A card received for the last QSO, saved again.
    qsoCommands().EditCmd_Click();
    dialogs->answerMsgBox(platform::vbOK); // the card goes to the DXCC desk
    choose(Item::QSL_Rcvd, QStringLiteral("Y"));
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("Send this QSL card to the ARRL DXCC desk (DL, DL-CW, DL-40M)!"));
    qsoCommands().SaveCmd_Click(0);
    const QStringList saved = progressRows();
    ASSERT_EQ(saved.size(), 2) << saved.join(QLatin1Char('\n')).toStdString();

    // The recompute, from its button, answering its question.
    dialogs->answerMsgBox(platform::vbYes);
    checkProgressTab().ReComputeCmd_Click();
    EXPECT_FALSE(main.MainCommandInProgress()) << "the command lock given back";
    EXPECT_EQ(progressRows(), saved) << "the recompute rebuilds what the saves built";

    // The progress window's grid lists the entities; the summary counts them.
    main.AwardProgressCmd_Click();
    AwardProgressUI& awards = awardProgressUI();
    EXPECT_TRUE(awards.visible());
    EXPECT_GT(awards.ProgressGrid.rowCount(), 0);
    awards.SummaryCmd_Click();
    EXPECT_TRUE(dxccSummary().visible());
    const QStringList worked = summaryColumn(1);
    const QStringList confirmed = summaryColumn(2);
    EXPECT_EQ(worked.first(), QStringLiteral("2")) << worked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(confirmed.first(), QStringLiteral("1")) << confirmed.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(errorLog().contains(QStringLiteral("Error"))) << errorLog().toStdString();
}

} // namespace
