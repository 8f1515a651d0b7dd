/*
 * Counts how far each entity in the Progress table has got and keeps the totals as text in the
 * cells of two grids. ComputeSummaryGrids blanks the grids, walks the unfiltered rows and hands
 * each to countRow, which raises cells through IncrementSummary and then has TotalSummaryGrid
 * rewrite the derived rows. Pending events run between rows, so a static flag refuses a second
 * count and the log is checked again after each pause. The captions, the counting and the totals
 * share fixed row numbers, which must be changed together.
 */
#include "awards/DXCCSummary.h"

#include "awards/AwardReportsLink.h"
#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "logdb/ProgressTableDefinitions.h"
#include "logdb/LogSession.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/forms/EventLoop.h"

#include <QFontMetrics>
#include <QTableWidget>
#include <QWidget>

namespace {

constexpr int kSummaryRows = 25, kSummaryCols = 4;
using ProgressTableDefinitions::kBandModesField;
using ProgressTableDefinitions::kCountryStatusField;
using ProgressTableDefinitions::kValidField;

// Lives across calls, because the events that run during a count can call ComputeSummaryGrids
// again.
struct SummaryState {
    bool computing = false;
};

SummaryState& summaryState() {
    static SummaryState s;
    return s;
}

// The number at the start of a cell's text after its leading blanks; 0 for
// a blank cell.
long summaryCount(const QString& text) {
    // Takes an optional sign and the digits after it and ignores the rest: " 12" gives 12, while a
    // lone blank or a sign without digits fails to convert and gives 0.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    bool ok = false;
    const long n = t.left(end).toLong(&ok);
    return ok ? n : 0;
}

// A count as the cell shows it: a sign position (blank) and the digits.
QString countText(long n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

// The three counting tests on one field's value.
void countField(platform::forms::FlexGrid& grid, int row, const dao::Value& value) {
    // Null and empty values add nothing. Any other value adds 1 to Worked, F or V also to
    // Confirmed, and V also to Verified, so a V raises three cells, an F two and a W one.
    if (value.isNull())
        return;
    const QString v = value.toString();
    if (v.isEmpty())
        return;
    CorvelModule::IncrementSummary(grid, static_cast<qint16>(row), 1);
    if (v == QLatin1String("F") || v == QLatin1String("V"))
        CorvelModule::IncrementSummary(grid, static_cast<qint16>(row), 2);
    if (v == QLatin1String("V"))
        CorvelModule::IncrementSummary(grid, static_cast<qint16>(row), 3);
}

// The highest level (0-3) an HF band position of the status string gives
// the mode field.
int hfModeLevel(const QString& status, qint16 modeField, const QString& modeValue) {
    // Fields 3 to 11 are the bands 160M to 10M. W, R, F and V count only when the mode field holds
    // the same letter; E and B give 2 and M gives 3 whatever it holds. With mode value F and
    // letters W, F and E, the bands give 0, 2 and 2, so the level is 2.
    int level = 0;
    for (qint16 band = 3; band <= 11; ++band) {
        const QString letter = StatusString::GetProgress(status, band, modeField);
        int given = 0;
        if ((letter == QLatin1String("W") || letter == QLatin1String("R")) && modeValue == letter)
            given = 1;
        else if (letter == QLatin1String("F") && modeValue == QLatin1String("F"))
            given = 2;
        else if (letter == QLatin1String("E") || letter == QLatin1String("B"))
            given = 2;
        else if ((letter == QLatin1String("V") && modeValue == QLatin1String("V")) || letter == QLatin1String("M"))
            given = 3;
        level = std::max(level, given);
    }
    return level;
}

void countRow(dao::Recordset& rows) {
    DXCCSummary& w = dxccSummary();
    // A null Valid value counts as not valid, which keeps the row out of UnDeletedGrid.
    const dao::Value validValue = rows.value(kValidField);
    const bool valid = !validValue.isNull() && validValue.toBool();
    for (platform::forms::FlexGrid* grid : {&w.DeletedGrid, &w.UnDeletedGrid}) {
        const bool deleted = grid == &w.DeletedGrid;
        if (!deleted && !valid)
            continue;
        // Country status goes to row 5 and mode fields 14 to 17 to rows 6 to 9, so field 15 lands
        // in row 7, CW.
        countField(*grid, 5, rows.value(kCountryStatusField));
        for (int field = 14; field <= 17; ++field)
            countField(*grid, field - 8, rows.value(field));
    }
    // The HR rows, 1 to 4, take valid entities only, in both grids alike. Fields 14 to 16 go to
    // rows 2 to 4; field 17 has no HR row.
    if (valid) {
        for (platform::forms::FlexGrid* grid : {&w.DeletedGrid, &w.UnDeletedGrid}) {
            countField(*grid, 1, rows.value(kCountryStatusField));
            for (int field = 14; field <= 16; ++field)
                countField(*grid, field - 12, rows.value(field));
        }
    }
    // Band fields 3 to 13 go to rows 10 to 20, so field 7 lands in row 14, 20M.
    for (int field = 3; field <= 13; ++field) {
        countField(w.DeletedGrid, field + 7, rows.value(field));
        if (valid)
            countField(w.UnDeletedGrid, field + 7, rows.value(field));
    }
    const dao::Value statusValue = rows.value(kBandModesField);
    const QString status = statusValue.isNull() ? QString() : statusValue.toString();
    for (qint16 mode = 14; mode <= 16; ++mode) {
        const dao::Value modeValue = rows.value(mode);
        const int level = hfModeLevel(status, mode, modeValue.isNull() ? QString() : modeValue.toString());
        for (platform::forms::FlexGrid* grid : {&w.DeletedGrid, &w.UnDeletedGrid}) {
            if (grid == &w.UnDeletedGrid && !valid)
                continue;
            // The level fills the columns from the left: level 2 adds 1 to Worked and to
            // Confirmed. One entity can add up to 3 to a cell of this row, one for each of the
            // modes 14 to 16.
            for (int col = 1; col <= level; ++col)
                CorvelModule::IncrementSummary(*grid, CorvelModule::kSummaryHFModeCountriesRow, static_cast<qint16>(col));
        }
    }
    // Both grids are counted before either is totalled, because the Challenge row of DeletedGrid
    // is summed from UnDeletedGrid and would otherwise lag one entity behind.
    CorvelModule::TotalSummaryGrid(w.DeletedGrid);
    CorvelModule::TotalSummaryGrid(w.UnDeletedGrid);
}

} // namespace

DXCCSummary::DXCCSummary() : Form(QStringLiteral("DXCCSummary")) {
    setCaption(QStringLiteral("DXCC Summary"));
    ViewDeletedButton.move(120, 120, 2400, 255);
    ViewUnDeletedButton.move(2640, 120, 2400, 255);
    DeletedGrid.move(120, 480, 5400, 6300);
    UnDeletedGrid.move(120, 480, 5400, 6300);
    SummaryProgress.move(120, 6900, 2760, 255);
    SummaryProgress.setVisible(false);
    DisplayProgressCmd.move(4320, 6840, 1200, 375);
    ViewUnDeletedButton.setValue(true);
    ViewDeletedButton.onClick = [this] { ShowSelectedGrid(); };
    ViewUnDeletedButton.onClick = [this] { ShowSelectedGrid(); };
    DisplayProgressCmd.onClick = [this] { DisplayProgressCmd_Click(); };
    ReportSubmissionCmd.move(3000, 6840, 1200, 375);
    ReportSubmissionCmd.setToolTipText(QStringLiteral("Open the award submission window"));
    ReportSubmissionCmd.onClick = [this] { ReportSubmissionCmd_Click(); };
    setWidth(5760 * platform::forms::fitDesignToFont(client()));
    setHeight(7800);
    ShowSelectedGrid();
}

// The count lets pending events run, so it holds the command lock: refused
// while another command (or a count started from the award window) holds it.
void DXCCSummary::DisplayProgressCmd_Click() {
    if (logSession().commandInProgress())
        return;
    logSession().SetCommandInProgress(true);
    // Errors raised while the rows are counted are reported in there and not passed on, so the
    // lock is still released below after a failed count.
    CorvelModule::ComputeSummaryGrids();
    logSession().SetCommandInProgress(false);
}

void DXCCSummary::ReportSubmissionCmd_Click() {
    try {
        Link<AwardReportsLink>::current().ShowSubmissionWindow(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSummary.ReportSubmissionCmd_Click"));
    }
}

void DXCCSummary::ShowSelectedGrid() {
    const bool current = ViewUnDeletedButton.value();
    DeletedGrid.setVisible(!current);
    UnDeletedGrid.setVisible(current);
}

DXCCSummary& dxccSummary() { return platform::forms::defaultInstance<DXCCSummary>(); }

namespace CorvelModule {

void InitializeSummaryGrid(platform::forms::FlexGrid& grid) {
    try {
        grid.setCols(kSummaryCols);
        grid.setRows(kSummaryRows);
        for (int col = 0; col < kSummaryCols; ++col) {
            // summaryCount reads a blank as 0, so blanking the cells also discards the previous
            // count.
            for (int row = 1; row < kSummaryRows; ++row)
                grid.setTextMatrix(row, col, QStringLiteral(" "));
            grid.setColAlignment(col, 1);
        }
        const char* columns[] = {"Worked ", "Confirmed ", "Verified "};
        for (int col = 1; col < kSummaryCols; ++col)
            grid.setTextMatrix(0, col, QString::fromLatin1(columns[col - 1]));
        const char* rows[] = {"HR Mixed ", "HR Phone ", "HR CW ", "HR DIGI ", "Mixed ", "Phone ", "CW ", "DIGI ",
                              nullptr,     "160M ",     "80M ",   "40M ",     "30M ",   "20M ",   "17M ", "15M ",
                              "12M ",      "10M ",      "6M ",    "2M ",      "HF BandCountries ", "HF ModeCountries ",
                              "HF BandModes ", "DXCC Challenge "};
        // The caption of a row is the entry one before its number: row 10 takes entry 9, 160M. The
        // null entry belongs to row 9, whose caption comes from the options.
        for (int row = 1; row < kSummaryRows; ++row)
            grid.setTextMatrix(row, 0, rows[row - 1] ? QString::fromLatin1(rows[row - 1]) : Options::UserMode1Combo());
        const QFontMetrics metrics(grid.table()->font());
        const double twips = platform::forms::twipsPerPixelX();
        grid.setColWidth(0, metrics.horizontalAdvance(QStringLiteral("HF ModeCountries   ")) * twips);
        for (int col = 1; col < kSummaryCols; ++col)
            grid.setColWidth(col, metrics.horizontalAdvance(QStringLiteral("Confirmed  ")) * twips);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeSummaryGrid"));
    }
}

void IncrementSummary(platform::forms::FlexGrid& grid, qint16 row, qint16 col) {
    try {
        grid.setTextMatrix(row, col, countText(summaryCount(grid.textMatrix(row, col)) + 1));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.IncrementSummary"));
    }
}

// Each total is summed afresh and overwritten, so repeated calls do not pile up. If rows 10 to 18
// of the current grid sum to 40, row 19 holds 3 and row 22 holds 12, that grid gets 40 in row 21,
// 52 in row 23 and 43 in row 24.
void TotalSummaryGrid(platform::forms::FlexGrid& grid) {
    try {
        platform::forms::FlexGrid& current = dxccSummary().UnDeletedGrid;
        for (int col = 1; col < kSummaryCols; ++col) {
            long bands = 0;
            for (int row = 10; row <= 18; ++row)
                bands += summaryCount(grid.textMatrix(row, col));
            grid.setTextMatrix(kSummaryHFBandCountriesRow, col, countText(bands));
            long challenge = 0;
            for (int row = 10; row <= 19; ++row)
                challenge += summaryCount(current.textMatrix(row, col));
            grid.setTextMatrix(kSummaryChallengeRow, col, countText(challenge));
            grid.setTextMatrix(kSummaryHFBandModesRow, col,
                               countText(bands + summaryCount(grid.textMatrix(kSummaryHFModeCountriesRow, col))));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.TotalSummaryGrid"));
    }
}

void ComputeSummaryGrids() {
    SummaryState& state = summaryState();
    if (state.computing) // the Update button pressed again while the rows are counted
        return;
    state.computing = true;
    DXCCSummary& w = dxccSummary();
    dao::Recordset rows;
    try {
        dao::Recordset progress = GetProgressRecordset();
        // The empty filter is set before openRecordset, so that the pass covers deleted and
        // current entities alike.
        progress.setFilter(QString());
        rows = progress.openRecordset();
        w.ShowSelectedGrid();
        w.window()->setCursor(Qt::WaitCursor);
        logSession().SetMousePointer(LogSession::kHourglass);
        const int count = rows.recordCount();
        w.SummaryProgress.setMin(0);
        w.SummaryProgress.setMax(count);
        w.SummaryProgress.setValue(0);
        w.SummaryProgress.setVisible(true);
        w.show();
        w.setWindowState(0);
        platform::forms::doEvents();
        // Blanked only now that the rows are open, so a failure to open them leaves the previous
        // counts standing.
        InitializeSummaryGrid(w.UnDeletedGrid);
        InitializeSummaryGrid(w.DeletedGrid);
        int done = 0;
        while (rows.isOpen() && !rows.eof()) {
            platform::forms::doEvents();
            // The events just run may have closed the log or these rows, so both are checked
            // before the row is read.
            if (!rows.isOpen() || !LogOpen())
                break;
            countRow(rows);
            rows.moveNext();
            w.SummaryProgress.setValue(std::min(++done, count));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ComputeSummaryGrids"));
    }
    // Reached after a full pass, an early break or a reported error, so the rows are closed and
    // the pointer and progress bar put back in each case.
    CloseQuietly(rows);
    try {
        w.SummaryProgress.setVisible(false);
        w.window()->unsetCursor();
        logSession().SetMousePointer(LogSession::kDefaultPointer);
    } catch (const std::exception&) {
    }
    // While the flag stays up every later count is refused, so the catch above swallows clean-up
    // errors to let this line run.
    state.computing = false;
}

} // namespace CorvelModule
