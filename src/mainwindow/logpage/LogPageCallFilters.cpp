// The Call and DXCC filter commands of the filter panel.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/ProcedureScope.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/QuindleCommands.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/logpage/LogPageFilterBuilders.h"
#include "mainwindow/shared/PrevQSOFilter.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/EventLoop.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"

namespace {

// Reads what the latest lookup left in the shared result, so it is meaningful only straight after
// a lookup, and the next lookup may replace it.
QString lookedUpPrefix() {
    return Link<LookupResultLink>::current().Text(LookupResultLink::DXCCPrefix).trimmed();
}

} // namespace

void LogPageDisplay::FilterCallCmd_Click() {
    RunFilterCommand(Common::ProcedureScope("CorvelMain"), [&] {
        SetRowColFocus(3);
        FilterCall();
        platform::forms::doEvents();
    });
}

// Filters by the text of the filter field, or by the Call box when the field is blank. With both
// blank the filter is cleared instead. The step numbers go into the error report.
void LogPageDisplay::FilterCall() {
    Common::ProcedureScope scope("CorvelMain");
    scope.step(0);
    try {
        QString callsign = FilterField.text().trimmed();
        if (callsign.isEmpty())
            callsign = qsoItemPanels().Fieldbox[Item::Call].text().trimmed();
        scope.step(1);
        if (callsign.isEmpty()) {
            BareClear();
            return;
        }
        scope.step(2);
        SetLastFilter(1);
        RowChangeLookupDone = false;
        CorvelModule::FilterCall(callsign);
        platform::forms::doEvents();
        scope.step(3);
        AfterFilter(true, true, !DDEServerModule::GetDeclineFocus());
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.reportText() +
                                   QStringLiteral(", CorvelMain.FilterField.Text = ") + FilterField.text());
    }
}

void LogPageDisplay::FilterDXCCCmd_Click() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        // This return skips EndFilterCommand on purpose: the command in progress belongs to
        // another caller, and this one has not begun.
        if (logSession().lock().commandInProgress() || !qsoCommands().ValidFields(false))
            return;
        logSession().lock().SetCommandInProgress(true);
        SetRowColFocus(3);
        // Text with a hyphen is taken as an entity prefix just as typed; other text goes to
        // FilterDXCC, which may look it up as a callsign first.
        if (FilterDXCCShift == 2 || FilterField.text().contains(QLatin1Char('-')))
            FilterDXCCEntity();
        else
            FilterDXCC();
        platform::forms::doEvents();
        EndFilterCommand();
    } catch (const std::exception& e) {
        // Ends the command on failure too, before reporting, as the mark set above must not
        // outlast this click.
        EndFilterCommand();
        scope.report(e);
    }
}

void LogPageDisplay::FilterDXCCEntity() {
    int state = 0;
    try {
        // Trimmed and put in capitals first, so that " ~vp8" becomes "VP8". A lone "~" leaves
        // nothing and clears the filter.
        QString prefix = FilterField.text().trimmed().toUpper();
        if (prefix.startsWith(QLatin1Char('~')))
            prefix.remove(0, 1);
        state = 1;
        if (prefix.isEmpty()) {
            BareClear();
            return;
        }
        state = 2;
        SetLastFilter(3);
        RowChangeLookupDone = false;
        CorvelModule::FilterDXCCPrefix(prefix);
        platform::forms::doEvents();
        state = 3;
        AfterFilter(!GetIgnoreRowColChange(), true, !DDEServerModule::GetDeclineFocus());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FilterDXCCEntity, State = ") + QString::number(state) +
                                   QStringLiteral(", CorvelMain.FilterField.Text = ") + FilterField.text());
    }
}

// Finds the DXCC prefix to filter by. With a blank filter field it uses the prefix already in the
// item panels, without a lookup, or else looks up the Call box's callsign.
void LogPageDisplay::FilterDXCC() {
    Common::ProcedureScope scope("CorvelMain");
    scope.step(0);
    try {
        QString callsign = FilterField.text().trimmed().toUpper();
        const QString qsoCall = qsoItemPanels().Fieldbox[Item::Call].text().trimmed();
        scope.step(1);
        if (callsign.isEmpty()) {
            if (qsoCall.isEmpty()) {
                BareClear();
                return;
            }
            const QString qsoPrefix = qsoItemPanels().Fieldbox[Item::DXCCPrefix].text().trimmed();
            if (!qsoPrefix.isEmpty()) {
                CorvelModule::FilterDXCCPrefix(qsoPrefix);
                platform::forms::doEvents();
                AfterFilter(!GetIgnoreRowColChange(), true, !DDEServerModule::GetDeclineFocus());
                return;
            }
            callsign = qsoCall.toUpper();
        }
        scope.step(2);
        SetLastFilter(3);
        RowChangeLookupDone = false;
        DDEClientModule::PrefixLookup(callsign, QString(), true, false, QString());
        platform::forms::doEvents();
        // Copied at once, because the second lookup below writes to the same result.
        const QString lookedUp = lookedUpPrefix();
        scope.step(3);
        QString prefix;
        // The order of the tests matters. The QSO's own callsign takes the lookup's answer even if
        // empty, and KG4 is kept as typed whatever the lookup found.
        if (callsign == qsoCall.toUpper()) {
            prefix = lookedUp;
        } else if (callsign == QLatin1String("KG4")) {
            prefix = callsign;
        } else if (!lookedUp.isEmpty()) {
            prefix = lookedUp;
        } else {
            // The last resort: a fuller lookup, and if that also finds nothing, the typed text
            // itself serves as the prefix. Typing "VP8" thus still filters by VP8 when neither
            // lookup knows it.
            CorvelModule::Lookup(callsign, false, QString(), false);
            prefix = lookedUpPrefix();
            if (prefix.isEmpty())
                prefix = callsign;
        }
        scope.step(4);
        CorvelModule::FilterDXCCPrefix(prefix);
        platform::forms::doEvents();
        scope.step(5);
        AfterFilter(!GetIgnoreRowColChange(), true, !DDEServerModule::GetDeclineFocus());
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.reportText() +
                                   QStringLiteral(", CorvelMain.FilterField.Text = ") + FilterField.text());
    }
}
