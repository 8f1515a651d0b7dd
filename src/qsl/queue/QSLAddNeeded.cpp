// Add Needed: one unconfirmed QSO of the Log Page Display for each DXCC and
// WAZ cell that is worked but not confirmed, the cell marked queued, then
// the selected awards' reports in add-unconfirmed mode.
#include "awards/unconfirmed/AddUnconfirmedResults.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/iota/IOTAModule.h"
#include "awards/QSOCreditPredicates.h"
#include "awards/vucc/VUCCModule.h"
#include "awards/was/WASModule.h"
#include "awards/wpx/WPXModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLNeededVariants.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFill.h"
#include "qsl/queue/QSLSelection.h"
#include "qsl/queue/QSLTextHelpers.h"
#include "qsl/queue/QueuePassGuard.h"
#include "reference/ModeTable.h"
#include "reports/AddUnconfirmed.h"
#include "reports/awardreports/WPXReports.h"
#include "reports/awardreports/WASReports.h"
#include "common/TextHelpers.h"

#include <map>
#include <optional>

namespace DXQSLModule {

namespace {

// The awards of the QSL configuration's Add Needed panel (AddNeededAwardCheck 0-10).
constexpr int kAddNeededAwards = 11;

// The band-mode pass and the band and mode pass skip QSOs dated before 14 November 1945.
const double kWAZStartDate = platform::ole::fromDate(1945, 11, 14);

// What the passes read of a QSO, worked out once per QSO.
struct NeededQSO {
    // A bookmark of the walk set, valid only in that recordset.
    dao::Bookmark row;
    qint64 entity = -1; // -1: no DXCCID
    // False when the zone text cannot be read as a number or gives a negative one; zone must not
    // be used then.
    bool zoneValid = false;
    qint64 zone = 0;
    double date = platform::ole::kNoDate;
    // A column number of the DXCC progress row, used for the award option and for the cell alike;
    // -1 means there is no such column. The same holds for dxccMode.
    int dxccBand = -1;
    int dxccMode = -1;
    bool digital = false;
    // The defaults 2 and 14 are the highest values that the band-mode pass still rejects as having
    // no usable band or mode.
    int wazBand = 2;
    int wazMode = 14;
    bool eligible = false; // a QSL may be sent and the callsign does not begin with "!"
};

// The walk set and the working sets of one run.
class NeededRun {
public:
    // Opens the walk set, finds its columns once and loads the progress cells. In an indexed run
    // it also reads every QSO into memory, so the passes do not have to read the table again for
    // each walk.
    explicit NeededRun(bool indexed) : indexed_(indexed), candidates_(indexed) {
        dao::Recordset display = CorvelModule::LogDisplayRecordset();
        const QString sort = display.sort();
        // The display's sort is changed only long enough for the walk set to take the date order,
        // and is put back on success and on failure alike. Otherwise the log page would stay in an
        // order the operator did not choose.
        display.setSort(CorvelModule::QSOFieldName(Item::QSO_Begin));
        try {
            walk_ = display.openRecordset();
        } catch (...) {
            display.setSort(sort);
            throw;
        }
        display.setSort(sort);
        reader_.emplace(walk_);
        for (int item : {Item::Call, Item::Band, Item::Mode, Item::DXCCID, Item::CQZ, Item::QSO_Begin})
            ordinal_[item] = walk_.fieldIndex(CorvelModule::QSOFieldName(item));
        destination_ = GetCurrentQSLMode();
        // A negative item number is raised to 0 before its name is looked up. An ordinal that is
        // still negative is read as empty text by readQSO.
        sent_ = walk_.fieldIndex(CorvelModule::QSOFieldName(std::max(0, QSLSentItem(destination_))));
        received_ = walk_.fieldIndex(CorvelModule::QSOFieldName(std::max(0, QSLReceivedItem(destination_))));
        dxcc_.emplace(ProgressCells::DXCC, indexed);
        // Without the WAZ progress display waz() returns null, and the WAZ passes have nothing to
        // work on.
        if (Options::WAZProgressDisplayCheck())
            waz_.emplace(ProgressCells::WAZ, indexed);
        // Has to come last: readQSO uses the ordinals and the destination set above. The QSOs are
        // stored from oldest to newest.
        if (indexed_ && walk_.recordCount() > 0)
            for (walk_.moveFirst(); !walk_.eof(); walk_.moveNext())
                qsos_.push_back(readQSO());
    }
    ~NeededRun() { CorvelModule::CloseQuietly(walk_); }

