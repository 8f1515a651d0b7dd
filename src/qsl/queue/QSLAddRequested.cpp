// Add Requested and Add All: the requested QSOs of the Log Page Display, or
// every displayed QSO, offered to the queue for the current destination.
#include "adif/export/ExportServices.h"
#include "awards/window/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/QSLTabLink.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFill.h"
#include "qsl/queue/QSLSelection.h"
#include "qsl/queue/QSLTextHelpers.h"
#include "qsl/queue/QueuePassGuard.h"
#include "common/TextHelpers.h"

#include <optional>

namespace DXQSLModule {

namespace {

// Why QSOs were left out of a pass, told once each at its end.
struct LeftOut {
    // Set together with each of the other flags, so one test at the end of a pass tells whether
    // there is anything to report.
    bool any = false;
    // Set by GenerateLogPageDisplayQSLs alone, which compares station callsigns itself;
    // GenerateRequestedQSLs leaves it false.
    bool lotwOperatorMismatch = false;
    // The propagation mode is SAT but the satellite name is blank.
    bool missingSatName = false;
    // The reverse case: a satellite name is given but the propagation mode is something other than
    // SAT, which includes blank.
    bool missingPropMode = false;
};

// Shows one message with just an OK button, titled with the program's name.
void say(const QString& message) {
    platform::Dialogs::current().msgBox(message, platform::vbOKOnly, CorvelModule::GetProgramName());
}

// Builds the log line that opens and closes a pass. The queue count is read at the moment of the
// call, while the displayed count is the one the caller took at its start, so comparing the two
// lines shows how far the queue grew: 12 at the start and 15 at completion means three more
// entries.
QString passLine(const char* text, int destination, int displayed) {
    return QString::fromLatin1(text) + QString::number(destination) + QStringLiteral(", Log Page Display QSOs = ") +
           QString::number(displayed) + QStringLiteral(", QSL Queue RecordCount = ") + QString::number(QSLQueueCount());
}

// The working sets' progress tables for the pass.
struct PassCells {
    // state, when given, becomes wazState while the WAZ set is opened.
    PassCells(bool indexed, int* state = nullptr, int wazState = 0) : dxcc(ProgressCells::DXCC, indexed) {
        // The WAZ table is opened only when its progress display is switched on. The state number
        // is stored before the opening, so an exception thrown by it is reported under that
        // number. With the option off, the caller's state is left as it was.
        if (Options::WAZProgressDisplayCheck()) {
            if (state)
                *state = wazState;
            waz.emplace(ProgressCells::WAZ, indexed);
        }
    }
    // Null when the WAZ display is off; both passes hand this result straight on as an optional
    // argument. The pointer is good for as long as this PassCells lives.
    ProgressCells* wazCells() { return waz ? &*waz : nullptr; }
    ProgressCells dxcc;
    std::optional<ProgressCells> waz;
};


// Formats the start date of the row the recordset stands on. The passes wrap this in a lambda for
// the guard, so the date is read when the guard asks for it, before the row is processed.
QString caption(const dao::Recordset& rs) {
    return QStringLiteral("checking ") +
           PanelFormat::FormatDate(QSODateOf(CorvelModule::GetQSOField(rs, Item::QSO_Begin)), PanelFormat::kShortDate);
}

} // namespace

// Opens two recordsets from the display, one with the filter cleared for AddQSOToQueue to search
// and one holding the requested QSOs. It walks the second from its last row to its first, offers
// the QSOs that pass the destination's checks, then refreshes the queue and the displays. The
// state number is raised along the way so that an error report tells which step failed.
void GenerateRequestedQSLs() {
    int state = 0;
    const int destination = GetCurrentQSLMode();
    dao::Recordset display = CorvelModule::LogDisplayRecordset();
    // A recordset that isn't open counts as zero rows, so it ends in the same message as an empty
    // display and recordCount is not called on it.
    const int displayed = display.isOpen() ? display.recordCount() : 0;
    Common::DebugLog(passLine("DXQSLModule.GenerateRequestedQSLs: start, CurrentQSLMode = ", destination, displayed));
    Common::DebugLog(QStringLiteral("   QSLSetup.AddRequestedNoConfirmation.value = ") +
                     QString::number(Options::AddRequestedNoConfirmation() ? 1 : 0));
    if (displayed == 0) {
        Common::DebugLog(QStringLiteral("   Log Page Display is empty"));
        say(QStringLiteral("the Log Page Display is empty, so there are no requested QSLs to add to the QSL Queue"));
        return;
    }
    const bool lotw = destination == QSLTabLink::kQSLModeLotW;
    const QString station = Options::StationLocationCallsign();
    // LotW needs a station callsign, so the pass stops here before any recordset is opened or any
    // QSO is touched.
    if (lotw && station.isEmpty()) {
        Common::DebugLog(QStringLiteral("   'QSL Via' is set to LotW, but no Station Callsign has been specified in the "
                                        "TQSL panel on the QSL configuration window's LotW tab"));
        say(QStringLiteral("'QSL Via' is set to LotW, but no Station Callsign has been specified in the TQSL panel on "
                           "the QSL Configuration window's LotW tab"));
        return;
    }
    LeftOut left;
    bool failed = false;
    // Both recordsets are declared outside the try so that the handler at the end can close them
    // wherever the failure happened.
    dao::Recordset search;
    dao::Recordset requested;
    try {
        state = 1;
        // The display's own sort and filter are borrowed to shape the two recordsets opened from
        // it, so they are kept here and put back once both are open.
        const QString sort = display.sort();
        const QString filter = display.filter();
        display.setSort(CorvelModule::QSOFieldName(Item::QSO_Begin));
        display.setFilter(QString());
        const QString theFilter = QSLRequestedInCurrentModeFilter();
        try {
            // This must be opened while the filter is still empty. A recordset takes on the sort
            // and filter its source has at the time of opening, so after the next setFilter it
            // would hold just the requested QSOs.
            search = display.openRecordset();
            Common::DebugLog(QStringLiteral("DXQSLModule.GenerateRequestedQSLs: theFilter = ") + theFilter);
            display.setFilter(theFilter);
            requested = display.openRecordset();
        } catch (...) {
            // A failed opening must not leave the user's display with the borrowed sort and
            // filter. They are restored first, and the exception then goes on to the outer
            // handler, which reports it.
            display.setSort(sort);
            display.setFilter(filter);
            throw;
        }
        display.setSort(sort);
        display.setFilter(filter);
        state = 2;
        if (requested.recordCount() == 0) {
            Common::DebugLog(QStringLiteral("   no QSOs selected"));
            // Names the sent item that belongs to the destination, so the message points the user
            // to the item to set to 'R'.
            const QString label = destination == QSLTabLink::kQSLModeEQSL ? QStringLiteral("eQSL QSL Sent")
                                  : lotw                                 ? QStringLiteral("LoTW QSL Sent")
                                                                         : QStringLiteral("QSL Sent");
            QString message = QStringLiteral("there are no QSOs whose '") + label +
                              QStringLiteral("' items are set to 'R'");
            if (lotw)
                message += QStringLiteral("\r\nand whose 'Station Callsign' items are set to ") + station;
            CorvelModule::CloseQuietly(requested);
            CorvelModule::CloseQuietly(search);
            say(message);
            return;
        }
        {
            // This inner block limits the life of the pass, the progress tables and the guard.
            // They are gone before the closing messages appear and, after an exception, before the
            // handler runs.
            QueuePass pass(QueuePassIndexes());
            state = 3;
            // State becomes 4 while the WAZ table is opened; with the WAZ display off it stays 3
            // until the next line.
            PassCells cells(QueuePassIndexes(), &state, 4);
            state = 5;
            QueuePassGuard guard;
            state = 6;
            QSORecord::RowReader reader(requested);
            const bool exclamationQSOs = Options::UploadCallsignExclamationQSOs();
            // At least one row exists, since an empty result returned above. The rows are sorted
            // by QSO start, so walking backwards handles the latest QSO first.
            requested.moveLast();
            while (!requested.bof()) {
                state = 7;
                // A false result ends the walk early, but the steps after the loop still run, so
                // QSOs already queued are kept and shown.
                if (!guard.next([&requested] { return caption(requested); }))
                    break;
                // Marks the row before any work is done on it, so the walk can step back from
                // exactly this row afterwards.
                const dao::Bookmark row = requested.bookmark();
                QSORecord qso = reader.read(requested);
                // A callsign beginning with '!' is held back further down for destinations handled
                // by the else branch, unless the upload option admits it.
                const bool bang = qso[Item::Call].trimmed().startsWith(QLatin1Char('!'));
                bool offer = true;
                state = 8;
                if (CardQSLMode(destination) && destination >= 0 && destination <= 8) {
                    // The first option that is switched on wins, in the order bureau, direct,
                    // electronic. With both bureau and direct on, via is "B" and state becomes 9.
                    // With none on, via is empty and the logged item is left alone.
                    const QString via = Options::AddRequestedSetQSLSentViaBuroCheck()       ? QStringLiteral("B")
                                        : Options::AddRequestedSetQSLSentViaDirectCheck()     ? QStringLiteral("D")
                                        : Options::AddRequestedSetQSLSentViaElectronicCheck() ? QStringLiteral("E")
                                                                                              : QString();
                    if (!via.isEmpty()) {
                        state = via == QLatin1String("B") ? 9 : via == QLatin1String("D") ? 10 : 11;
                        requested.edit();
                        requested.setValue(CorvelModule::QSOFieldName(Item::QSL_SENT_VIA), dao::Value(via));
                        CorvelModule::StoreQSORecordset(requested);
                        // The record was read before the edit, so the new value has to be copied
                        // into it too; otherwise the queue would be offered the old one.
                        qso[Item::QSL_SENT_VIA] = via;
                    }
                } else {
                    if (lotw) {
                        state = 12;
                        // Trimming and capitals make " sat " count as SAT. SAT with a blank
                        // satellite name sets missingSatName, and a satellite name with a blank
                        // mode sets missingPropMode. LoTWAcceptsPropMode is asked only when the
                        // two items agree.
                        const QString propMode = qso[Item::PROP_MODE].trimmed().toUpper();
                        const QString satName = qso[Item::SAT_NAME].trimmed();
                        if (satName.isEmpty() && propMode == QLatin1String("SAT")) {
                            state = 13;
                            left.missingSatName = left.any = true;
                            offer = false;
                        } else if (!satName.isEmpty() && propMode != QLatin1String("SAT")) {
                            state = 14;
                            left.missingPropMode = left.any = true;
                            offer = false;
                        } else if (!LOTW::LoTWAcceptsPropMode(propMode)) {
                            // This case sets no flag in LeftOut, so the QSO is skipped without a
                            // message at the end.
                            offer = false;
                        } else {
                            state = 16;
                        }
                    }
                    state = 24;
                    if (bang && !exclamationQSOs)
                        offer = false;
                }
                if (offer)
                    AddQSOToQueue(qso, &search, &cells.dxcc, cells.wazCells(), true);
                state = 25;
                // Returns to the marked row before stepping back, so the walk does not depend on
                // where the processing left the recordset.
                requested.setBookmark(row);
                requested.movePrevious();
            }
            state = 33;
            CorvelModule::CloseQuietly(requested);
            CorvelModule::CloseQuietly(search);
            pass.finish();
            if (Options::WAZProgressDisplayCheck()) {
                state = 34;
                WAZModule::UpdateWAZDetailGrid();
            }
            state = 35;
            FinishQueueFill(&state, 40, 51);
            guard.restore();
            logSession().display().announceQSOsChanged();
            state = 52;
        }
        // Each reason is told once, however many QSOs it applied to, and not until the walk is
        // over, so no message interrupts the pass.
        if (left.any) {
            if (left.missingSatName)
                say(QStringLiteral("at least one QSO was not added to the QSL Queue because its propagation mode item is "
                                   "set to SAT but no satellite name is specified"));
            if (left.missingPropMode)
                say(QStringLiteral("at least one QSO was not added to the QSL Queue because it specifies a satellite name "
                                   "item but its propagation mode item is not set to SAT"));
        }
    } catch (const std::exception& e) {
        // The state number is the main clue to the failing step: 9, 10 or 11, for instance, means
        // the sent-via item was being written as B, D or E.
        Common::ReportError(e, QStringLiteral("DXQSLModule.GenerateRequestedQSLs, State = ") + QString::number(state));
        CorvelModule::CloseQuietly(requested);
        CorvelModule::CloseQuietly(search);
        // The normal finishing steps were skipped by the exception, so the queue display is
        // refreshed and the change of QSOs is announced from here.
        RefreshQueueDisplay(false);
        logSession().display().announceQSOsChanged();
        failed = true;
    }
    // The caption and the pop-up menu follow the entries queued before a
    // failure too.
    CorvelModule::UpdateCaption(QString());
    logDisplayNotices().updatePopupLogMenu();
    state = 53;
    if (!failed)
        Common::DebugLog(
            passLine("DXQSLModule.GenerateRequestedQSLs: complete, CurrentQSLMode = ", destination, displayed));
}

// Walks a clone of the display from last row to first and tests each QSO itself. For one that
// passes, it plans the progress marks, adds the entry and then applies the marks, in that order.
// Unlike the requested pass it asks the user first and does not write a sent-via value to the log.
void GenerateLogPageDisplayQSLs() {
    int state = 0;
    const int destination = GetCurrentQSLMode();
    dao::Recordset display = CorvelModule::LogDisplayRecordset();
    const int displayed = display.isOpen() ? display.recordCount() : 0;
    Common::DebugLog(passLine("DXQSLModule.GenerateLogPageDisplayQSLs: start, CurrentQSLMode = ", destination, displayed));
    if (displayed == 0) {
        Common::DebugLog(QStringLiteral("   Log Page Display is empty"));
        say(QStringLiteral("the Log Page Display is empty, so there are no requested QSLs to add to the QSL Queue"));
        return;
    }
    const bool lotw = destination == QSLTabLink::kQSLModeLotW;
    const QString station = Options::StationLocationCallsign();
    if (lotw && station.isEmpty()) {
        Common::DebugLog(QStringLiteral("   'QSL Via' is set to LotW, but no LotW Station Location has been selected"));
        say(QStringLiteral("'QSL Via' is set to LotW, but no LotW Station Location has been selected on the QSL "
                           "Configuration window's LotW tab"));
        return;
    }
    // The number in the question is the count of displayed QSOs, not of entries to come, as the
    // checks below may leave some out. Any answer but Yes ends here with nothing changed.
    if (platform::Dialogs::current().msgBox(QStringLiteral("Generate QSL Queue entries for ") +
                                                QString::number(displayed) + QStringLiteral(" Log Page Display QSOs?"),
                                            platform::vbYesNo, CorvelModule::GetProgramName()) != platform::vbYes) {
        Common::DebugLog(QStringLiteral("   user declined to generate QSL Queue entries"));
        return;
    }
    LeftOut left;
    bool failed = false;
    dao::Recordset walk;
    // What the traces name: the QSO being handled and the cell columns last
    // worked out (0 until one was).
    QString theCall;
    int dxccBand = 0, dxccMode = 0, wazBand = 0, wazMode = 0;
    try {
        // A clone has its own current row, so the walk does not move the row the display stands
        // on.
        walk = display.clone();
        state = 1;
        {
            QueuePass pass(QueuePassIndexes());
            PassCells cells(QueuePassIndexes());
            state = 4;
            QueuePassGuard guard;
            const bool card = CardQSLMode(destination);
            const bool exclamationQSOs = Options::UploadCallsignExclamationQSOs();
            // The sent item depends on the destination alone, so it is picked once for the whole
            // pass: an eQSL pass looks at the eQSL item, a LotW pass at the LotW item, and the
            // others at QSL_Sent.
            const int sentItem = destination == QSLTabLink::kQSLModeEQSL ? Item::APP_Varnoke_EQSL_QSL_SENT
                                 : lotw                                  ? Item::APP_Varnoke_LotW_QSL_SENT
                                                                         : Item::QSL_Sent;
            QSORecord::RowReader reader(walk);
            state = 5;
            // moveLast needs a row to go to. The loop condition repeats the count test first, so
            // an empty clone skips the loop as well.
            if (walk.recordCount() > 0)
                walk.moveLast();
            while (walk.recordCount() > 0 && !walk.bof()) {
                state = 6;
                if (!guard.next([&walk] { return caption(walk); }))
                    break;
                const dao::Bookmark row = walk.bookmark();
                const QSORecord qso = reader.read(walk);
                const QString call = qso[Item::Call].trimmed();
                theCall = call;
                const bool bang = call.startsWith(QLatin1Char('!'));
                state = 7;
                // The QSO's station callsign in capitals against the
                // location's as it is written.
                const bool wrongOperator = lotw && qso[Item::STATION_CALLSIGN].toUpper() != station;
                // A '!' callsign with another station callsign is still left out below, but it
                // does not cause the message about the mismatch.
                if (wrongOperator && !bang)
                    left.lotwOperatorMismatch = left.any = true;
                const QString propMode = qso[Item::PROP_MODE].toUpper();
                const QString satName = qso[Item::SAT_NAME].trimmed();
                const bool missingSatName = propMode == QLatin1String("SAT") && satName.isEmpty();
                const bool missingPropMode = propMode != QLatin1String("SAT") && !satName.isEmpty();
                if (missingSatName)
                    left.missingSatName = left.any = true;
                if (missingPropMode)
                    left.missingPropMode = left.any = true;
                const bool dontSend = LetterIn(qso[sentItem], "NI") || (bang && !exclamationQSOs);
                // All the tests are worked out before this point, so the log line gives every
                // result and one QSO can raise several messages. In a LotW pass, a QSO from
                // another station with mode SAT and no satellite name sets two flags.
                if (call.isEmpty() || wrongOperator || missingSatName || missingPropMode || dontSend) {
                    Common::DebugLog(QStringLiteral("   ") + call + QStringLiteral(" not added; WrongLotWOperator = ") +
                                     Common::TrueFalseText(wrongOperator) + QStringLiteral(", LotWMissingSatName = ") +
                                     Common::TrueFalseText(missingSatName) + QStringLiteral(", LotWMissingPropMode= ") +
                                     Common::TrueFalseText(missingPropMode) + QStringLiteral(", DontSend = ") + Common::TrueFalseText(dontSend));
                } else {
                    state = 8;
                    // The marks are planned before the entry is added because AddToQSL needs
                    // marks.needed. Planning gets the DXCC cells only for a card destination and
                    // null otherwise.
                    const QueueMarks marks =
                        PlanQueueMarks(qso, card ? &cells.dxcc : nullptr, cells.wazCells(), true, &state);
                    // The columns are copied only when the plan worked them out, so an error trace
                    // keeps the last real values instead of being reset by a QSO that has none.
                    if (marks.dxccColumns) {
                        dxccBand = marks.dxccBand;
                        dxccMode = marks.dxccMode;
                    }
                    if (marks.wazColumns) {
                        wazBand = marks.wazBand;
                        wazMode = marks.wazMode;
                    }
                    state = 25;
                    // The marks are applied after the entry is accepted. A refused QSO therefore
                    // leaves the progress cells as they were.
                    if (AddToQSL(qso, marks.needed, false) != QueueOutcome::Refused)
                        ApplyQueueMarks(marks, &cells.dxcc, cells.wazCells(), &state);
                }
                // As in the requested pass, the walk goes back to the row it marked before
                // stepping to the previous one.
                walk.setBookmark(row);
                walk.movePrevious();
            }
            state = 26;
            CorvelModule::CloseQuietly(walk);
            pass.finish();
            if (Options::WAZProgressDisplayCheck()) {
                state = 27;
                WAZModule::UpdateWAZDetailGrid();
            }
            FinishQueueFill(&state, 28, 28);
            guard.restore();
            state = 29;
            logSession().display().announceQSOsChanged();
            logDisplayNotices().updatePopupLogMenu();
        }
        // Shown after the inner block has closed, so the guard and the pass have ended before the
        // user has to answer a message.
        if (left.any) {
            if (left.lotwOperatorMismatch)
                say(QStringLiteral("at least one QSO was not added to the QSL Queue because its station callsign is not ") +
                    Options::StationLocationCallsign() +
                    QStringLiteral(", as specified by the LotW Station Location selected on the QSL Configuration "
                                   "window's LotW tab"));
            if (left.missingSatName)
                say(QStringLiteral("at least one QSO was not added to the QSL Queue because its propagation mode item is "
                                   "set to SAT but no satellite name is specified"));
            if (left.missingPropMode)
                say(QStringLiteral("at least one QSO was not added to the QSL Queue because it specifies a satellite name "
                                   "item but its propagation mode item is not set to SAT"));
        }
    } catch (const std::exception& e) {
        // The callsign is stored only after the row has been read. A failure at state 6 can
        // therefore name the QSO handled before, or none on the first row, while from state 7 on
        // it names the current one.
        Common::ReportError(e, QStringLiteral("DXQSLModule.GenerateLogPageDisplayQSLs, state = ") +
                                   QString::number(state) + QStringLiteral(", theCall = ") + theCall +
                                   QStringLiteral(", theBandField = ") + QString::number(dxccBand) +
                                   QStringLiteral(", theModeField = ") + QString::number(dxccMode) +
                                   QStringLiteral(", WAZBandIndex = ") + QString::number(wazBand) +
                                   QStringLiteral(", WAZModeIndex = ") + QString::number(wazMode));
        CorvelModule::CloseQuietly(walk);
        RefreshQueueDisplay(false);
        logSession().display().announceQSOsChanged();
        failed = true;
    }
    // The caption counts the entries queued before a failure too.
    CorvelModule::UpdateCaption(QString());
    // The completion line is written only when no exception was reported, so a start line without
    // it points to an early return or a failure.
    if (!failed)
        Common::DebugLog(passLine("DXQSLModule.GenerateLogPageDisplayQSLs: complete, CurrentQSLMode = ", destination,
                                  displayed) +
                         QStringLiteral(", WAZBandIndex = ") + QString::number(wazBand) +
                         QStringLiteral(", WAZModeIndex = ") + QString::number(wazMode));
}

} // namespace DXQSLModule
