// Clear: the queue emptied without sending, and what queueing did to the log
// undone: the award cells it marked "Q" back to "W", the received item it set
// to "R" back to what it was.
#include "qsl/queue/QSLQueueUploads.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/dxcc/ProgressNotices.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLCompletion.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLSelection.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/QSLTextHelpers.h"
#include "qsl/queue/QueuePass.h"
#include "qsl/queue/QueueProgressCells.h"
#include "reference/ModeTable.h"

#include <memory>

namespace DXQSLModule {

namespace {

// The lower bound that restoreWAZ compares a QSO's begin with. The comparison is inclusive, so a
// QSO begun at midnight on this day already counts.
double wazStart() { return platform::ole::fromDate(1945, 11, 14); }

// True for 0, 1, 2, 5, 6, 7 and 8. Destinations 3 and 4 are left out because restoreReceived
// handles eQSL and LotW through received items of their own, and -1, 9 and 10 fall outside the
// range.
bool cardDestination(int d) { return d >= 0 && d <= 8 && d != 3 && d != 4; }

// What restoring one entry's QSO does and meets.
struct Restore {
    // Empty when there is nothing to tell. Otherwise it is the middle of a sentence:
    // ClearQSLDatabase puts its own words before it and the entry's call, time, band and mode
    // after it.
    QString problem;
    int state = 0;
    QString criteria;
};

// Finds the progress row of the QSO's country, collects the cells to change and writes them in one
// go. A missing or unknown country code is handed back in r.problem and leaves the progress table
// unwritten.
void restoreDXCC(const dao::Recordset& qso, ProgressCells& dxcc, Restore& r) {
    const QString dxccId = CorvelModule::GetQSOField(qso, Item::DXCCID);
    if (dxccId.trimmed().isEmpty()) {
        r.problem = QStringLiteral("Logged QSO is missing country code");
        return;
    }
    const qint16 entity = static_cast<qint16>(LeadingNumber(dxccId));
    // A code that reads as 0 ends the work without a problem text, unlike an empty code above or a
    // code with no row below.
    if (entity == 0)
        return;
    const bool found = dxcc.find(entity);
    r.criteria = dxcc.criteria();
    if (!found) {
        r.problem = QStringLiteral("Logged QSO contains an invalid country code: ") + QString::number(entity);
        return;
    }
    const QString mode = CorvelModule::GetQSOField(qso, Item::Mode);
    const qint16 m = CorvelModule::ModeProgressField(mode);
    const qint16 b = CorvelModule::BandProgressField(CorvelModule::GetQSOField(qso, Item::Band));
    CellChanges changes;
    // Only a cell that still holds "Q" goes back to "W". A cell that has since become anything
    // else keeps its value. The test for a negative column covers a band or mode without a column.
    auto unqueue = [&](int column) {
        if (column >= 0 && dxcc.cell(column) == QLatin1String("Q"))
            changes.emplace_back(column, QStringLiteral("W"));
    };
    if (m != -1) {
        // A mode can count in two columns, its own and the digital one, so both are looked at.
        // With an unknown mode neither is touched, but the band below still is.
        unqueue(m);
        if (CorvelModule::CountsForDXCCDIGI(mode))
            unqueue(kDXCCDigitalColumn);
    }
    if (b != -1)
        unqueue(b);
    // Without a "Q" in the mode, digital or band cell the band-mode string is left alone too, and
    // the row is not written.
    if (changes.empty())
        return;
    // The band-mode letter raised to worked when it is lower.
    QString bandModes = dxcc.cell(18);
    // Column 18 keeps one letter for each band and mode pair in a string of 44. A letter is found
    // by its position, so a string of another length is not read or changed.
    if (b >= 0 && m >= 0 && bandModes.size() == 44) {
        // Trimming makes a blank letter empty, so blank and "Q" both become "W" while any other
        // letter stays. For example, a pair that holds "C" is not lowered.
        const QString letter = StatusString::GetProgress(bandModes, b, m).trimmed();
        if (letter.isEmpty() || letter == QLatin1String("Q")) {
            changes.emplace_back(18, StatusString::SetProgress(bandModes, b, m, QStringLiteral("W")));
        }
    }
    dxcc.write(changes);
}

// Works like restoreDXCC on the row of the QSO's CQ zone. The difference is that a band, mode or
// date that does not count for WAZ sends the band and mode cells back to empty instead of "W".
void restoreWAZ(const dao::Recordset& qso, ProgressCells& waz, Restore& r) {
    const qint64 zone = *CorvelModule::ParseZone(CorvelModule::GetQSOField(qso, Item::CQZ), CorvelModule::ZoneReading::LeadingDigits);
    // CQ zones run from 1 to 40. Any other number is passed over without a problem text, so only a
    // zone inside the range that has no row is reported.
    if (zone < 1 || zone > 40)
        return;
    const bool found = waz.find(zone);
    r.criteria = waz.criteria();
    if (!found) {
        r.problem = QStringLiteral("Logged QSO contains an invalid CQ zone: ") + QString::number(zone);
        return;
    }
    double date = 0;
    platform::ole::parse(CorvelModule::GetQSOField(qso, Item::QSO_Begin), date);
    // The date goes into both lookups, so the column can depend on when the QSO was made as well
    // as on its band or mode.
    const qint16 band = WAZProgressTableDefinitions::WAZBandIndex(CorvelModule::GetQSOField(qso, Item::Band), date);
    const qint16 mode = WAZProgressTableDefinitions::WAZModeIndex(CorvelModule::GetQSOField(qso, Item::Mode), date);
    // A cell of a band, mode or date WAZ does not count goes back to empty.
    const QString back = band > 2 && mode > 14 && date >= wazStart() ? QStringLiteral("W") : QString();
    CellChanges changes;
    // The mixed column goes back to "W" whatever the band, mode and date are. The value chosen in
    // back applies to the band and mode cells only.
    if (waz.cell(kWAZMixedColumn) == QLatin1String("Q"))
        changes.emplace_back(kWAZMixedColumn, QStringLiteral("W"));
    if (waz.cell(band) == QLatin1String("Q"))
        changes.emplace_back(band, back);
    if (waz.cell(mode) == QLatin1String("Q"))
        changes.emplace_back(mode, back);
    QString bandModes = waz.cell(kWAZBandModesColumn);
    bool bandModesChanged = false;
    // The letter in the band-mode string is tested by itself, so it is put back even when none of
    // the three cells held "Q".
    if (WAZStatusString::GetProgress(bandModes, band, mode) == QLatin1String("Q")) {
        // GetIndex counts from 1 and QString from 0, hence the minus one. Going back to empty
        // means writing a space over the letter, not removing it, since the letters after it are
        // found by position and the string must keep its length.
        bandModes = back.isEmpty() ? bandModes.replace(WAZStatusString::GetIndex(band, mode) - 1, 1, QLatin1Char(' '))
                                   : WAZStatusString::SetProgress(bandModes, band, mode, back);
        bandModesChanged = true;
    }
    // The QSO's band-mode cell is worked at least, once its cells went back
    // (none for the no-band and no-mode columns, nor a column unknown).
    if ((!changes.empty() || bandModesChanged) && band > 2 && mode > 14) {
        // Letters can only be addressed in a string of 88. One of another length is replaced by 88
        // blanks, which the next step then marks with "W" for this QSO's pair.
        if (bandModes.size() != 88) {
            bandModes = QString(88, QLatin1Char(' '));
            bandModesChanged = true;
        }
        const QString letter = WAZStatusString::GetProgress(bandModes, band, mode);
        // A blank letter is a space, which is not empty but trims to nothing, and it becomes "W".
        // An empty answer is not a letter at all and is left alone.
        if (!letter.isEmpty() && letter.trimmed().isEmpty()) {
            bandModes = WAZStatusString::SetProgress(bandModes, band, mode, QStringLiteral("W"));
            bandModesChanged = true;
        }
    }
    // The flag gathers the changes made above to the local string, so the column is written once,
    // with its final content.
    if (bandModesChanged)
        changes.emplace_back(kWAZBandModesColumn, bandModes);
    if (!changes.empty())
        waz.write(changes);
}

// The received item queueing changed, put back.
void restoreReceived(dao::Recordset& qso, int destination, const QString& originalReceived, Restore& r) {
    // Reads null as an empty text, so the comparisons below need no null test of their own.
    auto text = [&qso](int item) {
        const dao::Value v = qso.value(CorvelModule::QSOFieldName(item));
        return v.isNull() ? QString() : v.toString();
    };
    int item = -1;
    QString value;
    // For eQSL and LotW the received item is emptied only while it holds "R" and the sent item
    // holds neither "Y" nor "U". For example, received "R" with sent "R" empties the received
    // item, but with sent "Y" the "R" stays. When the sent item is null nothing is changed.
    if (destination == QSLTabLink::kQSLModeEQSL || destination == QSLTabLink::kQSLModeLotW) {
        const bool eqsl = destination == QSLTabLink::kQSLModeEQSL;
        const int rcvd = eqsl ? Item::APP_Varnoke_EQSL_QSL_RCVD : Item::APP_Varnoke_LotW_QSL_RCVD;
        const int sent = eqsl ? Item::APP_Varnoke_EQSL_QSL_SENT : Item::APP_Varnoke_LotW_QSL_SENT;
        const dao::Value rv = qso.value(CorvelModule::QSOFieldName(rcvd));
        const dao::Value sv = qso.value(CorvelModule::QSOFieldName(sent));
        if (!rv.isNull() && !sv.isNull() && text(rcvd) == QLatin1String("R") && text(sent) != QLatin1String("Y") &&
            text(sent) != QLatin1String("U"))
            item = rcvd;
    } else if (cardDestination(destination)) {
        // Only the "R" queueing wrote: a confirmation recorded since stays.
        if (text(Item::QSL_Rcvd) == QLatin1String("R") && originalReceived != QLatin1String("R")) {
            // The entry's ORIG_QSL_RCVD is what goes back. With "N" stored there, an "R" in the
            // log becomes "N" again; with nothing stored, the item becomes null.
            item = Item::QSL_Rcvd;
            value = originalReceived;
        }
    }
    // Still -1 when the conditions above were not met or the destination has no received item
    // here, as with 9 and 10. The QSO is then never opened for editing.
    if (item < 0)
        return;
    r.state = 10;
    qso.edit();
    r.state = 11;
    // Empty is written as null, not as an empty text.
    qso.setValue(CorvelModule::QSOFieldName(item), value.isEmpty() ? dao::Value() : dao::Value(value));
    r.state = 12;
    SaveQSORow(qso);
    r.state = 13;
}

// Restores the current entry's QSO; the problem text says what could not be.
Restore restoreEntry(const dao::Recordset& queue, int destination, ProgressCells* dxcc, ProgressCells* waz) {
    // An entry with no call, with a start that cannot be read or with an SWL callsign is not
    // looked up in the log. It comes back without a problem text, and both callers then delete it
    // like the rest.
    Restore r;
    const QString call = GetQueueField(queue, QueueField::CALL);
    const QString beginText = GetQueueField(queue, QueueField::QSO_BEGIN);
    double begin = 0;
    if (call.trimmed().isEmpty() || !platform::ole::parse(beginText, begin) ||
        !GetQueueField(queue, QueueField::SWL_CALLSIGN).isEmpty())
        return r;
    // The band and mode are left out of the search, so an entry still finds its QSO when these
    // were corrected in the log after queueing. Call and start alone decide, and the first match
    // is taken.
    r.criteria = EntryQSOCriteria(call, begin, QString(), QString(), false);
    dao::Recordset qso = FindEntryQSO(r.criteria);
    if (!qso.isOpen()) {
        r.problem = QStringLiteral("No matching QSO in Log");
        return r;
    }
    // Award cells are looked at for card destinations only. The received item below is handled for
    // the other destinations as well.
    if (CardQSLMode()) {
        if (dxcc && dxcc->isOpen())
            restoreDXCC(qso, *dxcc, r);
        if (waz && waz->isOpen()) {
            // WAZ gets a result of its own, so that a zone without problems does not wipe out what
            // DXCC reported. When both have a problem, the WAZ text replaces the DXCC one, as an
            // entry gives a single message.
            Restore zone;
            restoreWAZ(qso, *waz, zone);
            if (!zone.problem.isEmpty())
                r.problem = zone.problem;
            if (!zone.criteria.isEmpty())
                r.criteria = zone.criteria;
        }
    }
    r.state = 9;
    // Runs even when an award row could not be restored: the received item does not depend on the
    // progress tables.
    restoreReceived(qso, destination, GetQueueField(queue, QueueField::ORIG_QSL_RCVD), r);
    qso.close();
    return r;
}

QString countText() { return QString::number(QSLQueueCount()); }

void hideEditorOnQueue() {
    if (addressEditor().DestinationIsQSLQueue())
        addressEditor().hide();
}

} // namespace

// Leaves at once when the queue is closed or empty or the current QSO fails its check. With no
// QSOs in the log it just deletes the entries; otherwise it asks, then restores and deletes entry
// by entry. The state number goes into the error report to tell which step failed.
void ClearQSLDatabase(bool skipQuestion) {
    int state = 0;
    const QString program = CorvelModule::GetProgramName();
    platform::Dialogs& dialogs = platform::Dialogs::current();
    QSLTab* tab = QueueTab();
    const int destination = GetCurrentQSLMode();
    // The queue can be cleared without a QSL tab, so the grid is touched only when there is one.
    auto showGrid = [tab](bool shown) {
        if (tab)
            tab->QSLGrid.setVisible(shown);
    };
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.ClearQSLDatabase: start, CurrentQSLMode = ") +
                         QString::number(destination) + QStringLiteral(", QSL Queue RecordCount = ") + countText());
        // A closed queue gives an unset recordset, so the one isOpen test below covers both cases.
        dao::Recordset queue = GetQSLQueueOpen() ? GetQSLRecordset() : dao::Recordset();
        if (!queue.isOpen() || queue.recordCount() == 0)
            return;
        // Comes before the question and before the first change, so a failed check leaves the
        // queue as it was.
        if (!CheckCurrentQSOForQueue(QStringLiteral("a Clear QSL Queue operation")))
            return;
        if (CorvelModule::GetLogDatabase().tableDef(QStringLiteral("QSOs")).recordCount() == 0) {
            // Nothing in the log to restore: the queue is just emptied.
            Common::DebugLog(QStringLiteral("DXQSLModule.ClearQSLDatabase: no QSOs in log, clearing QSL Queue"));
            FreezeQSLMode(false);
            hideEditorOnQueue();
            showGrid(false);
            {
                // The block ends the pass before the grid is shown again.
                QueuePass pass(false);
                platform::forms::TimeSlicedYield yield;
                // As in DAO, a deleted row stays the current one until the next move, so moveNext
                // after a delete goes to the following entry and skips none.
                for (queue.moveFirst(); !queue.eof(); queue.moveNext()) {
                    yield.yield();
                    queue.deleteRow();
                }
            }
            showGrid(true);
            CorvelModule::UpdateCaption(QString());
            return;
        }
        state = 1;
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        bool problems = false;
        // With skipQuestion the dialog is not shown at all. Any answer but Yes keeps the queue and
        // goes on to the steps from state 16, which also take back the hourglass.
        const bool answeredYes =
            skipQuestion || dialogs.msgBox(QStringLiteral("remove all entries from the QSL queue?"), platform::vbYesNo,
                                           program) == platform::vbYes;
        if (answeredYes) {
            hideEditorOnQueue();
            state = 2;
            // The restore edits log rows through recordsets of its own. An edit still open on the
            // current QSO must be settled first, or it could clash with a change to the same row.
            SettleCurrentQSO(QStringLiteral("DXQSLModule.ClearQSLDatabase: saving modified record"));
            state = 5;
            // Read once, so that the pass and the grid update after it follow the same setting
            // even if the option changes in between, while events are being handled.
            const bool wazTracked = Options::WAZProgressDisplayCheck();
            {
                QueuePass pass(false);
                // Declared after the pass and in the same block, so the progress cells are
                // released before the pass ends.
                ProgressCells dxcc(ProgressCells::DXCC, true);
                std::unique_ptr<ProgressCells> waz;
                if (wazTracked)
                    waz = std::make_unique<ProgressCells>(ProgressCells::WAZ, true);
                showGrid(false);
                state = 6;
                queue.moveFirst();
                platform::forms::TimeSlicedYield yield;
                while (!queue.eof()) {
                    // Lets waiting events run during a long queue. The caption is refreshed only
                    // in the rounds where yield returns true, not for each entry.
                    if (yield.yield())
                        CorvelModule::UpdateCaption(QString());
                    state = 9;
                    const Restore r = restoreEntry(queue, destination, &dxcc, waz.get());
                    if (!r.problem.isEmpty()) {
                        // Remembered for the closing message, which is shown once however many
                        // entries had a problem.
                        problems = true;
                        // Told at once, entry by entry; the entry goes all the same.
                        PassMessage(QStringLiteral("Unable to restore award progress: ") + r.problem +
                                    QStringLiteral(" for ") + GetQueueField(queue, QueueField::CALL) +
                                    QStringLiteral(" at ") +
                                    EntryMomentText(GetQueueField(queue, QueueField::QSO_BEGIN)) +
                                    QStringLiteral(" on ") + GetQueueField(queue, QueueField::BAND) +
                                    QStringLiteral(" in ") + GetQueueField(queue, QueueField::MODE));
                    }
                    state = 14;
                    // The message above still reads the entry's fields, so the entry may only be
                    // deleted after it.
                    queue.deleteRow();
                    state = 15;
                    queue.moveNext();
                }
            }
            showGrid(true);
            if (wazTracked)
                WAZModule::UpdateWAZDetailGrid();
            // The queue is empty now, so there is no entry left to step to.
            for (platform::forms::CommandButton* nav : {&addressEditor().QSLFirstCmd, &addressEditor().QSLPrevCmd,
                                                         &addressEditor().QSLNextCmd, &addressEditor().QSLLastCmd})
                nav->setVisible(false);
            // The current QSO may be one whose received status went back.
            logDisplayNotices().reloadCurrentQSO();
            logSession().display().announceQSOsChanged();
            CorvelModule::UpdateDetailGrid();
            CorvelModule::UpdateQuindleProgress();
            FreezeQSLMode(false);
        }
        // Reached after a No as well, so nothing from here on may assume that the queue was
        // emptied.
        state = 16;
        InitializeQSLGrid();
        state = 17;
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        state = 18;
        CorvelModule::UpdateCaption(QString());
        logDisplayNotices().updatePopupLogMenu();
        if (problems)
            dialogs.msgBox(QStringLiteral("To properly restore this log's progress table, you should correct the "
                                          "affected logged QSOs and perform a Recompute on the Main window's Check "
                                          "Progress tab"),
                           platform::vbOKOnly, program);
        Common::DebugLog(QStringLiteral("DXQSLModule.ClearQSLDatabase: complete, CurrentQSLMode = ") +
                         QString::number(destination) + QStringLiteral(", QSL Queue RecordCount = ") + countText());
    } catch (const std::exception& e) {
        // The failure may come from inside the walk, where the grid is hidden and the hourglass is
        // set, so both are put back here.
        Common::ReportError(e, QStringLiteral("DXQSLModule.ClearQSLDatabase, State = ") + QString::number(state));
        showGrid(true);
        CorvelModule::UpdateCaption(QString());
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    }
}

