/*
 * Fills and shows two grids of DXCC counts, one over all rows of the progress table and one over
 * the valid rows only. ComputeSummaryGrids walks the table once, and countRow adds each row to
 * both grids, so the view buttons merely switch which grid is visible. The cells' texts are
 * themselves the counters: IncrementSummary reads a cell, adds one and writes it back, and
 * TotalSummaryGrid derives the sum rows from them. Because events are handled during the walk, a
 * shared computing flag and disabled buttons keep a second count or a report from starting
 * meanwhile.
 */
#include "reports/DXCCSummary.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/forms/EventLoop.h"
#include "reports/submission/DXCCSubmission.h"

#include <QFontMetrics>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace dxccsummary {

namespace {

// Row 0 holds the column headings and column 0 the labels, which leaves rows 1 to 24 and columns 1
// to 3 for counts.
constexpr int kSummaryRows = 25, kSummaryCols = 4;
using ProgressTableDefinitions::kBandModesField;
using ProgressTableDefinitions::kCountryStatusField;
using ProgressTableDefinitions::kValidField;

// Shared by ComputeSummaryGrids, which sets and clears it, and by the click handlers, which ask
// for it through SummaryGridsComputing.
struct SummaryState {
    bool computing = false;
};

SummaryState& summaryState() {
    static SummaryState s;
    return s;
}

// The number at the start of a cell's text after its leading blanks; 0 for
// a blank cell.
long countOf(const QString& text) {
    // Reading stops at the first character that is no digit, so " 12 x" gives 12. A sign alone, or
    // a number too large for a long, fails the conversion and gives 0.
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
    // Null and empty both mean the entity was not worked in this field. Other values are
    // cumulative: V adds to worked, confirmed and verified, F to the first two, and any other text
    // to worked alone.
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
    // W, R, F and V count only where the mode field holds the same letter, while E, B and M count
    // by themselves. With the mode field at F, a W on one band gives 0 and an F on another gives
    // 2, so the result is 2.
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
    // A null Valid is taken as not valid here, so such a row reaches the deleted grid only and no
    // Honor Roll row.
    const dao::Value validValue = rows.value(kValidField);
    const bool valid = !validValue.isNull() && validValue.toBool();
    // DeletedGrid takes every row, UnDeletedGrid the valid ones. Row 5 is the mixed count from the
    // country status, and mode fields 14 to 17 go to rows 6 to 9.
    for (platform::forms::FlexGrid* grid : {&w.DeletedGrid, &w.UnDeletedGrid}) {
        const bool deleted = grid == &w.DeletedGrid;
        if (!deleted && !valid)
            continue;
        countField(*grid, 5, rows.value(kCountryStatusField));
        for (int field = 14; field <= 17; ++field)
            countField(*grid, field - 8, rows.value(field));
    }
    // The Honor Roll rows 1 to 4 take valid entities in both grids, so they show the same numbers
    // in either view. Field 17 has no Honor Roll row.
    if (valid) {
        for (platform::forms::FlexGrid* grid : {&w.DeletedGrid, &w.UnDeletedGrid}) {
            countField(*grid, 1, rows.value(kCountryStatusField));
            for (int field = 14; field <= 16; ++field)
                countField(*grid, field - 12, rows.value(field));
        }
    }
    // Band fields 3 to 13 map to rows 10 to 20, from 160m to 2m.
    for (int field = 3; field <= 13; ++field) {
        countField(w.DeletedGrid, field + 7, rows.value(field));
        if (valid)
            countField(w.UnDeletedGrid, field + 7, rows.value(field));
    }
    const dao::Value statusValue = rows.value(kBandModesField);
    const QString status = statusValue.isNull() ? QString() : statusValue.toString();
    // Each mode adds at most one to a column, however many HF bands qualify. A level of 2 raises
    // worked and confirmed, a level of 3 verified as well.
    for (qint16 mode = 14; mode <= 16; ++mode) {
        const dao::Value modeValue = rows.value(mode);
        const int level = hfModeLevel(status, mode, modeValue.isNull() ? QString() : modeValue.toString());
        for (platform::forms::FlexGrid* grid : {&w.DeletedGrid, &w.UnDeletedGrid}) {
            if (grid == &w.UnDeletedGrid && !valid)
                continue;
            for (int col = 1; col <= level; ++col)
                CorvelModule::IncrementSummary(*grid, CorvelModule::kSummaryHFModeCountriesRow, static_cast<qint16>(col));
        }
    }
    // The totals are redone after every table row, so they keep step with the counts on screen.
    // Both grids must be counted first, because the challenge total of either one is read from
    // UnDeletedGrid.
    CorvelModule::TotalSummaryGrid(w.DeletedGrid);
    CorvelModule::TotalSummaryGrid(w.UnDeletedGrid);
}

} // namespace

} // namespace dxccsummary

