// A newcomer's road through the QRZ logbook and WAZ tracking in the shown
// main window, against the fake logbook: a logbook added, a QSO logged and
// uploaded as it is saved, ten more uploaded from the QSL tab, WAZ tracking
// switched on with its recompute, a zone's only QSO deleted, a zone's detail
// and its 20 m QSOs shown, and the WAZ progress report opened.
#include "QSORecordFixture.h"

#include "AwardGridClicks.h"

#include "awards/window/AwardProgressUI.h"
#include "awards/window/AwardProgressTab.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "logdb/links/QSLTabLink.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "online/OnlineModules.h"
#include "online/qrz/QRZLogbook.h"
#include "online/qrz/QRZStationCallsignKey.h"
#include "platform/core/OleDate.h"
#include "platform/forms/RecordsetModel.h"
#include "qsl/QSLTab.h"
#include "reports/CheckProgressTab.h"
#include "support/FakeQrzLogbook.h"
#include "support/UrlCatcher.h"

#include <QTabWidget>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

QString wazText(const char* s) { return QString::fromUtf8(s); }

class WAZRoadTest : public QSORecordTest {
protected:
    void TearDown() override {
        ResetRealtimeUploadState();
        QSORecordTest::TearDown();
    }
    // The stored items of the first QSO with the callsign.
    static QStringList storedItems(const QString& call, std::initializer_list<int> items) {
        for (const auto& row : rows())
            if (row.at(CorvelModule::QSOFieldName(Item::Call)) == call) {
                QStringList values;
                for (int item : items)
                    values << row.at(CorvelModule::QSOFieldName(item));
                return values;
            }
        return {};
    }
    // The zones the WAZ grid shows.
    static QStringList shownZones() { return awardgrid::columnTexts(awardProgressUI().WAZProgressGrid, "ZONE"); }
    // The centre of a WAZ grid cell, scrolled into sight.
    static QPoint cellCentre(int row, const char* field) {
        return awardgrid::cellCentre(awardProgressUI().WAZProgressGrid, row, field);
    }
    static void clickBox(platform::forms::CheckBox& box) { awardgrid::clickBox(box); }
    // Only the status boxes given ticked, by the operator's clicks.
    static void onlyStatuses(std::initializer_list<int> boxes) {
        AwardProgressUI& ui = awardProgressUI();
        for (int i = 0; i < 6; ++i) {
            const bool wanted = std::find(boxes.begin(), boxes.end(), i) != boxes.end();
            if ((ui.WAZProgressStatusCheck[i].value() == 1) != wanted)
                clickBox(ui.WAZProgressStatusCheck[i]);
        }
    }
    // The detail grid's letter at a mode row and a band column, by captions.
    static QString detail(const char* mode, const char* band) {
        platform::forms::FlexGrid& grid = awardProgressUI().WAZDetailGrid;
        int row = -1, column = -1;
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, 0).trimmed() == QString::fromLatin1(mode))
                row = r;
        for (int c = 1; c < grid.cols(); ++c)
            if (grid.textMatrix(0, c).trimmed() == QString::fromLatin1(band))
                column = c;
        EXPECT_TRUE(row > 0 && column > 0) << mode << " " << band;
        return row > 0 && column > 0 ? grid.textMatrix(row, column).trimmed() : wazText("<no cell>");
    }
};

