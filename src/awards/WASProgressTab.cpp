// The WAS tab: its filter, grid in two splits, caption and report, and its
// handlers (the state rules of its Log Page Display filters, the tips).
#include "awards/AwardBandModeFilter.h"
#include "awards/AwardCellFilters.h"
#include "awards/AwardGridFormat.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressReport.h"
#include "awards/AwardProgressUI.h"
#include "awards/WASModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "reference/StateNames.h"

#include <QTableView>

#include <algorithm>

namespace {

// Field indexes of NOBAND and NOMODE, given to the filter builder next to the combo selections.
constexpr int kWasNoBand = 2, kWasNoMode = 18;
// The second split's left column for the scroll bar's two values: the
// first mode column, the first band column.
constexpr int kWasModesColumn = 1, kWasBandsColumn = 3;

// One string lives for the whole run, created at first use and returned by reference.
// GetWASProgressFilter hands it to the builder, the caption update reads it and
// ResetWASFilterDescription empties it, so the caption depends on those calls coming in that
// order.
QString& wasFilterDescription() {
    static QString description;
    return description;
}

bool wasDisplayOn() { return Options::RealtimeProgressDisplayCheck(2); }

dao::Recordset& wasTabDisplay() { return AwardDisplays::DisplayRecordset(AwardDisplays::WAS); }

// Empty when the recordset is closed or stands before the first or past the last row, so no field
// is read without a current record. The double-click handler takes empty as nothing to filter.
QString wasCurrentState() {
    const dao::Recordset& display = wasTabDisplay();
    if (!display.isOpen() || display.eof() || display.bof())
        return QString();
    return display.value(QStringLiteral("STATE")).toString().trimmed();
}

// Satellite has its own wording and is left out of the band range, which ends at 15. Column 5
// gives "on 40m" and column 25 "in FT4". A column with no wording, such as State, gives an empty
// phrase.
QString wasTipPhrase(int column) {
    if (column == 1)
        return QStringLiteral("for Mixed");
    if (column == 16)
        return QStringLiteral("on Satellite");
    if (column >= 3 && column <= 15)
        return QStringLiteral("on ") + WASProgressTableDefinitions::WASBandFieldName(column).toLower();
    if (column >= 19 && column <= 25)
        return QStringLiteral("in ") + WASProgressTableDefinitions::WASModeFieldName(column);
    return QString();
}

} // namespace

namespace WASProgressTableDefinitions {

QString WASBandFieldName(int column) {
    static const char* const names[] = {"160M", "80M", "40M",  "30M",  "20M", "17M", "15M", "12M",
                                        "10M",  "6M",  "2M",   "1.25M", "70CM", "Sat", "EME"};
    // The range test guards the array: 3 to 17 map to its 15 entries, so column 14 reads index 11,
    // "1.25M". Adding a band means changing the bounds and the list together.
    return column >= 3 && column <= 17 ? QString::fromLatin1(names[column - 3]) : QString();
}

QString WASModeFieldName(int column) {
    static const char* const names[] = {"Phone", "CW", "RTTY", "Digital", "SSTV", "FT8", "FT4"};
    // Columns 19 to 25 map to indexes 0 to 6, so 24 reads index 5, "FT8". The range test must stay
    // in step with the list.
    return column >= 19 && column <= 25 ? QString::fromLatin1(names[column - 19]) : QString();
}

} // namespace WASProgressTableDefinitions

