// The WPX tab's own rules: the prefix, band and mode terms of its Log
// Page Display filters.
#include "awards/window/AwardBandModeFilter.h"
#include "awards/window/AwardCellFilters.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/wpx/WPXModule.h"
#include "common/ErrorLog.h"

namespace WPXProgressTableDefinitions {

// The names stand in column order starting at 3, so column 3 is 160M, column 5 is 60M and column
// 13 is 6M. A name inserted or moved here shifts the columns after it.
QString WPXBandFieldName(int column) {
    return AwardCellFilters::ColumnName({"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"}, 3,
                                        column);
}

QString WPXModeFieldName(int column) { return AwardCellFilters::ColumnName({"SSB", "CW", "Digital"}, 15, column); }

} // namespace WPXProgressTableDefinitions

namespace WPXModule {

QString GetWPXBandFilter(int bandColumn) {
    QString result;
    try {
        Common::DebugLog(QStringLiteral("WPXModule.GetWPXBandFilter"));
        // A column without a band names none: (Band = '').
        result = QStringLiteral("(Band = ") +
                 AwardCellFilters::Quoted(WPXProgressTableDefinitions::WPXBandFieldName(bandColumn)) + QLatin1Char(')');
        Common::DebugLog(QStringLiteral("   GetWPXBandFilter = ") + result);
    } catch (const std::exception& e) {
        // A failure gives an empty text instead of a half-built condition.
        Common::ReportError(e, QStringLiteral("WPXModule.GetWPXBandFilter"));
        result.clear();
    }
    return result;
}

QString GetWPXModeFilterInfo(int modeColumn) {
    try {
        Common::DebugLog(QStringLiteral("WPXModule.GetWPXModeFilterInfo"));
        // Column 17 stands for a set of modes flagged in the mode table, so it is answered before
        // the single-name comparison below, which would look for a mode called Digital.
        if (modeColumn == 17)
            return AwardBandModeFilter::FlaggedModes(&CorvelModule::ModeTableEntry::WPXDigital);
        // SSB names the mode SSB alone; a column without a mode names none:
        // (Mode = '').
        return QStringLiteral("(Mode = ") +
               AwardCellFilters::Quoted(WPXProgressTableDefinitions::WPXModeFieldName(modeColumn)) + QLatin1Char(')');
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.GetWPXModeFilterInfo"));
        return QString();
    }
}

void FixWPXProgressGrid(AwardProgressUI& ui) {
    platform::forms::DataGrid& grid = ui.WPXProgressGrid;
    grid.setSplitAllowSizing(0, false);
    // The loop reaches only the columns that exist now, so it has to run again after the columns
    // are laid out anew.
    for (int column = 0; column < grid.columnCount(); ++column)
        grid.setColumnAllowSizing(column, false);
    grid.setCellTipDelay(100);
}

} // namespace WPXModule

void AwardProgressUI::wireWPXTab() {
    // The tab object is a temporary that ends with this statement, so nothing wired here may keep
    // a reference to it.
    AwardProgressTab(*this, AwardKit::descriptor(AwardDisplays::WPX)).wire();
}

// The prefix term is the base, and the column narrows it. Column 5 of prefix K1 gives (PFX = 'K1')
// and (Band = '60M'), while columns 0 and 1 add nothing and show the prefix's QSOs on any band and
// mode. Columns 2, 14 and those out of range return before ShowCell, leaving the log display as it
// was.
void WPXModule::ShowWPXCellInLog(int c, const QString& prefix) {
    QString filter = QStringLiteral("(PFX = ") + AwardCellFilters::Quoted(prefix) + QLatin1Char(')');
    QString caption;
    if (c >= 3 && c <= 13) {
        filter += QStringLiteral(" and ") + WPXModule::GetWPXBandFilter(c);
    } else if (c >= 15 && c <= 17) {
        AwardCellFilters::JoinModeTerm(filter, caption, WPXModule::GetWPXModeFilterInfo(c),
                                       WPXProgressTableDefinitions::WPXModeFieldName(c));
    } else if (c != 0 && c != 1) {
        return;
    }
    AwardCellFilters::ShowCell(filter, caption, QStringLiteral("WPXVerified"));
}
