// The row-change lookups: the work that follows the current QSO once per
// burst of moves, 250 ms after the last one.
#include "mainwindow/shared/LogPageDisplay.h"

#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/siblings/QuindleCommands.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "online/SyncRun.h"

namespace {

// A DXCCID text as a 16-bit entity number; 0 when it is no such number.
qint16 lookupEntityNumber(const QString& text) {
    // " 291 " gives 291, while "40000" and "abc" give 0; without the range test the cast would
    // wrap 40000 to -25536.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= -32768 && value <= 32767 ? static_cast<qint16>(value) : 0;
}

// The award displays positioned on the current row's items.
void updateProgressFromRow(const dao::Recordset& rs, const QString& dxccId, const QString& dxccPrefix) {
    using CorvelModule::GetQSOField;
    // The entity and its prefix come from the caller, which may have worked them out already; the
    // other items are read from the row itself, not from the panel boxes.
    CorvelModule::UpdateProgressDisplays(GetQSOField(rs, Item::Call), dxccId, dxccPrefix, GetQSOField(rs, Item::CQZ),
                                         GetQSOField(rs, Item::APP_Varnoke_REGION), GetQSOField(rs, Item::IOTA),
                                         GetQSOField(rs, Item::GRIDSQUARE), GetQSOField(rs, Item::State),
                                         GetQSOField(rs, Item::PFX));
}

} // namespace

// Does the display work that LogPosition_Reposition put off, then sends the lookups, and last
// releases the callbook button and restores the focus. The step numbers set along the way tell an
// error report how far it got.
void LogPageDisplay::RowChangeLookupTimer_Timer() {
    Common::ProcedureScope scope("CorvelMain");
    scope.step(0);
    try {
        // Switched off first so that it fires once for each start; the next move of the row starts
        // it again.
        RowChangeLookupTimer.setEnabled(false);
        Common::DebugLog(QStringLiteral("CorvelMain.RowChangeLookupTimer_Timer"));
        // Asked again here because the flag may have been set in the time between the move and
        // this tick.
        if (GetIgnoreLogReposition()) {
            Common::DebugLog(QStringLiteral("CorvelMain.RowChangeLookupTimer_Timer: ignored"));
            return;
        }
        if (!CorvelModule::LogOpen() || qsoCommands().MultipleQSOCBAInProgress)
            return;
        QSOItemPanels& panels = qsoItemPanels();
        // Both menu entries follow the panel boxes of the current QSO; a box holding nothing but
        // blanks counts as empty.
        popDisplayFile.setEnabled(!panels.Fieldbox[Item::APP_Varnoke_FILE].text().trimmed().isEmpty());
        popPlayAudio.setEnabled(!panels.Fieldbox[Item::APP_Varnoke_AudioFile].text().trimmed().isEmpty());
        UpdateeQSLDisplayMenu();
        UpdateClubLogUploadMenu();

        // Emptied before the position is read, so a recordset that is gone leaves a blank label
        // and not the number of an earlier row.
        AbsoluteNumberLabel.setCaption(QString());
        dao::Recordset& rs = LogPosition.recordset();
        try {
            AbsoluteNumberLabel.setCaption(QString::number(rs.absolutePosition() + 1));
        } catch (const std::exception&) {
            Common::DebugLog(QStringLiteral(
                "CorvelMain.RowChangeLookupTimer_Timer: CorvelMain.LogPosition.Recordset is no longer set"));
            return;
        }

        // From here to step 3 this mirrors the block LogPosition_Reposition runs when it does not
        // defer; the two should stay alike.
        for (int item : {int(Item::State), int(Item::CNTY)}) {
            if (panels.Fieldcombo.exists(item)) {
                panels.Fieldcombo[item].clear();
                panels.Fieldcombo[item].zOrder(1);
            }
        }
        if (panels.Fieldcombo.exists(Item::ARRL_SECT))
            panels.Fieldcombo[Item::ARRL_SECT].zOrder(1);
        scope.step(1);
        const qint16 dxcc = lookupEntityNumber(panels.Fieldbox[Item::DXCCID].text());
        CorvelModule::UpdateFieldVisibility(dxcc);
        scope.step(2);
        if (!panels.Fieldbox[Item::Call].text().trimmed().isEmpty())
            qsoCommands().ValidFields(false);
        // Read and applied first, then reset, so that the pending colour and weight hold for this
        // row alone.
        panels.Fieldbox[Item::Call].setForeColor(panels.GetPendingCallColor());
        panels.Fieldbox[Item::Call].setFontBold(panels.GetPendingCallBold());
        panels.SetPendingCallColor(0, false);
        scope.step(3);
        QString prefix = CorvelModule::GetQSOField(rs, Item::DXCCPrefix);
        scope.step(4);
        // This text is never empty: a blank or unusable DXCCID box goes on as "0". RowChangeLookup
        // therefore keeps it and does not read the entity from the recordset.
        QString dxccText = QString::number(dxcc);
        // With row changes ignored, the award displays still follow the row, but no lookups are
        // sent and RowChangeLookupDone is not set.
        if (GetIgnoreRowColChange()) {
            scope.step(5);
            updateProgressFromRow(rs, dxccText, prefix);
        } else {
            scope.step(6);
            // Passes false because UpdateFieldVisibility already ran in step 1.
            RowChangeLookup(false, dxccText, prefix);
        }
        scope.step(7);
        DDEClientModule::AllowWickmereQueries(true);
        Common::DebugLog(QStringLiteral("CorvelMain.RowChangeLookupTimer_Timer: enabling CallbookCmd"));
        // Done whatever the callbook choice is, so it also covers the case in which
        // LogPosition_Reposition did not disable the button.
        qsoCommands().CallbookCmd.setEnabled(true);
        // The focus moves only if there is a current label and LogPosition_Reposition found a
        // focus request when it started the timer.
        if (panels.GetCurrentLabel() != -1 && FocusAfterRowChangeLookup)
            panels.FocusOnSpecifiedLabel(panels.GetCurrentLabel());
        scope.step(8);
        // Redrawing has the grid ask for the row styles anew, since they are worked out as rows
        // are drawn.
        LogGrid.repaintRows();
        Common::DebugLog(QStringLiteral("CorvelMain.RowChangeLookupTimer_Timer: complete"));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Both texts are in and out: an empty one is filled from the current row and the caller sees the
// result, while a given one is used as it stands. The award displays are updated first, whether or
// not the lookups are suppressed.
void LogPageDisplay::RowChangeLookup(bool updateFieldVisibility, QString& theDXCCID, QString& theDXCCPrefix) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        using CorvelModule::GetQSOField;
        const dao::Recordset& rs = LogPosition.recordset();
        if (theDXCCID.isEmpty())
            theDXCCID = GetQSOField(rs, Item::DXCCID);
        if (theDXCCPrefix.isEmpty())
            theDXCCPrefix = GetQSOField(rs, Item::DXCCPrefix);
        updateProgressFromRow(rs, theDXCCID, theDXCCPrefix);
        if (!SuppressRowChangeLookup) {
            const QString call = GetQSOField(rs, Item::Call);
            Common::DebugLog(QStringLiteral("CorvelMain.RowChangeLookup (not suppressed) ") + call);
            // The requests are held back while a run over many QSOs or a sync is under way; the
            // field visibility below is still updated.
            if (!qsoCommands().MultipleQSOCBAQueriesActive &&
                !SyncAll::InProgress()) {
                DDEClientModule::PrefixLookup(call, theDXCCPrefix, true, false, QString());
                // -1 means there is no POTA item to read, and an empty text is sent in its place.
                const qint16 potaItem = CorvelModule::GetPOTAField();
                DDEClientModule::UpdatePosition(GetQSOField(rs, Item::GRIDSQUARE), GetQSOField(rs, Item::LAT),
                                                GetQSOField(rs, Item::LON),
                                                potaItem == -1 ? QString() : GetQSOField(rs, potaItem),
                                                GetQSOField(rs, Item::SOTA_REF));
                DDEClientModule::RequestQSLInfo(call);
            }
            if (updateFieldVisibility)
                CorvelModule::UpdateFieldVisibility(lookupEntityNumber(theDXCCID));
        }
        // Set even when the lookups were suppressed or held back; an exception above skips it.
        RowChangeLookupDone = true;
    });
}

