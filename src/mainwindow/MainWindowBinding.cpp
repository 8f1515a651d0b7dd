/*
 * Passes requests from the log's code on to the main window's controls and commands, through a
 * link slot that the constructor fills and the destructor empties. Where a method also calls the
 * MainWindowLink base, it does so first, except in the two that bind a recordset, where the
 * control changes before the base is told. The window is held by reference and must outlive this
 * object.
 */
#include "mainwindow/MainWindowBinding.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/CheckProgressTab.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/ItemPanels.h"
#include "mainwindow/LogPageFilters.h"
#include "mainwindow/MyQTHsTab.h"
#include "mainwindow/QSLTab.h"
#include "mainwindow/LogPageDisplay.h"
#include "mainwindow/QSOCommands.h"
#include "mainwindow/QSOItemPanels.h"

// A link installed before the window exists (a test's own) stays in place.
CorvelMainLink::CorvelMainLink(CorvelMain& main) : main_(main) {
    if (!installedLink())
        install(this);
}

CorvelMainLink::~CorvelMainLink() {
    // The slot may hold another link, one that came first or one that replaced this object, and
    // that link must survive this object's end.
    if (&current() == this)
        install(nullptr);
}

void CorvelMainLink::SetCommandInProgress(bool inProgress) {
    MainWindowLink::SetCommandInProgress(inProgress);
    main_.SetCommandInProgress(inProgress);
}

// The answer comes from the window, so it also covers a state the window set itself without going
// through the link.
bool CorvelMainLink::MainCommandInProgress() { return main_.MainCommandInProgress(); }

void CorvelMainLink::SetMousePointer(int pointer) {
    MainWindowLink::SetMousePointer(pointer);
    main_.SetMousePointer(pointer);
}

bool CorvelMainLink::GetInitializing() { return main_.GetInitializing(); }

void CorvelMainLink::SetLogActionsEnabled(bool enabled, const QString& reason) {
    MainWindowLink::SetLogActionsEnabled(enabled, reason);
    main_.SetLogActionsEnabled(enabled, reason);
}

void CorvelMainLink::UpdateCaption(const QString& text) {
    MainWindowLink::UpdateCaption(text);
    // The CorvelModule qualifier picks the free function. Here and in the similar calls below, a
    // bare name would find the member and call it again without end.
    CorvelModule::UpdateCaption(text);
}

void CorvelMainLink::StopRowChangeLookupTimer() {
    MainWindowLink::StopRowChangeLookupTimer();
    main_.logPageDisplay().RowChangeLookupTimer.setEnabled(false);
}

void CorvelMainLink::SetLogPosition(const dao::Recordset& rs) {
    // Unbinding (an unset recordset) closes the one that was bound.
    dao::Recordset old = main_.logPageDisplay().LogPosition.recordset();
    // The old recordset is fetched before this line, since the control gives back only the one
    // bound last.
    main_.logPageDisplay().LogPosition.setRecordset(rs);
    // Swapping one open recordset for another leaves the old one open here. The comparison keeps
    // the recordset that was passed in from being closed as the old one.
    if (!rs.isOpen() && old.isOpen() && !(old == rs))
        CorvelModule::CloseQuietly(old);
    MainWindowLink::SetLogPosition(rs);
}

dao::Recordset CorvelMainLink::LogPositionRecordset() { return main_.logPageDisplay().LogPosition.recordset(); }

void CorvelMainLink::SetQTHPosition(const dao::Recordset& rs) {
    // Unbinding (an unset recordset) closes the one that was bound.
    dao::Recordset old = main_.myQTHsTab().QTHPosition.recordset();
    main_.myQTHsTab().QTHPosition.setRecordset(rs);
    // The same rule as for the log position: only unbinding closes the old recordset, never a swap
    // between two open ones.
    if (!rs.isOpen() && old.isOpen() && !(old == rs))
        CorvelModule::CloseQuietly(old);
    MainWindowLink::SetQTHPosition(rs);
}

dao::Recordset CorvelMainLink::QTHPositionRecordset() { return main_.myQTHsTab().QTHPosition.recordset(); }

void CorvelMainLink::SetAbsoluteNumber(const QString& text) {
    MainWindowLink::SetAbsoluteNumber(text);
    main_.logPageDisplay().AbsoluteNumberLabel.setCaption(text);
}

void CorvelMainLink::RestoreSort(bool noFocus) { CorvelModule::RestoreSort(noFocus); }

bool CorvelMainLink::QSOModified() { return CorvelModule::GetModified(); }

