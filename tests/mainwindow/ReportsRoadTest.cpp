// The general reports in the shown main window, on a generated log: Card
// Aging with its expiry question declined, QSL Stats clearing the display's
// filter, the DXCC summary window's Update and Summary page, the Log QSOs tab's Report with
// the grid's visible columns in their order, an aborted log report on a
// large log, and a Recompute that finds the progress as it was.
#include "QSORecordFixture.h"

#include "common/Cp1252.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/logpage/LogPageLayout.h"
#include "platform/forms/EventLoop.h"
#include "reports/CheckProgressTab.h"
#include "reports/DXCCSummary.h"
#include "reports/LogReport.h"
#include "reports/LogReportAbort.h"
#include "reports/QSLAgingReport.h"
#include "reports/QSLStatistics.h"
#include "support/Golden.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The stations of the generated logs: a call prefix and its entity.
struct RoadStation {
    const char* call;
    const char* prefix;
    const char* entity;
};
constexpr RoadStation kRoadStations[] = {{"W1", "K", "291"},  {"DL1", "DL", "230"}, {"G3", "G", "223"},
                                         {"JA1", "JA", "339"}, {"VK2", "VK", "150"}, {"F5", "F", "227"}};
const char* const kRoadBands[] = {"20M", "40M", "15M", "10M", "80M"};
const double kRoadFreqs[] = {14.025, 7.025, 21.025, 28.025, 3.525};
const char* const kRoadModes[] = {"CW", "SSB", "FT8"};

// n QSOs written into the closed log in one transaction, from 2022-01-01 over
// about two years: stations of six entities on five bands and three modes;
// every 7th QSO confirmed by card, every 11th from the 3rd by LoTW, every
// 13th from the 5th by eQSL, except the VK stations' and JA's on 80 m; every
// 5th from the 2nd not confirmed by card a card sent and requested
// (QSL_Sent "Y", QSL_Rcvd "R") ten days after the QSO; the others
// unconfirmed with no card sent.
void writeRoadLog(const QString& file, int n) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    const double first = platform::ole::fromParts(2022, 1, 1, 12, 0, 0);
    const double step = 720.0 / n;
    const auto text = [&rs](int item, const QString& value) { rs.setValue(CorvelModule::QSOFieldName(item), value); };
    db.beginTrans();
    for (int i = 0; i < n; ++i) {
        const RoadStation& s = kRoadStations[i % 6];
        const double begin = first + i * step;
        rs.addNew();
        text(Item::Call, QString::fromLatin1(s.call) + QChar('A' + (i / 6) % 26) + QChar('A' + (i / 156) % 26));
        text(Item::DXCCPrefix, QString::fromLatin1(s.prefix));
        text(Item::DXCCID, QString::fromLatin1(s.entity));
        text(Item::Band, QString::fromLatin1(kRoadBands[(i / 2) % 5]));
        text(Item::Mode, QString::fromLatin1(kRoadModes[(i / 3) % 3]));
        rs.setValue(CorvelModule::QSOFieldName(Item::Freq), kRoadFreqs[(i / 2) % 5]);
        rs.setValue(CorvelModule::QSOFieldName(Item::QSO_Begin), dao::Value::date(begin));
        rs.setValue(CorvelModule::QSOFieldName(Item::QSO_End), dao::Value::date(begin));
        text(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
        rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER), i + 1);
        // VK never confirms, JA never on 80 m.
        const bool confirms = i % 6 != 4 && !(i % 6 == 3 && (i / 2) % 5 == 4);
        const bool card = confirms && i % 7 == 0;
        const bool requested = !card && i % 5 == 2;
        text(Item::QSL_Sent, card || requested ? QStringLiteral("Y") : QStringLiteral("N"));
        text(Item::QSL_Rcvd, card ? QStringLiteral("Y") : requested ? QStringLiteral("R") : QStringLiteral("N"));
        if (requested)
            rs.setValue(CorvelModule::QSOFieldName(Item::QSLSDATE), dao::Value::date(std::floor(begin) + 10));
        text(Item::APP_Varnoke_LotW_QSL_RCVD, confirms && i % 11 == 3 ? QStringLiteral("Y") : QStringLiteral("N"));
        text(Item::APP_Varnoke_EQSL_QSL_RCVD, confirms && i % 13 == 5 ? QStringLiteral("Y") : QStringLiteral("N"));
        rs.update();
    }
    db.commitTrans();
    rs.close();
    db.close();
}

