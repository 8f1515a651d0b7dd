// The download of the 5,000 credits as the Download button runs it: both
// passes over the 17 award pages (34 pages), the keys read from them, then
// one detail page per credit, each read and matched into the log's empty
// DXCCCredit table, and the download report written. The stand-in award
// account answers every page at once and never with "resource not found";
// were a page not found, its tries would follow without waits. Each credit
// is listed on the mixed page, its mode's and its band's, as the site lists
// it, and is collected once.
#include "DXCCCreditBenchCases.h"

#include "Checks.h"
#include "support/FakeLotwAccount.h"

#include "awards/credits/DXCCCreditDownload.h"
#include "logdb/logfile/LogFile.h"
#include "reports/credits/DXCCCreditReports.h"

#include <QHash>

namespace {

using namespace dxcccreditbench;

QString modeAward(const QString& mode) {
    if (mode == u"CW")
        return QStringLiteral("DXCC-CW");
    if (mode == u"PHONE")
        return QStringLiteral("DXCC-PH");
    return QStringLiteral("DXCC-RTTY");
}

QList<FakeLotwAccount::Credit> accountCredits(const std::vector<Credit>& credits) {
    QList<FakeLotwAccount::Credit> out;
    out.reserve(static_cast<qsizetype>(credits.size()));
    for (const Credit& c : credits) {
        FakeLotwAccount::Credit a;
        a.number = c.number();
        a.card = c.kind() == u'C';
        a.callsign = c.call;
        a.entity = c.entityName + QStringLiteral(" (") + c.entityCode + QLatin1Char(')');
        a.date = c.date;
        a.mode = c.mode;
        a.band = c.band;
        a.frequency = QString::number(c.freq, 'f', 3);
        a.awards = {QStringLiteral("DXCC-M"), modeAward(c.mode),
                    QStringLiteral("DXCC-") + c.band.left(c.band.size() - 1)};
        out << a;
    }
    return out;
}

} // namespace

void RunDXCCCreditDownloadBenchCases(const Log& log) {
    FakeLotwAccount account(accountCredits(log.credits));
    account.setBadLinks(false);
    const int credits = static_cast<int>(log.credits.size());
    std::vector<Measure> measured;
    QString outcome;
    for (int r = 0; r < runs(); ++r) {
        const int before = account.service().requestCount();
        Session session(log, account.baseURL());
        measured.push_back(measure([] { CorvelModule::RunDXCCCreditDownload(); }));
        const int requests = account.service().requestCount() - before;
        const int stored = countRows(session.db(), QStringLiteral("DXCCCredit"), QString());
        const QString last = CorvelModule::GetLogSetting(QStringLiteral("LastDXCCCreditDownload"));
        outcome = QStringLiteral("%1 requests, %2 credits stored, last download %3").arg(requests).arg(stored).arg(last);
        benchcheck::check(requests == 34 + credits,
                          QStringLiteral("download: %1 requests, not %2").arg(requests).arg(34 + credits));
        benchcheck::check(stored == credits,
                          QStringLiteral("download: %1 credits stored, not %2").arg(stored).arg(credits));
    }
    report("Download of the 5,000 credits", log.rows, measured, goal(log.rows, 60, 60), outcome);
}
