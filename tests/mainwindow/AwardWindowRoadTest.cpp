// The award tracking window opened from the main window's "RAT" button on a
// log of fifty QSOs saved by the program itself, driven with the mouse: the
// DXCC tab's status boxes, a row's detail grid, a band cell's double-click
// filtering the Log Page Display, and the window's close and return after a
// restart.
#include "QSORecordFixture.h"

#include "AwardGridClicks.h"

#include "awards/window/AwardProgressUI.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/forms/RecordsetModel.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QTableView>
#include <QTest>

namespace {

class AwardWindowRoad : public QSORecordTest {
protected:
    static void logQSO(const QString& call, const char* prefix, const char* band, const char* mode,
                       const QString& begin) {
        logTypedQSO(call, QString::fromLatin1(prefix), QString::fromLatin1(band), QString::fromLatin1(mode), begin);
    }
    // The DXCC grid's shown prefixes.
    static QStringList shownPrefixes() { return awardgrid::columnTexts(awardProgressUI().ProgressGrid, "Prefix"); }
    // The centre of a DXCC grid cell, scrolled into sight.
    static QPoint cellCentre(int row, const char* field) {
        return awardgrid::cellCentre(awardProgressUI().ProgressGrid, row, field);
    }
    static void clickBox(platform::forms::CheckBox& box) { awardgrid::clickBox(box); }
};

TEST_F(AwardWindowRoad, TheDXCCTabFiltersShowsDetailsFiltersTheLogAndComesBackOnItsTab) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));

    // Fifty QSOs with seven entities; Germany on 20 m CW every seventh.
    const char* prefixes[] = {"DL", "EA", "F", "G", "I", "JA", "K"};
    int germanyOn20 = 0;
    for (int i = 0; i < 50; ++i) {
        const char* prefix = prefixes[i % 7];
        const char* band = (i / 7) % 2 == 0 ? "20M" : "40M";
        const char* mode = (i / 14) % 2 == 0 ? "CW" : "SSB";
        if (i % 7 == 0 && band[0] == '2')
            ++germanyOn20;
        const QString call = QString::fromLatin1(prefix) + QString::number(1 + i % 9) +
                             QString(QLatin1Char(static_cast<char>('A' + i / 7))) + QStringLiteral("AA");
        const QString begin = QStringLiteral("2023-%1-%2 10:%3:00")
                                  .arg(1 + i / 28, 2, 10, QLatin1Char('0'))
                                  .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                  .arg(i, 2, 10, QLatin1Char('0'));
        logQSO(call, prefix, band, mode, begin);
    }
    ASSERT_EQ(rows().size(), 50u);

    // The RAT button opens the window; the DXCC tab lists every entity.
    awardProgressUI().hide();
    QTest::mouseClick(main.AwardProgressCmd.widget(), Qt::LeftButton);
    AwardProgressUI& ui = awardProgressUI();
    ASSERT_TRUE(ui.visible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.window()));
    ui.AwardTab.setTab(0);
    const QStringList all = shownPrefixes();
    for (const char* prefix : prefixes)
        ASSERT_TRUE(all.contains(QString::fromLatin1(prefix))) << prefix;
    const QString allCaption = ui.ProgressFrame.caption();

    // 1. "Worked" unticked: the worked entities leave the grid, the caption follows.
    ASSERT_EQ(ui.ProgressStatusCheck[1].caption(), QStringLiteral("Worked"));
    ASSERT_EQ(ui.ProgressStatusCheck[1].value(), 1);
    clickBox(ui.ProgressStatusCheck[1]);
    EXPECT_EQ(ui.ProgressStatusCheck[1].value(), 0);
    const QStringList unworked = shownPrefixes();
    EXPECT_EQ(unworked.size(), all.size() - 7);
    for (const char* prefix : prefixes)
        EXPECT_FALSE(unworked.contains(QString::fromLatin1(prefix))) << prefix;
    EXPECT_NE(ui.ProgressFrame.caption(), allCaption);
    EXPECT_TRUE(ui.ProgressFrame.caption().contains(QString::number(unworked.size())))
        << ui.ProgressFrame.caption().toStdString();
    clickBox(ui.ProgressStatusCheck[1]);
    ASSERT_EQ(shownPrefixes(), all);
    EXPECT_EQ(ui.ProgressFrame.caption(), allCaption);

    // 2. A click on a row: the detail grid shows its letters (row 1 phone,
    // row 2 CW; column 3 40M, column 5 20M). Spain, then Germany.
    for (const char* prefix : {"EA", "DL"}) {
        const int row = static_cast<int>(all.indexOf(QString::fromLatin1(prefix)));
        QTest::mouseClick(ui.ProgressGrid.tableView()->viewport(), Qt::LeftButton, {}, cellCentre(row, "Prefix"));
        EXPECT_TRUE(ui.DetailFrame.caption().startsWith(QString::fromLatin1(prefix) + QStringLiteral(" (")))
            << ui.DetailFrame.caption().toStdString();
        for (const auto& [mode, band] : {std::pair{1, 3}, {1, 5}, {2, 3}, {2, 5}})
            EXPECT_EQ(ui.DetailGrid.textMatrix(mode, band), QStringLiteral("W")) << prefix << mode << band;
        EXPECT_EQ(ui.DetailGrid.textMatrix(2, 1), QString()) << "nothing on 160 m";
    }
    const int germany = static_cast<int>(all.indexOf(QStringLiteral("DL")));

    // 3. A double-click on its 20M cell: "Log QSOs" shows Germany's 20 m QSOs.
    main.TabbedDialog.setTab(1);
    const QPoint twenty = cellCentre(germany, "M20");
    QTest::mouseClick(ui.ProgressGrid.tableView()->viewport(), Qt::LeftButton, {}, twenty);
    QTest::mouseDClick(ui.ProgressGrid.tableView()->viewport(), Qt::LeftButton, {}, twenty);
    EXPECT_EQ(main.TabbedDialog.tab(), 0);
    LogPageDisplay& display = logPageDisplay();
    EXPECT_EQ(display.FilterFrame.caption(), QStringLiteral("Filter: DXCC=DL and Band=20M"));
    EXPECT_EQ(display.LogGrid.rowCount(), germanyOn20);
    const int callColumn = display.LogGrid.model()->columnOf(QStringLiteral("Call"));
    for (int row = 0; row < display.LogGrid.rowCount(); ++row)
        EXPECT_TRUE(display.LogGrid.cellText(row, callColumn).startsWith(QStringLiteral("DL")));

    // Help: the page is named when it is missing, else opened.
    const QString help = folder() + QStringLiteral("/Help/Progress.htm");
    dialogs->answerMsgBox(platform::vbOK);
    QTest::mouseClick(ui.HelpCmd.widget(), Qt::LeftButton);
    ASSERT_FALSE(dialogs->calls().empty());
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("Missing help file: ") + help);
    {
        QDir().mkpath(folder() + QStringLiteral("/Help"));
        testsupport::writeFile(help, "<html></html>");
        UrlCatcher opened;
        const size_t boxes = dialogs->calls().size();
        QTest::mouseClick(ui.HelpCmd.widget(), Qt::LeftButton);
        EXPECT_EQ(dialogs->calls().size(), boxes);
        EXPECT_EQ(opened.paths(), QStringList{help});
    }

    // 4. The operator's close hides the window; WAZ was the last tab.
    ui.AwardTab.setTab(5);
    ui.window()->close();
    EXPECT_TRUE(ui.isLoaded());
    EXPECT_FALSE(ui.visible());
    EXPECT_EQ(stored("Configuration", "RATVisible"), QStringLiteral("False"));

    // After a restart the button opens it again on that tab.
    CorvelMain& next = restart();
    EXPECT_EQ(stored("Configuration", "RATTab"), QStringLiteral("5"));
    ASSERT_NO_FATAL_FAILURE(showActive(next));
    EXPECT_FALSE(awardProgressUI().visible()) << "closed when the program ended";
    QTest::mouseClick(next.AwardProgressCmd.widget(), Qt::LeftButton);
    EXPECT_TRUE(awardProgressUI().visible());
    EXPECT_EQ(awardProgressUI().AwardTab.tab(), 5);
    EXPECT_EQ(stored("Configuration", "RATVisible"), QStringLiteral("True"));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("Error"))) << errorLog().toStdString();
}

} // namespace