// The Progress table's rows as text, in the order of their entity.
QStringList progressRows() {
    QStringList rows;
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("Progress"));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int f = 0; f < rs.fieldCount(); ++f)
            cells << rs.value(f).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    rs.close();
    rows.sort();
    return rows;
}

int countRows(dao::Database& db, const char* criteria) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QString::fromLatin1(criteria));
    const int n = rs.recordCount();
    rs.close();
    return n;
}

QStringList fileLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << "the file ends with a complete line";
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class ReportsRoadTest : public QSORecordTest {
protected:
    CorvelMain& startOnRoadLog(int n) {
        clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
        CorvelMain& main = startOnNewLog();
        CorvelModule::CloseLog();
        writeRoadLog(defaultLog(), n);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        EXPECT_TRUE(CorvelModule::LogOpen());
        showActive(main);
        return main;
    }
    // The Check Progress tab's Recompute, answered Yes.
    void recompute() {
        corvelMain().TabbedDialog.setTab(2);
        dialogs->answerMsgBox(platform::vbYes);
        QTest::mouseClick(checkProgressTab().ReComputeCmd.button(), Qt::LeftButton);
        ASSERT_EQ(checkProgressTab().ProgressLabel.caption(), QStringLiteral("Recompute complete"))
            << messages().join(QLatin1Char('\n')).toStdString();
    }
    // The tab's Card Aging and QSL Stats buttons, clicked on the tab.
    static void statsButton(int index) {
        corvelMain().TabbedDialog.setTab(2);
        QTest::mouseClick(checkProgressTab().StatsCmd[index].button(), Qt::LeftButton);
    }
    static void cardAging() { statsButton(0); }
    static void qslStats() { statsButton(1); }
};

