// The DXCC summary window: its counts (worked, confirmed and verified per
// mode and band, the Honor Roll of current entities, the HF totals and the
// Challenge), a count refused while one runs, the view option, the resize
// rule and the close box; and its two reports against their golden copies.
#include "awards/ProgressLog.h"
#include "support/Golden.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "reports/DXCCSummary.h"
#include "reports/ReportFile.h"
#include "support/DialogScript.h"
#include "support/Screenshot.h"
#include "support/UrlCatcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QByteArray summaryFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

QString windowSetting(const char* key) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Windows"),
                                    QString::fromLatin1(key), QString());
}

class DXCCSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        Options::SetUserMode1Combo(QStringLiteral("PSK"));
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("summary.mdb")),
                                          {{"1", "VE"}, {"230", "DL"}, {"999", "XX"}});
        platform::Clock::install(&clock);
    }
    void TearDown() override {
        platform::Clock::install(nullptr);
        platform::forms::destroyDefaultInstances();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // Sets fields of an entity's row (index, letter); BANDMODES by its text.
    void setRow(const char* code, std::initializer_list<std::pair<int, QString>> values, bool valid = true) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("Progress"), QStringLiteral("CountryCode = '%1'").arg(code));
        rs.edit();
        rs.setValue(2, valid);
        for (const auto& [field, value] : values)
            rs.setValue(field, value);
        rs.update();
    }
    // Three entities with one case per counting rule.
    void fillLog() {
        using StatusString::SetProgress;
        const auto L = [](const char* s) { return QString::fromLatin1(s); };
        // VE: verified CW on 20M; phone on 40M confirmed; 6M gives no HF credit.
        QString ve(44, QLatin1Char(' '));
        ve = SetProgress(SetProgress(SetProgress(ve, 7, 15, L("V")), 5, 14, L("F")), 12, 15, L("V"));
        setRow("1", {{19, L("V")}, {15, L("V")}, {14, L("F")}, {7, L("V")}, {5, L("F")}, {12, L("V")}, {18, ve}});
        // DL: a "Q" and an "R" count as worked only; an "E" in an HF position is confirmed.
        QString dl(44, QLatin1Char(' '));
        dl = SetProgress(SetProgress(dl, 6, 16, L("E")), 3, 14, L("Q"));
        setRow("230", {{19, L("W")}, {16, L("Q")}, {14, L("R")}, {4, L("R")}, {13, L("V")}, {17, L("F")}, {18, dl}});
        // XX is deleted: confirmed, on 20M too, and worked in CW.
        setRow("999", {{19, L("F")}, {7, L("F")}, {15, L("W")}}, false);
    }
    // Worked, confirmed and verified of a row.
    static QString counts(const platform::forms::FlexGrid& grid, int row) {
        return grid.textMatrix(row, 1) + QLatin1Char('|') + grid.textMatrix(row, 2) + QLatin1Char('|') +
               grid.textMatrix(row, 3);
    }
    // The window shown at its design size, its events run.
    DXCCSummary& shown() {
        DXCCSummary& w = dxccSummary();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.window()));
        QCoreApplication::processEvents();
        return w;
    }

    testsupport::TempDir dir;
    dao::Database db;
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC)};
};

TEST_F(DXCCSummaryTest, CountsCurrentAndDeletedEntities) {
    fillLog();
    CorvelModule::ComputeSummaryGrids();
    DXCCSummary& w = dxccSummary();
    const platform::forms::FlexGrid& all = w.DeletedGrid;
    const platform::forms::FlexGrid& current = w.UnDeletedGrid;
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
    // Shown, the grid of every entity in view, the bar gone and every button usable again.
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(all.visible());
    EXPECT_FALSE(current.visible());
    EXPECT_FALSE(w.SummaryProgress.visible());
    for (const platform::forms::CommandButton* b :
         {&w.DisplayProgressCmd, &w.ReportProgressCmd, &w.ReportSummaryCmd, &w.ReportSubmissionCmd})
        EXPECT_TRUE(b->enabled());
    EXPECT_TRUE(w.ViewUnDeletedButton.enabled());
}

