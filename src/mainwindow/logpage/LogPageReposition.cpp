// The current row of the Log Page Display: what every move of it sets off,
// and the guard the grid runs before the operator moves it.
#include "mainwindow/shared/LogPageDisplay.h"

#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/ZoneText.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/QSOStore.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/CallsignLookup.h"

namespace {

// The callbook choices whose lookups go out through a sibling or a web
// service and keep the callbook button off until the deferred lookup ran.
bool callbookWaitsForLookup() {
    const int kind = Options::CallbookKind();
    return kind == 0 || kind == 4;
}

// A zone box as a plain decimal number; a text that is no number empties it.
void normaliseZoneBox(platform::forms::TextBox& box) {
    // The box is written only when the cleaned text differs, so one that already holds a plain
    // number is left untouched.
    const QString plain = CorvelModule::TypedZoneText(box.text(), CorvelModule::ZoneReading::Digits);
    if (box.text() != plain)
        box.setText(plain);
}

} // namespace

// The flag lives in the log session's display state, not in this class, and stays until it is set
// again. While it is on, LogPosition_Reposition still updates the Edit and Save buttons but stops
// after that, and RowChangeLookupTimer_Timer switches its timer off and does nothing more.
void LogPageDisplay::IgnoreLogReposition(bool ignore) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        logSession().display().ignoreDisplayReposition(ignore);
    });
}

