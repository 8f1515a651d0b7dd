/*
 * Holds the filter and sort state of the log page in one file-local struct and moves its texts
 * between the stored settings, the advanced filter window and the buttons.
 * InitializeSQLSortandFilters loads them at the start; later edits are written back one at a time
 * by the save and update functions. The bank functions decide which group of buttons
 * ShowFilterBank displays. The chronological order is also kept in the log session, so it has to
 * be changed in both places together.
 */
#include "mainwindow/logpage/LogPageFilters.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/MainFrame.h"
#include "platform/core/OleDate.h"
#include "tools/AdvancedFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"

namespace {

const QString kFiltersApp = QStringLiteral("Varnoke");
const QString kFiltersSection = QStringLiteral("SQLFilters");

// Kept as one struct so that ResetSQLSortAndFiltersState can restore every default with a single
// assignment. A new field needs its default here.
struct LogPageFiltersState {
    // 0 stands for the fixed buttons, 1 to 4 for groups of four SQL buttons.
    qint16 filterBank = 0;
    qint16 visibleLogGridRows = 0;
    // The sort slot in use, 0 to 3, or -1 when none is selected.
    qint16 advancedSortIndex = -1;
    // 1 is descending; 0 is ascending.
    qint16 chronSort = 0;
    // 0 is the Call sort, 1 UTC and 2 the User sort, matching the order of the button array used
    // at the start.
    qint16 sortKind = 1;
    // kNoDate means no date is stored, and the tooltip then leaves out its Ctrl-click part.
    double sinceDateTime = platform::ole::kNoDate;
    bool badFilter = false;
    bool saveLogConfigurationBusy = false;
    bool saveLogConfigurationPending = false;
    // Entry 0 belongs to the single grid, entries 1 and 2 to the two halves of the split grid.
    QString logGridLeft[3];
};

LogPageFiltersState logPageFilters;

QString filterSetting(const QString& key, const QString& defaultValue) {
    return Common::GetStringSetting(kFiltersApp, kFiltersSection, key, defaultValue);
}

} // namespace

namespace CorvelModule {

// The advanced filter window must have all its boxes by now: they are indexed directly, while the
// log page's buttons are tested first. A key not yet stored gives an empty text.
void InitializeSQLSortandFilters() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        AdvancedFilter& window = advancedFilter();
        for (int i = 0; i < 16; ++i) {
            window.SQLquery[i].setText(filterSetting(QStringLiteral("SQLQuery") + QString::number(i), QString()));
            window.SQLCaption[i].setText(filterSetting(QStringLiteral("SQLCaption") + QString::number(i), QString()));
            if (logPageDisplay().FilterSQLCmd.exists(i))
                logPageDisplay().FilterSQLCmd[i].setCaption(window.SQLCaption[i].text());
        }
        for (int slot = 0; slot < 4; ++slot)
            window.AdvancedSort[slot].setText(filterSetting(QStringLiteral("SQLSort") + QString::number(slot), QString()));
        logPageFilters.advancedSortIndex = Common::GetIntegerSetting(
            kFiltersApp, kFiltersSection, QStringLiteral("SQLSortIndex"), QStringLiteral("-1"));
        // With the stored -1, or a number that has no button, no slot is selected.
        if (window.AdvancedSortSelect.exists(logPageFilters.advancedSortIndex))
            window.AdvancedSortSelect[logPageFilters.advancedSortIndex].setValue(true);
        logPageFilters.chronSort =
            Common::GetIntegerSetting(kFiltersApp, kFiltersSection, QStringLiteral("ChronSort"), QStringLiteral("0"));
        // A stored value other than 0 or 1 falls back to ascending before it is copied to the
        // session.
        if (logPageFilters.chronSort < 0 || logPageFilters.chronSort > 1)
            logPageFilters.chronSort = 0;
        logSession().display().setChronOrderDescending(logPageFilters.chronSort == 1);
        logPageFilters.sortKind =
            Common::GetIntegerSetting(kFiltersApp, kFiltersSection, QStringLiteral("SortKind"), QStringLiteral("1"));
        // The sort kind of the last run selects its button (whose click
        // sorts nothing while the program starts); any other kind selects none.
        LogPageDisplay& display = logPageDisplay();
        platform::forms::OptionButton* kinds[] = {&display.SortCallButton, &display.SortUTCButton,
                                                  &display.SortAdvancedButton};
        // The range test protects the array access. A stored kind of 7, say, selects no button,
        // though GetSortKind still returns 7.
        if (logPageFilters.sortKind >= 0 && logPageFilters.sortKind <= 2)
            kinds[logPageFilters.sortKind]->setValue(true);
    });
}