void CorvelMainLink::ResetOriginalValues() { main_.qsoCommands().ResetOriginalValues(); }
void CorvelMainLink::InitializePrevFieldValues() { CorvelModule::InitializePrevFieldValues(); }
void CorvelMainLink::SavePrevFieldValues() { CorvelModule::SavePrevFieldValues(); }
void CorvelMainLink::InitializeQSLRcvdCombo() { CorvelModule::InitializeQSLRcvdCombo(); }

void CorvelMainLink::SetFieldEnable(bool enabled) {
    MainWindowLink::SetFieldEnable(enabled);
    CorvelModule::SetFieldEnable(enabled);
}

void CorvelMainLink::NewCmd_Click() { main_.qsoCommands().NewCmd_Click(); }

void CorvelMainLink::SetDefaultFocus() { main_.qsoItemPanels().SetDefaultFocus(); }

void CorvelMainLink::FocusOnDefaultSpecifiedLabel() { main_.qsoItemPanels().FocusOnDefaultSpecifiedLabel(); }

// The base gets the whole set of flags, and the window's controls are then set one by one from the
// same set.
void CorvelMainLink::SetLogActions(const CorvelModule::LogActions& actions) {
    MainWindowLink::SetLogActions(actions);
    main_.qslTab().QSLModeFrame.setEnabled(actions.qslModeFrame);
    main_.qsoCommands().NewCmd.setEnabled(actions.newCmd);
    main_.qsoCommands().DeleteCmd.setEnabled(actions.deleteCmd);
    // One flag drives the four navigation buttons, so they are enabled and disabled together.
    main_.logPageDisplay().LogFirstCmd.setEnabled(actions.navigation);
    main_.logPageDisplay().LogPrevCmd.setEnabled(actions.navigation);
    main_.logPageDisplay().LogNextCmd.setEnabled(actions.navigation);
    main_.logPageDisplay().LogLastCmd.setEnabled(actions.navigation);
    // SaveCmd is indexed, and element 0 is touched only if it exists; otherwise the saveCmd flag
    // changes nothing in the window.
    if (main_.qsoCommands().SaveCmd.exists(0))
        main_.qsoCommands().SaveCmd[0].setEnabled(actions.saveCmd);
    main_.qsoCommands().RevertCmd.setEnabled(actions.revertCmd);
}

// Reads the control itself rather than the last LogActions, so a change made to the frame by other
// code is seen too.
bool CorvelMainLink::QSLModeFrameEnabled() { return main_.qslTab().QSLModeFrame.enabled(); }

void CorvelMainLink::RunRecomputeNow() {
    MainWindowLink::RunRecomputeNow();
    // These two calls must come before the click handler, which is run directly as if the button
    // had been pressed and starts from the state they leave.
    main_.checkProgressTab().InhibitRecomputeQuery();
    main_.checkProgressTab().ClearRecomputeShift();
    main_.checkProgressTab().ReComputeCmd_Click();
}

void CorvelMainLink::SetLogPositionDatabaseName(const QString& databaseName) {
    MainWindowLink::SetLogPositionDatabaseName(databaseName);
    main_.logPageDisplay().LogPosition.setDatabaseName(databaseName);
}

void CorvelMainLink::SetLogPositionRecordSource(const QString& recordSource) {
    MainWindowLink::SetLogPositionRecordSource(recordSource);
    main_.logPageDisplay().LogPosition.setRecordSource(recordSource);
}

void CorvelMainLink::SetQTHPositionSource(const QString& databaseName, const QString& recordSource) {
    MainWindowLink::SetQTHPositionSource(databaseName, recordSource);
    // Database name and record source arrive here as a pair, whereas the log position takes them
    // through two separate requests.
    main_.myQTHsTab().QTHPosition.setDatabaseName(databaseName);
    main_.myQTHsTab().QTHPosition.setRecordSource(recordSource);
}

void CorvelMainLink::SetLogGridRowStyle(bool on) {
    MainWindowLink::SetLogGridRowStyle(on);
    main_.logPageDisplay().LogGrid.setFetchRowStyle(on);
}

void CorvelMainLink::RefreshLogGrid() {
    MainWindowLink::RefreshLogGrid();
    main_.logPageDisplay().LogGrid.refresh();
}

void CorvelMainLink::ScrollLogGrid(int columns, int rows) {
    MainWindowLink::ScrollLogGrid(columns, rows);
    main_.logPageDisplay().LogGrid.scroll(columns, rows);
}
