// Repair, unlinking and deletion of the links between the log's DXCC credits
// and the QSOs that earned them.
#include "awards/credits/DXCCCreditRepair.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/recompute/RecomputeProgress.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/credits/DXCCCreditModule.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "reference/ModeTable.h"

#include <QTextStream>

#include <cmath>

namespace CorvelModule {

namespace {

// One hook serves every procedure in this file. It stays empty until SetDXCCCreditStateHook gives
// it a target, and an empty std::function throws when called, so it is tested before each call.
DXCCCreditStateHook stateHook;

} // namespace

// Replaces the previous hook. Passing an empty function switches the notifications off again.
void SetDXCCCreditStateHook(DXCCCreditStateHook hook) { stateHook = std::move(hook); }

// The number is stored before the hook runs, so if the hook throws, traceName() already names the
// state that was being entered.
void DXCCCreditState::set(int state) {
    state_ = state;
    if (stateHook)
        stateHook(QLatin1String(procedure_), state);
}

// Builds the location text that the catch blocks hand to ReportError, for example
// "CorvelModule.RepairDXCCCredits, State = 12". The numbers passed to set() therefore identify a
// step in error reports and should keep their meaning.
QString DXCCCreditState::traceName() const {
    return QStringLiteral("CorvelModule.") + QLatin1String(procedure_) + QStringLiteral(", State = ") +
           QString::number(state_);
}

namespace {

const QString kCreditTable = QStringLiteral("DXCCCredit");
const QString kQSOTable = QStringLiteral("QSOs");

// The snapshot of the linked QSO a credit keeps.
const char* const kSnapshotFields[] = {"LoggedCallsign", "LoggedDateTime", "LoggedBand", "LoggedMode"};

// Both the heading and the entries are built here, so one width table keeps them aligned. The
// widths add up to 89, and with the three blanks the action starts at character 93 as long as no
// value is wider than its column.
QString repairColumns(const QString (&columns)[8], const QString& action) {
    static const int widths[8] = {6, 12, 10, 16, 13, 12, 9, 11};
    QString line;
    QTextStream out(&line);
    for (int i = 0; i < 8; ++i)
        Common::PrintField(out, columns[i], widths[i]);
    out << QStringLiteral("   ") << action;
    out.flush();
    return line;
}

QString text(const dao::Recordset& rs, const char* field) { return rs.value(QString::fromLatin1(field)).toString(); }

// A QSO's values as the credit's snapshot holds them.
struct LoggedQSO {
    QString call, begin, band, mode;
};

// The begin time is turned into ISO text because the credit keeps LoggedDateTime as text. The two
// can then be compared as strings and copied without conversion.
LoggedQSO loggedQSO(const dao::Recordset& qso) {
    return {GetQSOField(qso, Item::Call),
            platform::ole::isoDateTime(qso.value(QSOFieldName(Item::QSO_Begin)).toDouble()),
            GetQSOField(qso, Item::Band), GetQSOField(qso, Item::Mode)};
}

// The credit's values are copied out of the recordset once, so later steps can still compare and
// report the original values after the row has been edited. `number` keeps its trailing kind
// letter, while `logged` is the snapshot of the QSO and not the credit's own data.
struct RepairCredit {
    QString number, kind, countryCode, call, date, band, mode;
    LoggedQSO logged;
};

// The link status a QSO of these values gives the credit: 1 exact, 2 the
// call or the date differs, 3 the band differs or the mode does not count
// for the credit's mode.
qint16 linkStatusOf(const RepairCredit& credit, const LoggedQSO& qso) {
    // The checks run from mild to severe and each one overwrites the result, so the order matters.
    // A QSO with a different call and a different band is first set to 2 and ends at 3; with the
    // minor checks last it would wrongly end at 2.
    qint16 status = DXCCCreditModule::ExactLink;
    if (qso.call != credit.call)
        status = DXCCCreditModule::MinorDiscrepancy;
    // A credit date of 10 characters has no time and is compared with the day alone: "2019-05-04"
    // accepts a QSO begun at "2019-05-04 13:22:00". A longer date must equal the whole begin text.
    if (credit.date.size() == 10 ? credit.date != qso.begin.left(10) : credit.date != qso.begin)
        status = DXCCCreditModule::MinorDiscrepancy;
    if (qso.band != credit.band)
        status = DXCCCreditModule::MajorDiscrepancy;
    // Only the credit modes CW, PHONE and DATA are tested. A credit with any other mode text,
    // including an empty one, never gets a major discrepancy from its mode.
    if ((credit.mode == QLatin1String("CW") && !CountsForDXCCCW(qso.mode)) ||
        (credit.mode == QLatin1String("PHONE") && !CountsForDXCCPhone(qso.mode)) ||
        (credit.mode == QLatin1String("DATA") && !CountsForDXCCDIGI(qso.mode)))
        status = DXCCCreditModule::MajorDiscrepancy;
    return status;
}

// The QSO item a credit of the kind verifies ("L" LoTW, "C" the card) when
// it holds "Y" or "S"; -1 when nothing is to be promoted.
int promotedItem(const dao::Recordset& qso, const QString& kind) {
    const int item = kind == QLatin1String("L")   ? Item::APP_Varnoke_LotW_QSL_RCVD
                     : kind == QLatin1String("C") ? Item::QSL_Rcvd
                                                  : -1;
    if (item < 0)
        return -1;
    // A status that is already "V" gives -1, so a second repair neither stores the QSO again nor
    // reports the same promotion twice.
    const QString status = GetQSOField(qso, item);
    return status == QLatin1String("Y") || status == QLatin1String("S") ? item : -1;
}

QString promotionText(int item) {
    return item == Item::QSL_Rcvd ? QStringLiteral("QSO's QSL_RCVD set to 'V'")
                                  : QStringLiteral("QSO's LotW_QSL_RCVD set to 'V'");
}

// Takes the result of promotedItem() as it is: a negative item leaves the action unchanged, any
// other adds the promotion after a semicolon, so one report entry covers both changes.
QString withPromotion(const QString& action, int promoted) {
    return promoted < 0 ? action : action + QStringLiteral("; ") + promotionText(promoted);
}

// Criteria text comparing a date-time field with a literal.
QString dateTimeLiteral(double when) { return QLatin1Char('#') + platform::ole::isoDateTime(when) + QLatin1Char('#'); }

// The criterion of the QSOs the credit's snapshot describes, but for the
// entity: its call, band and mode, and its begin (a whole day for a date
// alone), which the index on call, band, mode and begin serves (with the
// entity in it the entity's index would be walked instead); the caller
// keeps the QSOs of the credit's entity. Empty when the snapshot's date is
// no date: then no QSO matches.
QString snapshotCriteria(const RepairCredit& credit) {
    // The date is parsed before any criterion is built. The empty result for an unreadable date is
    // a signal the caller must test for, not a criterion to run.
    double when = 0;
    if (!platform::ole::parse(credit.logged.begin.trimmed(), when))
        return QString();
    QString criteria = CriteriaEquals(QSOFieldName(Item::Call), credit.logged.call) + QStringLiteral(" AND ") +
                       CriteriaEquals(QSOFieldName(Item::Band), credit.logged.band) + QStringLiteral(" AND ") +
                       CriteriaEquals(QSOFieldName(Item::Mode), credit.logged.mode) + QStringLiteral(" AND [") +
                       QSOFieldName(Item::QSO_Begin) + QLatin1Char(']');
    // A snapshot with only a date covers its whole day: "2019-05-04" becomes a range from midnight
    // to 23:59:59 on that day. With a time present, the begin must match exactly.
    if (credit.logged.begin.size() == 10) {
        const double day = std::floor(when);
        criteria += QStringLiteral(" BETWEEN ") + dateTimeLiteral(day) + QStringLiteral(" AND ") +
                    dateTimeLiteral(day + platform::ole::fromTime(23, 59, 59));
    } else {
        criteria += QStringLiteral(" = ") + dateTimeLiteral(when);
    }
    return criteria;
}

// One repair pass. run() walks the credits and lets inspect() judge each one: the link is
// confirmed through the credit number stored in the QSO, or rebuilt from the credit's snapshot, or
// given up, in which case unlink() empties the credit. Entry numbers, the current state and the
// flag for changed progress last for the whole pass, so an object serves a single run.
class Repair {
public:
    // The log's current sort order is taken over for the QSO searches. RepairDXCCCredits
    // constructs this object outside its try block, so a failure while reading the order is
    // absorbed here and the searches simply run unsorted.
    explicit Repair(DXCCCreditRun& run) : run_(run), db_(GetLogDatabase()) {
        try {
            if (LogRecordset().isOpen())
                sort_ = LogRecordset().sort();
        } catch (const std::exception&) {
            sort_.clear();
        }
    }

