// The CBA button: the callbook and entity-database lookup of the current
// QSO, or of every QSO of the Log Page Display.
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOCommands.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/siblings/QuindleCommands.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/subdivisions/SubdivisionSelectors.h"
#include "reports/LogReportAbort.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QLocale>
#include <algorithm>

namespace {

// The name under which every log line and error report of the callbook commands appears, for the
// single lookup as well as the multi-QSO one.
const QString kCallbookCmdTrace = QStringLiteral("CorvelMain.CallbookCmd_Click");
// Bits of the shift mask stored in RACShift. They combine: a mask of 6 has both set and asks for a
// replacing lookup over the whole Log Page Display.
constexpr int kShiftAlt = 4, kShiftCtrl = 2;

// The estimate of a lookup through the QSL-route sibling: 4 seconds a QSO.
QString lookupEstimate(qint32 seconds) {
    // Exactly 3600 seconds still counts as minutes. 1000 QSOs give 4000 seconds, which is 1.11
    // hours and reads "1 hours"; 225 QSOs give 900 seconds and read "15 minutes".
    if (seconds > 3600)
        return QString::number(qRound(seconds / 3600.0)) + QStringLiteral(" hours");
    return QString::number(qRound(seconds / 60.0)) + QStringLiteral(" minutes");
}

} // namespace

// The click handler receives no modifier keys, so the mask is kept here for it. RACShift holds its
// value until the next press, and both the lookup and its error handler read it.
void QSOCommands::CallbookCmd_MouseDown(int button, int shift, double x, double y) {
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    RACShift = static_cast<qint16>(shift);
}

bool QSOCommands::CorrectCallbookErrors() { return CorrectCallbookErrorsFlag; }

