#pragma once

#include "common/Link.h"
#include "logdb/LogDisplayNotices.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

// What the log's code and the main window's tab pages ask of the main
// window's Log Page Display: its layout and the background of a member's row
// (the log grid's own questions are LogGridLink's, the filters and sorts
// LogDisplayFilterLink's; what the display is told to show,
// logdb/LogDisplayNotices.h; the recordset its data control is bound to and
// its row-change work follow the log session, logdb/logfile/LogSession.h).
// The main window installs its own while it exists.
class LogDisplayLink {
public:
    virtual ~LogDisplayLink() = default;

    virtual void InitializeLogLayout() {}
    // The layout after the display's recordset was replaced: the window keeps
    // it while nothing it is built from changed, else builds it anew.
    virtual void RefreshLogLayout() { InitializeLogLayout(); }
    // Saves the log grid's column order.
    virtual void SaveLogOrder() {}

    // The background of a row of a worked station that is a LoTW member
    // and/or an eQSL Authenticity Guaranteed member, from the Log Page
    // Display's colours (shown while "Indicate LotW && eQSL AG status" is
    // ticked); white until the window installs its own.
    virtual long MembershipBackgroundColor(bool lotwMember, bool agMember) {
        (void)lotwMember;
        (void)agMember;
        return 16777215;
    }
};