// While the rows are counted the buttons are disabled, and a request that
// still comes (the award window's Summary, a click) is refused: the counts
// come out once, and no report is written from half-counted grids.
TEST_F(DXCCSummaryTest, ARequestWhileCountingIsRefused) {
    fillLog();
    DXCCSummary& w = dxccSummary();
    CorvelModule::ComputeSummaryGrids();
    const QString before = counts(w.DeletedGrid, 23);
    UrlCatcher desktop;
    bool ran = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            ran = true;
            EXPECT_TRUE(CorvelModule::SummaryGridsComputing());
            EXPECT_FALSE(w.DisplayProgressCmd.enabled());
            EXPECT_FALSE(w.ReportProgressCmd.enabled());
            EXPECT_FALSE(w.ReportSummaryCmd.enabled());
            EXPECT_FALSE(w.ViewDeletedButton.enabled());
            CorvelModule::ComputeSummaryGrids();
            w.ReportProgressCmd_Click();
            w.ReportSummaryCmd_Click();
        },
        Qt::QueuedConnection);
    w.DisplayProgressCmd_Click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(counts(w.DeletedGrid, 23), before);
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_TRUE(w.DisplayProgressCmd.enabled());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(DXCCSummaryTest, AnEmptyTableLeavesBlankCountsAndTheUpdateButtonCountsWhateverTheLock) {
    dao::Recordset all = db.openRecordset(QStringLiteral("Progress"));
    for (; !all.eof(); all.moveNext())
        all.deleteRow();
    all.close();
    CorvelModule::ComputeSummaryGrids();
    const platform::forms::FlexGrid& grid = dxccSummary().UnDeletedGrid;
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
    // Update neither waits for another command's lock nor takes or frees it.
    logSession().lock().SetCommandInProgress(true);
    dxccSummary().DisplayProgressCmd.onClick();
    EXPECT_EQ(counts(grid, 5), QStringLiteral(" 1| | "));
    EXPECT_TRUE(logSession().lock().commandInProgress());
    logSession().lock().SetCommandInProgress(false);
    bool lockTaken = false;
    QObject::connect(&logSession().lock(), &CommandLock::commandLockChanged, [&](bool locked) { lockTaken |= locked; });
    dxccSummary().DisplayProgressCmd.onClick();
    EXPECT_EQ(counts(grid, 5), QStringLiteral(" 1| | "));
    EXPECT_FALSE(lockTaken);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// The options swap the grids and the caption at once, without counting; a
// count shows the grid the option names.
TEST_F(DXCCSummaryTest, TheViewOptionSwapsTheGrids) {
    fillLog();
    CorvelModule::ComputeSummaryGrids();
    DXCCSummary& w = dxccSummary();
    EXPECT_EQ(w.caption(), QStringLiteral("DXCC Summary (includes deleted countries)"));
    setRow("230", {{19, QStringLiteral("V")}});
    w.ViewUnDeletedButton.setValue(true);
    EXPECT_TRUE(w.UnDeletedGrid.visible());
    EXPECT_FALSE(w.DeletedGrid.visible());
    EXPECT_EQ(w.caption(), QStringLiteral("DXCC Summary (excludes deleted countries)"));
    EXPECT_EQ(counts(w.UnDeletedGrid, 5), QStringLiteral(" 2| 1| 1")); // not counted again
    CorvelModule::ComputeSummaryGrids();
    EXPECT_TRUE(w.UnDeletedGrid.visible());
    EXPECT_EQ(w.caption(), QStringLiteral("DXCC Summary (excludes deleted countries)"));
    w.ViewDeletedButton.setValue(true);
    EXPECT_TRUE(w.DeletedGrid.visible());
    EXPECT_FALSE(w.UnDeletedGrid.visible());
}

// Too short, the grids keep six text lines and the window grows back; too
// narrow, it grows back to the report frame and a margin. The grids follow
// the width, the frames the grids.
TEST_F(DXCCSummaryTest, ResizingKeepsTheMinimumAndTheFramesFollowTheGrids) {
    DXCCSummary& w = shown();
    EXPECT_TRUE(testsupport::grabNotBlank(w.window(), QStringLiteral("DXCCSummary")));
    const double lines6 = 6 * w.DisplayProgressCmd.textHeight(QStringLiteral("A"));
    const double fixed = w.SummaryProgress.height() + w.AwardFrame.height() + w.SummaryFrame.height() + 8 * 120;
    const double g = w.DeletedGrid.left(); // the design's margin, spread with the font
    const double minWidth = w.ReportFrame.left() + w.ReportFrame.width() + g;
    const struct {
        double width, height, expectedWidth, expectedHeight;
    } cases[] = {
        {9000, 8000, 9000, 8000},
        {9000, 1500, 9000, fixed + lines6},
        {2000, 8000, minWidth, 8000},
        {1000, 1000, minWidth, fixed + lines6},
    };
    for (const auto& c : cases) {
        w.setWidth(c.width);
        w.setHeight(c.height);
        QCoreApplication::processEvents();
        EXPECT_NEAR(w.width(), c.expectedWidth, 15) << c.width << "x" << c.height;
        EXPECT_NEAR(w.height(), c.expectedHeight, 15) << c.width << "x" << c.height;
        const double grid = std::max(w.height() - fixed, lines6);
        EXPECT_NEAR(w.DeletedGrid.height(), grid, 15) << c.width << "x" << c.height;
        EXPECT_NEAR(w.UnDeletedGrid.width(), w.width() - 3 * g, 15) << c.width << "x" << c.height;
        EXPECT_NEAR(w.SummaryProgress.top(), 120 + grid + 60, 15) << c.width << "x" << c.height;
        EXPECT_NEAR(w.ReportFrame.top(), w.AwardFrame.top() + w.AwardFrame.height() + 120, 15) << c.width << "x" << c.height;
        EXPECT_EQ(w.ReportFrame.top(), w.SummaryFrame.top());
    }
}

TEST_F(DXCCSummaryTest, TheCloseBoxHidesItKeepingItsCountsAndPlace) {
    fillLog();
    CorvelModule::ComputeSummaryGrids();
    DXCCSummary& w = shown();
    w.ViewUnDeletedButton.setValue(true);
    w.move(1500, 1200, 7000, 8000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.unload(0));
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_NEAR(windowSetting("DXCCSummaryLeft").toDouble(), w.left(), 15);
    EXPECT_NEAR(windowSetting("DXCCSummaryWidth").toDouble(), 7000, 15);
    w.show();
    EXPECT_TRUE(w.UnDeletedGrid.visible());
    EXPECT_EQ(counts(w.UnDeletedGrid, 5), QStringLiteral(" 2| 1| 1"));

    // The program's end unloads it; the next run's window comes back there.
    EXPECT_TRUE(w.unload(2));
    platform::forms::destroyDefaultInstances();
    DXCCSummary& next = dxccSummary();
    next.load();
    EXPECT_NEAR(next.width(), 7000, 15);
    EXPECT_NEAR(next.height(), 8000, 15);
}

// Both reports of the counted log against their golden copies: a callsign
// with "/" and "<", a digital mode with "&" and a letter outside
// Windows-1252, the operator's optional HTML written as it stands.
TEST_F(DXCCSummaryTest, TheReportsMatchTheirGoldenCopies) {
    fillLog();
    Options::SetMyCallsign(QStringLiteral("hb9/w1<aw"));
    Options::SetUserMode1Combo(QStringLiteral("PSK&\u0416"));
    Options::SetDXCCSummaryHTML(QStringLiteral("<p>QSL via <b>the bureau</b> &amp; LoTW</p>"));
    CorvelModule::ComputeSummaryGrids();
    UrlCatcher desktop;
    const QString progress = dir.file(QStringLiteral("progress.txt"));
    const QString summary = dir.file(QStringLiteral("summary.htm"));
    dxccSummary().ReportProgressCmd_Click();
    CorvelModule::GenerateDXCCProgressReport(progress);
    CorvelModule::GenerateDXCCSummaryReport(summary);
    testsupport::expectGolden(summaryFileBytes(progress), QStringLiteral("reports"), QStringLiteral("dxcc-progress.txt"));
    testsupport::expectGolden(summaryFileBytes(summary), QStringLiteral("reports"), QStringLiteral("dxcc-summary.htm"));
    EXPECT_EQ(desktop.paths().mid(1), (QStringList{progress, summary}));

    // The button's default file: the callsign as typed, "/" made "-", the
    // day's date; a second report that day replaces the first.
    const QString named = CorvelModule::DXCCProgressReportPathname(Options::MyCallsign(), CorvelModule::ReportLocalNow());
    EXPECT_EQ(QFileInfo(named).fileName(), QStringLiteral("hb9-w1<aw Progress 2026-12-28.txt"));
    ASSERT_EQ(desktop.paths().value(0), named);
    dxccSummary().ReportProgressCmd_Click();
    EXPECT_EQ(summaryFileBytes(named), summaryFileBytes(progress));
    EXPECT_EQ(QFileInfo(CorvelModule::DXCCSummaryReportPathname(Options::MyCallsign(), CorvelModule::ReportLocalNow()))
                  .fileName(),
              QStringLiteral("hb9-w1<aw DXCC-TOPList Summary 2026-12-28.htm"));
    QFile::remove(named);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

// Grids as no count leaves them: no digital mode, blank cells, counts wider
// than their columns.
TEST_F(DXCCSummaryTest, TheReportsPrintBlankCellsAsZeroAndWideCountsWhole) {
    Options::SetUserMode1Combo(QString());
    DXCCSummary& w = dxccSummary();
    CorvelModule::InitializeSummaryGrid(w.DeletedGrid);
    CorvelModule::InitializeSummaryGrid(w.UnDeletedGrid);
    w.DeletedGrid.setTextMatrix(5, 2, QStringLiteral(" 1234"));
    w.DeletedGrid.setTextMatrix(CorvelModule::kSummaryHFModeCountriesRow, 2, QStringLiteral(" 12345"));
    UrlCatcher desktop;
    const QString progress = dir.file(QStringLiteral("progress.txt"));
    const QString summary = dir.file(QStringLiteral("summary.htm"));
    CorvelModule::GenerateDXCCProgressReport(progress);
    CorvelModule::GenerateDXCCSummaryReport(summary);
    const QList<QByteArray> lines = summaryFileBytes(progress).split('\n');
    ASSERT_GE(lines.size(), 54);
    EXPECT_EQ(lines[3], QByteArray("    mixed    000\r"));
    EXPECT_EQ(lines[9], QByteArray("    mixed    1234\r"));
    EXPECT_EQ(lines[13], QByteArray(13, ' ') + '\r');
    EXPECT_EQ(lines[26], QByteArray("    modes   12345\r"));
    EXPECT_EQ(lines[38], QByteArray(13, ' ') + '\r');
    EXPECT_EQ(lines[53], QByteArray("    toplist 0000\r"));
    const QByteArray page = summaryFileBytes(summary);
    EXPECT_TRUE(page.contains("<td width=\"35%\" align=\"left\"><font face=\"Arial\"><b>-</b></font></td>"));
    EXPECT_EQ(page.count("<td width=\"10%\" align=\"center\"><font face=\"Arial\">0</font></td>"), 24 * 6 - 2);
    EXPECT_FALSE(page.contains("QSL via")); // no optional HTML, no preface
    EXPECT_EQ(desktop.paths(), (QStringList{progress, summary}));
}

TEST_F(DXCCSummaryTest, AFileThatCannotBeWrittenIsTold) {
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    const QString path = dir.file(QStringLiteral("no such folder/report"));
    for (void (*generate)(const QString&) : {&CorvelModule::GenerateDXCCProgressReport,
                                              &CorvelModule::GenerateDXCCSummaryReport}) {
        dialogs.answerMsgBox(platform::vbOK);
        generate(path);
    }
    ASSERT_EQ(dialogs.calls().size(), 2u);
    for (const auto& call : dialogs.calls())
        EXPECT_EQ(call.text, QStringLiteral("Unable to open the file ") + path +
                                 QStringLiteral(" for output; a report cannot be generated"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    // The progress report also names itself in the error log; the summary
    // only tells the operator.
    const QString errors = QString::fromUtf8(summaryFileBytes(dir.file(QStringLiteral("ErrorLog.txt"))));
    EXPECT_EQ(errors.count(QStringLiteral("program error 75 in module CorvelModule.GenerateDXCCProgressReport")), 1)
        << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("GenerateDXCCSummaryReport")));
}

// A file that takes no more bytes (a full disk): the report ends as an error
// under its own name, told in the error log only, and is not shown.
TEST_F(DXCCSummaryTest, AReportTheDiskCannotHoldIsAnErrorAndIsNotShown) {
    fillLog();
    CorvelModule::ComputeSummaryGrids();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    const QString progress = dir.file(QStringLiteral("progress.txt"));
    const QString summary = dir.file(QStringLiteral("summary.htm"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), progress));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), summary));
    CorvelModule::GenerateDXCCProgressReport(progress);
    CorvelModule::GenerateDXCCSummaryReport(summary);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    const QString errors = QString::fromUtf8(summaryFileBytes(dir.file(QStringLiteral("ErrorLog.txt"))));
    EXPECT_TRUE(errors.contains(QStringLiteral("program error 57 in module CorvelModule.GenerateDXCCProgressReport")))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("program error 57 in module CorvelModule.GenerateDXCCSummaryReport")))
        << errors.toStdString();
}

// A script's "appendreport" left set: both reports still replace their file
// and are opened.
TEST_F(DXCCSummaryTest, TheReportsReplaceTheirFileWhateverTheAppendOption) {
    fillLog();
    CorvelModule::ComputeSummaryGrids();
    UrlCatcher desktop;
    const QString progress = dir.file(QStringLiteral("progress.txt"));
    const QString summary = dir.file(QStringLiteral("summary.htm"));
    CorvelModule::GenerateDXCCProgressReport(progress);
    CorvelModule::GenerateDXCCSummaryReport(summary);
    const QByteArray once = summaryFileBytes(progress);
    const QByteArray page = summaryFileBytes(summary);
    CorvelModule::SetReportAppendFlag(true);
    CorvelModule::GenerateDXCCProgressReport(progress);
    CorvelModule::GenerateDXCCSummaryReport(summary);
    CorvelModule::SetReportAppendFlag(false);
    EXPECT_EQ(summaryFileBytes(progress), once);
    EXPECT_EQ(summaryFileBytes(summary), page);
    EXPECT_EQ(desktop.paths(), (QStringList{progress, summary, progress, summary}));
}

} // namespace
