// Update Log: each queue entry that was printed, written or uploaded marks
// its QSO sent for the destination, raises the award cells that queueing
// marked "Q" to "R" (requested) and leaves the queue.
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
#include "logdb/links/LogDisplayFilterLink.h"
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
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLCompletion.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/QSLTextHelpers.h"
#include "qsl/queue/QueuePass.h"
#include "qsl/queue/QueueProgressCells.h"
#include "reference/ModeTable.h"

#include <cmath>

namespace DXQSLModule {

namespace {

// First day that counts for a zone's own band and mode cells. requestedWAZCells compares the QSO's
// begin with it, and a QSO on this very day passes.
double wazStartDate() { return platform::ole::fromDate(1945, 11, 14); }


// Decides whether a run writes the QSL_Sent items and recomputes the real-time awards: 0, 2 and 8
// pass, while 3, 4, 9 and negative values do not. ProcessPrintedQSLs uses a separate test for the
// progress rows, so a new destination has to be considered in both places.
bool isCardDestination(int d) { return d >= 0 && d <= 8 && d != 3 && d != 4; }

// The DXCC band-mode letters by level (blank, "Q" and others 0).
int dxccLevel(const QString& letter) {
    // The position in this string is the level: W is 1, R 2, F 3 and V 7. "Q" is not in it, so
    // indexOf gives -1 and the result is 0, as for an empty cell. Reordering the string would
    // change which letters a request may overwrite.
    static const QString order = QStringLiteral(" WRFEBMV");
    const int at = letter.isEmpty() ? -1 : order.indexOf(letter.at(0).toUpper());
    return at <= 0 ? 0 : at;
}

// The WAZ letters by level: W 1, R 2, C 3, V 7; any other 0.
int wazLevel(const QString& letter) {
    if (letter.isEmpty())
        return 0;
    // "Q" and blank both fall to the default, below the 2 of "R", which is what lets a request
    // replace them.
    switch (letter.at(0).toUpper().unicode()) {
    case 'W': return 1;
    case 'R': return 2;
    case 'C': return 3;
    case 'V': return 7;
    default: return 0;
    }
}

// The Progress row's cells that Update Log raises for a QSO on the band and
// mode fields: "Q" cells become "R" (and the entity's status unless it is
// confirmed), and the band-mode letter is raised to requested.
CellChanges requestedDXCCCells(ProgressCells& dxcc, qint16 bandField, qint16 modeField, bool digital) {
    // Changes are collected and handed back rather than written here, so the caller can write the
    // row once, or not at all when the list is empty.
    CellChanges changes;
    // An entity status of "F" or "V" stands above a request. It is kept even though the row's "Q"
    // cells for the band and mode still become "R".
    const bool confirmed = dxcc.cell(kDXCCStatusColumn) == QLatin1String("F") ||
                           dxcc.cell(kDXCCStatusColumn) == QLatin1String("V");
    bool status = false;
    // Acts on cells that hold exactly "Q"; a worked, requested or confirmed cell is left alone,
    // and a negative column means there is none. A cell that was raised also asks for the entity
    // status to follow, unless that is confirmed.
    auto request = [&](int column) {
        if (column < 0 || dxcc.cell(column) != QLatin1String("Q"))
            return;
        changes.emplace_back(column, QStringLiteral("R"));
        status = status || !confirmed;
    };
    if (modeField != -1) {
        request(modeField);
        if (digital)
            request(kDXCCDigitalColumn);
    }
    if (bandField != -1)
        request(bandField);
    // Added once at the end, however many of the mode, digital and band cells were raised.
    if (status)
        changes.emplace_back(kDXCCStatusColumn, QStringLiteral("R"));
    // A working copy of the band-mode letters, so that the raise for the mode and the one for the
    // digital column build on each other and are written as one text.
    QString bandModes = dxcc.cell(18);
    bool raised = false;
    auto raiseCell = [&](qint16 band, qint16 mode) {
        // A text that is not exactly 44 letters long is left untouched, since a cell position in
        // it could not be relied on.
        if (band < 0 || mode < 0 || bandModes.size() != 44)
            return;
        // Blank, "Q" and "W" (levels 0 and 1) become "R". "R" itself and higher letters stay, so a
        // confirmed "F" at level 3 is not lowered to a request.
        if (dxccLevel(StatusString::GetProgress(bandModes, band, mode)) < 2) {
            bandModes = StatusString::SetProgress(bandModes, band, mode, QStringLiteral("R"));
            raised = true;
        }
    };
    raiseCell(bandField, modeField);
    if (digital)
        raiseCell(bandField, kDXCCDigitalColumn);
    if (raised)
        changes.emplace_back(18, bandModes);
    return changes;
}

// Works like the DXCC version on a zone's row: the changed cells are returned for the caller to
// write. The Mixed cell depends on neither band, mode nor date; the other cells do.
CellChanges requestedWAZCells(ProgressCells& waz, qint16 band, qint16 mode, double date) {
    CellChanges changes;
    if (waz.cell(kWAZMixedColumn) == QLatin1String("Q"))
        changes.emplace_back(kWAZMixedColumn, QStringLiteral("R"));
    QString bandModes = waz.cell(kWAZBandModesColumn);
    bool changed = false;
    // Indexes 2 and 14 stand for no band and no mode, so real columns lie above them. The date
    // test keeps a QSO made before the start date from raising the zone's band and mode cells.
    if (band > 2 && mode > 14 && date >= wazStartDate()) {
        if (waz.cell(band) == QLatin1String("Q"))
            changes.emplace_back(band, QStringLiteral("R"));
        if (waz.cell(mode) == QLatin1String("Q"))
            changes.emplace_back(mode, QStringLiteral("R"));
        // The change goes into the local text, not yet into the list, because the step below may
        // alter the same text again.
        if (WAZStatusString::GetProgress(bandModes, band, mode) == QLatin1String("Q")) {
            bandModes = WAZStatusString::SetProgress(bandModes, band, mode, QStringLiteral("R"));
            changed = true;
        }
    }
    // The band-mode cell raised to requested (an empty string first made
    // one of 88 blanks); no cell for the no-band or no-mode columns.
    if (band != 2 && mode != 14) {
        if (bandModes.isEmpty()) {
            bandModes = QString(88, QLatin1Char(' '));
            changed = true;
        }
        // "Q", "W" and blank are below level 2 and become "R"; "R", "C" and "V" stay. An empty
        // answer, unlike a blank letter, means there is no cell to raise and is passed over.
        if (wazLevel(WAZStatusString::GetProgress(bandModes, band, mode)) < 2 &&
            !WAZStatusString::GetProgress(bandModes, band, mode).isEmpty()) {
            bandModes = WAZStatusString::SetProgress(bandModes, band, mode, QStringLiteral("R"));
            changed = true;
        }
    }
    // One entry for the whole text, whether one or both steps above changed it.
    if (changed)
        changes.emplace_back(kWAZBandModesColumn, bandModes);
    return changes;
}

// Reads a logged QSO's item as text by its number in Item, which keeps the calls below short.
QString item(const dao::Recordset& qso, int index) { return CorvelModule::GetQSOField(qso, index); }

// The single-row recomputes of the awards tracked in real time.
void recomputeAwards(const dao::Recordset& qso, const QString& begin, const QString& band, const QString& mode) {
    using namespace Item;
    // The numbers 0 to 3 pick the award whose real-time option is tested: IOTA, VUCC, WAS and WPX
    // in this order. An award that is not tracked costs no recompute.
    if (Options::RealtimeProgressDisplayCheck(0))
        IOTAModule::RecomputeIOTAProgress(item(qso, IOTA), item(qso, QSL_Rcvd), item(qso, APP_Varnoke_LotW_QSL_RCVD),
                                          item(qso, APP_Varnoke_ClubLog_QSL_Rcvd), item(qso, IOTAVerified), band,
                                          begin);
    if (Options::RealtimeProgressDisplayCheck(1))
        VUCCModule::RecomputeVUCCProgressGrids(item(qso, GRIDSQUARE), item(qso, APP_Varnoke_Grid2),
                                               item(qso, APP_Varnoke_Grid3), item(qso, APP_Varnoke_Grid4), begin,
                                               item(qso, QSL_Rcvd), item(qso, APP_Varnoke_EQSL_QSL_RCVD),
                                               item(qso, APP_Varnoke_LotW_QSL_RCVD), band, item(qso, PROP_MODE),
                                               item(qso, VUCCVerified));
    if (Options::RealtimeProgressDisplayCheck(2)) {
        // The country code is compared as a number, so the form of its stored text does not
        // matter. A state is recomputed for three codes; for other entities the State item is not
        // used.
        const qint64 entity = LeadingNumber(item(qso, DXCCID));
        if (entity == 291 || entity == 6 || entity == 110)
            WASModule::RecomputeWASStateProgress(item(qso, State), begin, item(qso, QSL_Rcvd),
                                                 item(qso, APP_Varnoke_EQSL_QSL_RCVD),
                                                 item(qso, APP_Varnoke_LotW_QSL_RCVD), band, mode,
                                                 item(qso, PROP_MODE), item(qso, WASVerified));
    }
    if (Options::RealtimeProgressDisplayCheck(3))
        WPXModule::RecomputeWPXPrefixProgress(item(qso, PFX), begin, item(qso, QSL_Rcvd),
                                              item(qso, APP_Varnoke_EQSL_QSL_RCVD),
                                              item(qso, APP_Varnoke_LotW_QSL_RCVD), band, mode, item(qso, WPXVerified));
}

// Feeds the start and end lines of the debug log, so the two counts show how many entries a run
// removed.
QString countText() { return QString::number(QSLQueueCount()); }

} // namespace

// Walks the queue once. Each eligible entry is matched to its logged QSO, the award rows are
// raised for destinations other than eQSL and LotW, the QSO is marked and saved, and the entry is
// deleted. Entries that are disabled, undated or without a matching QSO stay in the queue.
void ProcessPrintedQSLs() {
    // Step number for the error report in the catch block; it is set along the way so that a
    // failure can be placed. Keep it in step when steps are added or moved.
    int state = 0;
    // Declared outside the try, like the conveyed date below, so that the catch block can log the
    // last search and date in use.
    QString criteria;
    QString conveyedText;
    const QString program = CorvelModule::GetProgramName();
    platform::Dialogs& dialogs = platform::Dialogs::current();
    // May be null, which is why the grid is tested before it is hidden or shown.
    QSLTab* tab = QueueTab();
    // Read once, so that the whole run marks QSOs for a single destination even though the loop
    // yields to events.
    const int destination = GetCurrentQSLMode();
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.ProcessPrintedQSLs: start, CurrentQSLMode = ") +
                         QString::number(destination) + QStringLiteral(", QSL Queue RecordCount = ") + countText());
        // A queue that is not open becomes an empty Recordset, and the test below asks isOpen
        // first, so its count is not read. Both cases end as an empty queue.
        dao::Recordset queue = GetQSLQueueOpen() ? GetQSLRecordset() : dao::Recordset();
        if (!queue.isOpen() || queue.recordCount() == 0) {
            // With nothing left in the queue the destination no longer has to stay fixed. The end
            // of a run that empties the queue does the same.
            FreezeQSLMode(false);
            dialogs.msgBox(QStringLiteral("the QSL Queue is empty"), platform::vbOKOnly, program);
            return;
        }
        // Also at an upload's end: an invalid current QSO stops the run, and
        // the uploaded entries keep their dates for the next Update Log.
        if (!CheckCurrentQSOForQueue(QStringLiteral("an Update Log operation")))
            return;
        if (CorvelModule::GetLogDatabase().tableDef(QStringLiteral("QSOs")).recordCount() == 0) {
            dialogs.msgBox(QStringLiteral("there are no QSOs in the log"), platform::vbOKOnly, program);
            return;
        }
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        // An empty display may only be the effect of a filter, so the filter is cleared and the
        // display is looked at a second time before the run gives up.
        if (!display.isOpen() || display.recordCount() == 0) {
            Link<LogDisplayFilterLink>::current().FilterClear(false);
            dao::Recordset& shown = CorvelModule::LogDisplayRecordset();
            if (!shown.isOpen() || shown.recordCount() == 0) {
                dialogs.msgBox(QStringLiteral("Unable to update award progress: the Log Page Display is empty"),
                               platform::vbOKOnly, program);
                return;
            }
        }
        // The early returns all lie above this line. From here on both the normal end and the
        // catch block set the pointer back, so a return added below would have to do so too.
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        // Done before the first lookup, because the QSO being edited may itself have an entry in
        // the queue. It is reloaded after the loop to show what the run stored.
        SettleCurrentQSO(QStringLiteral("DXQSLModule.ProcessPrintedQSLs: save current QSO"));

