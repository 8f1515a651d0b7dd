#pragma once

#include "common/Link.h"
#include "logdb/LogDisplayNotices.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

// What the log's code and the main window's tab pages ask of the main
// window's Log Page Display: its layout and pop-up menu (the log grid's own
// questions are LogGridLink's, the filters and sorts LogDisplayFilterLink's;
// the recordset its data control is bound to and its row-change work follow
// the log session, logdb/logfile/LogSession.h). The main window installs its own while it exists;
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
    virtual void InitializeLogLayout() {}
    // The layout after the display's recordset was replaced: the window keeps
    // it while nothing it is built from changed, else builds it anew.
    virtual void RefreshLogLayout() { InitializeLogLayout(); }
    virtual void FormatLogGrid() {}
    // Saves the log grid's column order.
    virtual void SaveLogOrder() {}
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

    bool entityNamesShown = false;
    bool logGridRowStyle = false;
    int currentQSOReloads = 0;
    QString absoluteNumber;
};