TEST_F(ReportsRoadTest, TheReportsOfTheCheckProgressAndLogTabsLeaveTheProgressAsItWas) {
    constexpr int kQSOs = 300;
    CorvelMain& main = startOnRoadLog(kQSOs);
    {
        UrlCatcher recomputeReport;
        ASSERT_NO_FATAL_FAILURE(recompute());
    }
    const QStringList progress = progressRows();
    ASSERT_FALSE(progress.isEmpty());
    UrlCatcher opened;
    LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();

    // Card Aging with an expiration age: the marking declined, the report
    // opened as its golden copy, no request marked expired.
    Options::SetExpirationAge(QStringLiteral("52"));
    dialogs->answerMsgBox(platform::vbNo);
    cardAging();
    ASSERT_EQ(opened.paths().size(), 1);
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(QStringLiteral("Mark as 'expired' all QSOs")));
    {
        QFile aging(opened.paths().back());
        ASSERT_TRUE(aging.open(QIODevice::ReadOnly));
        testsupport::expectGolden(aging.readAll(), QStringLiteral("mainwindow"),
                                  QStringLiteral("reports-road-qsl-aging.txt"));
    }
    dao::Database db = CorvelModule::GetLogDatabase();
    EXPECT_EQ(countRows(db, "QSL_Rcvd = 'X'"), 0);
    int requested = 0; // every 5th from the 2nd, unless a card confirmed it
    for (int i = 0; i < kQSOs; ++i)
        requested += i % 5 == 2 && !(i % 7 == 0 && i % 6 != 4 && !(i % 6 == 3 && (i / 2) % 5 == 4)) ? 1 : 0;
    EXPECT_EQ(countRows(db, "QSL_Rcvd = 'R'"), requested);
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // QSL Stats on a display filtered to 20 m, the filter's removal accepted:
    // the report counts every QSO and the display shows them all again.
    ASSERT_TRUE(filter.FilterDisplay(QStringLiteral("Band = '20M'"), QStringLiteral("20M"), false));
    ASSERT_LT(CorvelModule::LogDisplayRecordset().recordCount(), kQSOs);
    dialogs->answerMsgBox(platform::vbYes);
    qslStats();
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(QStringLiteral("The Log Page Display is currently filtered")));
    EXPECT_TRUE(filter.GetLogFilter().isEmpty());
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), kQSOs);
    ASSERT_EQ(opened.paths().size(), 2);
    const QStringList stats = fileLines(opened.paths().back());
    const QString total = stats.isEmpty() ? QString() : stats.last();
    EXPECT_TRUE(total.trimmed().startsWith(QStringLiteral("Total")) &&
                total.contains(QRegularExpression(QStringLiteral("\\b300\\b"))))
        << total.toStdString();
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // The DXCC summary window's Update counts the six entities worked.
    DXCCSummary& summary = dxccSummary();
    summary.show();
    QTest::mouseClick(summary.DisplayProgressCmd.button(), Qt::LeftButton);
    EXPECT_EQ(summary.DeletedGrid.textMatrix(5, 1), QStringLiteral(" 6")) << "Mixed, worked";
    EXPECT_EQ(summary.UnDeletedGrid.textMatrix(5, 1), QStringLiteral(" 6"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // Its Summary button's page: named for the day, opened, its call escaped
    // and its bytes Windows-1252 as its head declares.
    QTest::mouseClick(summary.ReportSummaryCmd.button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 3);
    EXPECT_TRUE(opened.paths().back().endsWith(QStringLiteral("/K1ABC DXCC-TOPList Summary 2024-04-01.htm")))
        << opened.paths().back().toStdString();
    {
        QFile page(opened.paths().back());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QByteArray bytes = page.readAll();
        EXPECT_TRUE(bytes.contains("charset=windows-1252"));
        EXPECT_TRUE(bytes.contains("K1ABC DXCC-TOPList Summary Report ")) << bytes.left(600).toStdString();
        // One byte a character: every text of the page is within the page's
        // code set, and a character beyond it would be a numeric reference.
        EXPECT_TRUE(std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
        EXPECT_EQ(Common::Cp1252::encode(QString::fromLatin1(bytes)), bytes);
    }
    EXPECT_FALSE(logSession().lock().commandInProgress());
    summary.hide();

    // The Log QSOs tab's Report, with the Mode column hidden and the Call
    // column moved first: the heading holds the visible columns in the
    // grid's order.
    main.TabbedDialog.setTab(0);
    platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
    const int callColumn = CorvelModule::LogGridItemColumn(QStringLiteral("Call"));
    const int modeColumn = CorvelModule::LogGridItemColumn(QStringLiteral("Mode"));
    ASSERT_GE(callColumn, 0);
    ASSERT_GE(modeColumn, 0);
    grid.setColumnVisible(modeColumn, false);
    grid.setColumnPosition(callColumn, 0);
    std::vector<std::pair<int, QString>> shown; // position, caption
    for (int column = 0; column < grid.columnCount(); ++column)
        if (grid.columnVisible(column))
            shown.emplace_back(grid.columnPosition(column), grid.columnCaption(column).trimmed());
    std::sort(shown.begin(), shown.end());
    QTest::mouseClick(logPageDisplay().ReportLogCmd.button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 4);
    const QStringList report = fileLines(opened.paths().back());
    ASSERT_EQ(report.size(), 7 + kQSOs);
    const QString heading = report[6];
    EXPECT_TRUE(heading.trimmed().startsWith(grid.columnCaption(callColumn).trimmed())) << heading.toStdString();
    EXPECT_FALSE(heading.contains(grid.columnCaption(modeColumn).trimmed())) << "the hidden column";
    qsizetype at = 0;
    for (const auto& [position, caption] : shown) {
        const qsizetype found = heading.indexOf(caption, at);
        EXPECT_GE(found, at) << caption.toStdString() << " in " << heading.toStdString();
        at = found < 0 ? at : found + caption.size();
    }
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // Recompute again: the reports changed no progress.
    ASSERT_NO_FATAL_FAILURE(recompute());
    EXPECT_EQ(progressRows(), progress);
}

TEST_F(ReportsRoadTest, AnAbortedLogReportKeepsItsRowsSoFarUnopenedAndGivesTheTabsBack) {
    constexpr int kQSOs = 20000;
    CorvelMain& main = startOnRoadLog(kQSOs);
    main.TabbedDialog.setTab(0);
    // The frame's events at every row, and the operator's Abort once the
    // bar has passed half way.
    platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    QSOCommands& commands = qsoCommands();
    int barAtAbort = -1;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        if (barAtAbort < 0 && commands.LogReportFrame.visible() && commands.LogReportProgress.value() >= 500) {
            barAtAbort = commands.LogReportProgress.value();
            QTest::mouseClick(commands.AbortLogReportCmd.button(), Qt::LeftButton);
        }
    });
    operatorHand.start(0);
    UrlCatcher opened;
    QTest::mouseClick(logPageDisplay().ReportLogCmd.button(), Qt::LeftButton);
    operatorHand.stop();
    platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);

    ASSERT_GE(barAtAbort, 500);
    EXPECT_TRUE(opened.paths().isEmpty()) << "an aborted report is not opened";
    const QDate today = clock.nowUtc().toLocalTime().date();
    const QString path = CorvelModule::LogReportPathname(
        QStringLiteral("K1ABC"), platform::ole::fromDate(today.year(), today.month(), today.day()));
    const QStringList lines = fileLines(path);
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("K1ABC Log Report ") + CorvelModule::ReportDateFormat(
                                                                  platform::ole::fromDate(today.year(), today.month(),
                                                                                          today.day()),
                                                                  QString()));
    EXPECT_EQ(lines[2], QStringLiteral("   Filter: none"));
    const qsizetype rows = lines.size() - 7;
    EXPECT_GE(rows, kQSOs / 2 - 1) << "the rows written up to the abort";
    EXPECT_LT(rows, kQSOs) << "the report stopped at the abort";
    EXPECT_TRUE(main.TabbedDialog.visible());
    EXPECT_EQ(main.TabbedDialog.tab(), 0) << "the Log QSOs tab, under the frame while it ran";
    EXPECT_FALSE(commands.LogReportFrame.visible());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// With no program of the desktop to open a report, each report button still