// Writes the 16 queries and 16 captions in one call, 32 values in all. If that call fails, every
// value is tried again singly, and those that still fail are skipped without a report.
void SaveSQLFilters() {
    AdvancedFilter& window = advancedFilter();
    std::vector<std::pair<QString, QString>> filters;
    for (int i = 0; i < 16; ++i) {
        filters.emplace_back(QStringLiteral("SQLQuery") + QString::number(i), window.SQLquery[i].text());
        filters.emplace_back(QStringLiteral("SQLCaption") + QString::number(i), window.SQLCaption[i].text());
    }
    try {
        Common::SaveSettings(kFiltersApp, kFiltersSection, filters);
    } catch (...) {
        // One refused value must not cost the others: each on its own.
        for (const auto& [key, text] : filters) {
            try {
                Common::SaveSetting(kFiltersApp, kFiltersSection, key, text);
            } catch (...) {
            }
        }
    }
}

// The window's box is read without an exists test, so index must be one of the 0 to 15 loaded at
// the start.
void SaveSQLFilter(qint16 index) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        // The filter's button tells its expression, then the expression is stored.
        if (logPageDisplay().FilterSQLCmd.exists(index))
            logPageDisplay().FilterSQLCmd[index].setToolTipText(advancedFilter().SQLquery[index].text());
        Common::SaveSetting(kFiltersApp, kFiltersSection, QStringLiteral("SQLQuery") + QString::number(index),
                            advancedFilter().SQLquery[index].text());
    });
}

void SaveSQLCaption(qint16 index) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        // The filter's button carries its caption, then the caption is stored.
        if (logPageDisplay().FilterSQLCmd.exists(index))
            logPageDisplay().FilterSQLCmd[index].setCaption(advancedFilter().SQLCaption[index].text());
        Common::SaveSetting(kFiltersApp, kFiltersSection, QStringLiteral("SQLCaption") + QString::number(index),
                            advancedFilter().SQLCaption[index].text());
    });
}

// Records the choice for the next start but sorts nothing itself.
void SaveSortKind(qint16 kind) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        logPageFilters.sortKind = kind;
        Common::SaveSetting(kFiltersApp, kFiltersSection, QStringLiteral("SortKind"), QString::number(kind));
    });
}

// The User sort in force again with the selected slot's text: the User
// button's click runs once more.
static void sortByAdvancedSort() {
    LogPageDisplay& display = logPageDisplay();
    // While another sort is selected nothing is done here; the new text is used once the User sort
    // is chosen.
    if (display.SortAdvancedButton.value())
        display.SortAdvancedButton_Click();
}

// Builds the slot's sort text from three field boxes and their descending buttons. With A, an
// empty box and B descending, the result is "A, B DESC". If all three are empty, an empty text is
// stored.
void UpdateAdvancedSort(qint16 slot) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        AdvancedFilter& window = advancedFilter();
        QString text;
        for (int item = 0; item < 3; ++item) {
            const QString name = window.SortFieldCombo[item].text();
            if (name.isEmpty())
                continue;
            // Tests the text built so far and not the item number, so an empty first box leaves no
            // leading comma.
            if (!text.isEmpty())
                text += QStringLiteral(", ");
            text += name;
            if (window.SortDescendingButton[item].value())
                text += QStringLiteral(" DESC");
        }
        window.AdvancedSort[slot].setText(text);
        Common::SaveSetting(kFiltersApp, kFiltersSection, QStringLiteral("SQLSort") + QString::number(slot), text);
        // Sorts again only if the edited slot is the one in use, and only after its new text is in
        // the window, where GetCurrentAdvancedSort reads it.
        if (slot == logPageFilters.advancedSortIndex)
            sortByAdvancedSort();
    });
}

