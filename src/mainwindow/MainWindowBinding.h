/*
 * Declares the object that lets the log's code reach the main window while knowing only the
 * MainWindowLink interface. The overrides keep no state of their own beyond a reference to the
 * window.
 */
#pragma once

#include "logdb/MainWindowLink.h"

// A forward declaration is enough here because only a reference is held; the source file includes
// the full type.
class CorvelMain;

// The main window's side of what the log's code asks of it: installed while
// the main window exists (unless another link was installed first), it hands
// every request to the window itself.
class CorvelMainLink : public CorvelModule::MainWindowLink {
public:
    explicit CorvelMainLink(CorvelMain& main);
    ~CorvelMainLink() override;
    // The link slot holds this object's address, so a copy would not be the installed link.
    // Copying is therefore ruled out.
    CorvelMainLink(const CorvelMainLink&) = delete;
    CorvelMainLink& operator=(const CorvelMainLink&) = delete;

    void SetCommandInProgress(bool inProgress) override;
    bool MainCommandInProgress() override;
    void SetMousePointer(int pointer) override;
    bool GetInitializing() override;
    void SetLogActionsEnabled(bool enabled, const QString& reason) override;
    void UpdateCaption(const QString& text) override;
    void StopRowChangeLookupTimer() override;
    // Only an unset recordset makes this close the one bound before. A caller that swaps in
    // another open recordset must keep hold of the old one if it is to be closed.
    void SetLogPosition(const dao::Recordset& rs) override;
    dao::Recordset LogPositionRecordset() override;
    void SetQTHPosition(const dao::Recordset& rs) override;
    dao::Recordset QTHPositionRecordset() override;
    void SetAbsoluteNumber(const QString& text) override;
    void RestoreSort(bool noFocus) override;
    bool QSOModified() override;
    void ResetOriginalValues() override;
    void InitializePrevFieldValues() override;
    void SavePrevFieldValues() override;
    void InitializeQSLRcvdCombo() override;
    void SetFieldEnable(bool enabled) override;
    void NewCmd_Click() override;
    void SetDefaultFocus() override;
    void FocusOnDefaultSpecifiedLabel() override;
    void SetLogActions(const CorvelModule::LogActions& actions) override;
    bool QSLModeFrameEnabled() override;
    void RunRecomputeNow() override;
    void SetLogPositionDatabaseName(const QString& databaseName) override;
    void SetLogPositionRecordSource(const QString& recordSource) override;
    void SetQTHPositionSource(const QString& databaseName, const QString& recordSource) override;
    void SetLogGridRowStyle(bool on) override;
    void RefreshLogGrid() override;
    void ScrollLogGrid(int columns, int rows) override;

private:
    // Not owned. The overrides use it without a check, so the window must live longer than this
    // link.
    CorvelMain& main_;
};
