/*
 * Chooses, entity by entity, which confirmed QSOs go into a DXCC submission and marks them in the
 * log. GenerateARRLSubmission reads the candidate rows into buckets by entity, runs an EntityWalk
 * over each bucket and writes the picks back through bookmarks. The walk works in memory on two
 * shared states, the entity's slot letters and the letters of its rows, where picks write "S" so
 * that later passes see what is taken. Passes go from QSOs that fill two slots down to one that
 * only gives the entity, and their order decides the result.
 */
#include "reports/submission/DXCCSubmissionSelection.h"

#include "awards/SubmissionMark.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/WriteBatch.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportRun.h"
#include "reports/submission/DXCCSubmission.h"
#include "reports/submission/DXCCSubmissionRules.h"

#include <QHash>

#include <algorithm>

namespace CorvelModule {

namespace {

bool isLetter(const QString& text, const char* letter) { return text == QLatin1String(letter); }

// A card or LoTW letter the band and mode passes accept.
bool confirmedForSlots(const QString& letter) {
    return isLetter(letter, "Y") || isLetter(letter, "E") || isLetter(letter, "B") || isLetter(letter, "M");
}

// What the walks know of one QSO: its eligibility and slots, found once,
// and its confirmation letters, kept as the picks change them.
struct WalkRow {
    bool valid = false;
    qint16 band = -1, mode = -1, modeAnyDate = -1;
    QString card, lotw;
};

WalkRow walkRowOf(const QSORecord& qso) {
    // The values are positional, so their order must follow WalkRow's members. The mode slot is
    // found twice; the two differ only for a CW QSO that fails the start date, where mode is -1
    // and modeAnyDate is 15.
    return {ValidForSubmission(qso), ARRLSubmissionBandIndex(qso), ARRLSubmissionModeIndex(qso, true),
            ARRLSubmissionModeIndex(qso, false), qso[Item::QSL_Rcvd], qso[Item::APP_Varnoke_LotW_QSL_RCVD]};
}

// The walks over one entity's rows.
class EntityWalk {
public:
    EntityWalk(std::vector<WalkRow>& rows, std::array<QString, 20>& letters, const DXCCSelectionOptions& options)
        : rows_(rows), letters_(letters), options_(options) {}

    // Each pass runs for the preferred kind and then the other before the next pass starts, so a
    // doubleton of the second kind still beats a singleton of the first. The picks are moved out
    // at the end, so a walk can be run only once.
    std::vector<DXCCPick> run() {
        prePass();
        idealDoubletons();
        const bool lotwFirst = options_.priority >= 1;
        for (auto pass : {&EntityWalk::doubletons, &EntityWalk::singletons, &EntityWalk::entities}) {
            for (const int kind : lotwFirst ? std::array<int, 2>{Item::APP_Varnoke_LotW_QSL_RCVD, Item::QSL_Rcvd}
                                            : std::array<int, 2>{Item::QSL_Rcvd, Item::APP_Varnoke_LotW_QSL_RCVD}) {
                if (kind == Item::QSL_Rcvd ? options_.cards : options_.lotw)
                    (this->*pass)(kind);
            }
        }
        return std::move(picks_);
    }

private:
    size_t count() const { return rows_.size(); }
    bool tracked(int slot) const { return slot >= 0 && slot < 20 && options_.tracked[static_cast<size_t>(slot)]; }
    QString& letter(int slot) { return letters_[static_cast<size_t>(slot)]; }
    bool verified(int slot) { return isLetter(letter(slot), "V"); }
    // A slot is open when it is tracked and neither submitted nor verified; an untracked slot is
    // never open, whatever its letter.
    bool open(int slot) { return tracked(slot) && !isLetter(letter(slot), "S") && !verified(slot); }
    const QString& kindLetter(size_t r, int kind) const { return kind == Item::QSL_Rcvd ? rows_[r].card : rows_[r].lotw; }
    bool bothOpen(size_t r) {
        return rows_[r].band >= 0 && rows_[r].mode >= 0 && open(rows_[r].band) && open(rows_[r].mode);
    }

    // A pick of either kind covers the entity. The row's "S" keeps the same kind from taking it
    // again; the closed slots and covered_ do that for its other kind.
    void mark(size_t r, int kind) {
        picks_.push_back({static_cast<int>(r), kind});
        (kind == Item::QSL_Rcvd ? rows_[r].card : rows_[r].lotw) = QStringLiteral("S");
        covered_ = true;
    }