    bool run() {
        dao::Recordset& base = DXCCCreditBase();
        // Working on a clone gives the pass its own cursor, so the current row of the shared
        // recordset is not moved while credits are inspected.
        dao::Recordset credits = base.isOpen() ? base.clone() : db_.openRecordset(kCreditTable);
        const int total = credits.recordCount();
        // An empty table counts as a completed repair. Leaving here also keeps the total from
        // being a zero divisor in the progress calculation.
        if (total == 0)
            return true;
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits: start"));
        state_.set(1);
        run_.SetCaption(QStringLiteral("Inspecting ") + QString::number(total) + QStringLiteral(" DXCC Credits"));
        run_.SetProgress(0);
        state_.set(2);
        bool aborted = false;
        int processed = 0;
        for (credits.moveFirst(); !credits.eof();) {
            state_.set(3);
            // The abort request is checked between credits only, so a credit that has been started
            // is always finished. Changes already made to earlier credits stay in place, and the
            // abort gets a numbered entry of its own.
            if (run_.AbortRequested()) {
                entry(QString(), QString(), QString(), QString(), QString(), QString(),
                      QStringLiteral("repair aborted by the operator"));
                aborted = true;
                break;
            }
            const bool unlinking = inspect(credits);
            state_.set(27);
            // The unlinking edits the row under the cursor, so it has to happen before moveNext().
            if (unlinking)
                unlink(credits);
            state_.set(29);
            credits.moveNext();
            ++processed;
            // Progress is given in thousandths: 50 of 200 credits yields 250. The 64-bit factor
            // keeps the product from overflowing an int in a very large table.
            run_.SetProgress(static_cast<int>(1000LL * processed / total));
        }
        state_.set(30);
        // The displays are refreshed once at the end instead of after each promotion. This is also
        // reached after an abort, since promotions made before it have been stored.
        if (progressChanged_) {
            state_.set(31);
            RefreshProgress();
            FormatProgressGrid();
        }
        if (base.isOpen())
            base.requery();
        return !aborted;
    }

