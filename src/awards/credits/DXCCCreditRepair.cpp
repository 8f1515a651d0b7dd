// Repair, unlinking and deletion of the links between the log's DXCC credits
// and the QSOs that earned them.
#include "awards/credits/DXCCCreditRepair.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/DXCCProgressUpdate.h"
#include "awards/RecomputeProgress.h"
#include "awards/SiblingProgressLink.h"
#include "awards/credits/DXCCCreditModule.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/QSORecord.h"
#include "logdb/QSORowStore.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reference/ModeTable.h"

#include <QTextStream>

#include <cmath>

namespace CorvelModule {

namespace {

const QString kCreditTable = QStringLiteral("DXCCCredit");
const QString kQSOTable = QStringLiteral("QSOs");

// The snapshot of the linked QSO a credit keeps.
const char* const kSnapshotFields[] = {"LoggedCallsign", "LoggedDateTime", "LoggedBand", "LoggedMode"};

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

LoggedQSO loggedQSO(const dao::Recordset& qso) {
    return {GetQSOField(qso, Item::Call),
            platform::ole::isoDateTime(qso.value(QSOFieldName(Item::QSO_Begin)).toDouble()),
            GetQSOField(qso, Item::Band), GetQSOField(qso, Item::Mode)};
}

struct RepairCredit {
    QString number, kind, countryCode, call, date, band, mode;
    LoggedQSO logged;
};

// The link status a QSO of these values gives the credit: 1 exact, 2 the
// call or the date differs, 3 the band differs or the mode does not count
// for the credit's mode.
qint16 linkStatusOf(const RepairCredit& credit, const LoggedQSO& qso) {
    qint16 status = DXCCCreditModule::ExactLink;
    if (qso.call != credit.call)
        status = DXCCCreditModule::MinorDiscrepancy;
    if (credit.date.size() == 10 ? credit.date != qso.begin.left(10) : credit.date != qso.begin)
        status = DXCCCreditModule::MinorDiscrepancy;
    if (qso.band != credit.band)
        status = DXCCCreditModule::MajorDiscrepancy;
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
    const QString status = GetQSOField(qso, item).trimmed();
    return status.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ||
                   status.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
               ? item
               : -1;
}

QString promotionText(int item) {
    return item == Item::QSL_Rcvd ? QStringLiteral("QSO's QSL_RCVD set to 'V'")
                                  : QStringLiteral("QSO's LotW_QSL_RCVD set to 'V'");
}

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
    double when = 0;
    if (!platform::ole::parse(credit.logged.begin.trimmed(), when))
        return QString();
    QString criteria = CriteriaEquals(QSOFieldName(Item::Call), credit.logged.call) + QStringLiteral(" AND ") +
                       CriteriaEquals(QSOFieldName(Item::Band), credit.logged.band) + QStringLiteral(" AND ") +
                       CriteriaEquals(QSOFieldName(Item::Mode), credit.logged.mode) + QStringLiteral(" AND [") +
                       QSOFieldName(Item::QSO_Begin) + QLatin1Char(']');
    if (credit.logged.begin.size() == 10) {
        const double day = std::floor(when);
        criteria += QStringLiteral(" BETWEEN ") + dateTimeLiteral(day) + QStringLiteral(" AND ") +
                    dateTimeLiteral(day + platform::ole::fromTime(23, 59, 59));
    } else {
        criteria += QStringLiteral(" = ") + dateTimeLiteral(when);
    }
    return criteria;
}

class Repair {
public:
    explicit Repair(DXCCCreditRun& run) : run_(run), db_(GetLogDatabase()) {
        try {
            if (LogRecordset().isOpen())
                sort_ = LogRecordset().sort();
        } catch (const std::exception&) {
            sort_.clear();
        }
    }

    bool run() {
        state_ = 1;
        dao::Recordset& base = DXCCCreditBase();
        dao::Recordset credits = base.isOpen() ? base.clone() : db_.openRecordset(kCreditTable);
        const int total = credits.recordCount();
        if (total == 0)
            return true;
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits: start"));
        run_.SetCaption(QStringLiteral("Inspecting ") + QString::number(total) + QStringLiteral(" DXCC Credits"));
        run_.SetProgress(0);
        state_ = 2;
        bool aborted = false;
        int processed = 0;
        for (credits.moveFirst(); !credits.eof();) {
            state_ = 3;
            if (run_.AbortRequested()) {
                entry(QString(), QString(), QString(), QString(), QString(), QString(),
                      QStringLiteral("repair aborted by the operator"));
                aborted = true;
                break;
            }
            inspect(credits);
            state_ = 29;
            credits.moveNext();
            ++processed;
            run_.SetProgress(static_cast<int>(1000LL * processed / total));
        }
        state_ = 30;
        if (progressChanged_) {
            RefreshProgress();
            FormatProgressGrid();
        }
        if (base.isOpen())
            base.requery();
        return !aborted;
    }