namespace WASModule {

QString GetWASBandFilter(int bandColumn) {
    const QString band = WASProgressTableDefinitions::WASBandFieldName(bandColumn);
    return band.isEmpty() ? QString() : QStringLiteral("(Band = ") + AwardCellFilters::Quoted(band) + QLatin1Char(')');
}

// Phone gathers four logged modes, while RTTY and Digital take whatever modes the mode table flags
// for them. The other columns match the mode of the same name in capitals. An empty result can
// mean a column without a mode or a flag that no mode carries; within 19 to 25 it can only be the
// latter.
QString GetWASModeFilter(int modeColumn) {
    switch (modeColumn) {
    case 19: return QStringLiteral("(MODE IN ('SSB', 'AM', 'FM', 'DIGVOICE'))");
    case 21: return AwardBandModeFilter::FlaggedModes(&CorvelModule::ModeTableEntry::WASRTTY);
    case 22: return AwardBandModeFilter::FlaggedModes(&CorvelModule::ModeTableEntry::WASDigital);
    case 20: case 23: case 24: case 25:
        return QStringLiteral("(Mode = ") +
               AwardCellFilters::Quoted(WASProgressTableDefinitions::WASModeFieldName(modeColumn).toUpper()) +
               QLatin1Char(')');
    default: return QString();
    }
}

// Maryland takes in QSOs logged with DC, hence the OR. Alaska and Hawaii are DXCC entities of
// their own, 6 and 110, so their QSOs would be missed under 291, which serves the other states.
// Each part is in parentheses so that callers can append further "and" terms.
QString GetWASStateFilter(const QString& state) {
    const QString s = state.toUpper();
    if (s == QLatin1String("MD"))
        return QStringLiteral("(DXCCID='291') and ((STATE='MD') or (STATE='DC'))");
    const QString entity = s == QLatin1String("AK") ? QStringLiteral("6")
                           : s == QLatin1String("HI") ? QStringLiteral("110")
                                                      : QStringLiteral("291");
    return QStringLiteral("(DXCCID='") + entity + QStringLiteral("') and (STATE=") + AwardCellFilters::Quoted(state) +
           QLatin1Char(')');
}

QString GetWASProgressFilter() {
    try {
        AwardProgressUI& ui = awardProgressUI();
        return AwardBandModeFilter::Build(AwardDisplays::WAS,
                                          AwardBandModeFilter::Selected(ui.WASProgressBandFilterCombo, kWasNoBand), kWasNoBand,
                                          AwardBandModeFilter::Selected(ui.WASProgressModeFilterCombo, kWasNoMode), kWasNoMode,
                                          wasFilterDescription());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.GetWASProgressFilter"));
        // After an error the filter matches nothing. An empty filter could instead show every
        // state as if it met the selection.
        return QStringLiteral("FALSE");
    }
}

void ResetWASFilterDescription() { wasFilterDescription().clear(); }

void UpdateWASAwardProgressCaption() {
    try {
        AwardBandModeFilter::UpdateCaption(AwardDisplays::WAS, QStringLiteral("State"), QStringLiteral("States"),
                                           wasFilterDescription());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.UpdateWASAwardProgressCaption"));
    }
}

// Does nothing unless a log is open and the WAS display is switched on. The grid is laid out again
// after each applied filter.
void FilterWASProgress(const QString& filter) {
    try {
        if (!CorvelModule::LogOpen() || !wasDisplayOn())
            return;
        AwardDisplays::ApplyFilter(AwardDisplays::WAS, filter, QStringLiteral("WASModule.FilterWASProgress"));
        FormatWASProgressGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.FilterWASProgress"));
    }
}

void FormatWASProgressGrid() {
    try {
        if (!wasDisplayOn())
            return;
        // This is the order on screen: State, Mixed, the modes 19 to 25, then the bands. It
        // differs from the field order, where the bands come first, so code that asks what stands
        // left of what must compare positions and not field numbers.
        std::vector<AwardGridFormat::Column> shown = {
            {0, QStringLiteral("State")}, {1, QStringLiteral("Mixed")}, {19, QStringLiteral("Phone")},
            {20, QStringLiteral("CW")},   {21, QStringLiteral("RTTY")}, {22, QStringLiteral("Digi")},
            {23, QStringLiteral("SSTV")}, {24, QStringLiteral("FT8")},  {25, QStringLiteral("FT4")}};
        static const char* const bands[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m",
                                            "12m",  "10m", "6m",  "2m",  "1.25m", "70cm", "Sat"};
        // Fields 3 to 16 follow, so i = 13 adds field 16, "Sat". The loop count must match the
        // length of the list above.
        for (int i = 0; i < 14; ++i)
            shown.push_back({3 + i, QString::fromLatin1(bands[i])});
        AwardProgressUI& ui = awardProgressUI();
        platform::forms::DataGrid& grid = ui.WASProgressGrid;
        AwardGridFormat::Format(grid, shown, 1);
        // The first split shows the State column alone; the second starts
        // at the scroll bar's place.
        const int stateWidth = grid.tableView()->columnWidth(0) + 2;
        const int total = grid.widget()->width();
        grid.setSplitSizes(stateWidth, std::max(total - stateWidth, stateWidth));
        // Index 1 means the second split, so the call is made only when that split exists.
        if (grid.splitCount() > 1)
            grid.setLeftColumn(ui.WASProgressGridHScroll.value() == 3 ? kWasBandsColumn : kWasModesColumn, 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.FormatWASProgressGrid"));
    }
}

void GenerateWASProgressTableReport() {
    AwardProgressUI& ui = awardProgressUI();
    AwardProgressReport::Request request;
    request.award = QStringLiteral("WAS");
    request.panel = QStringLiteral("WAS Award Progress Filter");
    request.entries = QStringLiteral("WAS States");
    request.head << QStringLiteral("Band: ") + ui.WASProgressBandFilterCombo.text()
                 << QStringLiteral("Mode: ") + ui.WASProgressModeFilterCombo.text();
    // Only boxes that exist and are ticked are listed, by their captions, so the report's head
    // names the statuses just as the tab shows them.
    for (int i = 0; i < 6; ++i)
        if (ui.WASProgressStatusCheck.exists(i) && ui.WASProgressStatusCheck[i].value() == 1)
            request.statuses << ui.WASProgressStatusCheck[i].caption();
    // A closed recordset is reported as zero entries without asking it for a count.
    const dao::Recordset& display = wasTabDisplay();
    AwardProgressReport::Write(ui.WASProgressGrid, display.isOpen() ? display.recordCount() : 0, request);
}

} // namespace WASModule

// The scroll bar has just two positions, 2 for the modes and 3 for the bands, and the handlers
// test for exactly these values. Range and start value are set before onChange is assigned, so
// setting them cannot run the handler wired below.
void AwardProgressUI::wireWASTab() {
    WASProgressGridHScroll.setMin(2);
    WASProgressGridHScroll.setMax(3);
    WASProgressGridHScroll.setValue(2);
    WASProgressGridHScroll.move(120, 3240, 9915, 255);
    WASProgressReportCmd.move(8880, 720, 855, 288);
    WASProgressReportCmd.setToolTipText(
        QStringLiteral("click to generate a report showing the States matching the Progress Filter"));
    WASProgressGrid.onClick = [this] { WASProgressGrid_Click(); };
    WASProgressGrid.onHeadClick = [this](int) { WASProgressGrid_HeadClick(); };
    WASProgressGrid.onKeyPress = [this](int& keyAscii) { WASProgressGrid_KeyPress(keyAscii); };
    WASProgressGrid.onDblClick = [this] { WASProgressGrid_DblClick(); };
    WASProgressGrid.onFetchCellTips = [this](int row, int column) { return WASProgressGrid_FetchCellTips(row, column); };
    WASProgressGrid.onScroll = [this] { WASProgressGrid_LeftColChange(); };
    WASProgressGridHScroll.onChange = [this] { WASProgressGridHScroll_Change(); };
    WASProgressBandFilterCombo.onClick = [this] { WASProgressBandFilterCombo_Click(); };
    WASProgressModeFilterCombo.onClick = [this] { WASProgressModeFilterCombo_Click(); };
    WASProgressReportCmd.onClick = [this] { WASProgressReportCmd_Click(); };
}

// Clears the mark that a heading click sets. The double-click handler ignores its event while the
// mark is set, so a double click on a heading does not filter the log by whichever state happens
// to be current.
void AwardProgressUI::WASProgressGrid_Click() {
    WASHeadingClicked = false;
    CorvelModule::UpdateAwardProgressWindowCaption(QString());
}

void AwardProgressUI::WASProgressGrid_HeadClick() { WASHeadingClicked = true; }

// The key code arrives by value, so nothing done here changes the key the grid passed in.
void AwardProgressUI::WASProgressGrid_KeyPress(int keyAscii) {
    // Codes start with letters: a letter or a digit jumps to the first one
    // starting with it.
    try {
        AwardCellFilters::JumpByKey(wasTabDisplay(), QStringLiteral("STATE"), keyAscii, true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressGrid_KeyPress, KeyAscii = ") + QString::number(keyAscii));
    }
}

// Starts from the state's filter and narrows it by the clicked column. For CA in column 7 the
// result is (DXCCID='291') and (STATE='CA') and (Band = '20M'). State and Mixed add no band or
// mode term, so they show all the state's QSOs, still subject to the QRP limit.
void AwardProgressUI::WASProgressGrid_DblClick() {
    try {
        if (WASHeadingClicked)
            return;
        const int c = WASProgressGrid.col();
        const QString state = wasCurrentState();
        if (state.isEmpty())
            return;
        QString filter = WASModule::GetWASStateFilter(state);
        // Asking for power above zero keeps QSOs without a usable power out of the QRP view.
        if (Options::WASQRPCheck())
            filter += QStringLiteral(" and (TX_Power>0) and (TX_Power<=5)");
        QString caption;
        // Satellite QSOs are known by their propagation mode, not by a band. This test must come
        // before the band range, which also holds 16 and would look for a band named Sat.
        if (c == 16) {
            filter += QStringLiteral(" and (PROP_MODE = 'SAT')");
        } else if (c >= 3 && c <= 17) {
            const QString band = WASModule::GetWASBandFilter(c);
            if (!band.isEmpty())
                filter += QStringLiteral(" and ") + band;
        } else if (c >= 19 && c <= 25) {
            const QString mode = WASModule::GetWASModeFilter(c);
            // No mode is flagged for this column, so nothing can count and the filter is replaced
            // by one that matches no QSO. The caption is set here so that the step below does not
            // show the bare FALSE.
            if (mode.isEmpty()) {
                filter = QStringLiteral("FALSE");
                caption = QStringLiteral("Filter: no modes count for ") +
                          WASProgressTableDefinitions::WASModeFieldName(c);
            } else {
                filter += QStringLiteral(" and ") + mode;
            }
        } else if (c != 0 && c != 1) {
            return;
        }
        if (caption.isEmpty())
            caption = QStringLiteral("Filter: ") + filter;
        AwardCellFilters::ShowInLog(filter, caption, QStringLiteral("WASVerified"),
                                    AwardCellFilters::MyQTHTerm(QStringLiteral("WAS"), false));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressGrid_DblClick"));
    }
}

QString AwardProgressUI::WASProgressGrid_FetchCellTips(int row, int column) {
    try {
        const dao::Recordset& display = wasTabDisplay();
        if (!display.isOpen() || display.recordCount() == 0 || column >= WASProgressGrid.columnCount() ||
            !Options::TooltipsCheckbox())
            return QString();
        // Column -1 asks for the tip of the table as a whole, so it is answered before negative
        // columns and rows are turned away.
        if (column == -1)
            return QStringLiteral("WAS Award Progress table: click to select an entry, double-click a cell to filter "
                                  "the Log Page Display");
        if (column < 0 || row < 0)
            return QString();
        const QString cell = WASProgressGrid.cellText(row, column).trimmed();
        // The name comes from column 0 of the same row, not from the recordset, so the tip fits
        // the row under the pointer even when another one is current.
        const QString name = CorvelModule::StateName(WASProgressGrid.cellText(row, 0).trimmed());
        if (WASProgressGrid.columnField(column).compare(QLatin1String("STATE"), Qt::CaseInsensitive) == 0)
            return cell + QStringLiteral(" - ") + name;
        return AwardCellFilters::StatusTip(cell, name, QStringLiteral("WAS"), wasTipPhrase(column));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressGrid_FetchCellTips"));
        return QString();
    }
}

void AwardProgressUI::WASProgressGridHScroll_Change() {
    try {
        if (WASProgressGrid.splitCount() > 1)
            WASProgressGrid.setLeftColumn(WASProgressGridHScroll.value() == 3 ? kWasBandsColumn : kWasModesColumn, 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressGridHScroll_Change"));
    }
    AwardCellFilters::TrapFocus(FocusTrap);
}

// The reverse of the scroll bar's handler: when the grid itself is scrolled, the bar is moved to
// fit.
void AwardProgressUI::WASProgressGrid_LeftColChange() {
    try {
        const int left = WASProgressGrid.leftColumn(1);
        // Compares places on screen because field numbers would mislead: Phone is field 19 but
        // stands before 160m, field 3. From the 160m column rightward the bar reads 3, before it
        // 2. A negative left column also gives 2.
        const int value = left >= 0 && WASProgressGrid.columnPosition(left, 1) >=
                                           WASProgressGrid.columnPosition(kWasBandsColumn, 1)
                              ? 3
                              : 2;
        // Writing only a changed value keeps the grid and the scroll bar from setting each other
        // off in turn.
        if (WASProgressGridHScroll.value() != value)
            WASProgressGridHScroll.setValue(value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressGrid_LeftColChange"));
    }
    AwardCellFilters::TrapFocus(FocusTrap);
}

// A band and a mode are not filtered together: picking a band puts the mode combo back on its
// first entry. The test for an index above 0 matters, because the combo put back to 0 would not
// reset this one even if that raised its own click.
void AwardProgressUI::WASProgressBandFilterCombo_Click() {
    try {
        if (WASProgressBandFilterCombo.listIndex() > 0 && WASProgressModeFilterCombo.listCount() > 0)
            WASProgressModeFilterCombo.setListIndex(0);
        WASModule::FilterWASProgress(WASModule::GetWASProgressFilter());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressBandFilterCombo_Click"));
    }
}

// Mirrors the band combo's handler. The other combo is reset before the filter is built, since
// GetWASProgressFilter reads both selections.
void AwardProgressUI::WASProgressModeFilterCombo_Click() {
    try {
        if (WASProgressModeFilterCombo.listIndex() > 0 && WASProgressBandFilterCombo.listCount() > 0)
            WASProgressBandFilterCombo.setListIndex(0);
        WASModule::FilterWASProgress(WASModule::GetWASProgressFilter());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressModeFilterCombo_Click"));
    }
}

void AwardProgressUI::WASProgressReportCmd_Click() {
    // The report function has no error handling of its own; it is passed as a callable to
    // RunReport together with this handler's name.
    AwardCellFilters::TrapFocus(FocusTrap);
    AwardCellFilters::RunReport(QStringLiteral("Varnoke: WAS Progress Report"),
                                QStringLiteral("AwardProgressUI.WASProgressReportCmd_Click"),
                                [] { WASModule::GenerateWASProgressTableReport(); });
}