// Does for chosen entries what Clear does for all of them, but without a question or messages: the
// problem text from restoreEntry is not shown.
void RestoreQueueEntries(const QList<qint64>& rowids) {
    try {
        dao::Recordset queue = GetQSLQueueOpen() ? GetQSLRecordset() : dao::Recordset();
        if (!queue.isOpen() || rowids.isEmpty() || queue.recordCount() == 0)
            return;
        const int destination = GetCurrentQSLMode();
        {
            // The pass and the progress cells end with this block, before the count is taken and
            // the displays are told.
            QueuePass pass(false);
            ProgressCells dxcc(ProgressCells::DXCC, true);
            std::unique_ptr<ProgressCells> waz;
            if (Options::WAZProgressDisplayCheck())
                waz = std::make_unique<ProgressCells>(ProgressCells::WAZ, true);
            // The whole queue is walked and each row compared with the list. A rowid that is no
            // longer in the queue is therefore ignored, and one listed twice does no harm.
            for (queue.moveFirst(); !queue.eof(); queue.moveNext()) {
                if (!rowids.contains(queue.bookmark().rowid))
                    continue;
                restoreEntry(queue, destination, &dxcc, waz.get());
                queue.deleteRow();
            }
        }
        // The mode is released only when no entry remains, which is the state a full Clear leaves
        // behind.
        if (queue.recordCount() == 0)
            FreezeQSLMode(false);
        logSession().display().announceQSOsChanged();
        CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.RestoreQueueEntries"));
    }
}

} // namespace DXQSLModule
