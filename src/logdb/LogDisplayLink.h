#pragma once

#include "common/Link.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

// What the log's code and the main window's tab pages ask of the main
// window's Log Page Display: its layout and pop-up menu (the log grid's own
// questions are LogGridLink's, the filters and sorts LogDisplayFilterLink's;
// the recordset its data control is bound to and its row-change work follow
// the log session, logdb/LogSession.h). The main window installs its own while it exists;
// until then the neutral bodies keep the values so that they can be read
// back.
class LogDisplayLink {
public:
    virtual ~LogDisplayLink() = default;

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

    bool popupPrintMediaEnabled = true;
    QString popupPrintMediaCaption;
    bool popupSelfAddressedEnabled = true;
    QString popupSelfAddressedCaption;
    bool entityNamesShown = false;
    bool logGridRowStyle = false;
    int currentQSOReloads = 0;
    QString absoluteNumber;
    QString sortCaption;
    int sortButtonClears = 0;
};