    QString traceName() const { return state_.traceName(); }
    bool progressChanged() const { return progressChanged_; }

private:
    void entry(const QString& number, const QString& call, const QString& entity, const QString& date,
               const QString& band, const QString& mode, const QString& action) {
        // The counter is raised here and nowhere else, so the report is numbered without gaps and
        // counts entries, not credits. A credit that needed no change produces no entry.
        run_.ReportLine(DXCCCreditRepairEntry(++entries_, number, call, entity, date, band, mode, action));
    }
    void creditEntry(const RepairCredit& c, const QString& action) {
        entry(c.number, c.call, c.countryCode, c.date, c.band, c.mode, action);
    }

    dao::Recordset qsos(const QString& criteria) { return db_.openRecordset(kQSOTable, criteria, sort_); }

    // After a promotion: the QSO's DXCC progress raised inside a notice
    // to the spot collector.
    void raiseProgress(dao::Recordset& qso) {
        // Both callers store the promoted QSO first, so UpdateProgress receives a record that
        // already holds "V". The two sibling calls must stay paired around it.
        SiblingProgressLink& siblings = Link<SiblingProgressLink>::current();
        siblings.StartPelvatchProgressUpdate();
        UpdateProgress(qso, false, true, false);
        siblings.CompletePelvatchProgressUpdate();
        // Only records that a refresh is due. run() performs it at the end, or RepairDXCCCredits
        // does so when the pass fails.
        progressChanged_ = true;
    }

