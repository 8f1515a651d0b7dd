#pragma once

#include "common/Link.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

// What the log's code and the main window's tab pages ask of the main
// window's Log Page Display: its data control (bound to the display
// recordset), its row-change processing, its layout and pop-up menu (the
// log grid's own questions are LogGridLink's, the filters and sorts
// LogDisplayFilterLink's). The main window installs its own while it exists;
// until then the neutral bodies keep the values so that they can be read
// back.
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
    virtual void InitializeLogLayout() {}
    // The layout after the display's recordset was replaced: the window keeps
    // it while nothing it is built from changed, else builds it anew.
    virtual void RefreshLogLayout() { InitializeLogLayout(); }
    virtual void FormatLogGrid() {}
    // Saves the log grid's column order.
    virtual void SaveLogOrder() {}
    // The Sort frame's caption, and its sort buttons all cleared (a sort
    // none of them stands for is in force).
    virtual void SetSortCaption(const QString& caption) { sortCaption = caption; }
    // The chronological order the configuration window chose is descending.
    virtual bool ChronOrderDescending() { return chronOrderDescending; }
    virtual void ClearSortButtons() { ++sortButtonClears; }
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
    QString sortCaption;
    int sortButtonClears = 0;
    bool chronOrderDescending = false;
};
