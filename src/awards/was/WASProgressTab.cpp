// The WAS tab's own rules: the state rules of its Log Page Display
// filters, and the grid's two splits with the scroll bar between the modes
// and the bands.
#include "awards/window/AwardBandModeFilter.h"
#include "awards/window/AwardCellFilters.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/was/WASModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"

#include <QTableView>

#include <algorithm>

namespace {

// The second split's left column for the scroll bar's two values: the
// first mode column, the first band column.
constexpr int kWasModesColumn = 1, kWasBandsColumn = 3;

} // namespace

namespace WASProgressTableDefinitions {

// The first name belongs to column 3 and the rest follow in column order, so column 7 gives "20M"
// and column 17 "EME". The order of the list is tied to the table's field order; a name put in or
// left out shifts the bands after it to the wrong cells.
QString WASBandFieldName(int column) {
    return AwardCellFilters::ColumnName({"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M",
                                         "1.25M", "70CM", "Sat", "EME"},
                                        3, column);
}

// Numbered like the bands but from column 19, so 21 gives "RTTY". GetWASModeFilter puts these
// names into its conditions and the double click also hands them on beside the mode term.
QString WASModeFieldName(int column) {
    return AwardCellFilters::ColumnName({"Phone", "CW", "RTTY", "Digital", "SSTV", "FT8", "FT4"}, 19, column);
}

} // namespace WASProgressTableDefinitions

