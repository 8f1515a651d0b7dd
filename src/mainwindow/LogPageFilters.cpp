/*
 * Keeps the state of the log display's filters and sorts in file-scope variables and carries it
 * between the settings store, the advanced filter window and the log's recordset.
 * InitializeSQLSortandFilters fills the sort variables from the settings; RestoreLogPosition then
 * reads the chronological order, so it must run afterwards for a stored order to count. Until then
 * the initial values below apply. The getters return the variables as they stand, without reading
 * the settings again, and SaveSQLFilters takes its texts from the window's boxes rather than from
 * a copy held here.
 */
#include "mainwindow/LogPageFilters.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/CorvelSetup.h"
#include "logdb/LogFile.h"
#include "mainwindow/CorvelMain.h"
#include "platform/core/OleDate.h"
#include "tools/AdvancedFilter.h"
#include "mainwindow/LogPageDisplay.h"

namespace {

const QString kFiltersApp = QStringLiteral("Varnoke");
const QString kFiltersSection = QStringLiteral("SQLFilters");

qint16 filterBank = 0;
qint16 visibleLogGridRows = 0;
qint16 advancedSortIndex = -1;
qint16 chronSort = 0;
qint16 sortKind = 1;
double sinceDateTime = platform::ole::kNoDate;
bool badFilter = false;
bool saveLogConfigurationBusy = false;
bool saveLogConfigurationPending = false;
QString logGridLeft[3];

QString filterSetting(const QString& key, const QString& defaultValue) {
    return Common::GetStringSetting(kFiltersApp, kFiltersSection, key, defaultValue);
}

} // namespace