    // True when the credit is to be unlinked.
    bool inspect(dao::Recordset& credits) {
        // Every path that returns true has already written the reason to the report. False covers
        // both a repaired credit and one that needed nothing.
        state_.set(4);
        const dao::Value linkStatus = credits.value(QStringLiteral("LinkStatus"));
        const dao::Value dup = credits.value(QStringLiteral("Dup"));
        // Credits that are not linked or are marked as duplicates have no link to check. A null in
        // either field is treated the same way, and the null tests come first so that the
        // conversions see real values.
        if (linkStatus.isNull() || dup.isNull() || linkStatus.toLongLong() == 0 ||
            dup.toString() == QLatin1String("Y"))
            return false;
        state_.set(5);
        RepairCredit c;
        c.number = text(credits, "ARRLQSONumber");
        // A credit without a number is left as it is: no QSO can carry its link.
        if (c.number.trimmed().isEmpty())
            return false;
        // The last character of the number tells the kind of confirmation: "1234C" gives "C" for a
        // card, and a number ending in "L" stands for LoTW.
        c.kind = c.number.right(1);
        c.countryCode = text(credits, "CountryCode");
        c.call = text(credits, "Call");
        c.date = text(credits, "Date");
        c.band = text(credits, "Band");
        c.mode = text(credits, "Mode");
        c.logged = {text(credits, "LoggedCallsign"), text(credits, "LoggedDateTime"), text(credits, "LoggedBand"),
                    text(credits, "LoggedMode")};

        state_.set(6);
        // The credit number in the QSO is looked up first because it is the direct link. The
        // snapshot only serves as a fallback when no QSO carries the number.
        const QString byNumber = CriteriaEquals(QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber), c.number);
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits, theCriteria = ") + byNumber);
        dao::Recordset linked = qsos(byNumber);
        state_.set(7);
        if (!linked.eof()) {
            state_.set(8);
            // The entity is compared before anything is written, so a QSO of the wrong entity is
            // neither promoted nor copied into the credit's snapshot.
            if (GetQSOField(linked, Item::DXCCID) != c.countryCode) {
                Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits Entity mismatch"));
                creditEntry(c, QStringLiteral("unlinked DXCC Credit: was linked to QSO with mismatched DXCC entity"));
                return true;
            }
            state_.set(81);
            // The promotion is handled apart from the snapshot comparison, because a link can be
            // correct while the confirmation status still waits for its "V". The item is kept so
            // the entry written below can mention it.
            const int promoted = promotedItem(linked, c.kind);
            if (promoted >= 0) {
                state_.set(promoted == Item::QSL_Rcvd ? 83 : 82);
                linked.edit();
                linked.setValue(QSOFieldName(promoted), QStringLiteral("V"));
                StoreQSORecordset(linked);
                raiseProgress(linked);
            }
            state_.set(9);
            const LoggedQSO now = loggedQSO(linked);
            // The comparison is on text, so a snapshot that holds only "2019-05-04" differs from a
            // begin of "2019-05-04 13:22:00" and is replaced by the full value.
            const bool differs = now.call != c.logged.call || now.begin != c.logged.begin ||
                                 now.band != c.logged.band || now.mode != c.logged.mode;
            state_.set(10);
            if (differs) {
                state_.set(11);
                credits.edit();
                credits.setValue(QStringLiteral("LoggedCallsign"), now.call);
                credits.setValue(QStringLiteral("LoggedDateTime"), now.begin);
                credits.setValue(QStringLiteral("LoggedBand"), now.band);
                credits.setValue(QStringLiteral("LoggedMode"), now.mode);
                state_.set(12);
                // The status is worked out again from the credit's own call, date, band and mode
                // against the QSO's present values. The old status described the old snapshot and
                // may no longer hold.
                credits.setValue(QStringLiteral("LinkStatus"), linkStatusOf(c, now));
                state_.set(13);
                credits.update();
                state_.set(14);
                Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits: corrected QSO field mismatch"));
                // This entry shows the QSO's call, begin, band and mode, the values just copied
                // into the snapshot, whereas creditEntry() shows the credit's own.
                entry(c.number, now.call, c.countryCode, now.begin, now.band, now.mode,
                      withPromotion(QStringLiteral("repaired DXCC Credit to match logged QSO to which it's linked"),
                                    promoted));
            } else if (promoted >= 0) {
                // The snapshot was already right, so the promotion is the only change to report.
                // Without one, the credit passes silently.
                creditEntry(c, promotionText(promoted));
            }
            return false;
        }