    // Walks the QSOs from the most recent to the oldest while the guard lets it.
    template <class Visit>
    void walk(QueuePassGuard& guard, const QString& caption, Visit visit) {
        double shown = platform::ole::kNoDate;
        // Captures shown by reference, so the guard gets the date of the current QSO and the text
        // is built only when it is asked for.
        auto text = [&caption, &shown] { return caption + PanelFormat::FormatDate(shown, PanelFormat::kShortDate); };
        if (indexed_) {
            // The list is in ascending date order, so going through it backwards gives the most
            // recent QSO first, as in the recordset walk below.
            for (auto it = qsos_.rbegin(); it != qsos_.rend(); ++it) {
                shown = it->date;
                // The guard is asked before the visit, so once it refuses, no further QSO is
                // queued.
                if (!guard.next(text))
                    return;
                visit(*it);
            }
            return;
        }
        if (walk_.recordCount() == 0)
            return;
        walk_.moveLast();
        while (!walk_.bof()) {
            const NeededQSO qso = readQSO();
            shown = qso.date;
            if (!guard.next(text))
                return;
            visit(qso);
            // The visit may have moved the walk set, for example through record() or the edit in
            // queueNeeded. Without returning to this row, movePrevious() could skip or repeat
            // QSOs.
            walk_.setBookmark(qso.row);
            walk_.movePrevious();
        }
    }

    // The QSO's record, the walk set standing on it.
    QSORecord record(const NeededQSO& qso) {
        // Moves the walk set, so a caller must not count on its earlier position afterwards.
        walk_.setBookmark(qso.row);
        return reader_->read(walk_);
    }
    dao::Recordset& walkSet() { return walk_; }
    ProgressCells* dxcc() { return dxcc_ ? &*dxcc_ : nullptr; }
    ProgressCells* waz() { return waz_ ? &*waz_ : nullptr; }
    // The WAZ criteria win when there are any, because the WAZ passes run after the DXCC ones and
    // so hold the later search.
    QString lastCriteria() const {
        return waz_ && !waz_->criteria().isEmpty() ? waz_->criteria() : dxcc_ ? dxcc_->criteria() : QString();
    }

private:
    // An item that was not looked up, or whose column the table lacks, reads as empty, so readQSO
    // needs no checks of its own.
    QString text(int item) const {
        const auto it = ordinal_.find(item);
        return it == ordinal_.end() || it->second < 0 ? QString() : walk_.value(it->second).toString();
    }
    NeededQSO readQSO() {
        NeededQSO q;
        q.row = walk_.bookmark();
        const QString call = text(Item::Call);
        const QString band = text(Item::Band);
        const QString mode = text(Item::Mode);
        const QString id = text(Item::DXCCID);
        q.entity = id.isEmpty() ? -1 : LeadingNumber(id);
        const std::optional<int> zone = CorvelModule::ParseZone(text(Item::CQZ), CorvelModule::ZoneReading::WholePart);
        q.zoneValid = zone && *zone >= 0;
        q.zone = zone.value_or(0);
        q.date = QSODateOf(text(Item::QSO_Begin));
        q.dxccBand = CorvelModule::BandProgressField(band);
        q.dxccMode = CorvelModule::ModeProgressField(mode);
        q.digital = CorvelModule::CountsForDXCCDIGI(mode);
        q.wazBand = WAZProgressTableDefinitions::WAZBandIndex(band, q.date);
        q.wazMode = WAZProgressTableDefinitions::WAZModeIndex(mode, q.date);
        const QString sent = sent_ < 0 ? QString() : walk_.value(sent_).toString();
        const QString received = received_ < 0 ? QString() : walk_.value(received_).toString();
        // In an indexed run this is settled before the first pass and does not change when a QSO
        // is queued. What was queued meanwhile shows in the progress cells, which the passes read
        // at each visit.
        q.eligible = QSLNeeded(destination_, sent, received) && !CorvelModule::IgnoreQSO(call);
        return q;
    }

