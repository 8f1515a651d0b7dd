// The two reports of the DXCC summary window: the progress report (plain
// text, fixed lines) and the summary page (HTML). Both copy the grids as the
// window's last count left them and compute nothing from the log.
#include "reports/DXCCSummary.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "logdb/logfile/LogSession.h"
#include "platform/sys/Shell.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/ReportSteps.h"
#include "reports/html/HtmlReport.h"

#include <QFileInfo>
#include <QWidget>

namespace dxccsummaryreports {

namespace {

// Part of both the default file name and the page title, so a change here renames the files as
// well.
const QString kSummaryName = QStringLiteral("DXCC-TOPList Summary");
const QString kFont = QStringLiteral("Arial");

// The hourglass on the summary window and the main window for the scope.
class Hourglass {
public:
    // Keeps no record of the pointer shown before; the end of the scope sets the default one,
    // whatever was there.
    Hourglass() {
        dxccSummary().window()->setCursor(Qt::WaitCursor);
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
    }
    // Runs on every way out of a report, the early return after a failed open included. Exceptions
    // are swallowed because one leaving a destructor ends the program.
    ~Hourglass() {
        try {
            dxccSummary().window()->unsetCursor();
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        } catch (...) {
        }
    }
    // A copy would put the pointers back at its own end while the report is still running.
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// A count with at least the digits given, zero-padded ("000"); a blank cell
// is 0 and a larger count keeps all its digits.
QString paddedCount(const platform::forms::FlexGrid& grid, int row, int col, int digits) {
    // With 3 digits a cell of "7" gives "007", a blank one "000", and 1234 stays "1234".
    return QStringLiteral("%1").arg(CorvelModule::SummaryCount(grid.textMatrix(row, col)), digits, 10, QLatin1Char('0'));
}

// Writes to the one shared report file, which the caller must have opened.
void line(const QString& text) { CorvelModule::TheReportFile().writeLine(text); }

// The label brings its own padding. Labels of 13 characters go with 3 digits and labels of 12 with
// 4, so both kinds of line end at column 16.
void countLine(const char* label, const platform::forms::FlexGrid& grid, int row, int col, int digits) {
    line(QString::fromLatin1(label) + paddedCount(grid, row, col, digits));
}

// The user digital mode's line: four blanks, the mode in nine places and the
// count; thirteen blanks when no mode is chosen.
void userModeLine(const platform::forms::FlexGrid& grid, int row) {
    const QString mode = Options::UserMode1Combo();
    // The empty mode still takes a line, which keeps the report at its fixed number of lines. A
    // mode longer than nine characters is not cut and pushes its count to the right.
    if (mode.isEmpty())
        line(QString(13, QLatin1Char(' ')));
    else
        line(QStringLiteral("    ") + mode.leftJustified(9, QLatin1Char(' ')) + paddedCount(grid, row, 2, 3));
}

// The order is that of the grid rows, as the loops use the index as an offset: "digi" is index 3,
// so row 4 of the Honor Roll and row 8 of the confirmed counts. "6m", index 9 of the bands, is row
// 19.
const char* const kModeLabels[] = {"    mixed    ", "    phone    ", "    cw       ", "    digi     "};
const char* const kBandLabels[] = {"    160m     ", "    80m      ", "    40m      ", "    30m      ", "    20m      ",
                                   "    17m      ", "    15m      ", "    12m      ", "    10m      ", "     6m      "};

// The confirmed counts per mode (rows 5-8), the user mode (row 9) and per band
// (rows 10-19) of a grid.
void confirmedLines(const platform::forms::FlexGrid& grid) {
    // Column 2 holds the confirmed counts, column 1 the worked and column 3 the verified ones.
    for (int i = 0; i < 4; ++i)
        countLine(kModeLabels[i], grid, 5 + i, 2, 3);
    userModeLine(grid, 9);
    for (int i = 0; i < 10; ++i)
        countLine(kBandLabels[i], grid, 10 + i, 2, 3);
}

// Which grid a section reads is chosen line by line here, so the heading text and the grid
// argument have to be changed together.
void writeProgressLines(const QString& callsign, double now) {
    const DXCCSummary& w = dxccSummary();
    const platform::forms::FlexGrid& all = w.DeletedGrid;
    const platform::forms::FlexGrid& current = w.UnDeletedGrid;
    line(callsign.toUpper() + QLatin1Char(' ') + CorvelModule::ReportDateFormat(now, QString()));
    line(QString());
    line(QStringLiteral("ARRL-verified Honor Roll Countries (excludes deleted countries)"));
    for (int i = 0; i < 4; ++i)
        countLine(kModeLabels[i], all, 1 + i, 3, 3);
    line(QString());
    line(QStringLiteral("Confirmed DXCC Countries (includes deleted countries)"));
    confirmedLines(all);
    line(QString());
    line(QStringLiteral("HF band and mode totals (Phone, CW, RTTY, includes deleted countries)"));
    // Nothing is added up here: row 23 already holds the sum of rows 21 and 22 from the last
    // count. Modes of 412 and bands of 1305 print as "0412" and "1305", with "1717" below them.
    countLine("    modes   ", all, CorvelModule::kSummaryHFModeCountriesRow, 2, 4);
    countLine("    bands   ", all, CorvelModule::kSummaryHFBandCountriesRow, 2, 4);
    countLine("    total   ", all, CorvelModule::kSummaryHFBandModesRow, 2, 4);
    line(QString());
    line(QStringLiteral("DXCC Challenge total (Phone, CW, RTTY, excludes deleted countries)"));
    countLine("    bands   ", all, CorvelModule::kSummaryChallengeRow, 2, 4);
    line(QString());
    line(QStringLiteral("Confirmed DXCC Countries (excludes deleted countries)"));
    confirmedLines(current);
    line(QString());
    line(QStringLiteral("Top (9 HF Bands, Phone, CW, RTTY, excludes deleted countries)"));
    // The same three rows as the HF totals above, read this time from the grid of current
    // entities.
    countLine("    topmode ", current, CorvelModule::kSummaryHFModeCountriesRow, 2, 4);
    countLine("    topband ", current, CorvelModule::kSummaryHFBandCountriesRow, 2, 4);
    countLine("    toplist ", current, CorvelModule::kSummaryHFBandModesRow, 2, 4);
}

// Expects the report file to be open. Each table row has eight cells, four for each grid, and the
// two heading rows must keep that number to stay above their columns.
void writeSummaryPage(const QString& title) {
    using namespace CorvelModule;
    const DXCCSummary& w = dxccSummary();
    // The configuration window's "Optional HTML", as its box holds it.
    const html::Raw preface{Options::DXCCSummaryHTML()};
    HTMLReportStart(title, preface);
    HTMLTableTitle(QStringLiteral("DXCC and TOPList Summary"), QStringLiteral("Summary"));
    HTMLTableStart(1, 75);
    const QString none;
    const char* const counts[] = {"Worked", "Confirmed", "Verified"};
    HTMLRowStart();
    // Each half is an empty heading over the label or spacer column, then the three counts.
    for (int half = 0; half < 2; ++half) {
        HTMLTableHeading(none, kFont);
        for (const char* heading : counts)
            HTMLTableHeading(QString::fromLatin1(heading), kFont);
    }
    HTMLRowEnd();
    HTMLRowStart();
    for (const char* which : {"<small>including deleted</small>", "<small>excluding deleted</small>"}) {
        HTMLTableHeading(none, kFont);
        for (int i = 0; i < 3; ++i)
            HTMLTableHeading(html::Raw{QString::fromLatin1(which)}, kFont);
    }
    HTMLRowEnd();
    const QString zero = QStringLiteral("0");
    // Row 0 holds the grid's captions and is left out; 24 is the last of the 25 rows.
    for (int row = 1; row <= 24; ++row) {
        HTMLRowStart();
        // The label is taken from one grid only and serves both halves, which works because the
        // two grids share one layout.
        HTMLTableDataBold(w.DeletedGrid.textMatrix(row, 0), 35, kFont);
        for (int col = 1; col <= 3; ++col)
            HTMLTableData(w.DeletedGrid.textMatrix(row, col), 10, kFont, zero);
        // The spacer stands where the second grid's label would be. The widths add up to 100: 35 +
        // 3 x 10 + 5 + 3 x 10.
        HTMLTableDataBold(QStringLiteral(" "), 5, kFont);
        for (int col = 1; col <= 3; ++col)
            HTMLTableData(w.UnDeletedGrid.textMatrix(row, col), 10, kFont, zero);
        HTMLRowEnd();
    }
    HTMLTableEnd();
    HTMLReportEnd();
}

} // namespace

} // namespace dxccsummaryreports

namespace CorvelModule {

QString DXCCProgressReportPathname(const QString& callsign, double now) {
    return DefaultReportPathname(callsign, QStringLiteral("Progress"), now, QStringLiteral(".txt"));
}

QString DXCCSummaryReportPathname(const QString& callsign, double now) {
    return DefaultReportPathname(callsign, dxccsummaryreports::kSummaryName, now, QStringLiteral(".htm"));
}

void GenerateDXCCProgressReport(const QString& pathname) {
    try {
        const dxccsummaryreports::Hourglass hourglass;
        // The time is read once, so the date in the file name and the one in the heading agree
        // even when the run passes midnight.
        const double now = ReportLocalNow();
        const QString callsign = Options::MyCallsign();
        const QString path = pathname.isEmpty() ? DXCCProgressReportPathname(callsign, now) : pathname;
        if (!OpenReportFileForOutput(path)) {
            // The error log names the report that failed; the operator is
            // also told, as for every report.
            Common::ReportError(75, QStringLiteral("CorvelModule.GenerateDXCCProgressReport"));
            reportsteps::TellCannotOpen(path, "a report");
            return;
        }
        {
            // The inner block ends the closer's life before the report is opened for the operator.
            const ReportFileCloser closer;
            dxccsummaryreports::writeProgressLines(callsign, now);
            TheReportFile().finish();
        }
        OpenFinishedReport(path);
    } catch (const std::exception& e) {
        // An exception skips the opening step above, so a partly written report is not shown.
        Common::ReportError(e, QStringLiteral("CorvelModule.GenerateDXCCProgressReport"));
        TheReportFile().close();
    }
}

// Follows the same steps as the progress report, except that a file that cannot be opened is only
// told to the operator, with no entry made in the error log here.
void GenerateDXCCSummaryReport(const QString& pathname) {
    try {
        const dxccsummaryreports::Hourglass hourglass;
        const double now = ReportLocalNow();
        const QString callsign = Options::MyCallsign();
        const QString path = pathname.isEmpty() ? DXCCSummaryReportPathname(callsign, now) : pathname;
        // For the callsign "n0call" the title begins "N0CALL DXCC-TOPList Summary Report " and
        // ends with the date.
        const QString title = callsign.toUpper() + QLatin1Char(' ') + dxccsummaryreports::kSummaryName +
                              QStringLiteral(" Report ") + ReportDateFormat(now, QString());
        if (!OpenReportFileForOutput(path)) {
            reportsteps::TellCannotOpen(path, "a report");
            return;
        }
        {
            const ReportFileCloser closer;
            dxccsummaryreports::writeSummaryPage(title);
            TheReportFile().finish();
        }
        // The browser is started only when the page is really on disk.
        if (QFileInfo::exists(path))
            platform::sys::openLocalPage(path);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GenerateDXCCSummaryReport"));
        TheReportFile().close();
    }
}

} // namespace CorvelModule
