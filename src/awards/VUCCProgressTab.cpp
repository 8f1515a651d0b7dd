// The VUCC tab: its filter (band, status, grid square), grid, caption and
// report, and its handlers.
#include "awards/AwardBandModeFilter.h"
#include "awards/AwardCellFilters.h"
#include "awards/AwardGridFormat.h"
#include "awards/AwardModules.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressReport.h"
#include "awards/AwardProgressUI.h"
#include "awards/ProgressStatusFilter.h"
#include "awards/VUCCModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/CheckProgressLink.h"
#include "logdb/LogFile.h"
#include "reference/Geography.h"

#include "platform/core/OleDate.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

namespace {

constexpr int kVuccMixed = 1;
// Indexed by grid column minus 2, so column 2 is 6M and column 8 is Sat. The order must stay that
// of the headings in FormatVUCCProgressGrid and of the phrases in VUCCProgressGrid_FetchCellTips.
const char* const kVuccBands[] = {"6M", "2M", "1.25M", "70CM", "33CM", "23CM", "Sat"};

// The one description shared by the tab: GetVUCCProgressFilter sets it,
// UpdateVUCCAwardProgressCaption shows it and ResetVUCCFilterDescription clears it. A caption
// updated before the filter is built would carry the previous text.
QString& vuccFilterDescription() {
    static QString description;
    return description;
}

bool vuccDisplayOn() { return Options::RealtimeProgressDisplayCheck(1); }

dao::Recordset& vuccTabDisplay() { return AwardDisplays::DisplayRecordset(AwardDisplays::VUCC); }

// Empty when the display is closed or stands on no row, which the double-click handler takes as
// nothing to show.
QString vuccCurrentGrid() {
    const dao::Recordset& display = vuccTabDisplay();
    if (!display.isOpen() || display.eof() || display.bof())
        return QString();
    return display.value(QStringLiteral("GRID")).toString().trimmed();
}

// The grid square the panel's box names (its first four characters), "".
QString vuccBoxGrid() {
    const QString text = awardProgressUI().VUCCProgressGridSquare.text().trimmed();
    // An entry shorter than four characters counts as no square, so both the progress filter and
    // the report head leave it out. Characters after the fourth are dropped: "CM87wj" counts as
    // "CM87".
    if (text.size() < 4 || !DXGridModule::IsGridSquare(text.left(4)))
        return QString();
    return text.left(4).toUpper();
}

} // namespace