    int state() const { return state_; }
    bool progressChanged() const { return progressChanged_; }

private:
    void entry(const QString& number, const QString& call, const QString& entity, const QString& date,
               const QString& band, const QString& mode, const QString& action) {
        run_.ReportLine(DXCCCreditRepairEntry(++entries_, number, call, entity, date, band, mode, action));
    }
    void creditEntry(const RepairCredit& c, const QString& action) {
        entry(c.number, c.call, c.countryCode, c.date, c.band, c.mode, action);
    }

    dao::Recordset qsos(const QString& criteria) { return db_.openRecordset(kQSOTable, criteria, sort_); }

    // After a promotion: the QSO's DXCC progress raised inside a notice
    // to the spot collector.
    void raiseProgress(dao::Recordset& qso) {
        SiblingProgressLink& siblings = Link<SiblingProgressLink>::current();
        siblings.StartPelvatchProgressUpdate();
        UpdateProgress(qso, false, true, false);
        siblings.CompletePelvatchProgressUpdate();
        progressChanged_ = true;
    }

    void inspect(dao::Recordset& credits) {
        state_ = 4;
        const dao::Value linkStatus = credits.value(QStringLiteral("LinkStatus"));
        const dao::Value dup = credits.value(QStringLiteral("Dup"));
        if (linkStatus.isNull() || dup.isNull() || linkStatus.toLongLong() == 0 ||
            dup.toString() == QLatin1String("Y"))
            return;
        state_ = 5;
        RepairCredit c;
        c.number = text(credits, "ARRLQSONumber");
        // A credit without a number is left as it is: no QSO can carry its link.
        if (c.number.trimmed().isEmpty())
            return;
        c.kind = c.number.right(1);
        c.countryCode = text(credits, "CountryCode");
        c.call = text(credits, "Call");
        c.date = text(credits, "Date");
        c.band = text(credits, "Band");
        c.mode = text(credits, "Mode");
        c.logged = {text(credits, "LoggedCallsign"), text(credits, "LoggedDateTime"), text(credits, "LoggedBand"),
                    text(credits, "LoggedMode")};

        state_ = 6;
        const QString byNumber = CriteriaEquals(QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber), c.number);
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits, theCriteria = ") + byNumber);
        dao::Recordset linked = qsos(byNumber);
        state_ = 7;
        if (!linked.eof()) {
            state_ = 8;
            if (GetQSOField(linked, Item::DXCCID) != c.countryCode) {
                Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits Entity mismatch"));
                creditEntry(c, QStringLiteral("unlinked DXCC Credit: was linked to QSO with mismatched DXCC entity"));
                unlink(credits);
                return;
            }
            state_ = 81;
            const int promoted = promotedItem(linked, c.kind);
            if (promoted >= 0) {
                state_ = promoted == Item::QSL_Rcvd ? 83 : 82;
                linked.edit();
                linked.setValue(QSOFieldName(promoted), QStringLiteral("V"));
                StoreQSORecordset(linked);
                raiseProgress(linked);
            }
            state_ = 9;
            const LoggedQSO now = loggedQSO(linked);
            if (now.call != c.logged.call || now.begin != c.logged.begin || now.band != c.logged.band ||
                now.mode != c.logged.mode) {
                state_ = 11;
                credits.edit();
                credits.setValue(QStringLiteral("LoggedCallsign"), now.call);
                credits.setValue(QStringLiteral("LoggedDateTime"), now.begin);
                credits.setValue(QStringLiteral("LoggedBand"), now.band);
                credits.setValue(QStringLiteral("LoggedMode"), now.mode);
                state_ = 12;
                credits.setValue(QStringLiteral("LinkStatus"), linkStatusOf(c, now));
                state_ = 13;
                credits.update();
                Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits: corrected QSO field mismatch"));
                entry(c.number, now.call, c.countryCode, now.begin, now.band, now.mode,
                      withPromotion(QStringLiteral("repaired DXCC Credit to match logged QSO to which it's linked"),
                                    promoted));
            } else if (promoted >= 0) {
                creditEntry(c, promotionText(promoted));
            }
            return;
        }

