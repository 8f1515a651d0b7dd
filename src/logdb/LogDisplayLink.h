#pragma once

#include "common/Link.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

// What the log's code and the main window's tab pages ask of the main
// window's Log Page Display: its data control (bound to the display
// recordset), its row-change processing, its filter box and its filters (the
// log grid's own questions are LogGridLink's). The main window installs its
// own while it exists; until then the neutral bodies keep the values so that
// they can be read back.
class LogDisplayLink {
public:
    virtual ~LogDisplayLink() = default;

    // While set, the display's row-change processing skips its work.
    virtual void IgnoreLogReposition(bool ignore) { ignoreLogReposition = ignore; }
    // Cancels the pending row-change work (its timer).
    virtual void StopRowChangeLookupTimer() { ++rowChangeTimerStops; }
    // Runs the pending row-change work now (bulk operations at their end,
    // once they have cleared IgnoreLogReposition).
    virtual void RowChangeLookupTimer_Timer() { ++rowChangeLookups; }
    // Binds the data control to the recordset; an unset recordset unbinds it
    // after closing the one it was bound to.
    virtual void SetLogPosition(const dao::Recordset& rs);
    virtual dao::Recordset LogPositionRecordset() { return logPosition; }
    // The data control's DatabaseName and RecordSource (what its refresh
    // rebuilds its recordset from).
    virtual void SetLogPositionDatabaseName(const QString& databaseName) { logPositionDatabase = databaseName; }
    virtual void SetLogPositionRecordSource(const QString& recordSource) { logPositionSource = recordSource; }
    // Per-row styling of the log grid on or off.
    virtual void SetLogGridRowStyle(bool on) { logGridRowStyle = on; }
    // The current QSO's boxes read its row again, showing what another
    // cursor wrote there (its unsaved edits, settled before, are dropped).
    virtual void ReloadCurrentQSO() { ++currentQSOReloads; }
    // The 1-based position of the current QSO, or "".
    virtual void SetAbsoluteNumber(const QString& text) { absoluteNumber = text; }
    virtual void UpdatePopupLogMenu() {}
    // The log grid's pop-up commands that print the current QSO's address
    // and one self-addressed envelope or label: enabled and captioned by the
    // QSL tab's "Address via" and "Self-addressed" options.
    virtual void SetPopupPrintMedia(bool enabled, const QString& caption) {
        popupPrintMediaEnabled = enabled;
        popupPrintMediaCaption = caption;
    }
    virtual void SetPopupPrintSelfAddressedMedia(bool enabled, const QString& caption) {
        popupSelfAddressedEnabled = enabled;
        popupSelfAddressedCaption = caption;
    }
    // The "last QSO" command: moves the display to its last row.
    virtual void LogLastCmd_Click();
    virtual void InitializeLogLayout() {}
    // The layout after the display's recordset was replaced: the window keeps
    // it while nothing it is built from changed, else builds it anew.
    virtual void RefreshLogLayout() { InitializeLogLayout(); }
    virtual void FormatLogGrid() {}
    // Shows every QSO again under "Filter: None" (the Log Page Display's
    // FilterClear); suppressEnableQSLMode keeps the QSL mode as it is.
    virtual void FilterClear(bool suppressEnableQSLMode) {
        (void)suppressEnableQSLMode;
        ++filterClears;
    }
    // Saves the log grid's column order.
    virtual void SaveLogOrder() {}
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
    // The Sort frame's caption, and its sort buttons all cleared (a sort
    // none of them stands for is in force).
    virtual void SetSortCaption(const QString& caption) { sortCaption = caption; }
    // The chronological order the configuration window chose is descending.
    virtual bool ChronOrderDescending() { return chronOrderDescending; }
    virtual void ClearSortButtons() { ++sortButtonClears; }
    // Moves the display to its newest QSO (a log with two or more QSOs).
    virtual void RestoreLogPosition() { ++logPositionRestores; }
    // Focuses the display's filter box.
    virtual void SelectFilterTextbox() { ++filterTextboxSelections; }
    // The code of the filter the display last applied (0 none).
    virtual int GetLastFilter() { return lastFilter; }
    virtual void SetLastFilter(int code) { lastFilter = code; }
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
        sortCaption = sortFrameCaption;
        currentSortMovesFirst = moveFirst;
        ++filterSortDisplays;
    }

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

    // The entity names beside the prefixes of the log grid's prefix column
    // on (built afresh from the log) or off.
    virtual void DisplayEntityNames(bool enabled) { entityNamesShown = enabled; }

    // The background of a row of a worked station that is a LoTW member
    // and/or an eQSL Authenticity Guaranteed member, from the Log Page
    // Display's colours (shown while "Indicate LotW && eQSL AG status" is
    // ticked); white until the window installs its own.
    virtual long MembershipBackgroundColor(bool lotwMember, bool agMember) {
        (void)lotwMember;
        (void)agMember;
        return 16777215;
    }

    // Row styling on while duplicates are highlighted or the LoTW and eQSL
    // status is shown (the options HighlightCaptureMatchCheck and
    // DisplayLotWeQSLStatus).
    void UpdateFetchRowStyleEnable();

    QString currentSort;
    bool currentSortMovesFirst = false;
    int filterSortDisplays = 0;
    bool filterSortDeclinedFocus = false;
    bool ignoreLogReposition = false;
    bool popupPrintMediaEnabled = true;
    QString popupPrintMediaCaption;
    bool popupSelfAddressedEnabled = true;
    QString popupSelfAddressedCaption;
    int rowChangeTimerStops = 0;
    int rowChangeLookups = 0;
    bool entityNamesShown = false;
    dao::Recordset logPosition;
    QString logPositionDatabase;
    QString logPositionSource;
    bool logGridRowStyle = false;
    int currentQSOReloads = 0;
    QString absoluteNumber;
    int filterTextboxSelections = 0;
    int filterClears = 0;
    QStringList sortedBy;
    int logPositionRestores = 0;
    int lastFilter = 0;
    QString sortCaption;
    int sortButtonClears = 0;
    bool chronOrderDescending = false;
    QString displayFilter;
    QString displayFilterCaption;
};