namespace VUCCModule {

QString GetVUCCBandFilter(int column) {
    // The range guards the array index below: column 3 reads entry 1, "2M". The square and Mixed
    // columns (0 and 1) have no band and give an empty text, which a caller must not join with
    // "and".
    if (column < 2 || column > 8)
        return QString();
    return QStringLiteral("(Band = ") + AwardCellFilters::Quoted(QString::fromLatin1(kVuccBands[column - 2])) +
           QStringLiteral(") ");
}

QString GetVUCCGridFilter(const QString& grid) {
    static const char* const items[] = {"GRIDSQUARE", "APP_Varnoke_Grid2", "APP_Varnoke_Grid3", "APP_Varnoke_Grid4"};
    // A grid item starting with the square: a key range on each item's index
    // where the square holds no pattern character.
    const bool plain = !grid.contains(QRegularExpression(QStringLiteral("[*?#\\[\\]]")));
    QStringList terms;
    // For the square CM87 the first term is (GRIDSQUARE like 'CM87*'), and the other three items
    // get the same test. One matching item is enough, as the terms are joined by "or".
    for (const char* item : items) {
        const QString field = QString::fromLatin1(item);
        if (plain) {
            // The copy is needed because replace changes the string in place. Doubling a single
            // quote keeps it inside the quoted pattern instead of ending it.
            QString g = grid;
            terms << QLatin1Char('(') + field + QStringLiteral(" like '") + g.replace(QLatin1Char('\''), QStringLiteral("''")) +
                         QStringLiteral("*')");
        } else {
            // With a pattern character in the square, "like" would read it as a wildcard, so the
            // first four characters are compared for equality instead. This form can match only a
            // text of at most four characters.
            terms << QStringLiteral("(MID(") + field + QStringLiteral(",1,4)=") + AwardCellFilters::Quoted(grid) +
                         QLatin1Char(')');
        }
    }
    // The "or" needs no blanks around it because each term is bracketed; the outer brackets let
    // callers add further conditions with "and".
    return QLatin1Char('(') + terms.join(QStringLiteral("or")) + QLatin1Char(')');
}

// Builds the filter from the panel's controls, and on the way clears status box 0 and sets the
// shared description. The text "FALSE" stands for no rows, both when no status is ticked and on a
// failure; state tells the error report which step was under way.
QString GetVUCCProgressFilter() {
    int state = 0;
    try {
        AwardProgressUI& ui = awardProgressUI();
        // The table holds worked squares only.
        if (ui.VUCCProgressStatusCheck.exists(0) && ui.VUCCProgressStatusCheck[0].value() != 0) {
            CheckProgressLink& checks = Link<CheckProgressLink>::current();
            // The flag is raised while the box is cleared by code, so that handlers testing it,
            // like those of the band combo and the square box, ignore the change. The earlier
            // value is put back rather than false, as a caller may already have raised the flag.
            const bool ignoring = checks.GetIgnoreProgressFilterFlag();
            checks.SetIgnoreProgressFilterFlag(true);
            ui.VUCCProgressStatusCheck[0].setValue(0);
            checks.SetIgnoreProgressFilterFlag(ignoring);
        }
        state = 1;
        ProgressStatusFilter::Boxes boxes{};
        // Starts at 1, so entry 0 keeps the false it was initialized with. A missing box, or one
        // with a value other than 1, counts as not ticked.
        for (int i = 1; i < 6; ++i)
            boxes[static_cast<size_t>(i)] =
                ui.VUCCProgressStatusCheck.exists(i) && ui.VUCCProgressStatusCheck[i].value() == 1;
        if (!ProgressStatusFilter::AnyBox(boxes)) {
            vuccFilterDescription() = QStringLiteral(" [Filter: no VUCC progress specified]");
            return QStringLiteral("FALSE");
        }
        state = 2;
        // The selected column serves as a field index into the progress recordset, whose own field
        // name then goes into the filter. The combo's column numbers therefore depend on the field
        // order of that table.
        const long column = AwardBandModeFilter::Selected(ui.VUCCProgressBandFilterCombo, kVuccMixed);
        const QString field = AwardDisplays::ProgressRecordset(AwardDisplays::VUCC).field(static_cast<int>(column)).name;
        QString expression = ProgressStatusFilter::FieldTerms(field, boxes);
        vuccFilterDescription() = QStringLiteral(" [Filter: by band and progress]");
        state = 3;
        const QString grid = vuccBoxGrid();
        if (!grid.isEmpty()) {
            // The status terms are bracketed as a whole before the square is added, so that "and
            // (GRID = ...)" applies to all of them and not just to the last.
            expression = QLatin1Char('(') + expression + QStringLiteral(") and (GRID = ") +
                         AwardCellFilters::Quoted(grid) + QLatin1Char(')');
            vuccFilterDescription() = QStringLiteral(" [Filter: by band, gridsquare, and progress]");
        }
        return expression;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.GetVUCCProgressFilter State = ") + QString::number(state));
        return QStringLiteral("FALSE");
    }
}

void ResetVUCCFilterDescription() { vuccFilterDescription().clear(); }

void UpdateVUCCAwardProgressCaption() {
    try {
        AwardBandModeFilter::UpdateCaption(AwardDisplays::VUCC, QStringLiteral("Grid"), QStringLiteral("Grids"),
                                           vuccFilterDescription());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.UpdateVUCCAwardProgressCaption"));
    }
}

// Callers build the filter text first, so the shared description is already changed even when this
// returns early for a closed log or a switched-off display. The grid is formatted after the filter
// has been applied.
void FilterVUCCProgress(const QString& filter) {
    try {
        if (!CorvelModule::LogOpen() || !vuccDisplayOn())
            return;
        AwardDisplays::ApplyFilter(AwardDisplays::VUCC, filter, QStringLiteral("VUCCModule.FilterVUCCProgress"));
        FormatVUCCProgressGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.FilterVUCCProgress"));
    }
}

void FormatVUCCProgressGrid() {
    try {
        if (!vuccDisplayOn())
            return;
        // These column numbers are a contract with the rest of the tab: 0 is the square, 1 Mixed,
        // 2 to 7 the bands and 8 satellite. GetVUCCBandFilter, the double-click handler and the
        // cell tips count on the same places.
        AwardGridFormat::Format(awardProgressUI().VUCCProgressGrid,
                                {{0, QStringLiteral("Grid   ")},
                                 {1, QStringLiteral("Mixed")},
                                 {2, QStringLiteral("6m")},
                                 {3, QStringLiteral("2m")},
                                 {4, QStringLiteral("1.25m")},
                                 {5, QStringLiteral("70cm")},
                                 {6, QStringLiteral("33cm")},
                                 {7, QStringLiteral("23cm")},
                                 {8, QStringLiteral("Sat")}},
                                1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.FormatVUCCProgressGrid"));
    }
}

// Catches nothing itself; the report button runs it through RunReport, passing the name of the
// procedure along.
void GenerateVUCCProgressTableReport() {
    AwardProgressUI& ui = awardProgressUI();
    AwardProgressReport::Request request;
    request.award = QStringLiteral("VUCC");
    request.panel = QStringLiteral("VUCC Award Progress Filter");
    request.entries = QStringLiteral("Gridsquares");
    request.head << QStringLiteral("Band: ") + ui.VUCCProgressBandFilterCombo.text();
    if (!vuccBoxGrid().isEmpty())
        request.head << QStringLiteral("Gridsquare: ") + vuccBoxGrid();
    // The captions of the ticked boxes are listed in box order, and a box that does not exist is
    // passed over before its value is read.
    for (int i = 0; i < 6; ++i)
        if (ui.VUCCProgressStatusCheck.exists(i) && ui.VUCCProgressStatusCheck[i].value() == 1)
            request.statuses << ui.VUCCProgressStatusCheck[i].caption();
    const dao::Recordset& display = vuccTabDisplay();
    // A closed display is reported with 0 entries, without asking it for a count.
    AwardProgressReport::Write(ui.VUCCProgressGrid, display.isOpen() ? display.recordCount() : 0, request);
}

} // namespace VUCCModule

// Connects the tab's controls to the handlers below. The callbacks capture this, so they must not
// be called after the window object is gone.
void AwardProgressUI::wireVUCCTab() {
    VUCCProgressGridLabel.move(120, 720, 495, 255);
    VUCCProgressGridSquare.setToolTipText(
        QStringLiteral("optionally specify a grid square  by which to filter the VUCC Award Progress table; strike "
                       "the Enter key to initiate filtering"));
    VUCCProgressReportCmd.move(8880, 720, 855, 288);
    VUCCProgressReportCmd.setToolTipText(
        QStringLiteral("click to generate a report showing the Gridsquares matching the Progress Filter"));
    VUCCProgressBandFilterCombo.onClick = [this] { VUCCProgressBandFilterCombo_Click(); };
    // The key is passed by reference so that the handler can change or swallow it; the grid's key
    // handler further down takes its key by value and cannot.
    VUCCProgressGridSquare.onKeyPress = [this](int& keyAscii) { VUCCProgressGridSquare_KeyPress(keyAscii); };
    VUCCProgressGrid.onClick = [this] { VUCCProgressGrid_Click(); };
    VUCCProgressGrid.onKeyPress = [this](int& keyAscii) { VUCCProgressGrid_KeyPress(keyAscii); };
    VUCCProgressGrid.onDblClick = [this] { VUCCProgressGrid_DblClick(); };
    VUCCProgressGrid.onFetchCellTips = [this](int row, int column) { return VUCCProgressGrid_FetchCellTips(row, column); };
    VUCCProgressReportCmd.onClick = [this] { VUCCProgressReportCmd_Click(); };
}

void AwardProgressUI::VUCCProgressBandFilterCombo_Click() {
    try {
        // A selection made by code while the flag is raised must not filter the table again.
        if (Link<CheckProgressLink>::current().GetIgnoreProgressFilterFlag())
            return;
        VUCCModule::FilterVUCCProgress(VUCCModule::GetVUCCProgressFilter());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.VUCCProgressBandFilterCombo_Click"));
    }
}

void AwardProgressUI::VUCCProgressGridSquare_KeyPress(int& keyAscii) {
    try {
        if (Link<CheckProgressLink>::current().GetIgnoreProgressFilterFlag())
            return;
        // Enter (13) starts the filter, and setting the key to 0 swallows it so that it does not
        // reach the box as input.
        if (keyAscii == 13) {
            keyAscii = 0;
            VUCCModule::FilterVUCCProgress(VUCCModule::GetVUCCProgressFilter());
            return;
        }
        // Other keys are turned to upper case as they are typed: "c" (99) becomes "C" (67), while
        // digits stay as they are.
        keyAscii = QChar(keyAscii).toUpper().unicode();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.VUCCProgressGridSquare_KeyPress"));
    }
}

void AwardProgressUI::VUCCProgressGrid_Click() { CorvelModule::UpdateAwardProgressWindowCaption(QString()); }

void AwardProgressUI::VUCCProgressGrid_KeyPress(int keyAscii) {
    // Squares start with letters: a letter or a digit jumps to the first
    // square starting with it.
    try {
        AwardCellFilters::JumpByKey(vuccTabDisplay(), QStringLiteral("GRID"), keyAscii, true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.VUCCProgressGrid_KeyPress, KeyAscii = ") +
                                   QString::number(keyAscii));
    }
}

// Shows in the log the QSOs behind the cell that was double-clicked. The square comes from the
// display's current row and the band or satellite test from the grid's current column, so the two
// must refer to the same cell.
void AwardProgressUI::VUCCProgressGrid_DblClick() {
    try {
        // A selection that starts and ends in the same column leaves the log as it is; a start
        // column below 0 lets the double-click through.
        if (VUCCProgressGrid.selStartCol() >= 0 && VUCCProgressGrid.selStartCol() == VUCCProgressGrid.selEndCol())
            return;
        const int c = VUCCProgressGrid.col();
        // The exception is caught at the end of this handler, so a column outside 0 to 8 is
        // reported and no filter is set.
        if (c < 0 || c > 8)
            throw std::out_of_range("no such VUCC column");
        const QString grid = vuccCurrentGrid();
        if (grid.isEmpty())
            return;
        // (The start date off the begin index, as nearly every QSO passes it.)
        QString filter = VUCCModule::GetVUCCGridFilter(grid) + QStringLiteral(" and (+QSO_BEGIN >= #") +
                         platform::ole::isoDate(VUCCProgressTableDefinitions::GetVUCCStartDate()) + QStringLiteral("#)");
        QString caption = QStringLiteral("Filter: (Gridquare = '") + grid + QStringLiteral("')");
        // Satellite is told by the propagation mode, not by a band. Columns 0 and 1 match neither
        // branch, so a double-click there keeps only the square and the start date.
        if (c == 8) {
            filter += QStringLiteral(" and (PROP_MODE = 'SAT')");
            caption += QStringLiteral(" and (PropMode = 'SAT')");
        } else if (c >= 2) {
            const QString band = VUCCModule::GetVUCCBandFilter(c);
            // Without this test a satellite QSO would appear under its band as well as in column
            // 8. In column 3 the filter asks for the square, the start date, band 2M and a mode
            // other than SAT.
            filter += QStringLiteral(" and ") + band + QStringLiteral(" and (PROP_MODE <> 'SAT')");
            caption += QStringLiteral(" and ") + band + QStringLiteral(" and (PropMode <> 'SAT')");
        }
        AwardCellFilters::ShowInLog(filter, caption, QStringLiteral("VUCCVerified"),
                                    AwardCellFilters::MyQTHTerm(QStringLiteral("VUCC"), false));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.VUCCProgressGrid_DblClick"));
    }
}

QString AwardProgressUI::VUCCProgressGrid_FetchCellTips(int row, int column) {
    try {
        const dao::Recordset& display = vuccTabDisplay();
        if (!display.isOpen() || display.recordCount() == 0 || column >= VUCCProgressGrid.columnCount() ||
            !Options::TooltipsCheckbox())
            return QString();
        // Column -1 asks for the tip of the table as a whole, so it is answered before the next
        // test turns negative columns and rows away.
        if (column == -1)
            return QStringLiteral("VUCC Award Progress table: click to select an entry, double-click a cell to filter "
                                  "the Log Page Display");
        if (column < 0 || row < 0)
            return QString();
        const QString cell = VUCCProgressGrid.cellText(row, column).trimmed();
        if (column == 0)
            return cell + QStringLiteral(" - Maidenhead grid square");
        static const char* const phrases[] = {"for Mixed", "on 6m",   "on 2m",   "on 1.25m",
                                              "on 70cm",   "on 33cm", "on 23cm", "on satellite"};
        // Column 0 has already returned, so column - 1 starts at 0: column 1 takes "for Mixed" and
        // column 8 "on satellite". The eight phrases cover a grid of nine columns; a column added
        // to the grid needs a phrase here.
        return AwardCellFilters::StatusTip(cell, QStringLiteral("Grid ") + VUCCProgressGrid.cellText(row, 0).trimmed(),
                                           QStringLiteral("VUCC"), QString::fromLatin1(phrases[column - 1]));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.VUCCProgressGrid_FetchCellTips"));
        return QString();
    }
}

void AwardProgressUI::VUCCProgressReportCmd_Click() {
    AwardCellFilters::TrapFocus(FocusTrap);
    // The report is handed over as a callable together with its title and the procedure name. It
    // captures nothing, as the generator fetches the controls itself through awardProgressUI().
    AwardCellFilters::RunReport(QStringLiteral("Varnoke: VUCC Progress Report"),
                                QStringLiteral("AwardProgressUI.VUCCProgressReportCmd_Click"),
                                [] { VUCCModule::GenerateVUCCProgressTableReport(); });
}
