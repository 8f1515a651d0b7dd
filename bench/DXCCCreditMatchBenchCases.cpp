// The matching of downloaded credits alone, without HTTP: the 5,000 credits'
// values handed to the matching one after another as the download's detail
// phase hands them, into the log's empty DXCCCredit table (every credit
// added), into the table then holding them (every credit found by its key,
// nothing changed), and with new keys (every credit found by its content and
// renumbered, the QSO carrying the old number looked for).
#include "DXCCCreditBenchCases.h"

#include "Checks.h"

#include "awards/credits/DXCCCreditDetail.h"

#include <QCoreApplication>
#include <QSet>

namespace {

using namespace dxcccreditbench;

CorvelModule::DXCCCreditValues valuesOf(const Credit& c) {
    CorvelModule::DXCCCreditValues v;
    v.callsign = c.call;
    v.entityCode = c.entityCode;
    v.date = c.date;
    v.mode = c.mode;
    v.band = c.band;
    v.frequency = c.freq;
    v.hasFrequency = c.freq > 0;
    return v;
}

struct MatchPass {
    const char* operation;
    bool renumbered;
};

} // namespace

void RunDXCCCreditMatchBenchCases(const Log& log) {
    std::vector<CorvelModule::DXCCCreditValues> values;
    for (const Credit& c : log.credits)
        values.push_back(valuesOf(c));
    // The three passes run in this order on one log: each leaves the table
    // the next starts from.
    const MatchPass passes[] = {{"Matching alone, into an empty table", false},
                                {"Matching alone, into a full table", false},
                                {"Matching alone, renumbered credits", true}};
    const int credits = static_cast<int>(log.credits.size());
    std::vector<Measure> measured[3];
    QString outcomes[3];
    for (int r = 0; r < runs(); ++r) {
        Session session(log, QString());
        for (int p = 0; p < 3; ++p) {
            CorvelModule::DXCCCreditDownloadTally tally;
            tally.existing = countRows(session.db(), QStringLiteral("DXCCCredit"), QString());
            bool logChanged = false;
            QSet<QString> stored;
            BenchRun run;
            measured[p].push_back(measure([&] {
                for (size_t i = 0; i < log.credits.size(); ++i) {
                    const Credit& c = log.credits[i];
                    const QString key = passes[p].renumbered ? c.number() + QStringLiteral("0") + c.kind() : c.key;
                    CorvelModule::MatchDXCCCredit(key, c.kind(), values[i], tally, logChanged, stored, run);
                }
            }));
            const int rows = countRows(session.db(), QStringLiteral("DXCCCredit"), QString());
            outcomes[p] = QStringLiteral("%1 added, %2 exact, %3 renumbered, %4 multiple; %5 rows, %6 notes")
                              .arg(tally.added)
                              .arg(tally.exact)
                              .arg(tally.numberUpdated)
                              .arg(tally.multiple)
                              .arg(rows)
                              .arg(run.lines.size());
            const int expected = p == 0 ? tally.added : p == 1 ? tally.exact : tally.numberUpdated;
            benchcheck::check(expected == credits && rows == credits,
                              QString::fromLatin1(passes[p].operation) + QStringLiteral(": ") + outcomes[p]);
            QCoreApplication::processEvents();
        }
    }
    for (int p = 0; p < 3; ++p)
        report(passes[p].operation, log.rows, measured[p], goal(log.rows, 2, 2), outcomes[p]);
}
