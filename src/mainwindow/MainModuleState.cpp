/*
 * Resets module-level state in two tiers: a log-level tier, and a main tier that runs the
 * log-level one first and then the wider item, filter, DDE, TCP and layout state. The log-level
 * tier is also hooked into LogClosedLink, so code that knows only that link can trigger it once
 * the link is installed.
 */
#include "mainwindow/MainModuleState.h"

#include "interop/DDEClientRequests.h"
#include "interop/DDEServerModule.h"
#include "interop/ServerLog.h"
#include "interop/TCPServerModule.h"
#include "logdb/LogClosedLink.h"
#include "mainwindow/CallbookQuery.h"
#include "mainwindow/ItemLayout.h"
#include "mainwindow/ItemPanels.h"
#include "mainwindow/LogPageFilters.h"
#include "mainwindow/LogPageLayout.h"
#include "mainwindow/PrevQSOFields.h"
#include "mainwindow/ProgramLinks.h"
#include "mainwindow/QSOEditWindow.h"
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

namespace {

class MainLogClosed final : public LogClosedLink {
public:
    void ResetLogModuleStates() override {
        LogClosedLink::ResetLogModuleStates();
        // The namespace qualifier is essential: a bare call would find this method itself and
        // recurse without end.
        CorvelModule::ResetLogModuleStates();
    }
};

} // namespace

void InstallMainLogClosedLink() {
    // A function-local static outlives the call, so the installed pointer stays valid, and a
    // repeated call installs the same object.
    static MainLogClosed closed;
    Link<LogClosedLink>::install(&closed);
}