// Checks that a lookup can start, unlocks the QSO if the operator agrees, then either hands over
// to MultiQSOCallbookLookup (Alt held and more than one QSO shown) or looks up the current QSO.
// The early returns come before the command lock is taken and so need not release it.
void QSOCommands::CallbookCmd_Click() {
    CorvelSetup& setup = corvelSetup();
    bool recheckRequireEdit = false;
    try {
        if (logSession().lock().commandInProgress())
            return;
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const int count = logPageDisplay().LogPosition.recordset().isOpen() ? logPageDisplay().LogPosition.recordset().recordCount() : 0;
        if (count == 0) {
            dialogs.msgBox(QStringLiteral("No QSO is selected"), platform::vbOKOnly,
                           QStringLiteral("Varnoke Callbook Lookup"));
            return;
        }
        // A visible edit button means the QSO is still locked. On agreement it is unlocked and the
        // option that locks QSOs is switched off for the duration of the lookup;
        // recheckRequireEdit records that it must be switched on again on each way out.
        if (qsoItemPanels().GetEditVisible()) {
            if (dialogs.msgBox(QStringLiteral("This QSO has not been unlocked for modification; perform a callbook "
                                              "lookup?"),
                               platform::vbYesNo, QStringLiteral("Varnoke")) != platform::vbYes)
                return;
            EditCmd_Click();
            setup.RequireEditCheck.setValue(0);
            recheckRequireEdit = true;
        }
        Common::DebugLog(kCallbookCmdTrace);
        qsoItemPanels().FocusOnCurrentLabel();
        CorrectCallbookErrorsFlag = false;
        const bool replace = (RACShift & kShiftCtrl) != 0;

        // With Alt held but a single QSO shown, the ordinary lookup below runs. The multi-QSO
        // method takes and releases the command lock itself, hence the return.
        if ((RACShift & kShiftAlt) != 0 && count > 1) {
            MultiQSOCallbookLookup(replace, recheckRequireEdit);
            return;
        }

        logSession().lock().SetCommandInProgress(true);
        logSession().lock().SetMousePointer(11);
        CorvelModule::SetCallbookQueryActionsOccurred(false);
        // Ctrl means replace: the QSO status is populated with false and the callbook update array
        // emptied. Without Ctrl the status is populated with true. The multi-QSO loop makes the
        // same distinction through its precedence value.
        if (replace) {
            CorvelModule::PopulateCBAQSOStatus(false);
            CorvelModule::ClearCallbookUpdateArray();
        } else {
            CorvelModule::PopulateCBAQSOStatus(true);
        }
        CorvelModule::QueryCallbook(setup.NotifyCallsignLookupFailureCheck.value() == 1, true);
        QueryDXCCDatabase(false);
        // The POTA reference sits in a user-defined item whose number depends on the operator's
        // setup. A number outside 0 to Item::Count - 1 must not index Fieldbox, so an empty string
        // is sent instead.
        const qint16 potaItem = CorvelModule::GetUserItemBinding(CorvelModule::POTABinding);
        DDEClientModule::UpdatePosition(
            qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text(), qsoItemPanels().Fieldbox[Item::LAT].text(),
            qsoItemPanels().Fieldbox[Item::LON].text(),
            potaItem >= 0 && potaItem < Item::Count ? qsoItemPanels().Fieldbox[potaItem].text() : QString(),
            qsoItemPanels().Fieldbox[Item::SOTA_REF].text());
        // The status is dropped only after the callbook and entity lookups have both run, as it
        // was populated for them.
        CorvelModule::ClearCBAQSOStatus();
        CorvelModule::ReportCallbookQueryActions();
        CorvelModule::SetModified(true, kCallbookCmdTrace + QStringLiteral(", Alt key not depressed"));
        logSession().lock().SetMousePointer(0);
        logSession().lock().SetCommandInProgress(false);
        qsoItemPanels().FocusOnCurrentLabel();
        if (recheckRequireEdit)
            setup.RequireEditCheck.setValue(1);
    } catch (const std::exception& e) {
        // Serves a failure in either lookup, so it undoes everything the two can have changed,
        // whether or not it was reached: flags, lock, pointer, grid, report frame and item panels.
        Common::ReportError(e, kCallbookCmdTrace);
        if ((RACShift & kShiftAlt) != 0)
            DDEClientModule::SetQuindleMultiQSOOperation(false);
        MultipleQSOCBAQueriesActive = false;
        MultipleQSOCBAInProgress = false;
        if (recheckRequireEdit)
            setup.RequireEditCheck.setValue(1);
        logSession().lock().SetMousePointer(0);
        logSession().lock().SetCommandInProgress(false);
        CorvelModule::EnableLogActions(true, QString(), false);
        logPageDisplay().LogGrid.setVisible(true);
        MainFrame::HideReportFrame();
        qsoItemPanels().QSOFrame.setVisible(true);
        // A panel is shown again only if its selector is on, so panels the operator had closed
        // stay closed. The exists tests allow for indexes from 0 to 7 that have no control.
        for (int i = 0; i <= 7; ++i)
            if (qsoItemPanels().LogFrame.exists(i) && qsoItemPanels().LogFrameSelect.exists(i))
                qsoItemPanels().LogFrame[i].setVisible(qsoItemPanels().LogFrameSelect[i].value() == 1);
        CorrectCallbookErrorsFlag = false;
        CBAEntityUnchanged = false;
        CorvelModule::AbandonCallbookQueryActions();
    }
}