        state_.set(20);
        const QString bySnapshot = snapshotCriteria(c);
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits, theCriteria = ") + bySnapshot);
        // The QSOs the snapshot describes; one already linked to another
        // credit is not taken from it.
        int free = 0, linkedElsewhere = 0;
        // Declared outside the block that fills it, because the bookmark taken in the loop is used
        // on this same recordset further down.
        dao::Recordset candidates;
        dao::Bookmark found;
        state_.set(21);
        // With an unreadable snapshot date no search is made. Both counters stay at zero and the
        // credit ends up as one whose QSO can't be found.
        if (!bySnapshot.isEmpty()) {
            candidates = qsos(bySnapshot);
            // The loop stops at the second free QSO, since two are enough to prove the match is
            // not unique. linkedElsewhere may then be incomplete, which does no harm because free
            // > 1 is tested before it.
            for (; !candidates.eof() && free < 2; candidates.moveNext()) {
                if (GetQSOField(candidates, Item::DXCCID) != c.countryCode)
                    continue;
                // A QSO that belongs to another credit does not spoil uniqueness. If one match is
                // taken and one is free, free is 1 and the free one gets the link.
                if (!GetQSOField(candidates, Item::APP_Varnoke_DXCCCreditNumber).isEmpty()) {
                    ++linkedElsewhere;
                } else if (++free == 1) {
                    // The loop moves on to look for a second match, so the position of the first
                    // is remembered.
                    found = candidates.bookmark();
                }
            }
        }
        state_.set(22);
        if (free == 1) {
            state_.set(23);
            // The search for a second match has moved the cursor beyond the one found, so it is
            // set back before the record is read or edited.
            candidates.setBookmark(found);
            const int promoted = promotedItem(candidates, c.kind);
            candidates.edit();
            // The link and the promotion go into the same edit and are stored together. The credit
            // row needs no change here, because this QSO was found by the very values its snapshot
            // holds.
            candidates.setValue(QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber), c.number);
            if (promoted >= 0)
                candidates.setValue(QSOFieldName(promoted), QStringLiteral("V"));
            StoreQSORecordset(candidates);
            state_.set(24);
            if (promoted >= 0)
                raiseProgress(candidates);
            Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits Repaired linked QSO"));
            creditEntry(c, withPromotion(QStringLiteral("repaired DXCC Credit's linked QSO"), promoted));
            return false;
        }
        // From here on the credit is given up. The three branches differ only in the reason
        // reported, with ambiguity taking precedence over a QSO held by another credit.
        if (free > 1) {
            state_.set(25);
            Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits can't repair linked QSO: not unique"));
            creditEntry(c, QStringLiteral("unlinked DXCC Credit: linked QSO not unique"));
        } else if (linkedElsewhere > 0) {
            state_.set(26);
            Common::DebugLog(
                QStringLiteral("CorvelModule.RepairDXCCCredits can't repair linked QSO: linked to another credit"));
            creditEntry(c, QStringLiteral("unlinked DXCC Credit: matching QSO is linked to another DXCC Credit"));
        } else {
            state_.set(26);
            Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits can't repair linked QSO: not found"));
            creditEntry(c, QStringLiteral("unlinked DXCC Credit: can't find linked QSO"));
        }
        return true;
    }

