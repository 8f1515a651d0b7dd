// A newcomer's road through CQ DX Marathon tracking in the shown main window:
// tracking switched on in the configuration window with its recompute, HF
// QSOs with Shetland and zone 14 logged and shown worked on the Marathon
// tab, then the clock moved into the next year: a QSO logged then is not
// counted in the year still tracked.
#include "QSORecordFixture.h"

#include "AwardGridClicks.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressUI.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QTest>

namespace {

QString marathonRoadText(const char* s) { return QString::fromUtf8(s); }

class MarathonRoadTest : public QSORecordTest {
protected:
    // The CQ-WAE regions as the program ships them, Kosovo included.
    static void useGeneratedRegions() {
        const QString file = databases() + QStringLiteral("/CQWAE.txt");
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/CQWAE.txt"), file));
    }
    // The Marathon grid's cell of a code's row.
    static QString cell(const char* code, const char* field) {
        platform::forms::DataGrid& grid = awardProgressUI().MarathonProgressGrid;
        const int row = static_cast<int>(awardgrid::columnTexts(grid, "CODE").indexOf(marathonRoadText(code)));
        if (row < 0)
            return marathonRoadText("<no row>");
        return awardgrid::columnTexts(grid, field).at(row).trimmed();
    }
    static void logQSO(const char* call, const char* prefix, const char* band, const char* mode, const char* begin,
                       const char* zone, const char* region = "") {
        qsoCommands().NewCmd_Click();
        typeQSOItems(marathonRoadText(call), marathonRoadText(prefix), marathonRoadText(band), marathonRoadText(mode), marathonRoadText(begin));
        qsoItemPanels().Fieldbox[Item::CQZ].setText(marathonRoadText(zone));
        qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION].setText(marathonRoadText(region));
        ASSERT_EQ(qsoCommands().SaveCmd[0].caption(), marathonRoadText("Log")) << call;
        qsoCommands().SaveCmd_Click(0);
    }
};

TEST_F(MarathonRoadTest, MarathonTrackingFromTheSwitchToTheNextYear) {
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
    ASSERT_NO_FATAL_FAILURE(useGeneratedRegions());
    CorvelMain& main = startOnNewLog();
    Options::SetAutoProgressRecomputeCheck(true);
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    ASSERT_EQ(MarathonProgressTableDefinitions::GetMarathonYear(), 2024);

    // 1. Marathon tracking switched on, the recompute accepted; QSOs typed
    // without a propagation mode count ("Include no prop").
    CorvelSetup& configuration = corvelSetup();
    configuration.show();
    configuration.IgnorePropagationModeCheck.setValue(1);
    // The switch turns the CQ, WAE and Holyland region selection on: its lists.
    for (const char* entity : {"206", "248", "259", "279", "296", "390"})
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/Award%1.txt")
                                                                                 .arg(QLatin1String(entity)),
                                databases() + QStringLiteral("/Award%1.txt").arg(QLatin1String(entity))))
            << entity;
    testsupport::writeFile(databases() + QStringLiteral("/Award336.txt"), "4X1,Area one\r\n");
    ASSERT_NO_FATAL_FAILURE(awardgrid::switchTrackingOn(configuration.MarathonProgressDisplayCheck, *dialogs));
    EXPECT_EQ(configuration.CQWAECheck.value(), 1);
    EXPECT_EQ(messages().last(),
              marathonRoadText("This log's Marathon Award Progress Display has been created; populate it now by scanning all "
                               "QSOs in the log?"));
    configuration.hide();
    EXPECT_FALSE(main.MainCommandInProgress());

    // 2. HF QSOs with Shetland (zone 14) and the United States: the
    // Marathon tab shows the region, the entity and the zones worked.
    ASSERT_NO_FATAL_FAILURE(logQSO("GM3ZET", "GM", "40M", "SSB", "2024-03-02 10:00:00", "14", "GM/S"));
    ASSERT_NO_FATAL_FAILURE(logQSO("W1AW", "K", "20M", "CW", "2024-03-03 11:00:00", "5"));
    ASSERT_EQ(rows().size(), 2u);
    QTest::mouseClick(main.AwardProgressCmd.widget(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(awardProgressUI().window()));
    EXPECT_EQ(cell("279-GM/S", "MIXED"), marathonRoadText("W"));
    EXPECT_EQ(cell("279-GM/S", "M40"), marathonRoadText("W"));
    EXPECT_EQ(cell("279-GM/S", "SSB"), marathonRoadText("W"));
    EXPECT_EQ(cell("279", "MIXED"), marathonRoadText(""));
    EXPECT_EQ(cell("Z14", "MIXED"), marathonRoadText("W"));
    EXPECT_EQ(cell("291", "CW"), marathonRoadText("W"));
    EXPECT_EQ(cell("Z5", "M20"), marathonRoadText("W"));

    // 7. The clock on 2 January of the next year, the program not restarted:
    // a QSO logged then does not count in the 2024 table.
    clock.setUtc(QDateTime(QDate(2025, 1, 2), QTime(9, 0), Qt::UTC));
    ASSERT_NO_FATAL_FAILURE(logQSO("JA1ABC", "JA", "15M", "CW", "2025-01-02 08:00:00", "25"));
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(MarathonProgressTableDefinitions::GetMarathonYear(), 2024);
    EXPECT_EQ(cell("Z25", "MIXED"), marathonRoadText(""));
    EXPECT_EQ(cell("339", "MIXED"), marathonRoadText(""));
    EXPECT_TRUE(awardProgressUI().MarathonProgressFrame.caption().startsWith(marathonRoadText("2024 Marathon Award Progress")))
        << awardProgressUI().MarathonProgressFrame.caption().toStdString();
}

} // namespace
