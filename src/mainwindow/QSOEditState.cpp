/*
 * Holds three values of the main window in file-local variables that other code reaches only
 * through these functions. The setters just store: changing the filter mark does not refresh the
 * caption, so the caller has to see to that.
 */
#include "logdb/QSOEditState.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "logdb/LogFile.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/ItemPanels.h"

namespace {

bool logFiltered = false;
qint16 lastFieldVisibilityDXCC = -1;
bool lastQueryNotFound = false;

} // namespace

namespace CorvelModule {

void SetLogFiltered(bool filtered) { logFiltered = filtered; }
bool GetLogFiltered() { return logFiltered; }

void SetLastFieldVisibilityDXCC(qint16 dxccId) { lastFieldVisibilityDXCC = dxccId; }
qint16 GetLastFieldVisibilityDXCC() { return lastFieldVisibilityDXCC; }

bool LastQueryCallbookNotFound() { return lastQueryNotFound; }
void SetLastQueryCallbookNotFound(bool notFound) { lastQueryNotFound = notFound; }

} // namespace CorvelModule