void LogPageDisplay::UpdateeQSLDisplayMenu() {
    try {
        // Off until every condition is seen to hold (a failure leaves it off).
        popDisplayeQSL.setEnabled(false);
        QSOItemPanels& panels = qsoItemPanels();
        // The item as Display eQSL reads it: untrimmed.
        const QString rcvd = panels.Fieldbox[Item::APP_Varnoke_EQSL_QSL_RCVD].text().toUpper();
        // Needs a received status of Y or V, both account options and a valid begin date. "y"
        // passes because of the upper-casing, " Y" does not because of the blank.
        popDisplayeQSL.setEnabled((rcvd == QLatin1String("Y") || rcvd == QLatin1String("V")) &&
                                  !Options::eQSLName().trimmed().isEmpty() && !Options::eQSLPassword().trimmed().isEmpty() &&
                                  Common::IsDate(panels.Fieldbox[Item::QSO_Begin].text()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("eQSL.UpdateeQSLDisplayMenu"));
    }
}

// Both entries start disabled, so each early return leaves them off. Deleting needs the account
// options and the call, begin date, band and mode; uploading needs the station callsign as well.
void LogPageDisplay::UpdateClubLogUploadMenu() {
    Common::ProcedureScope("ClubLogModule").guard([&] {
        popClubLogUpload.setEnabled(false);
        popClubLogDelete.setEnabled(false);
        QSOItemPanels& panels = qsoItemPanels();
        // A box with nothing but blanks counts as missing.
        auto has = [&panels](int item) { return !panels.Fieldbox[item].text().trimmed().isEmpty(); };
        if (Options::ClubLogEmailAddress().trimmed().isEmpty() || Options::ClubLogPassword().trimmed().isEmpty() ||
            Options::ClubLogCallsign().trimmed().isEmpty())
            return;
        if (!has(Item::Call) || !Common::IsDate(panels.Fieldbox[Item::QSO_Begin].text()) || !has(Item::Band) ||
            !has(Item::Mode))
            return;
        popClubLogDelete.setEnabled(true);
        if (has(Item::STATION_CALLSIGN))
            popClubLogUpload.setEnabled(true);
    });
}
