// AutoLink of the 5,000 downloaded, unlinked credits as the AutoLink button
// runs it (the backup it offers declined): both passes, one search of the
// log per credit, the QSO's confirmation promoted to "V" and its award
// progress updated, both sides of the link written, and the update report.
// Each card credit's QSO holds a received card and each LoTW credit's QSO a
// LoTW confirmation, so every credit of a QSO's own values links to it; the
// others (another callsign, another day, no QSO) match none. The cost per
// credit at the largest log is compared with the smallest's.
#include "BenchGoals.h"
#include "DXCCCreditBenchCases.h"

#include "Checks.h"

#include "logdb/Items.h"
#include "awards/credits/DXCCCreditLinking.h"
#include "reports/credits/DXCCCreditReports.h"

#include <cstdio>
#include <map>

namespace {

using namespace dxcccreditbench;

// The median AutoLink time per credit (ms) at each size.
std::map<int, double>& perCredit() {
    static std::map<int, double> figures;
    return figures;
}

void confirmationOfTheCredit(dao::Recordset& qso, const Credit& c) {
    const bool card = c.kind() == u'C';
    qso.setValue(::Item::QSL_Rcvd, card ? QStringLiteral("Y") : QStringLiteral("N"));
    qso.setValue(::Item::APP_Varnoke_LotW_QSL_RCVD, card ? QStringLiteral("N") : QStringLiteral("Y"));
    qso.setValue(::Item::APP_Varnoke_DXCCCreditNumber, QString());
}

} // namespace

void RunDXCCCreditLinkingBenchCases(const Log& log) {
    int ownValues = 0;
    for (const Credit& c : log.credits)
        ownValues += c.variant == Credit::Exact ? 1 : 0;
    std::vector<Measure> measured;
    QString outcome;
    for (int r = 0; r < runs(); ++r) {
        Session session(log, QString(), [&](dao::Database& db) {
            storeCredits(db, log.credits, false, {}, confirmationOfTheCredit);
        });
        measured.push_back(measure([] { CorvelModule::RunDXCCCreditUpdate(CorvelModule::AutoLinkCredits); }));
        dao::Database db = session.db();
        const int linked = countRows(db, QStringLiteral("DXCCCredit"), QStringLiteral("LinkStatus = 1"));
        const int dups = countRows(db, QStringLiteral("DXCCCredit"), QStringLiteral("Dup = 'Y'"));
        const int qsos = countRows(db, QStringLiteral("QSOs"), QStringLiteral("APP_Varnoke_DXCCCreditNumber <> ''"));
        const int verified = countRows(db, QStringLiteral("QSOs"),
                                       QStringLiteral("QSL_Rcvd = 'V' OR APP_Varnoke_LotW_QSL_RCVD = 'V'"));
        outcome = QStringLiteral("%1 credits linked, %2 duplicates, %3 QSOs linked, %4 QSOs verified")
                      .arg(linked)
                      .arg(dups)
                      .arg(qsos)
                      .arg(verified);
        benchcheck::check(linked == ownValues && qsos == ownValues && verified == ownValues && dups == 0,
                          QStringLiteral("AutoLink: %1 (%2 credits of their QSO's values)").arg(outcome).arg(ownValues));
    }
    benchgoals::flat(QStringLiteral("AutoLink of the 5,000 credits"), 1.5); // its cost per credit
    const double wall = report("AutoLink of the 5,000 credits", log.rows, measured, goal(log.rows, 14, 20), outcome);
    perCredit()[log.rows] = wall * 1000 / static_cast<double>(std::max<size_t>(1, log.credits.size()));
    const auto& figures = perCredit();
    if (figures.size() > 1) {
        const auto small = figures.begin();
        const auto large = std::prev(figures.end());
        const double ratio = small->second > 0 ? large->second / small->second : 0;
        std::printf("          AutoLink per credit: %.3f ms at %d, %.3f ms at %d: %.2fx (goal within 1.5x %s)\n",
                    small->second, small->first, large->second, large->first, ratio, ratio <= 1.5 ? "ok" : "MISSED");
    } else {
        std::printf("          AutoLink per credit: %.3f ms\n", perCredit()[log.rows]);
    }
    std::fflush(stdout);
}