namespace WASModule {

QString GetWASBandFilter(int bandColumn) {
    QString result;
    try {
        Common::DebugLog(QStringLiteral("WASModule.GetWASBandFilter"));
        // A column without a band names none: (Band = '').
        result = QStringLiteral("(Band = ") +
                 AwardCellFilters::Quoted(WASProgressTableDefinitions::WASBandFieldName(bandColumn)) + QLatin1Char(')');
        Common::DebugLog(QStringLiteral("   GetWASBandFilter = ") + result);
    } catch (const std::exception& e) {
        // A failure is reported and gives an empty text, which the double click takes as no band
        // term.
        Common::ReportError(e, QStringLiteral("WASModule.GetWASBandFilter"));
        result.clear();
    }
    return result;
}

QString GetWASModeFilter(int modeColumn) {
    try {
        Common::DebugLog(QStringLiteral("WASModule.GetWASModeFilter"));
        switch (modeColumn) {
        // Phone stands for several modes of the log, so it needs a list where a plain column such
        // as 20 gives (Mode = 'CW').
        case 19: return QStringLiteral("(MODE IN ('SSB', 'AM', 'FM', 'DIGVOICE'))");
        // The RTTY column counts the mode RTTY alone (no mode group).
        case 22: return AwardBandModeFilter::FlaggedModes(&CorvelModule::ModeTableEntry::WASDigital);
        default:
            // A column without a mode names none: (Mode = '').
            return QStringLiteral("(Mode = ") +
                   AwardCellFilters::Quoted(WASProgressTableDefinitions::WASModeFieldName(modeColumn)) + QLatin1Char(')');
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.GetWASModeFilter"));
        return QString();
    }
}

// The text stays a plain conjunction at its top level, because the double click appends further "
// and ..." terms without putting brackets round it.
QString GetWASStateFilter(const QString& state) {
    const QString s = state.toUpper();
    // The brackets round the two states matter: "and" binds tighter than "or", so without them a
    // QSO with the state DC would match under any entity.
    if (s == QLatin1String("MD"))
        return QStringLiteral("(DXCCID='291') and ((STATE='MD') or (STATE='DC'))");
    // Alaska and Hawaii are DXCC entities of their own: "AK" is looked up under 6, "HI" under 110,
    // and the other states under 291.
    const QString entity = s == QLatin1String("AK") ? QStringLiteral("6")
                           : s == QLatin1String("HI") ? QStringLiteral("110")
                                                      : QStringLiteral("291");
    return QStringLiteral("(DXCCID='") + entity + QStringLiteral("') and (STATE=") + AwardCellFilters::Quoted(state) +
           QLatin1Char(')');
}

void SplitWASProgressGrid(AwardProgressUI& ui) {
    using platform::forms::DataGrid;
    DataGrid& grid = ui.WASProgressGrid;
    // The first split shows the State column alone; the second the status
    // columns, from the scroll bar's place.
    const int stateWidth = grid.tableView()->columnWidth(0) + 2;
    const int total = grid.widget()->width();
    // The second pane gets what is left of the width, but never less than the first. With a State
    // pane of 60 a grid 400 wide gives 60 and 340, while one 100 wide gives 60 and 60.
    grid.setSplitSizes(stateWidth, std::max(total - stateWidth, stateWidth));
    for (int split = 0; split < DataGrid::kMaxSplits; ++split)
        grid.setSplitAllowSizing(split, false);
    grid.setSplitScrollBars(0, DataGrid::ScrollBars::None);
    grid.setSplitScrollBars(1, DataGrid::ScrollBars::Vertical);
    // Column visibility is kept per split, so State is the one column left in pane 0 and is then
    // hidden in pane 1. Sizing is switched off for the whole grid, State included.
    for (int column = 0; column < grid.columnCount(); ++column) {
        if (column != 0)
            grid.setColumnVisible(column, false, 0);
        grid.setColumnAllowSizing(column, false);
    }
    grid.setColumnVisible(0, false, 1);
    grid.setCellTipDelay(100);
    // Takes the scroll bar's present value, so a layout made while the bar stands at 3 opens on
    // the bands. With a single split there is no pane 1 to position.
    if (grid.splitCount() > 1)
        grid.setLeftColumn(ui.WASProgressGridHScroll.value() == 3 ? kWasBandsColumn : kWasModesColumn, 1);
}

} // namespace WASModule

void AwardProgressUI::wireWASTab() {
    AwardProgressTab(*this, AwardKit::descriptor(AwardDisplays::WAS)).wire();
    WASProgressGridHScroll.setMin(2);
    WASProgressGridHScroll.setMax(3);
    // The value is set before onChange is connected below, so this first setting does not run the
    // change handler. The value 2 stands for the modes and 3 for the bands.
    WASProgressGridHScroll.setValue(2);
    WASProgressGridHScroll.move(120, 3240, 9915, 255);
    WASProgressGrid.onClick = [this] { WASProgressGrid_Click(); };
    WASProgressGrid.onHeadClick = [this](int) { WASProgressGrid_HeadClick(); };
    WASProgressGrid.onDblClick = [this] { WASProgressGrid_DblClick(); };
    WASProgressGrid.onScroll = [this] { WASProgressGrid_LeftColChange(); };
    WASProgressGridHScroll.onChange = [this] { WASProgressGridHScroll_Change(); };
}

void AwardProgressUI::WASProgressGrid_Click() {
    WASHeadingClicked = false;
    CorvelModule::UpdateAwardProgressWindowCaption(QString());
}

// The flag lasts until the next click in the grid clears it; while it is set, a double click opens
// no QSOs.
void AwardProgressUI::WASProgressGrid_HeadClick() { WASHeadingClicked = true; }

void AwardProgressUI::WASProgressGrid_DblClick() {
    try {
        if (WASHeadingClicked)
            return;
        const int c = WASProgressGrid.col();
        const QString state = awardTab(AwardDisplays::WAS).currentKey();
        if (state.isEmpty())
            return;
        QString filter = WASModule::GetWASStateFilter(state);
        // The same power range as contributionOf uses, so the QSOs listed match those the cell was
        // raised from: 5 watts is in, 0 and 5.1 are out.
        if (Options::WASQRPCheck())
            filter += QStringLiteral(" and (TX_Power>0) and (TX_Power<=5)");
        QString caption;
        // Tested before the band range, which includes column 16: satellite QSOs are told by their
        // propagation mode, whatever their band.
        if (c == 16) {
            filter += QStringLiteral(" and (PROP_MODE = 'SAT')");
        } else if (c >= 3 && c <= 17) {
            const QString band = WASModule::GetWASBandFilter(c);
            if (!band.isEmpty())
                filter += QStringLiteral(" and ") + band;
        } else if (c >= 19 && c <= 25) {
            // The two columns without a band or mode, 2 and 18, reach the last branch and open
            // nothing. State and Mixed pass it without a further term and list the state's QSOs on
            // all bands and modes.
            AwardCellFilters::JoinModeTerm(filter, caption, WASModule::GetWASModeFilter(c),
                                           WASProgressTableDefinitions::WASModeFieldName(c));
        } else if (c != 0 && c != 1) {
            return;
        }
        AwardCellFilters::ShowCell(filter, caption, QStringLiteral("WASVerified"),
                                   AwardCellFilters::MyQTHTerm(QStringLiteral("WAS"), false));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressGrid_DblClick"));
    }
}

void AwardProgressUI::WASProgressGridHScroll_Change() {
    try {
        if (WASProgressGrid.splitCount() > 1)
            WASProgressGrid.setLeftColumn(WASProgressGridHScroll.value() == 3 ? kWasBandsColumn : kWasModesColumn, 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressGridHScroll_Change"));
    }
    // Stands outside the try block, so the focus is moved on after a reported error too.
    AwardCellFilters::TrapFocus(FocusTrap);
}

void AwardProgressUI::WASProgressGrid_LeftColChange() {
    try {
        const int left = WASProgressGrid.leftColumn(1);
        // Compares places on the screen, not field indexes, so the switch from 2 to 3 follows the
        // order in which the columns are laid out. A negative left column counts as the modes.
        const int value = left >= 0 && WASProgressGrid.columnPosition(left, 1) >=
                                           WASProgressGrid.columnPosition(kWasBandsColumn, 1)
                              ? 3
                              : 2;
        // Setting the value only when it differs ends the circle in which the bar moves the grid
        // and the grid's scrolling moves the bar.
        if (WASProgressGridHScroll.value() != value)
            WASProgressGridHScroll.setValue(value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WASProgressGrid_LeftColChange"));
    }
    AwardCellFilters::TrapFocus(FocusTrap);
}