    bool indexed_;
    VariantCandidates candidates_;
    dao::Recordset walk_;
    std::optional<QSORecord::RowReader> reader_;
    std::map<int, int> ordinal_;
    int destination_ = -1;
    int sent_ = -1;
    int received_ = -1;
    std::optional<ProgressCells> dxcc_;
    std::optional<ProgressCells> waz_;
    // Filled only in an indexed run, in ascending order of QSO_Begin.
    std::vector<NeededQSO> qsos_;
};

// The queueing step of a selected QSO: it is queued as needed and, once the
// queue holds it, its pass's cells become "Q", it gets its Sent Via, its
// Select mark and (for the card destinations) "R" as requested, and its
// variants are queued.
// flags: the band's and the mode's needed flags, written after the band and
// after the mode in the pass's trace (passes 1 and 4).
struct NeedFlags {
    bool band = false;
    bool mode = false;
};

void queueNeeded(NeededRun& run, const NeededQSO& qso, int pass, ProgressCells* cells, const CellChanges& changes,
                 std::optional<NeedFlags> flags = std::nullopt) {
    // A copy of the row: the Sent Via and the Select mark are put in it first, so that the queue
    // entry carries them, and the log row gets the same values further down.
    QSORecord record = run.record(qso);
    const QString via = AddNeededSentVia();
    // With no Sent Via configured, both the copy and the row keep the QSO's own value.
    if (!via.isEmpty())
        record[Item::QSL_SENT_VIA] = via;
    record[Item::APP_Varnoke_SELECT] = QStringLiteral("Y");
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("  pass ") + QString::number(pass) + QStringLiteral(" AddToQSL ") +
                         record[Item::Call] + QLatin1Char(' ') + record[Item::Band] +
                         (flags ? QLatin1Char(' ') + Common::TrueFalseText(flags->band) : QString()) + QLatin1Char(' ') +
                         record[Item::Mode] +
                         (flags ? QLatin1Char(' ') + Common::TrueFalseText(flags->mode) : QString()));
    // A refused QSO leaves its cells and its log row as they were. The cell stays "W", so an older
    // QSO can still fill it later in the walk.
    if (AddToQSL(record, true, false) == QueueOutcome::Refused)
        return;
    // Writes to the row that the pass last found, so nothing between the find and this line may
    // move the cells to another entity or zone.
    if (cells)
        cells->write(changes);
    dao::Recordset& rs = run.walkSet();
    // The edit has to land on this QSO's row, so the walk set is placed on it again before the
    // edit begins.
    rs.setBookmark(qso.row);
    rs.edit();
    if (!via.isEmpty())
        rs.setValue(CorvelModule::QSOFieldName(Item::QSL_SENT_VIA), dao::Value(via));
    rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_SELECT), dao::Value(QStringLiteral("Y")));
    const int destination = GetCurrentQSLMode();
    // Only the card destinations from 0 to 8 change the received letter, and the new letter is
    // worked out from the one the QSO had.
    if (CardQSLMode(destination) && destination >= 0 && destination <= 8)
        rs.setValue(CorvelModule::QSOFieldName(Item::QSL_Rcvd),
                    dao::Value(RequestedReceivedLetter(record[Item::QSL_Rcvd])));
    // Ends the edit begun above; the fields set since then are stored together.
    CorvelModule::StoreQSORecordset(rs);
    // Comes after the store and works from the record, which holds the same Sent Via and Select
    // mark as the row.
    GenerateNeededQSLVariants(record);
    // The DXCC detail shows each cell the DXCC passes mark as it is marked.
    if (pass <= 2 && cells && !changes.empty())
        CorvelModule::UpdateDetailGrid();
}

// The entity's row of a QSO that may count for DXCC; with tell, a missing
// row of an entity other than 0 is told.
bool findEntity(NeededRun& run, const NeededQSO& qso, bool tell) {
    // The date is tested before the search, so a QSO that cannot count never moves the cells or
    // raises a message.
    if (qso.entity < 0 || !CorvelModule::ValidDXCCQSO(qso.date))
        return false;
    // A successful find leaves the cells standing on this entity's row, and the pass then reads
    // its letters from there.
    if (run.dxcc()->find(qso.entity))
        return true;
    if (tell && qso.entity != 0)
        PassMessage(QStringLiteral("can't find DXCC code ") + QString::number(qso.entity) + QStringLiteral(" for ") +
                    run.record(qso)[Item::Call] + QStringLiteral(" @ ") + QSOMomentText(qso.date));
    return false;
}