// A failure is reported and answered with false, so a caller then handles the move as an ordinary
// one.
bool LogPageDisplay::GetIgnoreLogReposition() const {
    Common::ProcedureScope scope("CorvelMain");
    try {
        return logSession().display().displayRepositionIgnored();
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

// Handles a move in stages: the Edit lock, the checks that end the work early, the note of the new
// position, and then the display work. That last part is either left to RowChangeLookupTimer_Timer
// or, when no lookup is to follow, done here at once; focus, the ordinal label and the credit
// window come last in both cases.
void LogPageDisplay::LogPosition_Reposition() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        QSOItemPanels& panels = qsoItemPanels();
        // Drops the lookup still waiting for the previous row. As each move stops the timer and
        // may start it afresh, a quick run through ten rows ends in one lookup. It stands before
        // the early returns, so an ignored move cancels a waiting lookup too.
        RowChangeLookupTimer.setEnabled(false);

        // The Edit lock follows every move: a logged QSO without unsaved
        // changes is locked while the option asks for Edit.
        const bool locked = !CorvelModule::RecordModified() && Options::RequireEditCheck();
        panels.SetEditVisible(locked);
        // The Edit button also depends on the tab: on a tab other than 0 a locked QSO shows
        // neither this button nor SaveCmd[0].
        qsoCommands().EditCmd.setVisible(MainFrame::CurrentTab() == 0 && locked);
        qsoCommands().SaveCmd[0].setVisible(!locked); // the Edit button stands in its place

        // Stands after the button updates so that these follow ignored moves as well. An ignored
        // move leaves RepositionCallsign, RepositionAbsolute and LastRepositionAbsolute at their
        // earlier values.
        if (GetIgnoreLogReposition() || MainFrame::DeferredStartPending()) {
            Common::DebugLog(QStringLiteral("CorvelMain.LogPosition_Reposition: ignored"));
            return;
        }
        if (!CorvelModule::LogOpen())
            return;
        dao::Recordset& rs = LogPosition.recordset();
        RepositionCallsign = panels.Fieldbox[Item::Call].text();
        try {
            RepositionAbsolute = rs.absolutePosition();
        } catch (const std::exception&) {
            // -1 stands for a position that could not be read.
            RepositionAbsolute = -1;
        }
        Common::DebugLog(QStringLiteral("CorvelMain.LogPosition_Reposition: RepositionCallsign = ") + RepositionCallsign +
                         QStringLiteral(", RepositionAbsolute = ") + QString::number(RepositionAbsolute));
        // A data control without a usable recordset ends here, silently.
        try {
            (void)rs.name();
            // LogGrid_BeforeRowColChange compares the recordset with this value, so it must be set
            // before any of the returns below. When the recordset throws, the earlier value stays.
            LastRepositionAbsolute = rs.absolutePosition();
        } catch (const std::exception&) {
            return;
        }

        // The flag serves one move: it is cleared here and the rest is handed to
        // PostDoubleClickTimer, due 1 ms later. No row-change lookup is started for this move.
        if (DoubleClickRepositionPending) {
            DoubleClickRepositionPending = false;
            panels.PostDoubleClickTimer.setInterval(1);
            panels.PostDoubleClickTimer.setEnabled(true);
            Common::DebugLog(
                QStringLiteral("CorvelMain.LogPosition_Reposition: complete (DoubleClickRepositionPending was true)"));
            return;
        }

        // Tells which side does the display work: true leaves it to RowChangeLookupTimer_Timer,
        // false has it done in the block below. A change to one side usually needs the same change
        // in the other.
        bool deferred = false;
        if (!CorvelModule::SuppressLookup() && !RepositionCallsign.isEmpty()) {
            RowChangeLookupTimer.setInterval(250);
            if (!MainFrame::Terminating() && !GetIgnoreRowColChange()) {
                if (callbookWaitsForLookup()) {
                    Common::DebugLog(QStringLiteral("CorvelMain.LogPosition_Reposition: disabling CallbookCmd"));
                    // RowChangeLookupTimer_Timer enables the button again once its lookups have
                    // gone out.
                    qsoCommands().CallbookCmd.setEnabled(false);
                }
                RowChangeLookupTimer.setEnabled(true);
                // Noted now because the timer fires later, when RowColFocus may already have
                // another value.
                FocusAfterRowChangeLookup = RowColFocus != 0;
                deferred = true;
            }
        }
        if (!deferred) {
            // A combo may not exist, hence the test before each use. State and CNTY lose their
            // entries, while ARRL_SECT below keeps its own.
            for (int item : {int(Item::State), int(Item::CNTY)}) {
                if (panels.Fieldcombo.exists(item)) {
                    panels.Fieldcombo[item].clear();
                    panels.Fieldcombo[item].zOrder(1);
                }
            }
            if (panels.Fieldcombo.exists(Item::ARRL_SECT))
                panels.Fieldcombo[Item::ARRL_SECT].zOrder(1);
            bool ok = false;
            const int dxcc = panels.Fieldbox[Item::DXCCID].text().trimmed().toInt(&ok);
            // The range test comes before the cast because a larger number would wrap: 40000 would
            // become -25536. It gives 0 instead, as does a text that is no number; 291 goes
            // through unchanged.
            CorvelModule::UpdateFieldVisibility(ok && dxcc >= -32768 && dxcc <= 32767 ? static_cast<qint16>(dxcc) : 0);
            if (!panels.Fieldbox[Item::Call].text().trimmed().isEmpty())
                qsoCommands().ValidFields(false);
            // The pending look of the call is applied after ValidFields has run and then reset, so
            // it serves this one row and does not carry over to the next.
            panels.Fieldbox[Item::Call].setForeColor(panels.GetPendingCallColor());
            panels.Fieldbox[Item::Call].setFontBold(panels.GetPendingCallBold());
            panels.SetPendingCallColor(0, false);
            DDEClientModule::AllowWickmereQueries(true);
        }

        panels.ClearIgnoreFlags();
        // RowColFocus 1 puts the focus on the current label; 2 does the same but falls back to the
        // grid when there is no current label (-1). With 0 the focus stays where it is.
        if (RowColFocus == 1) {
            panels.FocusOnSpecifiedLabel(panels.GetCurrentLabel());
        } else if (RowColFocus == 2) {
            if (panels.GetCurrentLabel() == -1) {
                try {
                    LogGrid.setFocus();
                } catch (const std::exception&) {
                }
            } else {
                panels.FocusOnSpecifiedLabel(panels.GetCurrentLabel());
            }
        }
        // Positions count from 0, the label from 1: the first row shows 1, and a position that
        // cannot be read shows 0.
        int absolute = -1;
        try {
            absolute = rs.absolutePosition();
        } catch (const std::exception&) {
        }
        AbsoluteNumberLabel.setCaption(QString::number(absolute + 1));
        AbsoluteNumberLabel.setToolTipText(QStringLiteral("the selected QSO's ordinal in the Log Page Display"));
        if (platform::forms::hasDefaultInstance<DXCCCreditUI>() && dxccCreditUI().isLoaded() &&
            dxccCreditUI().visible() && dxccCreditUI().windowState() != 1) {
            dxccCreditUI().UpdateSelectedQSO();
            // The selected credit is compared with the QSO now current.
            dxccCreditUI().UpdateLinkageStatus();
        }
        Common::DebugLog(QStringLiteral("CorvelMain.LogPosition_Reposition: complete"));
    });
}