TEST_F(WAZRoadTest, QRZUploadsThenWAZTrackingFromTheSwitchToTheReport) {
    FakeQrzLogbook fake;
    fake.setCountingLogIds(7000);
    UrlCatcher opened;
    // Ten logged QSOs: K1<A> alone in zone 3, DL1ABC alone in zone 14 on
    // 40 m, eight in zone 5 on 20 m.
    std::vector<ItemValues> qsos{{{Item::Call, wazText("K1<A>")}, {Item::CQZ, wazText("3")}},
                                 {{Item::Call, wazText("DL1ABC")}, {Item::DXCCID, wazText("230")},
                                  {Item::DXCCPrefix, wazText("DL")}, {Item::CQZ, wazText("14")},
                                  {Item::Band, wazText("40M")}, {Item::Freq, 7.025}}};
    for (const char* call : {"W1AA", "W1BB", "W1CC", "W1DD", "W1EE", "W1FF", "W1GG", "W1HH"})
        qsos.push_back({{Item::Call, wazText(call)}, {Item::CQZ, wazText("5")}});
    CorvelMain& main = startWithLoggedQSOs(qsos, platform::ole::fromParts(2024, 3, 1, 12, 0, 0));
    setting("Services", "QRZLogbookBaseURL", fake.baseURL());
    Options::SetAutoProgressRecomputeCheck(true);
    ASSERT_NO_FATAL_FAILURE(showActive(main));

    // 1. A QRZ logbook added: a callsign typed in lower case (it shows in
    // capitals), the key typed and shown masked.
    QSLSetup& setup = qslSetup();
    setup.show();
    QTest::mouseClick(setup.qrzPage().AddQRZLogbookKeyCmd.widget(), Qt::LeftButton);
    QRZStationCallsignKey& dialog = qrzStationCallsignKey();
    ASSERT_TRUE(dialog.visible());
    QTest::keyClicks(dialog.StationCallsign.lineEdit(), wazText("k1abc"));
    QTest::keyClicks(dialog.QRZLogbookAPIKey.lineEdit(), wazText("abcd-1234"));
    EXPECT_EQ(dialog.QRZLogbookAPIKey.lineEdit()->echoMode(), QLineEdit::Password);
    QTest::mouseClick(dialog.OKCmd.widget(), Qt::LeftButton);
    ASSERT_EQ(Options::QRZLogbookStationCallsignCombo(), wazText("K1ABC"));
    setup.qrzPage().QRZAutoUploadCheck.setValue(1);
    setup.hide();

    // 2. A QSO logged with the upload on: stored, and the logbook's answer
    // in its items 121-125.
    qsoCommands().NewCmd_Click();
    typeQSOItems(wazText("N2XYZ"), wazText("K"), wazText("20M"), wazText("CW"), wazText("2024-03-30 10:00:00"));
    type(Item::CQZ, wazText("5"));
    ASSERT_EQ(qsoCommands().SaveCmd[0].caption(), wazText("Log"));
    qsoCommands().SaveCmd_Click(0);
    ASSERT_EQ(fake.attempts(), 1);
    const QStringList marks = storedItems(wazText("N2XYZ"), {Item::QRZcom_QSO_Upload_Status, Item::APP_Varnoke_QRZcom_LogID,
                                                          Item::APP_Varnoke_QRZcom_QSL_Rcvd, Item::QRZcom_QSO_Upload_Date});
    ASSERT_EQ(marks.size(), 4);
    EXPECT_EQ(marks.mid(0, 3), (QStringList{wazText("Y"), wazText("7001"), wazText("R")}));
    EXPECT_NE(marks[3], wazText("<null>"));

    // 3. The ten others uploaded from the QSL tab; the results file counts them.
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeQRZ].setValue(true);
    // The run's frame, watched while it shows: in the place of the tabs, with its caption.
    QString frameCaption;
    int frameTab = -1;
    bool tabsShown = true;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (frameCaption.isEmpty() && qsoCommands().LogReportFrame.visible()) {
            frameCaption = qsoCommands().LogReportFrame.caption();
            frameTab = main.TabbedDialog.tab();
            tabsShown = main.TabbedDialog.tabWidget()->isVisible();
        }
    });
    watch.start(1);
    QTest::mouseClick(tab.PrintQSLQueueCmd.widget(), Qt::LeftButton);
    watch.stop();
    EXPECT_EQ(frameCaption, wazText("Considering 10 QSOs for upload to your K1ABC QRZ Logbook"));
    EXPECT_EQ(frameTab, 1);
    EXPECT_FALSE(tabsShown);
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());
    EXPECT_TRUE(main.TabbedDialog.tabWidget()->isVisible());
    EXPECT_EQ(fake.attempts(), 11);
    const QString results = QRZModule::UploadResultsPathname();
    EXPECT_TRUE(opened.paths().contains(results));
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(results))
                    .contains(wazText("Report: QSOs to upload: 10, uploaded 10, inserted 10")));
    EXPECT_FALSE(main.MainCommandInProgress());

    // 4. WAZ tracking switched on in the configuration window, the recompute
    // accepted.
    CorvelSetup& configuration = corvelSetup();
    configuration.show();
    platform::forms::CheckBox& tracking = configuration.WAZProgressDisplayCheck;
    if (tracking.value() != 0) { // a new log tracks WAZ already: off first
        dialogs->answerMsgBox(platform::vbYes);
        clickBox(tracking);
    }
    ASSERT_EQ(tracking.value(), 0);
    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbYes);
    clickBox(tracking);
    ASSERT_EQ(tracking.value(), 1);
    EXPECT_EQ(messages().last(), wazText("This log's WAZ Award Progress Display has been created; populate it now by scanning all QSOs in "
                                         "the log?"));
    configuration.WAZMixedCheck.setValue(1); // the mixed award sought
    configuration.hide();
    EXPECT_FALSE(main.MainCommandInProgress());

    // 5. On the WAZ tab, zone 14's only QSO deleted: Unworked lists zone 14.
    QTest::mouseClick(main.AwardProgressCmd.widget(), Qt::LeftButton);
    AwardProgressUI& ui = awardProgressUI();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.window()));
    ui.AwardTab.setTab(5);
    onlyStatuses({1});
    const QStringList worked = shownZones();
    EXPECT_TRUE(worked.contains(wazText("5")) && worked.contains(wazText("14"))) << worked.join(wazText(",")).toStdString();
    onlyStatuses({0});
    EXPECT_FALSE(shownZones().contains(wazText("14")));
    moveTo(wazText("DL1ABC"));
    qsoCommands().ShowEditLock(false);
    qsoCommands().DeleteQSO(0, false);
    EXPECT_TRUE(storedItems(wazText("DL1ABC"), {Item::Call}).isEmpty());
    moveTo(wazText("N2XYZ")); // a valid current QSO, for the commands to come
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), wazText("N2XYZ"));
    const QStringList unworked = shownZones();
    EXPECT_TRUE(unworked.contains(wazText("14"))) << unworked.join(wazText(",")).toStdString();
    EXPECT_FALSE(unworked.contains(wazText("5")));

    // 6. A click on zone 5: its letters in the detail grid; a double-click on
    // its 20M cell: the Log Page Display shows its 20 m QSOs.
    onlyStatuses({1});
    const int five = static_cast<int>(shownZones().indexOf(wazText("5")));
    ASSERT_EQ(five, 0) << "the only zone worked, and no zone current yet";
    QTest::mouseClick(ui.WAZProgressGrid.tableView()->viewport(), Qt::LeftButton, {}, cellCentre(five, "ZONE"));
    ASSERT_EQ(awardTab(AwardDisplays::WAZ).currentKey(), wazText("5"));
    EXPECT_EQ(detail("CW", "20m"), wazText("W"));
    const QPoint twenty = cellCentre(five, "M20");
    QTest::mouseClick(ui.WAZProgressGrid.tableView()->viewport(), Qt::LeftButton, {}, twenty);
    QTest::mouseDClick(ui.WAZProgressGrid.tableView()->viewport(), Qt::LeftButton, {}, twenty);
    EXPECT_EQ(main.TabbedDialog.tab(), 0);
    LogPageDisplay& display = logPageDisplay();
    const int callColumn = display.LogGrid.model()->columnOf(wazText("Call"));
    QStringList calls;
    for (int row = 0; row < display.LogGrid.rowCount(); ++row)
        calls << display.LogGrid.cellText(row, callColumn).trimmed();
    calls.sort();
    EXPECT_EQ(calls, (QStringList{wazText("N2XYZ"), wazText("W1AA"), wazText("W1BB"), wazText("W1CC"), wazText("W1DD"),
                                  wazText("W1EE"), wazText("W1FF"), wazText("W1GG"), wazText("W1HH")}));

    // 7. WAZ "Progress" on the Check Progress tab, the display's filter
    // removed: the page opens with K1<A> escaped.
    main.TabbedDialog.setTab(2);
    dialogs->answerMsgBox(platform::vbYes);
    const int pages = static_cast<int>(opened.paths().size());
    QTest::mouseClick(checkProgressTab().WorkedAllCmd[2].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), pages + 1);
    const QString page = opened.paths().back();
    EXPECT_TRUE(page.endsWith(wazText(".htm"))) << page.toStdString();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.contains("K1&lt;A&gt;")) << "the callsign escaped";
    EXPECT_FALSE(html.contains("K1<A>"));
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(errorLog().contains(wazText("ABCD-1234"))) << "the key never reaches the error log";
}

} // namespace