DXCCSummary::DXCCSummary() : Form(QStringLiteral("DXCCSummary")) {
    setCaption(QStringLiteral("DXCC Summary"));
    // The two grids lie on the same spot; ShowSelectedGrid keeps exactly one of them visible.
    DeletedGrid.move(120, 120, 5295, 5415);
    UnDeletedGrid.move(120, 120, 5295, 5415);
    SummaryProgress.move(120, 5640, 5295, 255);
    SummaryProgress.setToolTipText(QStringLiteral("Progress of current update or report operation"));
    SummaryProgress.setVisible(false);
    AwardFrame.move(120, 6000, 5295, 735);
    ViewDeletedButton.move(240, 360, 2175, 255);
    ViewDeletedButton.setToolTipText(QStringLiteral(
        "click to view results that include deleted countries (Honor Roll totals count only non-deleted countries)"));
    ViewUnDeletedButton.move(3120, 360, 1935, 255);
    ViewUnDeletedButton.setToolTipText(QStringLiteral("click to view results that don't include deleted countries"));
    SummaryFrame.move(120, 6840, 1335, 732);
    DisplayProgressCmd.move(120, 360, 1095, 288);
    DisplayProgressCmd.setToolTipText(QStringLiteral("Update the above progress summary"));
    ReportFrame.move(1680, 6840, 3735, 732);
    // The frame holds the award submission window's button beside the two
    // reports' buttons.
    ReportProgressCmd.move(120, 360, 1095, 288);
    ReportProgressCmd.setToolTipText(
        QStringLiteral("Generate a progress report in the Reports subfolder that shows verified Honor Roll countries "
                       "by mode and confirmed countries by band and mode"));
    ReportSummaryCmd.move(1320, 360, 1095, 288);
    ReportSummaryCmd.setToolTipText(QStringLiteral("Generate a progress report in the Reports subfolder that shows "
                                                   "worked, confirmed, and verified countries by band and mode"));
    ReportSubmissionCmd.move(2520, 360, 1095, 288);
    ReportSubmissionCmd.setToolTipText(QStringLiteral("Open the award submission window"));

    // The deleted view is the starting choice. It is set before the click handlers exist, and
    // ShowSelectedGrid and UpdateCaption are called directly further down to match it.
    ViewDeletedButton.setValue(true);
    ViewDeletedButton.onClick = [this] { ViewButton_Click("DXCCSummary.ViewDeletedButton_Click"); };
    ViewUnDeletedButton.onClick = [this] { ViewButton_Click("DXCCSummary.ViewUnDeletedButton_Click"); };
    DisplayProgressCmd.onClick = [this] { DisplayProgressCmd_Click(); };
    ReportProgressCmd.onClick = [this] { ReportProgressCmd_Click(); };
    ReportSummaryCmd.onClick = [this] { ReportSummaryCmd_Click(); };
    ReportSubmissionCmd.onClick = [this] { ReportSubmissionCmd_Click(); };
    // The reports read the grids whether or not they were counted yet.
    CorvelModule::InitializeSummaryGrid(DeletedGrid);
    // An initialized grid holds blanks, which SummaryCount reads as 0.
    CorvelModule::InitializeSummaryGrid(UnDeletedGrid);

    // This must follow the placing of the controls, as it adjusts their design positions; the
    // window's width below grows by the factor it returns.
    const double spread = platform::forms::fitDesignToFont(client());
    // A frame whose caption needs more room grows downwards: the client area
    // keeps the design's margin below the lowest frame.
    const double bottom = std::max(SummaryFrame.top() + SummaryFrame.height(), ReportFrame.top() + ReportFrame.height());
    // At design size the lowest frame ends at 6840 + 732 = 7572, and the margin of 18 gives just
    // the 7590 used as the floor.
    setClientSize(6135 * spread, std::max(7590.0, bottom + 18));
    ShowSelectedGrid();
    UpdateCaption();
    // The window handlers are attached last, so the sizing above does not run through Form_Resize.
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onResize = [this] { Form_Resize(); };
}