// Holds the grid on its row by setting cancel; otherwise cancel is left as it was passed in, also
// after an exception. The state number is the last step reached and goes into the error report.
void LogPageDisplay::LogGrid_BeforeRowColChange(bool& cancel) {
    Common::ProcedureScope scope("CorvelMain");
    int state = 0;
    try {
        if (logSession().lock().commandInProgress()) {
            cancel = true;
            return;
        }
        state = 1;
        if (!CorvelModule::LogOpen()) {
            cancel = true;
            return;
        }
        state = 2;
        QSOItemPanels& panels = qsoItemPanels();
        dao::Recordset& rs = LogPosition.recordset();
        // Used for the debug line alone, so a failed read is let pass with an empty text.
        QString storedCall;
        try {
            storedCall = rs.value(QStringLiteral("Call")).toString();
        } catch (const std::exception&) {
        }
        Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_BeforeRowColChange ") + storedCall + QLatin1Char(' ') +
                         panels.Fieldbox[Item::Call].text());
        state = 3;
        // Refuses the move when the recordset is no longer where the last handled reposition left
        // it, for example at 7 after a reposition to 5. A negative value means no position was
        // noted, and the test is skipped.
        if (LastRepositionAbsolute >= 0 && rs.absolutePosition() != LastRepositionAbsolute) {
            cancel = true;
            return;
        }
        state = 4;
        if (rs.recordCount() > 0) {
            // An end time already entered is kept; one is filled in only when the begin time is a
            // valid date.
            if (panels.Fieldbox[Item::QSO_End].text().isEmpty() &&
                Common::IsDate(panels.Fieldbox[Item::QSO_Begin].text())) {
                state = 5;
                Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_BeforeRowColChange: updating QSO End Time"));
                if (Options::AutoSetDateTimeCheck())
                    CorvelModule::SetQSOEndTime();
                else
                    CorvelModule::DefaultQSOEndTime();
            }
            state = 6;
            // The boxes are tidied before ValidFields so that it judges the text in its final
            // form.
            normaliseZoneBox(panels.Fieldbox[Item::CQZ]);
            normaliseZoneBox(panels.Fieldbox[Item::ITUZ]);
            state = 7;
            CorvelModule::CapitalizeFieldBoxes();
        }
        state = 8;
        if (qsoCommands().ValidFields(true)) {
            state = 9;
            panels.ClearIgnoreFlags();
            CorvelModule::CleareQSLLoTWClublogQRZChangeWarnings();
            return;
        }
        state = 10;
        platform::Dialogs::current().msgBox(
            QStringLiteral("click 'OK' and then before selecting another QSO, either correct the item(s) flashing in red "
                           "font, or delete this QSO\n\nif the call item is flashing in red font, you can instead disable "
                           "the 'Flag Invalid Callsigns' option on the Configuration window's General tab"),
            platform::vbOKOnly, CorvelModule::GetProgramName());
        cancel = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", theState = ") + QString::number(state));
    }
}
