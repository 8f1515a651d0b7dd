#pragma once

#include "common/Link.h"
#include "logdb/LogDisplayNotices.h"

#include <QString>
#include <QStringList>

// What the log's code and the tab pages ask of the Log Page Display's
// filters and sorts: the filter shown and its caption, the sort in force,
// the filter box and the moves to the first, last or newest row. The main
// window installs its own while it exists; until then the neutral bodies
// keep the values so that they can be read back.
class LogDisplayFilterLink {
public:
    virtual ~LogDisplayFilterLink() = default;

    // The "last QSO" command: moves the display to its last row.
    void LogLastCmd_Click();
    // Shows every QSO again under "Filter: None" (the Log Page Display's
    // FilterClear); suppressEnableQSLMode keeps the QSL mode as it is.
    virtual void FilterClear(bool suppressEnableQSLMode) {
        (void)suppressEnableQSLMode;
        ++filterClears;
    }
    // Re-applies the display's sort as the sort buttons say.
    virtual void RestoreSort(bool noFocus) { (void)noFocus; }
    // Re-sorts the display by sort, without positioning, message or focus
    // (for work that sorted it for itself and puts its sort back).
    virtual void SortLog(const QString& sort) { sortedBy << sort; }
    // Sorts the display by the sort ("" gives a message and QSO_Begin),
    // positioned on its last row when sorted by QSO_Begin, else its first
    // (CorvelModule::SortDisplay); noFocus leaves the focus where it is.
    virtual void SortDisplay(const QString& sort, bool noFocus) {
        (void)noFocus;
        sortedBy << sort;
    }
    // Moves the display to its newest QSO (a log with two or more QSOs).
    virtual void RestoreLogPosition() { ++logPositionRestores; }
    // Shows the QSOs the criteria select ("" all) under the caption
    // (CorvelModule::FilterDisplay); false when the display was not filtered.
    virtual bool FilterDisplay(const QString& filter, const QString& caption, bool combine) {
        (void)combine;
        displayFilter = filter;
        displayFilterCaption = caption;
        return true;
    }

    // The display's sort as a sort expression ("" none), and whether putting
    // it back moves to the first row (CorvelModule::GetCurrentSort).
    virtual QString CurrentSort(bool& moveFirst) {
        moveFirst = currentSortMovesFirst;
        return currentSort;
    }
    // No filter or a filter, and a sort, applied in one step under their
    // captions, then the first row (moveFirst) or the last
    // (CorvelModule::FilterSortDisplay); the filter box emptied. With
    // declineFocus the log grid's focus cell is set aside meanwhile, so the
    // focus stays where it is and the grid stays shown.
    virtual void FilterSortDisplay(const QString& filter, const QString& filterCaption, const QString& sort,
                                   const QString& sortFrameCaption, bool moveFirst, bool declineFocus) {
        filterSortDeclinedFocus = declineFocus;
        displayFilter = filter;
        displayFilterCaption = filterCaption;
        currentSort = sort;
        filterSortCaption = sortFrameCaption;
        currentSortMovesFirst = moveFirst;
        ++filterSortDisplays;
    }

    // Makes the QSO stored in the row (a rowid of the log's QSOs) the
    // display's current row; false when the display does not hold it.
    virtual bool MoveLogDisplayToRow(qint64 rowid) {
        (void)rowid;
        return false;
    }

    // The display's position bar read again from the display recordset
    // (after a pass that saved displayed QSOs).
    virtual void RefreshLogPosition() { ++logPositionRefreshes; }
    // The display's filter comes from submission preparation: the last
    // filter code 7 (logSession().display().lastFilter(); and the grid's
    // row/column focus mode 1).
    virtual void FilterSubmissionPrep();

    // The display recordset's filter text ("" when unfiltered) and the
    // filter frame's caption ("Filter: ..." ).
    virtual QString GetLogFilter() { return displayFilter; }
    virtual QString FilterCaption() { return displayFilterCaption; }
    // After a walk that changed the displayed QSOs: the display read anew
    // from the log, filtered again by filter under the caption "Filter: " +
    // caption (or shown unfiltered under "Filter: None"), the current QSO
    // staying current when keepCurrent (a stored QSO), else the display at
    // its usual position.
    virtual void RestoreDisplay(const QString& filter, const QString& caption, bool keepCurrent) {
        (void)keepCurrent;
        displayFilter = filter;
        displayFilterCaption = filter.isEmpty() ? QStringLiteral("Filter: None") : QStringLiteral("Filter: ") + caption;
    }
    // The display filtered to the QSOs of the myQTH ID (caption "Filter: QTHID=" + id),
    // the focus and the row-change lookup following as for the operator's filters.
    virtual void FilterQTH(const QString& myQTHID) {
        displayFilter = QStringLiteral("MYQTHID");
        displayFilterCaption = QStringLiteral("Filter: QTHID=") + myQTHID;
    }

    QString currentSort;
    bool currentSortMovesFirst = false;
    int filterSortDisplays = 0;
    bool filterSortDeclinedFocus = false;
    QString filterSortCaption;
    int filterClears = 0;
    QStringList sortedBy;
    int logPositionRestores = 0;
    int logPositionRefreshes = 0;
    QString displayFilter;
    QString displayFilterCaption;
};
