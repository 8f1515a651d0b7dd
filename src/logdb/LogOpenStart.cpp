/*
 * Runs the last stage of opening a log, once its path is in the Context. ApplyStartState takes the
 * callsign defaults from the log's settings, tells the sibling programs, opens the QSL recordset,
 * restores the sort, moves the display to its last row and then enables the log actions. The
 * helper positionOnLastQSO can end the run early by returning false, as can a log that is no
 * longer open after UpdateLog and RestoreSort. Context's state gets a new number between steps, so
 * its value tells how far the run has come.
 */
#include "logdb/LogFile.h"

#include "awards/AwardProgressDisplays.h"
#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/WindowPlacement.h"
#include "config/CorvelSetup.h"
#include "interop/DDEClientLinks.h"
#include "logdb/ContentMigration.h"
#include "logdb/LogOpenSteps.h"
#include "logdb/MainWindowLink.h"
#include "platform/ui/Dialogs.h"
#include "qsl/DXQSLModule.h"

namespace CorvelModule::OpenLogSteps {

namespace {

constexpr int kDefaultsTab = 7;

void applyDefaultCallsigns(Context& c) {
    CorvelSetup& setup = corvelSetup();
    c.state = 1500;
    const QString station = GetLogSetting(QStringLiteral("LogStationCall")).trimmed();
    const QString op = GetLogSetting(QStringLiteral("LogOperatorCall")).trimmed();
    const QString owner = GetLogSetting(QStringLiteral("LogOwnerCall")).trimmed();
    c.state = 1501;
    // One filled callsign is enough for the log to supply all three. With just LogOperatorCall
    // set, the station and owner boxes are emptied rather than left with an earlier log's
    // callsigns.
    if (!station.isEmpty() || !op.isEmpty() || !owner.isEmpty()) {
        c.state = 1502;
        Common::DebugLog(QStringLiteral("   LogStationCall = ") + station);
        Common::DebugLog(QStringLiteral("   LogoperatorCall = ") + op);
        Common::DebugLog(QStringLiteral("   LogownerCall = ") + owner);
        setup.DefaultCallsignsFrame.setCaption(QStringLiteral("Default Callsigns from ") +
                                               Common::SimpleName(c.pathname));
        // The two buttons work as a pair: here 1 is enabled and 0 disabled, and the branch below
        // swaps them. Callsigns already in the boxes stay as they are in that branch.
        setup.DefaultCallsignCmd[0].setEnabled(false);
        setup.DefaultCallsignCmd[1].setEnabled(true);
        setup.MyCallsign.setText(station);
        setup.OperatorCallsign.setText(op);
        setup.OwnerCallsign.setText(owner);
    } else {
        c.state = 1503;
        setup.DefaultCallsignsFrame.setCaption(QStringLiteral("Default Callsigns"));
        setup.DefaultCallsignCmd[0].setEnabled(true);
        setup.DefaultCallsignCmd[1].setEnabled(false);
    }
    c.state = 1504;
    if (setup.ShowDefaultsOnLogLoadCheck.value() == 1) {
        Common::DebugLog(QStringLiteral("CorvelModule.OpenLog"));
        setup.show();
        // The setup window is raised first and then either returned to the normal order or
        // followed by the capture window, which becomes topmost after it.
        Common::MakeTopMostZOrder(setup);
        setup.SetupTab.setTab(kDefaultsTab);
        if (setup.CaptureOnTopCheck.value() != 1)
            Common::MakeNormalZOrder(setup);
        else
            Common::MakeTopMostZOrder(capture());
    }
}

// States 2006-2010: the current QSO is the last row of the display. Returns
// false after the exclusive-use exit.
bool positionOnLastQSO(Context& c) {
    MainWindowLink& main = MainWindowLink::current();
    c.state = 2006;
    int count = 0;
    // If the count can't be read it stays 0, and the display is then treated as empty.
    try {
        count = main.LogPositionRecordset().recordCount();
    } catch (const std::exception&) {
    }
    if (count != 0) {
        c.state = 2009;
        try {
            dao::Recordset rs = main.LogPositionRecordset();
            main.SetFieldEnable(true);
            rs.moveLast();
            // The grid gets one more than the count: 250 QSOs give row 251. DAO positions start at
            // 0, so the last of them, at position 249, is shown as "250".
            main.ScrollLogGrid(0, count + 1);
            main.SetAbsoluteNumber(QString::number(rs.absolutePosition() + 1));
            rs.edit();
        } catch (const std::exception&) {
            // An exception from any step of this block, edit() included, is handled as the
            // exclusive-use case.
            ExclusiveUseExit(c);
            return false;
        }
        main.SetDefaultFocus();
    } else {
        c.state = 2007;
        main.SetFieldEnable(false);
        if (c.createQSOWhenEmpty) {
            c.state = 2008;
            main.NewCmd_Click();
            try {
                // The new record may have no position yet, in which case the number is left blank.
                main.SetAbsoluteNumber(QString::number(main.LogPositionRecordset().absolutePosition() + 1));
            } catch (const std::exception&) {
                main.SetAbsoluteNumber(QString());
            }
        } else {
            main.SetAbsoluteNumber(QString());
        }
    }
    c.state = 2010;
    main.UpdatePopupLogMenu();
    return true;
}

} // namespace

void ApplyStartState(Context& c) {
    MainWindowLink& main = MainWindowLink::current();
    applyDefaultCallsigns(c);

    main.ResetOriginalValues();
    c.state = 2000;
    // The siblings hear of the log before its pathname is saved and before its QSL recordset is
    // opened.
    if (c.notifySiblings) {
        DDEClientModule::SendQuindleNewlog();
        c.state = 2001;
        DDEClientModule::SendPelvatchNewlog();
        c.state = 2002;
    }
    corvelSetup().SaveLogPathname();
    c.state = 2003;
    DXQSLModule::OpenQSLRecordset(c.pathname, true);
    c.state = 2004;
    main.UpdateCaption(QString());
    c.state = 2005;
    UpdateLog();
    main.RestoreSort(false);
    if (!LogOpen())
        return;

    if (!positionOnLastQSO(c))
        return;

    RestoreStatusFilters(c);
    c.state = 2021;
    if (c.fieldsAdded)
        platform::Dialogs::current().msgBox(QStringLiteral("You may now restart Pelvatch and Quindle"));
    c.state = 2022;
    InitializeDXCCCredit(c.pathname);

    c.state = 2023;
    main.UpdateFetchRowStyleEnable();
    main.RefreshLogGrid();
    // Lifted before LogLastCmd_Click below, so that move is made with repositions no longer
    // ignored.
    main.IgnoreLogReposition(false);
    main.FocusOnDefaultSpecifiedLabel();
    EnableLogActions(true, QString(), false);
    corvelSetup().BackupCmd.setEnabled(true);
    main.LogLastCmd_Click();
    // The tests run left to right, so the question appears only when the program is past its
    // start, the flag is set and the log is still open. The flag comes from
    // checkDXCCDatabaseVersion; answering No leaves it set.
    if (!main.GetInitializing() && GetDXCCRecomputeFlag() && LogOpen() &&
        platform::Dialogs::current().msgBox(
            QStringLiteral("due to a DXCC database update, this log's progress tables must be Recomputed; do it now?"),
            platform::vbYesNo) == platform::vbYes)
        main.RunRecomputeNow();
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog complete"));
}

} // namespace CorvelModule::OpenLogSteps