void DXCCSummary::Form_Load() {
    try {
        skipResize_ = false;
        Common::RestoreWindowPosition(*this);
        UpdateCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSummary.Form_Load"));
    }
}

// The operator's close only hides the window, keeping its counts and view;
// every close keeps its place.
void DXCCSummary::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        // The position is saved before the window is hidden and whatever the unload mode, so a
        // close that really unloads the form keeps it too.
        Common::SaveWindowPosition(*this);
        if (unloadMode == 0) {
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSummary.Form_QueryUnload"));
    }
}

// The grids take what the progress bar and the frames below them leave, at
// least six text lines; the window grows back to that height, and to the
// width of the report frame and a margin. A correction is not laid out again.
void DXCCSummary::Form_Resize() {
    // Setting the height or width below can raise another resize while this one is still at work.
    // That nested call uses up the flag and returns.
    if (skipResize_) {
        skipResize_ = false;
        return;
    }
    // Only a window in state 0 is laid out; in any other state the controls stay where they are.
    if (windowState() != 0)
        return;
    try {
        // The grid's top serves as the vertical margin. With the design heights 255, 735 and 732
        // and a top of 120, fixed is 2682, so a window 8000 high leaves 5318 for the grids.
        const double m = std::round(DeletedGrid.top());
        const double fixed =
            std::round(SummaryProgress.height() + AwardFrame.height() + SummaryFrame.height() + 8 * m);
        const double available = std::round(height() - fixed);
        const double minimum = 6 * DisplayProgressCmd.textHeight(QStringLiteral("A"));
        double gridHeight = available;
        if (available < minimum) {
            gridHeight = minimum;
            // The flag is cleared again after the call in case no nested resize came to use it up;
            // otherwise the operator's next resize would be ignored.
            skipResize_ = true;
            setHeight(fixed + gridHeight);
            skipResize_ = false;
        }
        DeletedGrid.setHeight(gridHeight);
        UnDeletedGrid.setHeight(gridHeight);
        // Each top is worked out from the control above it, so these lines must keep their order.
        SummaryProgress.setTop(DeletedGrid.top() + gridHeight + m / 2);
        AwardFrame.setTop(SummaryProgress.top() + SummaryProgress.height() + m / 2);
        SummaryFrame.setTop(AwardFrame.top() + AwardFrame.height() + m);
        ReportFrame.setTop(SummaryFrame.top());
        const double g = std::round(DeletedGrid.left());
        // At design size the report frame ends at 1680 + 3735 = 5415, so with a left margin of 120
        // the window may not be narrower than 5535.
        if (ReportFrame.left() + ReportFrame.width() + g > width()) {
            skipResize_ = true;
            setWidth(ReportFrame.left() + ReportFrame.width() + g);
            skipResize_ = false;
        }
        // The width is read after the possible widening: 5535 less three margins of 120 gives
        // grids 5175 wide.
        DeletedGrid.setWidth(width() - 3 * g);
        UnDeletedGrid.setWidth(width() - 3 * g);
    } catch (const std::exception& e) {
        // An error between setting and clearing the flag would otherwise leave it on and swallow
        // the next resize.
        skipResize_ = false;
        Common::ReportError(e, QStringLiteral("DXCCSummary.Form_Resize"));
    }
}

// This asks ViewDeletedButton while ShowSelectedGrid asks ViewUnDeletedButton, so caption and grid
// agree as long as exactly one of the two is set.
void DXCCSummary::UpdateCaption() {
    setCaption(ViewDeletedButton.value() ? QStringLiteral("DXCC Summary (includes deleted countries)")
                                         : QStringLiteral("DXCC Summary (excludes deleted countries)"));
}