// Queues for DXCC in two stages: first the tracked bands and modes, then entities with no suitable
// band cell at all. The first stage is skipped when none of columns 3 to 17 is tracked, the second
// when all of them are.
void dxccPasses(NeededRun& run, QueuePassGuard& guard, int& state) {
    state = 2;
    bool allTracked = true, noneTracked = true;
    for (int column = 3; column <= 17; ++column) {
        const bool tracked = Options::AwardCheck(column);
        allTracked = allTracked && tracked;
        noneTracked = noneTracked && !tracked;
    }
    state = 3;
    ProgressCells& cells = *run.dxcc();
    auto letter = [&cells](int column) { return cells.cell(column); };
    if (!noneTracked) {
        // The first walk takes only QSOs that fill a needed band and a needed mode at once; the
        // second takes those that fill either. If an entity lacks one band and one mode, a single
        // QSO with both serves for the two cells, and only failing that are two QSOs queued.
        for (int walkNumber = 1; walkNumber <= 2; ++walkNumber) {
            state = walkNumber == 1 ? 4 : 8;
            run.walk(guard, QStringLiteral("checking needed DXCC bands and modes on "), [&](const NeededQSO& q) {
                if (!q.eligible || !findEntity(run, q, true))
                    return;
                const int m = q.dxccMode;
                const int b = q.dxccBand;
                bool modeNeeded = false;
                // Column 15 has a date condition of its own, so a QSO may fail there although its
                // cell is "W".
                if (m != -1 && Options::AwardCheck(m) && (m != 15 || CorvelModule::ValidCWQSO(q.date)))
                    modeNeeded = letter(m) == QLatin1String("W");
                // Asked only when the QSO's own mode is not needed; a digital QSO can then still
                // be wanted for the combined digital column.
                if (!modeNeeded && m != -1 && Options::AwardCheck(kDXCCDigitalColumn) && q.digital)
                    modeNeeded = letter(kDXCCDigitalColumn) == QLatin1String("W");
                const bool bandNeeded = b != -1 && Options::AwardCheck(b) && letter(b) == QLatin1String("W");
                // Walk 1 needs both flags and walk 2 needs one. A cell marked "Q" in walk 1 is no
                // longer "W", so walk 2 does not queue for it again.
                if (walkNumber == 1 ? !(bandNeeded && modeNeeded) : !(bandNeeded || modeNeeded))
                    return;
                CellChanges changes;
                if (modeNeeded) {
                    // Tested again because modeNeeded may come from the digital column alone,
                    // while the QSO's own mode column holds another letter that must not be
                    // overwritten.
                    if (CellTakesQueued(letter(m)))
                        changes.emplace_back(m, QStringLiteral("Q"));
                    // The column comparison keeps the digital cell from being listed twice when it
                    // is also the QSO's own mode column.
                    if (q.digital && m != kDXCCDigitalColumn && CellTakesQueued(letter(kDXCCDigitalColumn)))
                        changes.emplace_back(kDXCCDigitalColumn, QStringLiteral("Q"));
                }
                if (bandNeeded)
                    changes.emplace_back(b, QStringLiteral("Q"));
                queueNeeded(run, q, 1, &cells, changes, NeedFlags{bandNeeded, modeNeeded});
            });
        }
    }
    if (!allTracked) {
        state = 20;
        run.walk(guard, QStringLiteral("checking needed DXCC entities on "), [&](const NeededQSO& q) {
            if (!q.eligible || !findEntity(run, q, false))
                return;
            // One of these letters in any of columns 3 to 13 rules the entity out. Once a QSO is
            // queued here and its band cell becomes "Q", the older QSOs of the same entity are
            // passed over.
            for (int column = 3; column <= 13; ++column)
                if (LetterIn(letter(column), "QRFV"))
                    return;
            CellChanges changes;
            // A QSO without a band column, or with a cell that does not take "Q", is still queued,
            // just with no cell to mark.
            if (q.dxccBand != -1 && CellTakesQueued(letter(q.dxccBand)))
                changes.emplace_back(q.dxccBand, QStringLiteral("Q"));
            queueNeeded(run, q, 2, &cells, changes);
        });
    }
}

