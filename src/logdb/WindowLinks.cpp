// The neutral bodies of the main window's links that keep more than a value.
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "logdb/MyQTHsLink.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSLTabLink.h"
#include "common/TextHelpers.h"

void LogDisplayFilterLink::LogLastCmd_Click() {
    dao::Recordset rs = logSession().display().displayRecordset();
    if (rs.isOpen() && rs.recordCount() > 0)
        rs.moveLast();
}

void LogDisplayLink::UpdateFetchRowStyleEnable() {
    const bool on = Options::HighlightCaptureMatchCheck() || Options::DisplayLotWeQSLStatus();
    SetLogGridRowStyle(on);
    Common::DebugLog(QStringLiteral("CorvelMain.UpdateFetchRowStyleEnable: FetchRowStyle = ") +
                     Common::TrueFalseText(on));
}


void CurrentQSOLink::ClearFieldModifiedMarks() { CorvelModule::ResetFieldModifiedMarks(); }