// Serves both view buttons; traceName only names the caller in an error report. Nothing is
// recounted, since both grids are filled by the same count.
void DXCCSummary::ViewButton_Click(const char* traceName) {
    try {
        ShowSelectedGrid();
        UpdateCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(traceName));
    }
}

// ComputeSummaryGrids turns the buttons off while it handles events between rows and on again at
// its end, also after an error.
void DXCCSummary::SetCommandsEnabled(bool enabled) {
    for (platform::forms::CommandButton* button :
         {&DisplayProgressCmd, &ReportProgressCmd, &ReportSummaryCmd, &ReportSubmissionCmd})
        button->setEnabled(enabled);
    ViewDeletedButton.setEnabled(enabled);
    ViewUnDeletedButton.setEnabled(enabled);
}

// The count reads the progress table only: it neither waits for nor takes
// the command lock; a count already running (one the award window started)
// refuses it.
void DXCCSummary::DisplayProgressCmd_Click() {
    if (CorvelModule::SummaryGridsComputing())
        return;
    CorvelModule::ComputeSummaryGrids();
}

// Refused during a count, because the report reads the grids and would print half-finished
// numbers. ReportSummaryCmd_Click keeps the same rule.
void DXCCSummary::ReportProgressCmd_Click() {
    if (!CorvelModule::SummaryGridsComputing())
        CorvelModule::GenerateDXCCProgressReport();
}

void DXCCSummary::ReportSummaryCmd_Click() {
    if (!CorvelModule::SummaryGridsComputing())
        CorvelModule::GenerateDXCCSummaryReport();
}