// Goes from the narrowest need to the widest: single band-mode pairs, then bands and modes, then
// whole zones. Each pass marks the wider cells as well, so the passes after it do not queue a
// second QSO for a need already met.
void wazPasses(NeededRun& run, QueuePassGuard& guard, int& state) {
    bool allTracked = true, noneTracked = true, noBandModeTracked = true;
    for (int column = 3; column <= 12; ++column) {
        allTracked = allTracked && Options::WAZBandCheck(column);
        noneTracked = noneTracked && !Options::WAZBandCheck(column);
    }
    for (int column = 15; column <= 20; ++column) {
        allTracked = allTracked && Options::WAZModeCheck(column);
        noneTracked = noneTracked && !Options::WAZModeCheck(column);
    }
    // Eight bands by six modes, so 48 pairs; one tracked pair is enough to run the band-mode pass.
    for (int band = 4; band <= 11; ++band)
        for (int mode = 15; mode <= 20; ++mode)
            noBandModeTracked = noBandModeTracked && !Options::WAZBandModeCheck(WAZStatusString::GetIndex(band, mode));
    ProgressCells* waz = run.waz();
    if (!waz)
        return;
    auto letter = [waz](int column) { return waz->cell(column); };
    // The zone's row of an eligible QSO; a missing row is told.
    auto findZone = [&](const NeededQSO& q) {
        if (!q.eligible || !q.zoneValid)
            return false;
        if (waz->find(q.zone))
            return true;
        PassMessage(QStringLiteral("can't find CQ Zone ") + QString::number(q.zone) + QStringLiteral(" for ") +
                    run.record(q)[Item::Call] + QStringLiteral(" @ ") + QSOMomentText(q.date));
        return false;
    };
    // Changes the mixed cell only from "W", so any other letter in it is kept.
    auto mixedTo = [&](CellChanges& changes) {
        if (letter(kWAZMixedColumn) == QLatin1String("W"))
            changes.emplace_back(kWAZMixedColumn, QStringLiteral("Q"));
    };
    if (!noBandModeTracked) {
        state = 30;
        run.walk(guard, QStringLiteral("checking needed WAZ bands-modes on "), [&](const NeededQSO& q) {
            if (!findZone(q))
                return;
            const int b = q.wazBand, m = q.wazMode;
            // One cell holds the letters of all the band-mode pairs, so it is read once and taken
            // apart by band and mode.
            const QString bandModes = letter(kWAZBandModesColumn);
            // The range tests come first, so GetIndex and GetProgress are never asked about a band
            // or mode outside the table.
            if (b <= 2 || m <= 14 || q.date < kWAZStartDate ||
                !Options::WAZBandModeCheck(WAZStatusString::GetIndex(b, m)) ||
                WAZStatusString::GetProgress(bandModes, b, m) != QLatin1String("W"))
                return;
            // SetProgress gives back the whole text with this one pair changed; the cell is
            // written whole, and the other pairs keep their letters.
            CellChanges changes{{kWAZBandModesColumn, WAZStatusString::SetProgress(bandModes, b, m, QStringLiteral("Q"))}};
            mixedTo(changes);
            // Marks the band's and the mode's own cells too, so the next pass does not queue
            // another QSO for them.
            for (int column : {b, m})
                if (letter(column) == QLatin1String("W"))
                    changes.emplace_back(column, QStringLiteral("Q"));
            queueNeeded(run, q, 3, waz, changes);
        });
    }
    if (!noneTracked) {
        state = 44;
        run.walk(guard, QStringLiteral("checking needed WAZ bands and modes on "), [&](const NeededQSO& q) {
            // Negative indexes are turned away before they can reach the option checks and the
            // cells below.
            if (!findZone(q) || q.wazBand < 0 || q.wazMode < 0 || q.date < kWAZStartDate)
                return;
            const bool modeNeeded = Options::WAZModeCheck(q.wazMode) && letter(q.wazMode) == QLatin1String("W");
            const bool bandNeeded = Options::WAZBandCheck(q.wazBand) && letter(q.wazBand) == QLatin1String("W");
            // Either need is enough here, in a single walk; there is no earlier walk that prefers
            // QSOs meeting both, as there is for DXCC.
            if (!modeNeeded && !bandNeeded)
                return;
            CellChanges changes;
            if (modeNeeded)
                changes.emplace_back(q.wazMode, QStringLiteral("Q"));
            if (bandNeeded)
                changes.emplace_back(q.wazBand, QStringLiteral("Q"));
            mixedTo(changes);
            queueNeeded(run, q, 4, waz, changes, NeedFlags{bandNeeded, modeNeeded});
        });
    }
    // With every band and mode tracked, the passes above already cover each zone, so this one
    // would add nothing.
    if (!allTracked) {
        state = 60;
        run.walk(guard, QStringLiteral("checking needed WAZ zones on "), [&](const NeededQSO& q) {
            // findZone stands first because the mixed letter is read from the row it finds. After
            // the first QSO of a zone is queued the cell is "Q", so each zone gets at most one
            // here.
            if (!findZone(q) || letter(kWAZMixedColumn) != QLatin1String("W") || !Options::WAZMixedCheck())
                return;
            queueNeeded(run, q, 5, waz, {{kWAZMixedColumn, QStringLiteral("Q")}});
        });
    }
}