namespace CorvelModule {

// Moves the display's own recordset, so the current QSO changes with it. A closed recordset, or
// one with fewer than two rows, is left where it is.
void RestoreLogPosition() {
    try {
        if (!LogOpen())
            return;
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        if (!rs.isOpen() || rs.recordCount() < 2)
            return;
        // With the rows in chronological order both branches land on the newest QSO: ascending (0)
        // has it in the last row, descending (1) in the first.
        if (chronSort == 0)
            rs.moveLast();
        else
            rs.moveFirst();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RestoreLogPosition"));
    }
}

// The Log Page Display is opened in its stored order; until the sort
// buttons exist there is no other sort to re-apply.
void RestoreSort(bool noFocus) {
    Q_UNUSED(noFocus);
    Common::DebugLog(QStringLiteral("CorvelModule.RestoreSort"));
}

// One try block covers the whole load, so an exception is reported and ends it there: the settings
// not yet reached keep their earlier values.
void InitializeSQLSortandFilters() {
    try {
        AdvancedFilter& window = advancedFilter();
        for (int i = 0; i < 16; ++i) {
            window.SQLquery[i].setText(filterSetting(QStringLiteral("SQLQuery") + QString::number(i), QString()));
            window.SQLCaption[i].setText(filterSetting(QStringLiteral("SQLCaption") + QString::number(i), QString()));
        }
        for (int slot = 0; slot < 4; ++slot)
            window.AdvancedSort[slot].setText(filterSetting(QStringLiteral("SQLSort") + QString::number(slot), QString()));
        advancedSortIndex = Common::GetIntegerSetting(kFiltersApp, kFiltersSection, QStringLiteral("SQLSortIndex"),
                                                      QStringLiteral("-1"));
        // The option button is set only if the array has one at this index. With the default of -1
        // no button is touched, while the variable keeps the stored number either way.
        if (window.AdvancedSortSelect.exists(advancedSortIndex))
            window.AdvancedSortSelect[advancedSortIndex].setValue(true);
        chronSort = Common::GetIntegerSetting(kFiltersApp, kFiltersSection, QStringLiteral("ChronSort"),
                                              QStringLiteral("0"));
        // Only 0 and 1 are valid orders; a stored 2 or -1, for example, falls back to 0,
        // ascending.
        if (chronSort < 0 || chronSort > 1)
            chronSort = 0;
        sortKind = Common::GetIntegerSetting(kFiltersApp, kFiltersSection, QStringLiteral("SortKind"),
                                             QStringLiteral("1"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeSQLSortandFilters"));
    }
}

void SaveSQLFilters() {
    AdvancedFilter& window = advancedFilter();
    for (int i = 0; i < 16; ++i) {
        // Each setting has its own try block, so a filter that cannot be stored stops neither its
        // caption nor the filters after it.
        try {
            Common::SaveSetting(kFiltersApp, kFiltersSection, QStringLiteral("SQLQuery") + QString::number(i),
                                window.SQLquery[i].text());
        } catch (...) {
        }
        try {
            Common::SaveSetting(kFiltersApp, kFiltersSection, QStringLiteral("SQLCaption") + QString::number(i),
                                window.SQLCaption[i].text());
        } catch (...) {
        }
    }
}

// Both box arrays are addressed from 1, so the loops leave index 0 alone.
void InitializeBandModeFilters() {
    try {
        AdvancedFilter& window = advancedFilter();
        for (int i = 1; i <= 17; ++i)
            window.BandCheck[i].setValue(0);
        for (int i = 1; i <= 32; ++i)
            window.ModeCheck[i].setValue(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeBandModeFilters"));
    }
}

void InitializeFilters() { filterBank = 0; }
qint16 GetFilterBank() { return filterBank; }

// A bank outside 0 to 4 is ignored and the previous one stays in force. In the two-column layout
// the number is folded onto the first bank of its pair before it is stored, so GetFilterBank can
// return another number than was requested: after a request for 4 it returns 3, after one for 2 it
// returns 1.
void DisplayFilterBank(qint16 bank) {
    try {
        if (bank < 0 || bank > 4)
            return;
        // The SQL filter buttons show and hide here once they are built.
        if (corvelSetup().MainDualColumns.value() == 1 && corvelMain().GetMainLogTwoColumns() == 1)
            bank = bank == 4 ? 3 : bank == 3 ? 3 : 1;
        filterBank = bank;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DisplayFilterBank"));
    }
}

// Writes the setting on every call, even for an unchanged number, and to the Configuration section
// rather than the one the filters use.
void SetVisibleLogGridRows(qint16 rows) {
    visibleLogGridRows = rows;
    Common::SaveSetting(kFiltersApp, QStringLiteral("Configuration"), QStringLiteral("LogGridRows"),
                        QString::number(rows));
}

qint16 GetVisibleLogGridRows() { return visibleLogGridRows; }

// An empty result can mean that no log is open, that the recordset has no filter, or that reading
// it failed, which is also reported.
QString GetLogFilter() {
    try {
        return LogOpen() ? LogRecordset().filter() : QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetLogFilter"));
        return QString();
    }
}
qint16 GetAdvancedSortIndex() { return advancedSortIndex; }
qint16 GetChronSort() { return chronSort; }
qint16 GetSortKind() { return sortKind; }

double GetSinceDateTime() { return sinceDateTime; }
void SetSinceDateTime(double since) { sinceDateTime = since; }

// Setting the since date-time does not refresh the button, so this has to be called after
// SetSinceDateTime. The date is appended in brackets unless the variable holds exactly kNoDate,
// the mark for no date.
void UpdateSinceFilterToolTip() {
    try {
        QString tip = QStringLiteral("filter the Log Page Display to QSOs since the stored date and time");
        if (sinceDateTime != platform::ole::kNoDate)
            tip += QStringLiteral(" (") + platform::ole::isoDateTime(sinceDateTime) + QStringLiteral(")");
        logPageDisplay().FilterSinceCmd.setToolTipText(tip);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateSinceFilterToolTip"));
    }
}

bool GetFilterDisplayBadFilter() { return badFilter; }
void SetFilterDisplayBadFilter(bool bad) { badFilter = bad; }

void ResetSaveLogConfiguration() {
    saveLogConfigurationBusy = false;
    saveLogConfigurationPending = false;
}

// Changes only the values in memory; nothing is written to the settings here.
void SetLogGridLeftColumns(const QString& single, const QString& split0, const QString& split1) {
    logGridLeft[0] = single;
    logGridLeft[1] = split0;
    logGridLeft[2] = split1;
}

QString GetLogGridLeft(int which) { return which >= 0 && which <= 2 ? logGridLeft[which] : QString(); }

} // namespace CorvelModule