// ends with a word: the message names the report's full path, where the
// finished report is.
TEST_F(ReportsRoadTest, AReportTheDesktopCannotOpenIsNamedWithItsFullPath) {
    CorvelMain& main = startOnRoadLog(30);
    const QDate today = clock.nowUtc().toLocalTime().date();
    const QString logReport = CorvelModule::LogReportPathname(
        QStringLiteral("K1ABC"), platform::ole::fromDate(today.year(), today.month(), today.day()));
    // The path a message names: its line of its own.
    const auto namedPath = [this]() -> QString {
        const QStringList lines = dialogs->calls().back().text.split(QLatin1Char('\n'));
        return lines.size() == 5 ? lines[2] : QString();
    };
    const struct {
        const char* what;
        std::function<void()> click;
        QString path; // the report's, when the test knows it
    } buttons[] = {
        {"the Log QSOs tab's Report",
         [&] {
             main.TabbedDialog.setTab(0);
             QTest::mouseClick(logPageDisplay().ReportLogCmd.button(), Qt::LeftButton);
         },
         QFileInfo(logReport).absoluteFilePath()},
        {"QSL Stats", [] { qslStats(); }, QString()},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.what);
        const size_t shown = dialogs->calls().size();
        dialogs->answerMsgBox(platform::vbOK);
        b.click();
        ASSERT_EQ(dialogs->calls().size(), shown + 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogs->calls().back().text.startsWith(QStringLiteral("No program on this desktop opened the file")))
            << dialogs->calls().back().text.toStdString();
        const QFileInfo named(namedPath());
        EXPECT_TRUE(named.isAbsolute()) << named.filePath().toStdString();
        EXPECT_TRUE(named.isFile()) << named.filePath().toStdString();
        EXPECT_GT(named.size(), 0);
        if (!b.path.isEmpty())
            EXPECT_EQ(named.filePath(), b.path);
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
}

} // namespace