// The argument is ignored: the slot is found from the option buttons themselves. If none is set,
// -1 is stored and no sort follows.
void UpdateAdvancedSortIndex(qint16 slot) {
    Common::ProcedureScope scope("CorvelModule");
    Q_UNUSED(slot);
    try {
        AdvancedFilter& window = advancedFilter();
        logPageFilters.advancedSortIndex = -1;
        for (int i = 0; i < 4; ++i)
            if (window.AdvancedSortSelect[i].value())
                logPageFilters.advancedSortIndex = static_cast<qint16>(i);
        Common::SaveSetting(kFiltersApp, kFiltersSection, QStringLiteral("SQLSortIndex"),
                            QString::number(logPageFilters.advancedSortIndex));
        if (logPageFilters.advancedSortIndex >= 0)
            sortByAdvancedSort();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void InitializeBandModeFilters() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        AdvancedFilter& window = advancedFilter();
        // Both sets of check boxes count from 1, not 0.
        for (int i = 1; i <= 17; ++i)
            window.BandCheck[i].setValue(0);
        for (int i = 1; i <= 32; ++i)
            window.ModeCheck[i].setValue(0);
    });
}

// Sets only the number; the buttons on the page change when DisplayFilterBank runs.
void InitializeFilters() { logPageFilters.filterBank = 0; }
qint16 GetFilterBank() { return logPageFilters.filterBank; }

namespace {

bool twoColumnFilterLayout() {
    return MainFrame::LogInTwoColumns();
}

} // namespace

void DisplayFilterBank(qint16 bank) {
    try {
        const bool two = twoColumnFilterLayout();
        // Two columns show two banks at once, so the number is moved to the first of its pair: 0
        // and 2 become 1, 4 becomes 3, while 1 and 3 stay.
        if (two)
            bank = bank == 0 || bank == 2 ? 1 : bank == 4 ? 3 : bank;
        logPageFilters.filterBank = bank;
        logPageDisplay().ShowFilterBank(bank, two);
    } catch (const std::exception&) {
    }
}

void NextFilterBank() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        // A reference into the shared state, so each assignment below changes the current bank at
        // once, even before it is displayed.
        qint16& bank = logPageFilters.filterBank;
        if (twoColumnFilterLayout()) {
            // Two columns alternate between 1 and 3; a bank of 0 or 2 left from the one-column
            // layout goes to 3, and 4 goes to 1.
            bank = bank < 0 ? 1 : bank <= 2 ? 3 : 1;
            DisplayFilterBank(bank);
            return;
        }
        LogPageDisplay& display = logPageDisplay();
        // Banks whose four buttons have no caption are passed over.
        for (int step = 0; step < 6; ++step) {
            // The layout is read anew at each step; if it has become two columns, the walk starts
            // over by that layout's rule.
            if (twoColumnFilterLayout()) {
                NextFilterBank();
                return;
            }
            // Bank 1 follows the fixed buttons even when none of its captions is filled in.
            if (bank == 0) {
                DisplayFilterBank(1);
                return;
            }
            if (bank >= 4) {
                DisplayFilterBank(0);
                return;
            }
            bank = static_cast<qint16>(bank + 1);
            bool captioned = false;
            // Bank 4 covers buttons 12 to 15; one caption among them is enough for the bank to be
            // shown.
            for (int index = 4 * (bank - 1); index <= 4 * (bank - 1) + 3; ++index)
                if (display.FilterSQLCmd.exists(index) && !display.FilterSQLCmd[index].caption().isEmpty())
                    captioned = true;
            if (captioned) {
                DisplayFilterBank(bank);
                return;
            }
        }
    });
}