        state_ = 20;
        const QString bySnapshot = snapshotCriteria(c);
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits, theCriteria = ") + bySnapshot);
        // The QSOs the snapshot describes; one already linked to another
        // credit is not taken from it.
        int free = 0, linkedElsewhere = 0;
        dao::Recordset candidates;
        dao::Bookmark found;
        state_ = 21;
        if (!bySnapshot.isEmpty()) {
            candidates = qsos(bySnapshot);
            for (; !candidates.eof() && free < 2; candidates.moveNext()) {
                if (GetQSOField(candidates, Item::DXCCID) != c.countryCode)
                    continue;
                if (!GetQSOField(candidates, Item::APP_Varnoke_DXCCCreditNumber).isEmpty()) {
                    ++linkedElsewhere;
                } else if (++free == 1) {
                    found = candidates.bookmark();
                }
            }
        }
        state_ = 22;
        if (free == 1) {
            state_ = 23;
            candidates.setBookmark(found);
            const int promoted = promotedItem(candidates, c.kind);
            candidates.edit();
            candidates.setValue(QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber), c.number);
            if (promoted >= 0)
                candidates.setValue(QSOFieldName(promoted), QStringLiteral("V"));
            StoreQSORecordset(candidates);
            state_ = 24;
            if (promoted >= 0)
                raiseProgress(candidates);
            Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits Repaired linked QSO"));
            creditEntry(c, withPromotion(QStringLiteral("repaired DXCC Credit's linked QSO"), promoted));
            return;
        }
        if (free > 1) {
            state_ = 25;
            Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits can't repair linked QSO: not unique"));
            creditEntry(c, QStringLiteral("unlinked DXCC Credit: linked QSO not unique"));
        } else if (linkedElsewhere > 0) {
            state_ = 26;
            Common::DebugLog(
                QStringLiteral("CorvelModule.RepairDXCCCredits can't repair linked QSO: linked to another credit"));
            creditEntry(c, QStringLiteral("unlinked DXCC Credit: matching QSO is linked to another DXCC Credit"));
        } else {
            state_ = 26;
            Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits can't repair linked QSO: not found"));
            creditEntry(c, QStringLiteral("unlinked DXCC Credit: can't find linked QSO"));
        }
        unlink(credits);
    }

    void unlink(dao::Recordset& credits) {
        state_ = 28;
        credits.edit();
        for (const char* field : kSnapshotFields)
            credits.setValue(QString::fromLatin1(field), QString());
        credits.setValue(QStringLiteral("LinkStatus"), static_cast<qint16>(DXCCCreditModule::NotLinked));
        credits.update();
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits: DXCC Credit unlinked"));
    }

    DXCCCreditRun& run_;
    dao::Database db_;
    QString sort_;
    int entries_ = 0;
    int state_ = 0;
    bool progressChanged_ = false;
};

// Every QSO's credit number cleared, in one statement through the index on it.
void clearQSOCreditNumbers(dao::Database& db) {
    const QString field = QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber);
    db.setFieldWhere(kQSOTable, QLatin1Char('[') + field + QStringLiteral("] > ''"), field, dao::Value::null());
}

// The credits' dynaset read again after the table changed under it (quietly
// on the way out of a failure).
void requeryCredits() {
    dao::Recordset& base = DXCCCreditBase();
    if (base.isOpen())
        base.requery();
}
void requeryCreditsQuietly() {
    try {
        requeryCredits();
    } catch (const std::exception&) {
    }
}

// Every credit unlinked (its snapshot emptied, its link status 0) or
// deleted, each field or the deletion in one statement, then every QSO's
// credit number cleared. False after a reported failure.
bool removeLinks(const QString& name, bool deleting) {
    int state = 0;
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.") + name + QStringLiteral(": start"));
        dao::Database db = GetLogDatabase();
        state = 1;
        if (db.hasTable(kCreditTable)) {
            state = 2;
            if (deleting) {
                db.deleteWhere(kCreditTable, QString());
            } else {
                for (const char* field : kSnapshotFields)
                    db.setFieldWhere(kCreditTable, QString(), QString::fromLatin1(field), QString());
                db.setFieldWhere(kCreditTable, QString(), QStringLiteral("LinkStatus"),
                                 static_cast<qint16>(DXCCCreditModule::NotLinked));
            }
            requeryCredits();
        }
        state = 6;
        clearQSOCreditNumbers(db);
        Common::DebugLog(QStringLiteral("CorvelModule.") + name + QStringLiteral(": complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.") + name + QStringLiteral(", State = ") +
                                   QString::number(state));
        requeryCreditsQuietly();
        return false;
    }
}

} // namespace

QString DXCCCreditRepairEntry(int number, const QString& creditNumber, const QString& callsign,
                              const QString& entityCode, const QString& date, const QString& band,
                              const QString& mode, const QString& action) {
    const QString kind = creditNumber.isEmpty()                     ? QString()
                         : creditNumber.endsWith(QLatin1Char('C')) ? QStringLiteral("card")
                                                                    : QStringLiteral("LotW");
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
    Repair repair(run);
    try {
        const bool complete = repair.run();
        Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits: complete"));
        return complete;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RepairDXCCCredits, State = ") +
                                   QString::number(repair.state()));
        if (repair.progressChanged()) {
            RefreshProgress();
            FormatProgressGrid();
        }
        requeryCreditsQuietly();
        return false;
    }
}

bool UnlinkDXCCCredits(DXCCCreditRun&) { return removeLinks(QStringLiteral("UnlinkDXCCCredits"), false); }

bool DeleteDXCCCredits(DXCCCreditRun&) { return removeLinks(QStringLiteral("DeleteDXCCCredits"), true); }

} // namespace CorvelModule
