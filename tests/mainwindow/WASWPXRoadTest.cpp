// A newcomer's road through WAS and WPX tracking in the shown main window:
// both switched on in the configuration window with their recompute, five US
// QSOs logged, a card marked received with the desk reminder naming WAS, the
// only Texas QSO deleted, a WPX prefix's QSOs shown from its cell, and the WAS
// and QRZ United States reports opened from the Check Progress tab.
#include "QSORecordFixture.h"

#include "AwardGridClicks.h"

#include "awards/window/AwardProgressUI.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "reports/CheckProgressTab.h"
#include "reports/WAZReportLog.h"
#include "support/UrlCatcher.h"

#include <QTableView>
#include <QPushButton>
#include <QTest>

namespace {

QString roadText(const char* s) { return QString::fromUtf8(s); }

class WASWPXRoadTest : public QSORecordTest {
protected:
    // The text of a field in the row whose key column holds the key.
    static QString cell(platform::forms::DataGrid& grid, const char* keyField, const char* key, const char* field) {
        const int row = static_cast<int>(awardgrid::columnTexts(grid, keyField).indexOf(roadText(key)));
        if (row < 0)
            return roadText("<no row>");
        return awardgrid::columnTexts(grid, field).at(row);
    }
    static QString state(const char* key, const char* field = "MIXED") {
        return cell(awardProgressUI().WASProgressGrid, "STATE", key, field);
    }
    // Only the status boxes given ticked, by the operator's clicks.
    static void onlyStatuses(platform::forms::ControlArray<platform::forms::CheckBox>& boxes,
                             std::initializer_list<int> ticked) {
        for (int i = 0; i < 6; ++i) {
            const bool wanted = std::find(ticked.begin(), ticked.end(), i) != ticked.end();
            if ((boxes[i].value() == 1) != wanted)
                awardgrid::clickBox(boxes[i]);
        }
    }
    // The calls the Log Page Display shows, sorted.
    static QStringList shownCalls() {
        LogPageDisplay& display = logPageDisplay();
        const int column = display.LogGrid.model()->columnOf(roadText("Call"));
        QStringList calls;
        for (int row = 0; row < display.LogGrid.rowCount(); ++row)
            calls << display.LogGrid.cellText(row, column).trimmed();
        calls.sort();
        return calls;
    }
    // A report button of the Check Progress tab pressed: the one file it
    // opened, against its golden copy.
    static void expectReport(UrlCatcher& opened, int button, const char* golden) {
        const qsizetype before = opened.paths().size();
        QTest::mouseClick(checkProgressTab().WorkedAllCmd[button].button(), Qt::LeftButton);
        ASSERT_EQ(opened.paths().size(), before + 1) << golden;
        wazreports::expectGolden(wazreports::readAll(opened.paths().back()), roadText(golden));
    }
};

TEST_F(WASWPXRoadTest, WASAndWPXTrackingFromTheSwitchToTheReports) {
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    Options::SetAutoProgressRecomputeCheck(true);
    UrlCatcher opened;
    ASSERT_NO_FATAL_FAILURE(showActive(main));

    // 1. WAS and WPX tracking switched on in the configuration window, each
    // recompute accepted; the mixed awards sought, the desk reminder on.
    CorvelSetup& configuration = corvelSetup();
    configuration.show();
    const struct {
        int box;
        const char* award;
    } awards[] = {{2, "WAS"}, {3, "WPX"}};
    for (const auto& a : awards) {
        SCOPED_TRACE(a.award);
        ASSERT_NO_FATAL_FAILURE(awardgrid::switchTrackingOn(configuration.RealtimeProgressDisplayCheck[a.box], *dialogs));
        EXPECT_EQ(messages().last(), roadText("This log's %1 Award Progress Display has been created; populate it now by "
                                              "scanning all QSOs in the log?")
                                         .arg(roadText(a.award)));
    }
    configuration.WASCheck.setValue(1);
    configuration.WPXCheck.setValue(1);
    configuration.DXCCSubmissionReminderCheck.setValue(1);
    configuration.hide();
    EXPECT_FALSE(main.MainCommandInProgress());

    // 2. Five US QSOs logged, Texas typed in lower case: the WAS tab shows
    // their states worked.
    const struct {
        const char* call;
        const char* state;
    } qsos[] = {{"W1AW", "CT"}, {"W1XYZ", "ME"}, {"K5TX", "tx"}, {"W6CA", "CA"}, {"N2NY", "NY"}};
    int day = 1;
    for (const auto& q : qsos) {
        qsoCommands().NewCmd_Click();
        typeQSOItems(roadText(q.call), roadText("K"), roadText("20M"), roadText("CW"),
                     roadText("2024-03-%1 10:00:00").arg(day++, 2, 10, QLatin1Char('0')));
        qsoItemPanels().Fieldbox[Item::State].setText(roadText(q.state));
        ASSERT_EQ(qsoCommands().SaveCmd[0].caption(), roadText("Log")) << q.call;
        qsoCommands().SaveCmd_Click(0);
    }
    ASSERT_EQ(rows().size(), 5u);
    QTest::mouseClick(main.AwardProgressCmd.widget(), Qt::LeftButton);
    AwardProgressUI& ui = awardProgressUI();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.window()));
    ui.AwardTab.setTab(4);
    for (const char* worked : {"CT", "ME", "TX", "CA", "NY"})
        EXPECT_EQ(state(worked), roadText("W")) << worked;
    EXPECT_EQ(state("OH"), roadText(""));

    // 3. W1AW's card marked received: the reminder names the WAS desk, and
    // once saved Connecticut shows confirmed.
    moveTo(roadText("W1AW"));
    qsoCommands().ShowEditLock(false);
    dialogs->answerMsgBox(platform::vbOK);
    choose(Item::QSL_Rcvd, roadText("Y"));
    EXPECT_TRUE(messages().last().contains(roadText("the ARRL WAS desk (CT)"))) << messages().last().toStdString();
    qsoCommands().SaveCmd_Click(0);
    EXPECT_EQ(state("CT"), roadText("C"));
    EXPECT_EQ(state("ME"), roadText("W"));

    // 4. The only Texas QSO deleted: Texas is unworked again, and listed by
    // the Unworked filter.
    moveTo(roadText("K5TX"));
    qsoCommands().ShowEditLock(false);
    qsoCommands().DeleteQSO(0, false);
    ASSERT_EQ(rows().size(), 4u);
    moveTo(roadText("W1AW")); // a valid current QSO, for the commands to come
    EXPECT_EQ(state("TX"), roadText(""));
    onlyStatuses(ui.WASProgressStatusCheck, {0});
    const QStringList unworked = awardgrid::columnTexts(ui.WASProgressGrid, "STATE");
    EXPECT_TRUE(unworked.contains(roadText("TX"))) << unworked.join(roadText(",")).toStdString();
    EXPECT_FALSE(unworked.contains(roadText("CT")));
    EXPECT_EQ(unworked.size(), 46);
    onlyStatuses(ui.WASProgressStatusCheck, {});

    // 5. The WPX tab counts the prefixes still worked; a double-click on W1's
    // mixed cell shows W1's QSOs in the Log Page Display.
    ui.AwardTab.setTab(6);
    onlyStatuses(ui.WPXProgressStatusCheck, {1, 2, 3, 4});
    const QStringList prefixes = awardgrid::columnTexts(ui.WPXProgressGrid, "PREFIX");
    EXPECT_EQ(prefixes, (QStringList{roadText("N2"), roadText("W1"), roadText("W6")}));
    EXPECT_TRUE(ui.WPXProgressFrame.caption().startsWith(roadText("WPX Award Progress: 3 Prefixes")))
        << ui.WPXProgressFrame.caption().toStdString();
    const int w1 = static_cast<int>(prefixes.indexOf(roadText("W1")));
    ASSERT_GE(w1, 0);
    const QPoint mixed = awardgrid::cellCentre(ui.WPXProgressGrid, w1, "MIXED");
    QTableView* view = ui.WPXProgressGrid.tableView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mixed);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, mixed);
    EXPECT_EQ(main.TabbedDialog.tab(), 0);
    EXPECT_EQ(shownCalls(), (QStringList{roadText("W1AW"), roadText("W1XYZ")}));
    QTest::mouseClick(logPageDisplay().FilterClearCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(shownCalls().size(), 4);

    // 6. WAS "Progress" and QRZ "U. S." on the Check Progress tab: each report
    // opens and equals its golden file.
    main.TabbedDialog.setTab(2);
    expectReport(opened, 0, "road-was-report.txt");
    expectReport(opened, 34, "road-qrz-united-states.txt");
    EXPECT_FALSE(main.MainCommandInProgress());
}

} // namespace