    // Acts on the row where the credits cursor stands, so it must directly follow the inspect()
    // call that asked for it.
    void unlink(dao::Recordset& credits) {
        state_.set(28);
        credits.edit();
        for (const char* field : kSnapshotFields)
            credits.setValue(QString::fromLatin1(field), QString());
        // With the status back at 0, inspect() skips this credit in later repairs until something
        // links it again.
        credits.setValue(QStringLiteral("LinkStatus"), static_cast<qint16>(DXCCCreditModule::NotLinked));
        credits.update();
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits: DXCC Credit unlinked"));
    }

    DXCCCreditRun& run_;
    dao::Database db_;
    QString sort_;
    int entries_ = 0;
    DXCCCreditState state_{"RepairDXCCCredits"};
    bool progressChanged_ = false;
};

// The credits' dynaset read again after the table changed under it (quietly
// on the way out of a failure).
void requeryCredits() {
    dao::Recordset& base = DXCCCreditBase();
    if (base.isOpen())
        base.requery();
}
void requeryCreditsQuietly() {
    // Called from catch blocks after the original error has been reported. A second exception here
    // would escape the handler, so it is swallowed.
    try {
        requeryCredits();
    } catch (const std::exception&) {
    }
}

// Every QSO that carries a credit number (through the index on it) has it
// cleared, one QSO at a time with pending events run after each; the states
// from 6 on: opening, counting, first QSO, editing, saving (and, when
// `nextState`, moving on as a state of its own), closing.
void clearQSOCreditNumbers(dao::Database& db, DXCCCreditState& state, bool nextState) {
    // The comparison with an empty text leaves out both empty and null numbers, so only QSOs that
    // really carry a link are edited and stored.
    const QString field = QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber);
    state.set(6);
    dao::Recordset qsos = db.openRecordset(kQSOTable, QLatin1Char('[') + field + QStringLiteral("] > ''"));
    state.set(7);
    const bool any = !qsos.isEmpty();
    if (any) {
        state.set(8);
        qsos.moveFirst();
    }
    while (any && !qsos.eof()) {
        state.set(9);
        qsos.edit();
        qsos.setValue(field, QString());
        state.set(10);
        StoreQSORecordset(qsos);
        // State numbers depend on the caller. When unlinking, 11 is the move to the next QSO and
        // 12 the closing; when deleting, the move has no number and 11 is the closing. The
        // procedure name in the trace tells them apart.
        if (nextState)
            state.set(11);
        qsos.moveNext();
        platform::forms::doEvents();
    }
    state.set(nextState ? 12 : 11);
    qsos.close();
}

