// The deferred start-up, run once shortly after the main window is shown,
// and the timers of the sibling links.
#include "logdb/Items.h"
#include "mainwindow/frame/CorvelMain.h"
#include "reports/CheckProgressTab.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/setup/QuindleRecommendation.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "online/tqsl/TQSL.h"
#include "qsl/QSLModuleStart.h"
#include "reference/ItemAccess.h"

// Finishes start-up from a timer, then serves the timers that send to or retry the linked
// programs. The start-up handler works in a fixed order: log position, window state and layout,
// which item fields show, the filter, and last the questions put to the user. The later steps rely
// on the earlier ones, since the field loop sets a general state that the entity-dependent items
// then override. Events run in the middle of it, so what was true of the log at the start may no
// longer hold further down.
void CorvelMain::InitTimer_Timer() {
    const Common::ProcedureScope scope("CorvelMain");
    scope.guard([&] {
        // Turned off first, because the events run below and the message box could otherwise let
        // the timer fire again and start this a second time.
        InitTimer.setEnabled(false);
        Common::DebugLog(scope.name());
        DXQSLModule::DisplayTQSLAnnouncements();
        DeferredStartPending = false;
        // Has its own try so that a failure to move through the log does not abandon the rest of
        // start-up.
        try {
            logPageDisplay().LogPosition.recordset().moveFirst();
            logPageDisplay().LogPosition.recordset().moveLast();
        } catch (...) {
            // No log, or a log without QSOs.
        }
        const bool logOpen = CorvelModule::LogOpen();
        if (logOpen)
            CorvelModule::RestoreLogPosition();
        // The events are run between setting the state and the layout so that the window has taken
        // its new state by then. Form_Resize returns without laying anything out when the window
        // is minimized or maximized.
        setWindowState(MainWindowState);
        platform::forms::doEvents();
        Form_Resize();
        DDEClientModule::AllowWickmereQueries(true);
        // (asked again: the events just run may have closed the log, a damaged one)
        CorvelModule::EnableLogActions(CorvelModule::LogOpen(), QStringLiteral("no log is open"), false);
        EnableSetupLogButtons(true);

        for (int item = 0; item < Item::Count; ++item) {
            const bool shown = !CorvelModule::HiddenField(item);
            qsoItemPanels().fieldlabel[item].setVisible(shown);
            // A combo item shows its combo and never its text box, so a hidden combo item loses
            // label, combo and box alike.
            if (CorvelModule::FieldIsCombo(item)) {
                if (qsoItemPanels().Fieldcombo.exists(item))
                    qsoItemPanels().Fieldcombo[item].setVisible(shown);
                qsoItemPanels().Fieldbox[item].setVisible(false);
            } else {
                qsoItemPanels().Fieldbox[item].setVisible(shown);
                // A user-defined item may own a combo even when it is not a combo field; it is
                // hidden here so that only the text box shows.
                if (item >= Item::FirstUserDefined && item <= Item::LastUserDefined &&
                    qsoItemPanels().Fieldcombo.exists(item))
                    qsoItemPanels().Fieldcombo[item].setVisible(false);
            }
        }
        // The entity-dependent items are laid out for the first QSO's entity.
        for (int item : {Item::State, Item::CNTY}) {
            // State and county start empty and disabled, whatever visibility the loop gave them.
            qsoItemPanels().Fieldcombo[item].clear();
            qsoItemPanels().Fieldcombo[item].setEnabled(false);
            qsoItemPanels().Fieldcombo[item].zOrder(1);
            qsoItemPanels().fieldlabel[item].setEnabled(false);
        }
        // Must come after the loop, which may just have shown these: the province starts hidden
        // even if it is not a hidden field.
        qsoItemPanels().Fieldcombo[Item::PROVINCE].setVisible(false);
        qsoItemPanels().fieldlabel[Item::PROVINCE].setVisible(false);
        qsoItemPanels().Fieldbox[Item::PROVINCE].setVisible(false);
        qsoItemPanels().Fieldcombo[Item::ARRL_SECT].zOrder(1);
        // No entity has the number -1, so the first entity compared with it counts as a change.
        CorvelModule::SetLastFieldVisibilityDXCC(-1);

        if (logOpen) {
            // The log was open before the events ran, so the recordset is asked again before its
            // count is read. A log with QSOs gets its filter cleared, an empty one only has the
            // State box hidden, and without a log neither happens.
            if (logPageDisplay().LogPosition.recordset().isOpen() && logPageDisplay().LogPosition.recordset().recordCount() >= 1)
                logPageDisplay().FilterClearCmd_Click();
            else
                qsoItemPanels().Fieldbox[Item::State].setVisible(false);
        }
        logPageDisplay().UpdateFetchRowStyleEnable();
        capture().Form_Resize();
        qsoCommands().ValidFields(false);

        // The question stands last in the condition, so it appears only when the flag is set and a
        // log was open.
        if (CorvelModule::GetDXCCRecomputeFlag() && logOpen &&
            platform::Dialogs::current().msgBox(
                QStringLiteral("due to a DXCC database update, this log's progress tables must be Recomputed; do it now?"),
                platform::vbYesNo, CorvelModule::GetProgramName()) == platform::vbYes) {
            TabbedDialog.setTab(2);
            // The user has just agreed, so the query is inhibited and the shift state cleared
            // before the click handler is called directly.
            checkProgressTab().InhibitRecomputeQuery();
            checkProgressTab().ClearRecomputeShift();
            checkProgressTab().ReComputeCmd_Click();
        }
        // A first start's welcome, now that start-up's questions are answered.
        ShowOwedWelcome(*this);
        Common::DebugLog(scope.name() + QStringLiteral(": complete"));
    });
}

void CorvelMain::QuindleNewlogTimer_Timer() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // Off before sending, so that each enabling of the timer gives one send.
        QuindleNewlogTimer.setEnabled(false);
        DDEClientModule::SendQuindleNewlog();
    });
}

void CorvelMain::PelvatchNewlogTimer_Timer() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // One send per enabling here too, even if the send fails.
        PelvatchNewlogTimer.setEnabled(false);
        DDEClientModule::SendPelvatchNewlog();
    });
}

void CorvelMain::ServerRetryTimer_Timer() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // The timer is not turned off here, so the retry repeats for as long as it stays enabled.
        DDEClientModule::RetryDeadServers();
    });
}