// This has no computing test of its own; during a count its button is disabled by
// SetCommandsEnabled.
void DXCCSummary::ReportSubmissionCmd_Click() {
    try {
        dxccSubmission().ShowSubmissionWindow(QString());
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

using dxccsummary::countText;
using dxccsummary::kSummaryCols;
using dxccsummary::kSummaryRows;

long SummaryCount(const QString& cellText) { return dxccsummary::countOf(cellText); }

bool SummaryGridsComputing() { return dxccsummary::summaryState().computing; }

// Sets the size, headings, labels and column widths and blanks the counts. ComputeSummaryGrids
// calls it before each count, as the counters would otherwise go on from the previous totals.
void InitializeSummaryGrid(platform::forms::FlexGrid& grid) {
    try {
        grid.setCols(kSummaryCols);
        grid.setRows(kSummaryRows);
        for (int col = 0; col < kSummaryCols; ++col) {
            // A blank reads as 0, so the first IncrementSummary on a cell writes " 1". Column 0 is
            // blanked too and gets its labels below.
            for (int row = 1; row < kSummaryRows; ++row)
                grid.setTextMatrix(row, col, QStringLiteral(" "));
            grid.setColAlignment(col, 1);
        }
        const char* columns[] = {"Worked ", "Confirmed ", "Verified "};
        for (int col = 1; col < kSummaryCols; ++col)
            grid.setTextMatrix(0, col, QString::fromLatin1(columns[col - 1]));
        // The order is tied to the row numbers in countRow and TotalSummaryGrid: moving a label
        // without changing them would put counts under the wrong name. The null entry is row 9,
        // mode field 17, whose label comes from the options.
        const char* rows[] = {"HR Mixed ", "HR Phone ", "HR CW ", "HR DIGI ", "Mixed ", "Phone ", "CW ", "DIGI ",
                              nullptr,     "160m ",     "80m ",   "40m ",     "30m ",   "20m ",   "17m ", "15m ",
                              "12m ",      "10m ",      "6m ",    "2m ",      "HF BandCountries ", "HF ModeCountries ",
                              "HF BandModes ", "DXCC Challenge "};
        for (int row = 1; row < kSummaryRows; ++row)
            grid.setTextMatrix(row, 0, rows[row - 1] ? QString::fromLatin1(rows[row - 1]) : Options::UserMode1Combo());
        // The widths are measured in the grid's own font, on texts with spare blanks, and
        // converted from pixels to twips.
        const QFontMetrics metrics(grid.table()->font());
        const double twips = platform::forms::twipsPerPixelX();
        grid.setColWidth(0, metrics.horizontalAdvance(QStringLiteral("HF ModeCountries   ")) * twips);
        for (int col = 1; col < kSummaryCols; ++col)
            grid.setColWidth(col, metrics.horizontalAdvance(QStringLiteral("Confirmed  ")) * twips);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeSummaryGrid"));
    }
}

// An error is reported and swallowed here, so one failed cell does not stop the count.
void IncrementSummary(platform::forms::FlexGrid& grid, qint16 row, qint16 col) {
    try {
        grid.setTextMatrix(row, col, countText(SummaryCount(grid.textMatrix(row, col)) + 1));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.IncrementSummary"));
    }
}

// Sums band rows 10 to 18 (160m to 10m) for the HF band total, and adds the mode countries for the
// band-modes total: 9 and 4 give 13. It recomputes from the cells each time, so repeated calls do
// not add up.
void TotalSummaryGrid(platform::forms::FlexGrid& grid) {
    try {
        platform::forms::FlexGrid& current = dxccSummary().UnDeletedGrid;
        for (int col = 1; col < kSummaryCols; ++col) {
            long bands = 0;
            for (int row = 10; row <= 18; ++row)
                bands += SummaryCount(grid.textMatrix(row, col));
            grid.setTextMatrix(kSummaryHFBandCountriesRow, col, countText(bands));
            // The challenge total also takes row 19 (6m) and is read from UnDeletedGrid whichever
            // grid is being totalled, so deleted entities never enter it.
            long challenge = 0;
            for (int row = 10; row <= 19; ++row)
                challenge += SummaryCount(current.textMatrix(row, col));
            grid.setTextMatrix(kSummaryChallengeRow, col, countText(challenge));
            grid.setTextMatrix(kSummaryHFBandModesRow, col,
                               countText(bands + SummaryCount(grid.textMatrix(kSummaryHFModeCountriesRow, col))));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.TotalSummaryGrid"));
    }
}

void ComputeSummaryGrids() {
    dxccsummary::SummaryState& state = dxccsummary::summaryState();
    if (state.computing) // a second request while the rows are counted
        return;
    // The flag goes up before the first doEvents, so a request that arrives while events are
    // handled finds it set.
    state.computing = true;
    DXCCSummary& w = dxccSummary();
    dao::Recordset rows;
    try {
        w.SetCommandsEnabled(false);
        dao::Recordset progress = GetProgressRecordset();
        // The filter is cleared before rows is opened from this recordset, so the count is not
        // narrowed by one.
        progress.setFilter(QString());
        rows = progress.openRecordset();
        w.ShowSelectedGrid();
        w.window()->setCursor(Qt::WaitCursor);
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        const int count = rows.recordCount();
        w.SummaryProgress.setMin(0);
        w.SummaryProgress.setMax(count);
        w.SummaryProgress.setValue(0);
        w.SummaryProgress.setVisible(true);
        w.show();
        w.setWindowState(0);
        // Lets the window appear and paint before the walk begins.
        platform::forms::doEvents();
        InitializeSummaryGrid(w.UnDeletedGrid);
        InitializeSummaryGrid(w.DeletedGrid);
        int done = 0;
        while (rows.isOpen() && !rows.eof()) {
            // Handling events can close the log or the recordset, so both are tested again
            // afterwards and before the row is read. If the walk stops here, the grids keep the
            // counts reached so far.
            platform::forms::doEvents();
            if (!rows.isOpen() || !LogOpen())
                break;
            dxccsummary::countRow(rows);
            rows.moveNext();
            // Capped at the maximum, in case more rows arrive than recordCount announced.
            w.SummaryProgress.setValue(std::min(++done, count));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ComputeSummaryGrids"));
    }
    // Reached after a full walk, an early stop and an error alike, so rows may never have been
    // opened.
    CloseQuietly(rows);
    // Errors while restoring the bar and pointers are dropped, so that the flag is still cleared
    // and the buttons come back.
    try {
        w.SummaryProgress.setVisible(false);
        w.window()->unsetCursor();
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    } catch (const std::exception&) {
    }
    // Cleared before the buttons are enabled, so a click on them is not refused, and a failure in
    // enabling them cannot leave the flag up.
    state.computing = false;
    try {
        w.SetCommandsEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ComputeSummaryGrids"));
    }
}

} // namespace CorvelModule
