// What the Capture window asks of the main window: the new QSO its Log
// command fills and saves through the main window's commands, the previous
// QSOs of its callsign, the filter box, and the shared services of the QSO
// initialisation.
#include "mainwindow/links/ProgramLinks.h"

#include "capture/CaptureMainLink.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/QSORecord.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogPageDisplay.h"
#include "mainwindow/links/MainWindowInstance.h"
#include "mainwindow/commands/PrevQSOFields.h"
#include "mainwindow/commands/PrevQSOFilter.h"
#include "mainwindow/commands/QSOCommands.h"
#include "mainwindow/commands/QSODefaults.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "mainwindow/commands/SpotDetails.h"

namespace {

class MainCapture final : public CaptureMainLink {
public:
    bool CreateNewQSO() override {
        CorvelMain* main = existingCorvelMain();
        createdNumber.clear();
        if (!main || !main->qsoCommands().CreateNewQSO(QSOCommands::CurrentQSO::LeaveStoredQSO))
            return false;
        createdNumber = main->qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text();
        return true;
    }
    bool RunNewCommand() override {
        CorvelMain* main = existingCorvelMain();
        return main && main->qsoCommands().NewQSOCommand();
    }
    QString NewQSOFailure() override {
        CorvelMain* main = existingCorvelMain();
        return main ? main->qsoCommands().NewQSOFailure : QString();
    }
    bool SaveQSO(bool uploadToClubLog, bool uploadToQRZ) override {
        CorvelMain* main = existingCorvelMain();
        if (!main)
            return false;
        main->qsoCommands().SaveQSO(uploadToClubLog, uploadToQRZ);
        const bool written = !main->qsoCommands().SaveRefused;
        if (written)
            createdNumber.clear();
        return written;
    }
    void SetSaveViaCapture(bool viaCapture) override {
        if (CorvelMain* main = existingCorvelMain())
            main->qsoCommands().SetSaveViaCapture(viaCapture);
    }
    void SaveUploadStatus() override {
        CorvelMain* main = existingCorvelMain();
        if (!main)
            return;
        QSOCommands& commands = main->qsoCommands();
        const bool skipping = commands.SkipAfterLogGridUpdateProcessing;
        commands.SetSkipAfterLogGridUpdateProcessing(true);
        CorvelModule::SetModified(true, QStringLiteral("Capture.LogCmd_Click: upload status"));
        CorvelModule::UpdateLogPositionRecordset(QStringLiteral("Capture.LogCmd_Click: saving upload status"));
        commands.SetSkipAfterLogGridUpdateProcessing(skipping);
    }
    void DiscardNewQSO() override {
        CorvelMain* main = existingCorvelMain();
        if (!main || createdNumber.isEmpty())
            return;
        const QString number = createdNumber;
        createdNumber.clear();
        try {
            // Only the row New stored, while it is the current one.
            dao::Recordset& rs = main->logPageDisplay().LogPosition.recordset();
            if (!rs.isOpen() || rs.bof() || rs.eof())
                return;
            const dao::Value stored = rs.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER));
            if (stored.isNull() || QString::number(stored.toLongLong()) != number) {
                Common::WriteErrorLog(QStringLiteral("Capture: the new QSO number ") + number +
                                      QStringLiteral(" is no longer current; it was left in the log"));
                return;
            }
            const bool held = main->MainCommandInProgress();
            main->qsoCommands().DeleteQSO(0, false);
            main->SetCommandInProgress(held);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("Capture.DiscardNewQSO"));
        }
    }
    void UpdateVectorFieldboxesFromGrid() override {
        if (existingCorvelMain())
            CorvelModule::UpdateVectorFieldboxesFromGrid();
    }
    void UpdateVectorFieldboxesFromLatLon() override {
        if (existingCorvelMain())
            CorvelModule::UpdateVectorFieldboxesFromLatLon();
    }
    void RestoreMainWindow() override {
        if (CorvelMain* main = existingCorvelMain(); main && main->windowState() == 1)
            main->setWindowState(0);
    }
    bool MainWindowMinimized() override {
        CorvelMain* main = existingCorvelMain();
        return main && main->windowState() == 1;
    }
    void ShowLogQSOsTab() override {
        if (CorvelMain* main = existingCorvelMain())
            main->TabbedDialog.setTab(0);
    }
    void SetFilterField(const QString& text) override {
        if (CorvelMain* main = existingCorvelMain())
            main->logPageDisplay().FilterField.setText(text);
    }
    void FilterDXCC() override {
        if (CorvelMain* main = existingCorvelMain())
            main->logPageDisplay().FilterDXCC();
    }
    void ShowPrevQSOs(const QString& callsign, bool ddeRequest, int rowColFocusMode, bool ignoreContestMode) override {
        if (CorvelMain* main = existingCorvelMain())
            main->logPageDisplay().ShowPrevQSOs(callsign, ddeRequest, qint16(rowColFocusMode), ignoreContestMode);
    }
    void IgnoreRowColChange(bool ignore) override {
        if (CorvelMain* main = existingCorvelMain())
            main->logPageDisplay().IgnoreRowColChange(ignore);
    }
    bool GetIgnoreRowColChange() override {
        CorvelMain* main = existingCorvelMain();
        return main && main->logPageDisplay().GetIgnoreRowColChange();
    }
    int GetRowColFocus() override {
        CorvelMain* main = existingCorvelMain();
        return main ? main->logPageDisplay().GetRowColFocus() : 0;
    }
    void SetRowColFocus(int mode) override {
        if (CorvelMain* main = existingCorvelMain())
            main->logPageDisplay().SetRowColFocus(mode);
    }
    QString GetLastQSOInfo() override { return CorvelModule::GetLastQSOInfo(); }
    int GetPrevQSOMatches() override { return CorvelModule::GetPrevQSOMatches(); }
    QString GetPrevQSOField(int item) override { return CorvelModule::GetPrevQSOField(qint16(item)); }
    void ClearPrevQSOValid() override { CorvelModule::ClearPrevQSOValid(); }
    bool GetPrevQSOGridConfirmed() override { return CorvelModule::GetPrevQSOGridConfirmed(); }
    void IncrementTXSerialNumber() override { CorvelModule::IncrementTXSerialNumber(); }
    void GetSpotDetails(const QString& frequency, const QString& rxFrequency, QString& spotFrequency,
                        QString& notes) override {
        const CorvelModule::SpotDetails details = CorvelModule::GetSpotDetails(frequency, rxFrequency);
        spotFrequency = details.Frequency;
        notes = details.Notes;
    }
    QString AppendSpecialCallsignTags(const QString& comment, const QString& tags) override {
        return CorvelModule::AppendSpecialCallsignTags(comment, tags);
    }

private:
    // The QSO number of the row the last CreateNewQSO stored, until it is saved.
    QString createdNumber;
};

} // namespace

void InstallMainCaptureLink() {
    static MainCapture link;
    installUnlessInstalled<CaptureMainLink>(link);
}
