/*
 * Puts the state kept by the main window's modules back to its start, at two depths. The shallower
 * reset covers what belongs to the open log and runs at each close once SubscribeLogModuleStates
 * has been called. The deeper one begins with it and adds the state that outlives a log, so a
 * module's reset belongs in just one of the two.
 */
#include "mainwindow/links/MainModuleState.h"

#include "interop/dde/DDEClientRequests.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/ServerLog.h"
#include "interop/tcp/TCPServerModule.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/logpage/LogPageLayout.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/frame/ProgramLinks.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "online/LoTWSyncStamps.h"

namespace CorvelModule {

void ResetLogModuleStates() {
    ResetCallbookActionsState();
    ResetCallbookRulesState();
    ResetItemModificationState();
    ResetPrevQSOFieldsState();
    ResetQSOItemCheckState();
    ADIF::ResetLoTWSyncLogState();
}

void ResetMainModuleStates() {
    ResetLogModuleStates();
    ADIF::ResetSyncStampCopies();
    ResetItemEnablingState();
    ResetPrevFieldValuesState();
    ResetSQLSortAndFiltersState();
    DDEServerModule::ResetDDEServerState();
    // What the siblings' links found (the entity-lookup sibling's park and
    // summit items) and the request seam.
    DDEClientModule::ResetSiblingRequestsState();
    ResetServerLog();
    TCPServerModule::ResetTCPServerState();
    ResetLogLayoutState();
}

} // namespace CorvelModule

void SubscribeLogModuleStates() {
    LogSession& session = logSession();
    // The name marks the subscription as made, so a second call connects nothing; a duplicate
    // would run the resets twice at each close.
    if (session.firstSubscription("mainwindow.moduleStates"))
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logClosed, [] { CorvelModule::ResetLogModuleStates(); });
}
