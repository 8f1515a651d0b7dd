// The neutral bodies of the main window's links that keep more than a value.
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/QSLTabLink.h"

void LogDisplayFilterLink::LogLastCmd_Click() {
    dao::Recordset rs = logSession().display().displayRecordset();
    if (rs.isOpen() && rs.recordCount() > 0)
        rs.moveLast();
}
void LogDisplayFilterLink::FilterSubmissionPrep() { logSession().display().setLastFilter(7); }
void CurrentQSOLink::ClearFieldModifiedMarks() { CorvelModule::ResetFieldModifiedMarks(); }