// Serves the start and the complete line alike. The number of displayed QSOs is the caller's,
// while the queue is counted afresh, so the two lines show how much it grew.
QString startLine(const char* text, int destination, int displayed) {
    return QString::fromLatin1(text) + QString::number(destination) + QStringLiteral(", Log Page Display QSOs = ") +
           QString::number(displayed) + QStringLiteral(", QSL Queue RecordCount = ") + QString::number(QSLQueueCount());
}

// The other awards' reports, in their order; whether any ran.
bool otherAwardReports() {
    struct Report {
        int award;
        void (*run)();
    };
    // Awards 0 and 1 are handled by the DXCC and WAZ passes; these nine make up the eleven of the
    // panel. The wrappers give reports with different parameters one common signature.
    static const Report reports[] = {
        {3, [] {
             // Needed only as the argument of the call; its value is not used afterwards.
             QString pathname;
             WPXModule::GenerateWPXProgressReport(pathname);
         }},
        {4, [] { IOTAModule::GenerateIotaReport(0, QString()); }},
        {5, [] { VUCCModule::GenerateVUCCReport(0, false, QString()); }},
        {10, [] { VUCCModule::GenerateVUCCReport(0, true, QString()); }},
        {2, [] {
             QString pathname;
             CorvelModule::GenerateCQDXReport(pathname);
         }},
        {6, [] {
             QString pathname;
             CorvelModule::GenerateWACReport(pathname);
         }},
        {7, [] {
             QString pathname;
             CorvelModule::GenerateCountiesReport(pathname);
         }},
        {8, [] { CorvelModule::GenerateMaidenheadFieldReport(QString()); }},
        {9, [] {
             QString pathname;
             WASModule::GenerateWASReport(pathname);
         }},
    };
    bool ran = false;
    for (const Report& report : reports)
        if (Options::AddNeededAwardCheck(report.award)) {
            report.run();
            ran = true;
        }
    return ran;
}

} // namespace

// Puts the queue back in the fill passes' order and on its first entry,
// freezing the destination while it holds entries.
void FinishQueueFill(int* state, int counting, int frozen) {
    ResetColumnSort();
    SortQSL(QStringLiteral("OPERATOR, CALL, QSO_BEGIN"));
    // With a state pointer the caller's error report can name the step that failed; without one
    // the numbers are ignored.
    if (state)
        *state = counting;
    if (QSLQueueCount() > 0) {
        dao::Recordset display = GetQSLRecordset();
        // An empty or closed display has no first entry to move to, so both are tested before the
        // move.
        if (display.isOpen() && display.recordCount() > 0)
            display.moveFirst();
        FreezeQSLMode(true);
        if (state)
            *state = frozen;
    }
}