// Every credit unlinked (its snapshot emptied, its link status 0) or
// deleted, one at a time with pending events run after each, then every
// QSO's credit number cleared. False after a reported failure.
bool removeLinks(const char* name, bool deleting) {
    // Unlinking and deleting share this body, and `name` keeps their traces and log texts apart.
    // `deleting` selects the row operation and the state numbering.
    DXCCCreditState state(name);
    const QString procedure = QStringLiteral("CorvelModule.") + QLatin1String(name);
    try {
        dao::Database db = GetLogDatabase();
        if (deleting)
            state.set(1);
        else
            Common::DebugLog(procedure + QStringLiteral(": start"));
        dao::Recordset& base = DXCCCreditBase();
        // Without an open shared recordset the table is opened directly, but only if the log has
        // one. Otherwise the default recordset stays closed and the test below skips the credit
        // loop.
        dao::Recordset credits = base.isOpen()                ? base.clone()
                                 : db.hasTable(kCreditTable) ? db.openRecordset(kCreditTable)
                                                             : dao::Recordset();
        if (credits.isOpen() && !credits.isEmpty()) {
            // Unlink: 1 credits present, 2 editing, 3 saving, 4 next; delete:
            // 2 credits present, 3 deleting, 4 next.
            state.set(deleting ? 2 : 1);
            if (deleting)
                Common::DebugLog(procedure + QStringLiteral(": start"));
            credits.moveFirst();
            while (!credits.eof()) {
                if (deleting) {
                    state.set(3);
                    // After the deletion the cursor still stands on the removed row, so the
                    // moveNext() below is needed before another row is touched.
                    credits.deleteRow();
                } else {
                    state.set(2);
                    credits.edit();
                    for (const char* field : kSnapshotFields)
                        credits.setValue(QString::fromLatin1(field), QString());
                    credits.setValue(QStringLiteral("LinkStatus"), static_cast<qint16>(DXCCCreditModule::NotLinked));
                    state.set(3);
                    credits.update();
                }
                state.set(4);
                credits.moveNext();
                platform::forms::doEvents();
            }
            credits.close();
            state.set(5);
            // The rows were changed through another recordset, so the shared one is read again
            // first and then put back into its sort order.
            requeryCredits();
            SortDXCCCredits();
        }
        // This runs even when the log has no credits, so numbers left behind in QSOs are cleared
        // as well. It comes after the credit loop, which means a failure there leaves the QSOs'
        // numbers untouched.
        clearQSOCreditNumbers(db, state, !deleting);
        Common::DebugLog(procedure + QStringLiteral(": complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, state.traceName());
        requeryCreditsQuietly();
        return false;
    }
}

} // namespace

QString DXCCCreditRepairEntry(int number, const QString& creditNumber, const QString& callsign,
                              const QString& entityCode, const QString& date, const QString& band,
                              const QString& mode, const QString& action) {
    // Any number that does not end in "C" is shown as LotW. An empty number, as in the abort
    // entry, leaves the column blank.
    const QString kind = creditNumber.isEmpty()                     ? QString()
                         : creditNumber.endsWith(QLatin1Char('C')) ? QStringLiteral("card")
                                                                    : QStringLiteral("LotW");
    // The kind letter is cut off because it has a column of its own: "1234C" prints as "1234" and
    // "card". For an empty number the length is -1, for which QString::left returns the whole,
    // here empty, string.
    const QString columns[8] = {QString::number(number), creditNumber.left(creditNumber.size() - 1), kind,
                                callsign,                entityCode,
                                date.left(10),           band,
                                mode};
    return repairColumns(columns, action);
}

QString DXCCCreditRepairHeading() {
    const QString headings[8] = {QStringLiteral("Number"),   QStringLiteral("DXCC QSO#"),   QStringLiteral("Confirm"),
                                 QStringLiteral("Callsign"), QStringLiteral("Entity Code"), QStringLiteral("Date"),
                                 QStringLiteral("Band"),     QStringLiteral("Mode")};
    return repairColumns(headings, QStringLiteral("Action"));
}

bool RepairDXCCCredits(DXCCCreditRun& run) {
    // Created before the try block so that the handler can still ask it for the failing state and
    // for whether progress has changed.
    Repair repair(run);
    try {
        const bool complete = repair.run();
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits: complete"));
        return complete;
    } catch (const std::exception& e) {
        Common::ReportError(e, repair.traceName());
        // QSOs promoted before the failure are already stored, so the displays are brought up to
        // date even though the pass did not finish.
        if (repair.progressChanged()) {
            RefreshProgress();
            FormatProgressGrid();
        }
        requeryCreditsQuietly();
        return false;
    }
}

// The run argument is not used: unlinking shows no progress and cannot be aborted through it.
bool UnlinkDXCCCredits(DXCCCreditRun&) { return removeLinks("UnlinkDXCCCredits", false); }

// Deleting removes the credit rows and also clears the credit numbers in the QSOs, so that no QSO
// points to a credit that is gone.
bool DeleteDXCCCredits(DXCCCreditRun&) { return removeLinks("DeleteDXCCCredits", true); }

} // namespace CorvelModule