// Stored under Configuration and not with the SQL filters. There is no guard here, so an exception
// while saving reaches the caller.
void SetVisibleLogGridRows(qint16 rows) {
    logPageFilters.visibleLogGridRows = rows;
    Common::SaveSetting(kFiltersApp, QStringLiteral("Configuration"), QStringLiteral("LogGridRows"),
                        QString::number(rows));
}

qint16 GetVisibleLogGridRows() { return logPageFilters.visibleLogGridRows; }

// An empty result can mean no filter, no open log, or a failed read, which is reported.
QString GetLogFilter() {
    Common::ProcedureScope scope("CorvelModule");
    try {
        return LogOpen() ? LogRecordset().filter() : QString();
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}
qint16 GetAdvancedSortIndex() { return logPageFilters.advancedSortIndex; }
qint16 GetChronSort() { return logPageFilters.chronSort; }
bool GetSortChronDescending() { return logPageFilters.chronSort == 1; }
// Keeps the session's copy in step with the value here. It does not write the setting, so saving
// the order for the next start is up to the caller.
void SetSortChron(qint16 value) {
    logPageFilters.chronSort = value;
    logSession().display().setChronOrderDescending(value == 1);
}

// With no slot selected the index is -1, which has no box, and the result is an empty text.
QString GetCurrentAdvancedSort() {
    Common::ProcedureScope scope("CorvelModule");
    try {
        AdvancedFilter& window = advancedFilter();
        const qint16 slot = logPageFilters.advancedSortIndex;
        return window.AdvancedSort.exists(slot) ? window.AdvancedSort[slot].text() : QString();
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}
qint16 GetSortKind() { return logPageFilters.sortKind; }

double GetSinceDateTime() { return logPageFilters.sinceDateTime; }
void SetSinceDateTime(double since) { logPageFilters.sinceDateTime = since; }

// SetSinceDateTime does not refresh the tip, so this has to be called after the date changes. The
// Z marks the time shown as UTC.
void UpdateSinceFilterToolTip() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        QString tip = QStringLiteral("click to display only QSOs occurring after the date or date and time specified in "
                                     "the Filter panel textbox");
        if (logPageFilters.sinceDateTime != platform::ole::kNoDate)
            tip += QStringLiteral("; CTRL-click to display only QSOs after ") +
                   platform::ole::isoDateTime(logPageFilters.sinceDateTime) + QStringLiteral(" Z");
        logPageDisplay().FilterSinceCmd.setToolTipText(tip);
    });
}

// FilterSQLExpression reads this flag after its filter has run to tell its caller whether the
// expression was accepted.
bool GetFilterDisplayBadFilter() { return logPageFilters.badFilter; }
void SetFilterDisplayBadFilter(bool bad) { logPageFilters.badFilter = bad; }

void ResetSaveLogConfiguration() {
    logPageFilters.saveLogConfigurationBusy = false;
    logPageFilters.saveLogConfigurationPending = false;
}

void SetLogGridLeftColumns(const QString& single, const QString& split0, const QString& split1) {
    logPageFilters.logGridLeft[0] = single;
    logPageFilters.logGridLeft[1] = split0;
    logPageFilters.logGridLeft[2] = split1;
}

// An index outside 0 to 2 gives an empty text and no access past the array.
QString GetLogGridLeft(int which) { return which >= 0 && which <= 2 ? logPageFilters.logGridLeft[which] : QString(); }

// Leaves the stored settings and the buttons alone. The session's order lies outside the struct
// and must be reset separately, or it would disagree with chronSort.
void ResetSQLSortAndFiltersState() {
    logPageFilters = LogPageFiltersState();
    logSession().display().setChronOrderDescending(false);
}

} // namespace CorvelModule

// The code lives in the log session's display state, not in the page, so code without access to
// the page can read it there.
void LogPageDisplay::SetLastFilter(int code) { logSession().display().setLastFilter(code); }
int LogPageDisplay::GetLastFilter() const { return logSession().display().lastFilter(); }
