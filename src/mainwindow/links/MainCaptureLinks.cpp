// What the Capture window asks of the main window: its current QSO settled
// before the Capture window's Log stores a QSO, the location items, the previous
// QSOs of its callsign, the filter box, and the shared services of the QSO
// initialisation.
#include "mainwindow/frame/ProgramLinks.h"

#include "capture/CaptureMainLink.h"
#include "capture/CaptureNotices.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/links/MainWindowInstance.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/shared/PrevQSOFilter.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "mainwindow/shared/SpotDetails.h"
#include "common/ProcedureScope.h"

#include <array>

namespace {

// The methods that need the main window look it up on each call and keep no pointer, so the link
// stays usable before the window exists and after it is gone. They then give a neutral answer or
// do nothing. The previous-QSO and spot methods go straight to the module functions.
class MainCapture final : public CaptureMainLink {
public:
    bool SettleCurrentQSO() override {
        CorvelMain* main = existingCorvelMain();
        // Without a main window there is no current QSO to settle, so the answer lets the caller
        // go on.
        if (!main)
            return true;
        QSOCommands& commands = main->qsoCommands();
        // Emptied before the attempt, so a text read later through NewQSOFailure belongs to this
        // attempt and not to an earlier one.
        commands.NewQSOFailure.clear();
        // Declared outside the try block because the handler still needs it: SettleCurrentQSO is
        // given the scope, and the state it reached goes into the error report, or 0 when none was
        // noted.
        Common::ProcedureScope scope("CorvelMain", "CreateNewQSO");
        try {
            return commands.SettleCurrentQSO(QSOCommands::CurrentQSO::LeaveStoredQSO, scope);
        } catch (const std::exception& e) {
            Common::ReportError(e, scope.name() + QStringLiteral(", state = ") + QString::number(scope.reached().value_or(0)));
            CorvelModule::LogFieldBoxes();
            // A standard exception ends here. The caller sees only false and gets the reason by
            // calling NewQSOFailure afterwards.
            commands.NewQSOFailure = Common::ErrorDescription(e);
            return false;
        }
    }
    bool RunNewCommand() override {
        CorvelMain* main = existingCorvelMain();
        // A missing window means false here, unlike in SettleCurrentQSO, since the command was not
        // run.
        return main && main->qsoCommands().NewQSOCommand();
    }
    QString NewQSOFailure() override {
        CorvelMain* main = existingCorvelMain();
        return main ? main->qsoCommands().NewQSOFailure : QString();
    }
    void CompleteLocationItems(QSORecord& qso) override {
        // With no main window the record is left exactly as it was passed in.
        if (existingCorvelMain())
            CorvelModule::CompleteLocationItems(qso);
    }
    void RestoreMainWindow() override {
        // Only a minimised window (state 1) is set back to normal (0); a window in another state
        // keeps it.
        if (CorvelMain* main = existingCorvelMain(); main && main->windowState() == 1)
            main->setWindowState(0);
    }
    bool MainWindowMinimized() override {
        CorvelMain* main = existingCorvelMain();
        return main && main->windowState() == 1;
    }
    void FilterDXCC() override {
        if (CorvelMain* main = existingCorvelMain())
            main->logPageDisplay().FilterDXCC();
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
        // Without a window the mode reads as 0, so a caller cannot tell that case from a real mode
        // 0.
        return main ? main->logPageDisplay().GetRowColFocus() : 0;
    }
    QString GetLastQSOInfo() override { return CorvelModule::GetLastQSOInfo(); }
    int GetPrevQSOMatches() override { return CorvelModule::GetPrevQSOMatches(); }
    QString GetPrevQSOField(int item) override { return CorvelModule::GetPrevQSOField(qint16(item)); }
    void ClearPrevQSOValid() override { CorvelModule::ClearPrevQSOValid(); }
    bool GetPrevQSOGridConfirmed() override { return CorvelModule::GetPrevQSOGridConfirmed(); }
    void IncrementTXSerialNumber() override { CorvelModule::IncrementTXSerialNumber(); }
    void GetSpotDetails(const QString& frequency, const QString& rxFrequency, QString& spotFrequency,
                        QString& notes) override {
        // One lookup fills both results, and whatever the caller's two strings held is
        // overwritten.
        const CorvelModule::SpotDetails details = CorvelModule::GetSpotDetails(frequency, rxFrequency);
        spotFrequency = details.Frequency;
        notes = details.Notes;
    }
};

} // namespace

void InstallMainCaptureLink() {
    // Static because the link is registered by reference and has to outlive this call.
    static MainCapture link;
    installUnlessInstalled<CaptureMainLink>(link);
    // What the Capture window tells the main window while it exists;
    // connected once for the program.
    static const std::array<QMetaObject::Connection, 4> notices = {
        QObject::connect(&CaptureNotices::program(), &CaptureNotices::logQSOsTabAsked,
                         [] {
                             // The connections name no receiver object, so they are not dropped
                             // when the main window goes away. Each handler therefore looks the
                             // window up when the notice arrives; a captured pointer could by then
                             // be dangling.
                             if (CorvelMain* main = existingCorvelMain())
                                 main->TabbedDialog.setTab(0);
                         }),
        QObject::connect(&CaptureNotices::program(), &CaptureNotices::filterBoxSet,
                         [](const QString& text) {
                             if (CorvelMain* main = existingCorvelMain())
                                 main->logPageDisplay().FilterField.setText(text);
                         }),
        QObject::connect(&CaptureNotices::program(), &CaptureNotices::prevQSOsShowAsked,
                         [](const QString& callsign, bool ddeRequest, int focusMode, bool ignoreContestMode) {
                             // The focus mode arrives as an int and is narrowed to the 16 bits
                             // ShowPrevQSOs is given, so it has to fit that range.
                             if (CorvelMain* main = existingCorvelMain())
                                 main->logPageDisplay().ShowPrevQSOs(callsign, ddeRequest, qint16(focusMode),
                                                                     ignoreContestMode);
                         }),
        QObject::connect(&CaptureNotices::program(), &CaptureNotices::rowColFocusSet,
                         [](int mode) {
                             if (CorvelMain* main = existingCorvelMain())
                                 main->logPageDisplay().SetRowColFocus(mode);
                         }),
    };
    (void)notices;
}
