// The repair of 5,000 links as the Repair button runs it (its question
// answered Yes): every linked credit's QSO found again by the credit's
// number, or by the credit's snapshot when no QSO carries it, either side
// repaired, and the repair report. The links are as linking leaves them
// (the QSO's confirmation already "V", its begin at a whole second as a
// logged QSO's), with the faults a log gathers: two links in 25 whose QSO
// lost the credit's number, two whose snapshot is stale, two whose QSO's
// confirmation is still "Y", and the credits of no QSO, whose snapshot
// matches nothing.
#include "DXCCCreditBenchCases.h"

#include "Checks.h"

#include "logdb/Items.h"
#include "reports/credits/DXCCCreditReports.h"

namespace {

using namespace dxcccreditbench;

enum Fault { NoFault, LostNumber, StaleSnapshot, Unpromoted };

Fault faultOf(const Credit& c) {
    switch (c.index % 25) {
    // (Each a card credit's and a LoTW credit's: the kind repeats every five.)
    case 5:
    case 8: return LostNumber;
    case 9:
    case 11: return StaleSnapshot;
    case 13:
    case 16: return Unpromoted;
    default: return NoFault;
    }
}

void creditSide(dao::Recordset& rs, const Credit& c) {
    if (c.variant == Credit::NoQSO)
        rs.setValue(QStringLiteral("LoggedCallsign"), c.call);
    else if (faultOf(c) == StaleSnapshot)
        rs.setValue(QStringLiteral("LoggedMode"), QStringLiteral("AM"));
}

void qsoSide(dao::Recordset& qso, const Credit& c) {
    // The QSO begun at the whole second its snapshot holds.
    qso.setValue(::Item::QSO_Begin, dao::Value::date(c.begin));
    const bool card = c.kind() == u'C';
    const QString confirmation = faultOf(c) == Unpromoted ? QStringLiteral("Y") : QStringLiteral("V");
    qso.setValue(card ? ::Item::QSL_Rcvd : ::Item::APP_Varnoke_LotW_QSL_RCVD, confirmation);
    if (faultOf(c) == LostNumber)
        qso.setValue(::Item::APP_Varnoke_DXCCCreditNumber, QString());
}

} // namespace

void RunDXCCCreditRepairBenchCases(const Log& log) {
    int ofQSOs = 0;
    for (const Credit& c : log.credits)
        ofQSOs += c.variant == Credit::NoQSO ? 0 : 1;
    std::vector<Measure> measured;
    QString outcome;
    for (int r = 0; r < runs(); ++r) {
        Session session(log, QString(),
                        [&](dao::Database& db) { storeCredits(db, log.credits, true, creditSide, qsoSide); });
        measured.push_back(measure([] { CorvelModule::RunDXCCCreditRepair(0); }));
        dao::Database db = session.db();
        const int linked = countRows(db, QStringLiteral("DXCCCredit"), QStringLiteral("LinkStatus > 0"));
        const int stale = countRows(db, QStringLiteral("DXCCCredit"), QStringLiteral("LoggedMode = 'AM'"));
        const int qsos = countRows(db, QStringLiteral("QSOs"), QStringLiteral("APP_Varnoke_DXCCCreditNumber <> ''"));
        const int unpromoted = countRows(
            db, QStringLiteral("QSOs"),
            QStringLiteral("(APP_Varnoke_DXCCCreditNumber LIKE '*C' AND QSL_Rcvd = 'Y') OR "
                           "(APP_Varnoke_DXCCCreditNumber LIKE '*L' AND APP_Varnoke_LotW_QSL_RCVD = 'Y')"));
        outcome = QStringLiteral("%1 credits linked, %2 QSOs linked, %3 stale snapshots, %4 unpromoted QSOs")
                      .arg(linked)
                      .arg(qsos)
                      .arg(stale)
                      .arg(unpromoted);
        benchcheck::check(linked == ofQSOs && qsos == ofQSOs && stale == 0 && unpromoted == 0,
                          QStringLiteral("repair: %1 (%2 credits of a QSO)").arg(outcome).arg(ofQSOs));
    }
    report("Repair of 5,000 links", log.rows, measured, goal(log.rows, 8, 10), outcome);
}