void GenerateNeededQSLs() {
    int state = 0;
    const int destination = GetCurrentQSLMode();
    dao::Recordset display = CorvelModule::LogDisplayRecordset();
    const int displayed = display.isOpen() ? display.recordCount() : 0;
    Common::DebugLog(startLine("DXQSLModule.GenerateNeededQSLs: start, CurrentQSLMode = ", destination, displayed));
    // This return and the next one come before the add-unconfirmed mode is switched on, so they
    // have nothing to undo.
    if (displayed == 0) {
        platform::Dialogs::current().msgBox(
            QStringLiteral("the Log Page Display is empty, so there are no needed QSLs to add to the QSL Queue"),
            platform::vbOKOnly, CorvelModule::GetProgramName());
        return;
    }
    bool anyAward = false;
    for (int award = 0; award < kAddNeededAwards; ++award)
        anyAward = anyAward || Options::AddNeededAwardCheck(award);
    if (!anyAward) {
        platform::Dialogs::current().msgBox(
            QStringLiteral("no award is checked in the Add Needed panel of the QSL Configuration window, so no needed "
                           "QSLs were added to the QSL Queue"),
            platform::vbOKOnly, CorvelModule::GetProgramName());
        return;
    }
    // Puts the award reports into add-unconfirmed mode; it is switched off below after success and
    // after a caught failure alike.
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    addUnconfirmedResults().load();
    addUnconfirmedResults().Initialize();
    QString criteria;
    bool failed = false;
    try {
        // Declared before the guard, so it outlives it: the guard is destroyed first when the
        // block is left.
        QueuePass pass(QueuePassIndexes());
        // Shows the Add buttons again once the other awards' reports are done
        // too, or when a failure ends the run.
        std::optional<QueuePassGuard> guard;
        // When only other awards are checked this whole part is skipped, and just their reports
        // run.
        if (Options::AddNeededAwardCheck(0) || Options::AddNeededAwardCheck(1)) {
            std::optional<NeededRun> run;
            run.emplace(QueuePassIndexes());
            state = 1;
            // The error log names the last progress row looked for, also
            // when a pass fails part way.
            try {
                guard.emplace();
                if (Options::AddNeededAwardCheck(0)) {
                    // Taken before the passes, so that the additions shown afterwards are those of
                    // this award alone; the WAZ part takes its own count.
                    qint32 count = QSLQueueCount();
                    dxccPasses(*run, *guard, state);
                    criteria = run->lastCriteria();
                    CorvelModule::DisplayQSLAdditions(count, QStringLiteral("DXCC"));
                }
                if (Options::AddNeededAwardCheck(1)) {
                    state = 30;
                    qint32 count = QSLQueueCount();
                    // The same option decides whether the run has WAZ cells at all, so the passes
                    // run only when there are some.
                    if (Options::WAZProgressDisplayCheck())
                        wazPasses(*run, *guard, state);
                    criteria = run->lastCriteria();
                    CorvelModule::DisplayQSLAdditions(count, QStringLiteral("WAZ"));
                }
                state = 100;
                // Kept now because the run is released on the next line, and a later failure still
                // has to be able to log it.
                criteria = run->lastCriteria();
                // Closes the walk set and releases the progress cells before the pass is finished
                // and the queue is sorted again.
                run.reset();
                pass.finish();
                if (Options::WAZProgressDisplayCheck())
                    WAZModule::UpdateWAZDetailGrid();
                FinishQueueFill(&state, 101, 102);
                state = 103;
                guard->endPasses();
            } catch (...) {
                // Once the run has been released, criteria already holds the saved text and is
                // left alone.
                if (run)
                    criteria = run->lastCriteria();
                throw;
            }
            state = 104;
            logSession().display().announceQSOsChanged();
            logDisplayNotices().updatePopupLogMenu();
        }
        // The award reports queue through the queue's own cursor: the grid
        // shows what they added once the queue is put back in its order.
        if (otherAwardReports())
            FinishQueueFill();
    } catch (const std::exception& e) {
        // The number tells where the run stopped: 4 and 8 are the two DXCC band and mode walks, 20
        // the entity walk, 30, 44 and 60 the WAZ passes, and 100 upwards the finishing steps.
        Common::ReportError(e, QStringLiteral("DXQSLModule.GenerateNeededQSLs, state = ") + QString::number(state) +
                                   QStringLiteral(", CurrentQSLMode = ") + QString::number(destination));
        Common::WriteErrorLog(QStringLiteral("   theCriteria = ") + criteria);
        // QSOs may have been queued and marked before the failure, so the queue display and the
        // log page are both refreshed.
        RefreshQueueDisplay(false);
        logSession().display().announceQSOsChanged();
        failed = true;
    }
    CorvelModule::SetAddUnconfirmedToQSLQueue(false);
    // The caption counts the entries queued before a failure too.
    CorvelModule::UpdateCaption(QString());
    // The closing line is written only after a full run, so a start line without one points to a
    // failure.
    if (!failed)
        Common::DebugLog(startLine("DXQSLModule.GenerateNeededQSLs: complete, CurrentQSLMode = ", destination, displayed));
}

} // namespace DXQSLModule