    // Sets the starting state before any pick. One verified slot, tracked or not, covers the
    // entity, and so does a submitted row that has both slots. Rows already submitted close their
    // slots, but a "V" is never lowered to "S".
    void prePass() {
        for (const int slot : {19, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
            if (verified(slot))
                covered_ = true;
        for (size_t r = 0; r < count(); ++r) {
            if (!rows_[r].valid || !(isLetter(rows_[r].card, "S") || isLetter(rows_[r].lotw, "S")))
                continue;
            for (const qint16 slot : {rows_[r].mode, rows_[r].band})
                if (slot >= 0 && !verified(slot))
                    letter(slot) = QStringLiteral("S");
            if (rows_[r].band >= 0 && rows_[r].mode >= 0)
                covered_ = true;
        }
    }

    // For an ideal doubleton LoTW has to be "Y", while a card may also be "E", "B" or "M". The
    // options are checked here because run() filters the kinds only for the later passes.
    bool cardEligible(size_t r) const { return options_.cards && confirmedForSlots(rows_[r].card); }
    bool lotwEligible(size_t r) const { return options_.lotw && isLetter(rows_[r].lotw, "Y"); }
    bool idealCandidate(size_t r) { return rows_[r].valid && (cardEligible(r) || lotwEligible(r)) && bothOpen(r); }

    // Prefers a QSO that is the sole candidate for its band or its mode. With A in slots 5 and 14,
    // B in 5 and 15 and C in 6 and 14, the counts are 2 for 5 and 14 and 1 for 6 and 15: A is
    // passed over, B and C are taken, and two QSOs fill four slots. Taking A first would leave B
    // and C one open slot each.
    void idealDoubletons() {
        Common::DebugLog(QStringLiteral("CorvelModule.SubmitIdealDoubletons: start"));
        std::array<int, 20> counts{};
        for (size_t r = 0; r < count(); ++r) {
            if (idealCandidate(r)) {
                ++counts[static_cast<size_t>(rows_[r].mode)];
                ++counts[static_cast<size_t>(rows_[r].band)];
            }
        }
        // The counts stay as first taken, but the candidate test is repeated, since an earlier
        // pick in this loop may have closed one of the row's slots.
        for (size_t r = 0; r < count(); ++r) {
            if (!idealCandidate(r))
                continue;
            if (counts[static_cast<size_t>(rows_[r].mode)] != 1 && counts[static_cast<size_t>(rows_[r].band)] != 1)
                continue;
            letter(rows_[r].band) = QStringLiteral("S");
            letter(rows_[r].mode) = QStringLiteral("S");
            const bool card = cardEligible(r);
            const bool lotw = lotwEligible(r);
            const bool asCard = card && (!lotw || options_.priority < 1);
            mark(r, asCard ? Item::QSL_Rcvd : Item::APP_Varnoke_LotW_QSL_RCVD);
        }
    }

    // Takes rows in the order given, first fit first, so the caller's sort decides between QSOs
    // that would fill the same slots.
    void doubletons(int kind) {
        Common::DebugLog(QStringLiteral("CorvelModule.SubmitDoubletons: start"));
        for (size_t r = 0; r < count(); ++r) {
            if (!rows_[r].valid || !confirmedForSlots(kindLetter(r, kind)) || !bothOpen(r))
                continue;
            letter(rows_[r].band) = QStringLiteral("S");
            letter(rows_[r].mode) = QStringLiteral("S");
            mark(r, kind);
        }
    }

    // Takes a QSO for at least one open slot. While nothing covers the entity, the first confirmed
    // row with a tracked slot is taken even if that slot is already "S"; from then on mark() has
    // set covered_, and a slot has to be open to count.
    void singletons(int kind) {
        Common::DebugLog(QStringLiteral("CorvelModule.SubmitSingletons: start"));
        for (size_t r = 0; r < count(); ++r) {
            if (!rows_[r].valid || !confirmedForSlots(kindLetter(r, kind)))
                continue;
            const bool bandCounts = rows_[r].band >= 0 && tracked(rows_[r].band);
            const bool modeCounts = rows_[r].mode >= 0 && tracked(rows_[r].mode);
            if (!bandCounts && !modeCounts)
                continue;
            bool take = !covered_;
            for (const auto& [counts, slot] : {std::pair{bandCounts, rows_[r].band}, std::pair{modeCounts, rows_[r].mode}}) {
                if (!counts)
                    continue;
                if (covered_ ? open(slot) : !verified(slot)) {
                    letter(slot) = QStringLiteral("S");
                    take = true;
                }
            }
            if (take)
                mark(r, kind);
        }
    }

    // The last resort, with one pick at most, since covered_ ends the loop after it. It accepts
    // only "Y", asks for no tracked slot, and uses modeAnyDate, so a CW QSO that fails the start
    // date can still give the entity.
    void entities(int kind) {
        Common::DebugLog(QStringLiteral("CorvelModule.SubmitEntities: start"));
        for (size_t r = 0; r < count(); ++r) {
            if (covered_)
                return;
            if (!rows_[r].valid || !isLetter(kindLetter(r, kind), "Y") || rows_[r].band < 0 || rows_[r].modeAnyDate < 0)
                continue;
            for (const qint16 slot : {rows_[r].band, rows_[r].modeAnyDate})
                if (tracked(slot) && !verified(slot))
                    letter(slot) = QStringLiteral("S");
            mark(r, kind);
        }
    }

    std::vector<WalkRow>& rows_;
    std::array<QString, 20>& letters_;
    const DXCCSelectionOptions& options_;
    bool covered_ = false;
    std::vector<DXCCPick> picks_;
};

} // namespace

std::vector<DXCCPick> SelectEntitySubmission(const std::vector<QSORecord>& rows, std::array<QString, 20>& letters,
                                             const DXCCSelectionOptions& options) {
    std::vector<WalkRow> walked;
    walked.reserve(rows.size());
    for (const QSORecord& qso : rows)
        walked.push_back(walkRowOf(qso));
    return EntityWalk(walked, letters, options).run();
}

DXCCSelectionOptions CurrentDXCCSelectionOptions() {
    DXCCSelectionOptions options;
    options.cards = Options::DXCCSubmitCardsCheck();
    options.lotw = Options::DXCCSubmitLotWCheck();
    // "QSL cards" (0) unless "LotW credits" (1) is chosen: a stored value
    // outside the two counts as the first.
    options.priority = Options::SubmissionPriority() == 1 ? 1 : 0;
    options.submitDeleted = Options::DXCCSubmitDeletedCheck();
    for (int slot = 3; slot <= 16; ++slot)
        options.tracked[static_cast<size_t>(slot)] = Options::AwardCheck(slot);
    // The submission window's DXCC boxes set only the order of the QSOs:
    // LoTW alone walks them by LoTW confirmation date.
    const DXCCSubmission& window = dxccSubmission();
    const auto checked = [](const auto& boxes) {
        return boxes.exists(SubmissionMark::DXCC) ? boxes[SubmissionMark::DXCC].value() : 0;
    };
    options.lotwOrder = checked(window.SubmitCardsCheck) == 0 && checked(window.SubmitLotWCheck) == 1;
    return options;
}

namespace {

// One entity's QSOs as the walks read them, with the rows they stand at.
struct EntityQSOs {
    std::vector<WalkRow> rows;
    std::vector<dao::Bookmark> at;
};

// Chooses the entity's QSOs and marks them at their rows; the number marked.
int submitEntity(dao::Recordset& qsos, EntityQSOs& entity, std::array<QString, 20>& letters,
                 const DXCCSelectionOptions& options) {
    int marked = 0;
    // pick.row indexes both vectors of the entity, so they must keep the same length and order.
    // The bookmarks came from qsos itself, which is why the marks are written through that
    // recordset.
    for (const DXCCPick& pick : EntityWalk(entity.rows, letters, options).run()) {
        qsos.setBookmark(entity.at[static_cast<size_t>(pick.row)]);
        qsos.edit();
        SubmissionMark::MarkSubmitted(qsos, SubmissionMark::DXCC, pick.kindItem == Item::APP_Varnoke_LotW_QSL_RCVD);
        qsos.update();
        ++marked;
    }
    return marked;
}

} // namespace

int GenerateARRLSubmission() { return GenerateARRLSubmission(CurrentDXCCSelectionOptions()); }

int GenerateARRLSubmission(const DXCCSelectionOptions& options) {
    Common::ProcedureScope scope("CorvelModule", "GenerateARRLSubmission");
    return scope.guard([&]() -> int {
        dao::Recordset& display = LogDisplayRecordset();
        if (!display.isOpen() || display.isEmpty())
            return -1;
        if (!options.cards && !options.lotw) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("on the Config window's Awards tab, neither cards nor LotW confirmations are enabled "
                               "for inclusion in submissions, which means that nothing will be submitted"),
                platform::vbOKOnly, GetProgramName());
            return -1;
        }
        ReportRun progress(QStringLiteral("Generating DXCC Submission (") + QString::number(display.recordCount()) +
                               QStringLiteral(" QSOs)"),
                           QStringLiteral("Progress of DXCC Submission generation"));
        // The display's QSOs in one pass, each entity's together in the
        // order its walks break ties by. A QSO that is neither confirmed
        // nor submitted in either item is taken by no walk and counts for
        // none, so only the others are read (the letters are checked
        // exactly again in memory; the filter may let other cases by).
        dao::Recordset source = display.clone();
        // Rows with 'S' are read as well, because prePass needs them to close the slots that are
        // already submitted.
        source.setFilter(QStringLiteral("(") + QSOFieldName(Item::QSL_Rcvd) +
                         QStringLiteral(" IN ('S','Y','E','B','M')) OR (") +
                         QSOFieldName(Item::APP_Varnoke_LotW_QSL_RCVD) + QStringLiteral(" IN ('S','Y'))"));
        const QString call = QSOFieldName(Item::Call);
        // The walks take the first row that fits, so this order favours the newest QSOs or, with
        // lotwOrder, the earliest LoTW confirmation date.
        source.setSort(options.lotwOrder ? QSOFieldName(Item::APP_Varnoke_LotW_QSLRDATE) + QStringLiteral(", ") + call
                                         : QSOFieldName(Item::QSO_Begin) + QStringLiteral(" DESC, ") + call);
        dao::Recordset qsos = source.openRecordset();
        QHash<QString, EntityQSOs> byEntity;
        for (; !qsos.eof(); qsos.moveNext()) {
            // Only the items the walks read: a whole QSO per row would cost
            // more than the walks themselves.
            QSORecord qso;
            // walkRowOf and the rules it calls read exactly these items; a rule that comes to read
            // another needs it added here, since nothing else is copied into the record.
            for (const int item : {Item::Band, Item::Call, Item::DXCCID, Item::Mode, Item::QSL_Rcvd, Item::TX_Power,
                                   Item::QSO_Begin, Item::PROP_MODE, Item::APP_Varnoke_LotW_QSL_RCVD})
                qso[item] = GetQSOField(qsos, item);
            EntityQSOs& entity = byEntity[qso[Item::DXCCID]];
            entity.rows.push_back(walkRowOf(qso));
            entity.at.push_back(qsos.bookmark());
        }

        // Every entity of the Progress table in prefix order, counted on the
        // bar whether it has QSOs or not; an abort takes effect before the
        // next entity.
        dao::Recordset entities;
        if (const dao::Recordset progressTable = GetProgressRecordset(); progressTable.isOpen()) {
            dao::Recordset byPrefix = progressTable.clone();
            byPrefix.setSort(QStringLiteral("Prefix"));
            entities = byPrefix.openRecordset();
        }
        const qint64 total = entities.isOpen() ? entities.recordCount() : 0;
        qint64 done = 0;
        int marked = 0;
        dao::WriteBatch batch(GetLogDatabase());
        for (; entities.isOpen() && !entities.eof(); entities.moveNext()) {
            if (progress.progress(done, total))
                break;
            ++done;
            if (!entities.value(QStringLiteral("Valid")).toBool() && !options.submitDeleted)
                continue;
            const auto found = byEntity.find(entities.value(QStringLiteral("CountryCode")).toString());
            if (found == byEntity.end())
                continue;
            std::array<QString, 20> letters;
            // The slot number also selects the field to read. Slots left out stay empty, which is
            // neither "S" nor "V". The array is local to this entity, and the loop does not write
            // the walk's changes to it back.
            for (const int slot : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19})
                letters[static_cast<size_t>(slot)] = entities.value(slot).toString();
            marked += submitEntity(qsos, *found, letters, options);
        }
        progress.progress(done, total);
        // An abort comes through here too: the batch is ended the same way, and the count covers
        // the entities done before it.
        batch.end();
        progress.end();
        return marked;
    }, -1);
}

} // namespace CorvelModule