// Runs the lookup over each row of the Log Page Display, after asking for consent and offering a
// backup. The two lambdas are the ways out: finish before the window has been altered, restore
// once the grid and panels are hidden. An exception goes to the handler in CallbookCmd_Click.
void QSOCommands::MultiQSOCallbookLookup(bool replace, bool& recheckRequireEdit) {
    CorvelSetup& setup = corvelSetup();
    platform::Dialogs& dialogs = platform::Dialogs::current();
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    const int n = rs.recordCount();

    // Stays true for the whole run, where other code reads it through CorrectCallbookErrors;
    // finish clears it.
    CorrectCallbookErrorsFlag = true;
    logSession().lock().SetCommandInProgress(true);
    CorvelModule::EnableLogActions(false, QStringLiteral("multi-QSO callbook lookup in progress"), false);
    CorvelModule::SetCallbookQueryActionsOccurred(false);
    int cancel = 0;
    // Closes the subdivision selector before the run. The unload call needs a variable to write
    // its cancel answer to; the answer is not used.
    mainSubdivisionSelector().Form_Unload(cancel);

    const QString modeWord = replace ? QStringLiteral("Replace") : QStringLiteral("Update");
    const bool precedence = !replace;
    LogReportFrame.setCaption((replace ? QStringLiteral("Replacing") : QStringLiteral("Updating")) +
                              QStringLiteral(" information in ") + QString::number(n) +
                              QStringLiteral(" QSOs with Callbook data"));

    // Finish, also after a refusal.
    auto finish = [&] {
        CorvelModule::ReportCallbookQueryActions();
        CorvelModule::EnableLogActions(true, QString(), false);
        CorvelModule::SetModified(false, kCallbookCmdTrace + QStringLiteral(", Alt key depressed"));
        MultipleQSOCBAInProgress = false;
        logSession().lock().SetCommandInProgress(false);
        CorrectCallbookErrorsFlag = false;
        qsoItemPanels().FocusOnCurrentLabel();
        if (recheckRequireEdit)
            setup.RequireEditCheck.setValue(1);
        // This is the caller's own variable, passed by reference. Clearing it tells the caller's
        // error handler that the option has already been switched back.
        recheckRequireEdit = false;
    };
    // Restore the window, then finish.
    auto restore = [&] {
        MultipleQSOCBAQueriesActive = false;
        MainFrame::HideReportFrame();
        qsoItemPanels().QSOFrame.setVisible(true);
        for (int i = 0; i <= 7; ++i)
            if (qsoItemPanels().LogFrame.exists(i) && qsoItemPanels().LogFrameSelect.exists(i))
                qsoItemPanels().LogFrame[i].setVisible(qsoItemPanels().LogFrameSelect[i].value() == 1);
        Common::DebugLog(kCallbookCmdTrace + QStringLiteral(" setting CorvelMain.LogGrid.Visible to true"));
        logPageDisplay().LogGrid.setVisible(true);
        logSession().lock().SetMousePointer(0);
        finish();
    };

    const QString countText = QLocale().toString(n);
    QString question = modeWord + QStringLiteral(" QSO information in ") + countText + QStringLiteral(" Log Page QSOs?");
    if (setup.SelectedCallbookKind() == 0) {
        // Only callbook kind 0 gets a time estimate, and only above a minute: 15 QSOs make 60
        // seconds and keep the short question, 16 make 64 and are announced as "1 minutes".
        const qint32 seconds = n * 4;
        if (seconds > 60)
            question = QStringLiteral("To ") + modeWord + QStringLiteral(" QSO information in ") + countText +
                       QStringLiteral(" Log Page QSOs will take ") + lookupEstimate(seconds) + QStringLiteral("; proceed?");
    }
    if (dialogs.msgBox(question, platform::vbYesNo, CorvelModule::GetProgramName()) != platform::vbYes) {
        finish();
        return;
    }
    Common::DebugLog(kCallbookCmdTrace + QStringLiteral(": ") + modeWord + QStringLiteral(" QSO information in ") +
                     QString::number(n) + QStringLiteral(" Log Page QSOs via ") +
                     CallbookAccess::GetSelectedCallbookName());

    if (dialogs.msgBox(QStringLiteral("Would you like to backup your log first (recommended)?"), platform::vbYesNo,
                       CorvelModule::GetProgramName()) == platform::vbYes) {
        // Filter and caption are read before the backup so that the same display can be set up
        // again after it. A failed backup ends the operation before any QSO is touched.
        const QString filter = CorvelModule::GetLogFilter();
        const QString caption = logPageDisplay().FilterFrame.caption();
        if (!CorvelModule::BackupLog(true, true)) {
            dialogs.msgBox(QStringLiteral("Backup failed; the Callbook Lookup operation will not be performed"),
                           platform::vbOKOnly, CorvelModule::GetProgramName());
            finish();
            return;
        }
        if (!filter.isEmpty())
            CorvelModule::FilterDisplay(filter, caption, false, false);
    }

    MultipleQSOCBAInProgress = true;
    Common::DebugLog(kCallbookCmdTrace + QStringLiteral(" setting CorvelMain.LogGrid.Visible to false"));
    logPageDisplay().LogGrid.setVisible(false);
    qsoItemPanels().QSOFrame.setVisible(false);
    for (int i = 0; i <= 7; ++i)
        if (qsoItemPanels().LogFrame.exists(i))
            qsoItemPanels().LogFrame[i].setVisible(false);
    bool invalidSubdivision = false;
    logSession().lock().SetMousePointer(11);
    qint32 done = 0;
    LogReportProgress.setToolTipText(QStringLiteral("Progress of Callbook Lookup operation"));
    LogReportProgress.setMin(0);
    LogReportProgress.setMax(1000);
    LogReportProgress.setValue(0);
    MainFrame::ShowReportFrame();
    CorvelModule::ClearAbortLogReport();

    // Quindle must accept multi-QSO mode before the first row is visited. The window is already
    // hidden here, so a refusal leaves through restore and not through finish alone.
    if (!DDEClientModule::SetQuindleMultiQSOOperation(true)) {
        MultipleQSOCBAInProgress = false;
        dialogs.msgBox(QStringLiteral("A multiple-QSO CBA operation requires Quindle 3.3.3 or later"),
                       platform::vbOKOnly, CorvelModule::GetProgramName());
        restore();
        return;
    }

    MultipleQSOCBAQueriesActive = true;
    dao::Recordset& rows = logPageDisplay().LogPosition.recordset();
    rows.moveFirst();
    const bool notify = setup.NotifyCallsignLookupFailureCheck.value() == 1;
    // The loop ends at the last row, on the operator's abort, or on a "no" to the question below;
    // rows already handled keep their results.
    while (!rows.eof() && !CorvelModule::GetAbortLogReport()) {
        // The entity code before the lookup, with 0 for a box that holds no integer. It is
        // compared with the code after the lookup to set CBAEntityUnchanged.
        const qint16 before = Common::IsInteger(qsoItemPanels().Fieldbox[Item::DXCCID].text()) ? static_cast<qint16>(qsoItemPanels().Fieldbox[Item::DXCCID].text().toInt()) : 0;
        if (replace)
            CorvelModule::ClearCallbookUpdateArray();
        bool stop = false;
        if (CallbookAccess::GetCallbookEnabled()) {
            CorvelModule::PopulateCBAQSOStatus(precedence);
            const auto [found, invalidStored] = CorvelModule::QueryCallbook(notify, false);
            if (found) {
                if (invalidStored)
                    invalidSubdivision = true;
                // The entity database is queried in each of the three branches, so a failed or
                // disabled callbook lookup still gets its entity data.
                QueryDXCCDatabase(true);
            } else {
                QueryDXCCDatabase(true);
                // A callsign that is merely absent from the callbook never interrupts the run.
                // Other failures ask whether to go on, provided the operator wants failure
                // notices.
                if (!CorvelModule::LastQueryCallbookNotFound() && notify &&
                    dialogs.msgBox(QStringLiteral("proceed with callbook lookups?"), platform::vbYesNo,
                                   CorvelModule::GetProgramName()) != platform::vbYes)
                    stop = true;
            }
        } else {
            QueryDXCCDatabase(true);
        }
        if (stop)
            break;
        const qint16 after = Common::IsInteger(qsoItemPanels().Fieldbox[Item::DXCCID].text()) ? static_cast<qint16>(qsoItemPanels().Fieldbox[Item::DXCCID].text().toInt()) : 0;
        // True only while moveNext runs, for code that reacts to leaving the row; it is cleared
        // straight afterwards so that it cannot apply to the next QSO.
        CBAEntityUnchanged = before == after;
        rows.moveNext();
        CBAEntityUnchanged = false;
        ++done;
        const int total = rows.recordCount();
        // Scaled to the bar's range of 0 to 1000: 50 of 200 QSOs give 250. The count is read
        // afresh for each row, so the value is capped and a zero count handled.
        LogReportProgress.setValue(total > 0 ? std::min(1000.0, 1000.0 * done / total) : 0);
        // Lets the window process input, without which a request to abort could not reach the loop
        // condition.
        platform::forms::doEvents();
        CorvelModule::ClearCBAQSOStatus();
        if (setup.SelectedCallbookKind() == 0)
            CallbookAccess::SleepForQRZPacing();
    }

    CorvelModule::RestoreLogPosition();
    MultipleQSOCBAInProgress = false;
    if (invalidSubdivision) {
        // Filter code 9 is the one that RestoreDisplayFilter maps to the invalid-QSO filter, so a
        // later deletion brings this same display back.
        logPageDisplay().SetLastFilter(9);
        CorvelModule::FilterInvalidSubidivisions();
        dialogs.msgBox(QStringLiteral("QSOs shown in the Log Page Display were updated with invalid primary or "
                                      "secondary subdivisions"),
                       platform::vbOKOnly, QStringLiteral("Varnoke callbook lookup"));
    }
    DDEClientModule::PrefixLookup(qsoItemPanels().Fieldbox[Item::Call].text(), QString(), true, true, QString());
    // Ends the mode requested before the loop; the error handler does the same if the loop throws.
    DDEClientModule::SetQuindleMultiQSOOperation(false);
    restore();
}