        const bool wazTracked = Options::WAZProgressDisplayCheck();
        const bool card = isCardDestination(destination);
        // Wider than the card test: it governs the DXCC and WAZ progress rows, while the card test
        // governs the QSL_Sent items and the recomputes.
        const bool cardLike = destination != QSLTabLink::kQSLModeEQSL && destination != QSLTabLink::kQSLModeLotW;
        bool problems = false;
        {
            // The batches of the log and the queue.
            QueuePass pass(false);
            // Declared after the pass and therefore destroyed before it, so the progress rows are
            // released when the pass ends its batches at the close of this block. An exception
            // unwinds in the same order before the catch block runs.
            ProgressCells dxcc(ProgressCells::DXCC, true);
            std::unique_ptr<ProgressCells> waz;
            if (wazTracked)
                waz = std::make_unique<ProgressCells>(ProgressCells::WAZ, true);
            // Hidden while rows are being deleted under it; shown again after the loop and in the
            // catch block.
            if (tab)
                tab->QSLGrid.setVisible(false);
            queue.moveFirst();
            state = 1;
            Common::DebugLog(QStringLiteral("DXQSLModule.ProcessPrintedQSLs: processing QSOs in QSL Queue"));
            platform::forms::TimeSlicedYield yield;
            // Taken before the loop because deletions shrink recordCount. With 5 entries the loop
            // makes at most 5 visits, even when the queue's own count has dropped to 0 by then.
            const int count = queue.recordCount();
            for (int visited = 0; visited < count && !queue.eof(); ++visited) {
                // The caption's count follows the queue at each pause.
                if (yield.yield())
                    CorvelModule::UpdateCaption(QString());
                state = 2;
                QString problem;
                // Copied out before the entry can be deleted, since the search and a problem
                // message need these texts.
                const QString call = GetQueueField(queue, QueueField::CALL);
                const QString beginText = GetQueueField(queue, QueueField::QSO_BEGIN);
                const QString band = GetQueueField(queue, QueueField::BAND);
                const QString mode = GetQueueField(queue, QueueField::MODE);
                conveyedText = GetQueueField(queue, QueueField::QSL_DATE);
                bool deleted = false;
                // An entry with an SWL callsign leaves the queue without a search of the log, and
                // neither its date nor its ENABLED field is looked at.
                if (!GetQueueField(queue, QueueField::SWL_CALLSIGN).trimmed().isEmpty()) {
                    state = 3;
                    queue.deleteRow();
                    deleted = true;
                } else {
                    // Read as a value, not as text, so that a null date can be told from a real
                    // one and its day can be taken as a number.
                    const dao::Value conveyed = queue.value(QSLQueueField(QueueField::QSL_DATE).FieldName);
                    double begin = 0;
                    // New entries start with the "no date" value, so an entry that was not
                    // printed, written or uploaded waits here for a later run. Taking the floor
                    // drops the time of day. A blank ENABLED counts as enabled, and the last test
                    // also fills in the begin used for the search.
                    const bool eligible = !conveyed.isNull() && std::floor(conveyed.toDouble()) != platform::ole::kNoDate &&
                                          GetQueueField(queue, QueueField::ENABLED).toUpper() != QLatin1String("N") &&
                                          !call.trimmed().isEmpty() && platform::ole::parse(beginText, begin);
                    if (eligible) {
                        // Kept in the outer variable so that an error further on can be logged
                        // with the search that led to it.
                        criteria = EntryQSOCriteria(call, begin, band, mode, true);
                        state = 4;
                        dao::Recordset qso = FindEntryQSO(criteria);
                        state = 5;
                        // The entry is not deleted in this case; it stays for a later run once the
                        // log or the entry has been corrected.
                        if (!qso.isOpen()) {
                            problem = QStringLiteral("No matching QSO in Log");
                        } else {
                            // Taken from the log rather than from the queue entry, because the
                            // progress columns and the recomputes have to follow what is logged.
                            const QString qsoBegin = item(qso, Item::QSO_Begin);
                            const QString qsoBand = item(qso, Item::Band);
                            const QString qsoMode = item(qso, Item::Mode);
                            if (cardLike) {
                                // The entity's row.
                                const QString dxccId = item(qso, Item::DXCCID);
                                // A problem with the country or zone row does not stop the marking
                                // further down: the QSO is still saved as sent and its entry
                                // removed. That is why the closing message asks for a Recompute.
                                if (dxccId.trimmed().isEmpty()) {
                                    problem = QStringLiteral("Logged QSO is missing country code");
                                } else {
                                    const qint16 entity = static_cast<qint16>(LeadingNumber(dxccId));
                                    // find makes the entity's row the one that cell and write work
                                    // on, so it has to succeed before the cells are read.
                                    if (!dxcc.find(entity)) {
                                        criteria = dxcc.criteria();
                                        problem = QStringLiteral("Logged QSO contains an invalid country code: ") +
                                                  QString::number(entity);
                                    } else {
                                        criteria = dxcc.criteria();
                                        const CellChanges changes = requestedDXCCCells(
                                            dxcc, CorvelModule::BandProgressField(qsoBand),
                                            CorvelModule::ModeProgressField(qsoMode),
                                            CorvelModule::CountsForDXCCDIGI(qsoMode));
                                        state = 6;
                                        // When the row already stands at requested or higher there
                                        // is nothing to write, and the write is skipped.
                                        if (!changes.empty())
                                            dxcc.write(changes);
                                        state = 7;
                                    }
                                }
                                // The zone's row.
                                if (waz && waz->isOpen()) {
                                    const qint64 zone = *CorvelModule::ParseZone(item(qso, Item::CQZ), CorvelModule::ZoneReading::LeadingDigits);
                                    // Zones outside 1 to 40, such as the 0 of a QSO without a
                                    // zone, are passed over without a message. A zone within the
                                    // range that has no row is reported.
                                    if (zone >= 1 && zone <= 40) {
                                        if (!waz->find(zone)) {
                                            criteria = waz->criteria();
                                            problem = QStringLiteral("Logged QSO contains an invalid CQ zone: ") +
                                                      QString::number(zone);
                                        } else {
                                            criteria = waz->criteria();
                                            double date = 0;
                                            platform::ole::parse(qsoBegin, date);
                                            const CellChanges changes = requestedWAZCells(
                                                *waz, WAZProgressTableDefinitions::WAZBandIndex(qsoBand, date),
                                                WAZProgressTableDefinitions::WAZModeIndex(qsoMode, date), date);
                                            if (!changes.empty())
                                                waz->write(changes);
                                        }
                                    }
                                }
                            }
                            state = 8;
                            // Opens the row for the setValue calls below; SaveQSORow then stores
                            // them together.
                            qso.edit();
                            state = 9;
                            // The day comes from the entry's own date, not from today's, so
                            // running Update Log days later still records when the QSL was
                            // produced.
                            const QString sentDate = platform::ole::isoDate(std::floor(conveyed.toDouble()));
                            // Sets the sent letter and date, then asks for a reply: the received
                            // letter becomes "R" unless it is one of the kept letters. The match
                            // is exact, so with "I,Y,V" a "Y" stays while "N", a lower-case "y"
                            // and an empty value become "R".
                            auto mark = [&qso](int sentItem, const QString& sentLetter, int dateItem,
                                               const QString& date, int rcvdItem, const QString& kept) {
                                qso.setValue(CorvelModule::QSOFieldName(sentItem), dao::Value(sentLetter));
                                qso.setValue(CorvelModule::QSOFieldName(dateItem), dao::Value(date));
                                const dao::Value rcvd = qso.value(CorvelModule::QSOFieldName(rcvdItem));
                                const QString letter = rcvd.isNull() ? QString() : rcvd.toString();
                                if (rcvd.isNull() || letter.isEmpty() || !kept.split(u',').contains(letter))
                                    qso.setValue(CorvelModule::QSOFieldName(rcvdItem), dao::Value(QStringLiteral("R")));
                            };
                            if (card) {
                                state = 10;
                                mark(Item::QSL_Sent, QStringLiteral("Y"), Item::QSLSDATE, sentDate, Item::QSL_Rcvd,
                                     QStringLiteral("Y,S,E,B,M,V"));
                                // Destination 8 has its own fixed letter here; the other card
                                // destinations take the letter stored in the entry. An empty
                                // letter is written as null and so clears an earlier one.
                                const QString via = destination == 8 ? QStringLiteral("R")
                                                                     : GetQueueField(queue, QueueField::QSL_SENT_VIA);
                                qso.setValue(CorvelModule::QSOFieldName(Item::QSL_SENT_VIA),
                                             via.isEmpty() ? dao::Value() : dao::Value(via));
                            } else if (destination == QSLTabLink::kQSLModeEQSL) {
                                state = 11;
                                mark(Item::APP_Varnoke_EQSL_QSL_SENT, QStringLiteral("Y"),
                                     Item::APP_Varnoke_EQSL_QSLSDATE, sentDate, Item::APP_Varnoke_EQSL_QSL_RCVD,
                                     QStringLiteral("I,Y,V"));
                            } else if (destination == QSLTabLink::kQSLModeLotW) {
                                state = 12;
                                // Differs from eQSL in two ways: the sent letter is "U" instead of
                                // "Y", and a received "S" is kept as well.
                                mark(Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("U"),
                                     Item::APP_Varnoke_LotW_QSLSDATE, sentDate, Item::APP_Varnoke_LotW_QSL_RCVD,
                                     QStringLiteral("I,Y,S,V"));
                            }
                            // Saved before the entry is deleted, so that a save that throws leaves
                            // the entry in the queue instead of losing the request.
                            SaveQSORow(qso);
                            state = 13;
                            queue.deleteRow();
                            deleted = true;
                            // Runs after the save, so that the recomputes find the new letters in
                            // the log, and before the close, because it still reads items from the
                            // row.
                            if (card)
                                recomputeAwards(qso, qsoBegin, qsoBand, qsoMode);
                            qso.close();
                        }
                    }
                }
                if (!problem.isEmpty()) {
                    problems = true;
                    // Told at once, entry by entry; the run goes on.
                    PassMessage(QStringLiteral("Unable to update award progress: ") + problem + QStringLiteral(" for ") +
                                call + QStringLiteral(" at ") + EntryMomentText(beginText) + QStringLiteral(" on ") +
                                band + QStringLiteral(" in ") + mode);
                }
                state = 14;
                // Needed after a deleted entry as well as a kept one; the deletion by itself does
                // not step to the next entry.
                queue.moveNext();
                (void)deleted;
            }
            if (tab)
                tab->QSLGrid.setVisible(true);
            state = 15;
            // Entries that were skipped or had no matching QSO keep the queue filled, and then the
            // destination stays as it was.
            if (queue.recordCount() == 0)
                FreezeQSLMode(false);
            state = 16;
        }
        // From here on the pass has ended its batches, so the grids and displays are refreshed
        // from finished work.
        if (wazTracked)
            WAZModule::UpdateWAZDetailGrid();
        // The current QSO may be one the entries marked sent.
        logDisplayNotices().reloadCurrentQSO();
        logSession().display().announceQSOsChanged();
        CorvelModule::UpdateDetailGrid();
        CorvelModule::UpdateQuindleProgress();
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        CorvelModule::UpdateCaption(QString());
        logDisplayNotices().updatePopupLogMenu();
        // Shown once for the run, after the messages for the single entries, and after the pointer
        // is back to normal.
        if (problems)
            dialogs.msgBox(QStringLiteral("To properly restore this log's progress table, you should clear the QSL "
                                          "Queue, correct the affected QSOs, and perform a Recompute on the Main "
                                          "window's Check Progress tab"),
                           platform::vbOKOnly, program);
        Common::DebugLog(QStringLiteral("DXQSLModule.ProcessPrintedQSLs: complete, CurrentQSLMode = ") +
                         QString::number(destination) + QStringLiteral(", QSL Queue RecordCount = ") + countText());
    } catch (const std::exception& e) {
        // The state number, the last conveyed date and the last criteria together identify the
        // entry and the step that failed.
        Common::ReportError(e, QStringLiteral("DXQSLModule.ProcessPrintedQSLs, state = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   CorvelMain.QSLFieldbox(QSLDateField).Text = ") + conveyedText);
        Common::WriteErrorLog(QStringLiteral("   search criteria = ") + criteria);
        // Repeats the clean-up that the normal end would have done. The QSO change is announced
        // too, since entries before the failing one may already have been marked.
        if (tab)
            tab->QSLGrid.setVisible(true);
        logSession().display().announceQSOsChanged();
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        CorvelModule::UpdateCaption(QString());
    }
}

} // namespace DXQSLModule
