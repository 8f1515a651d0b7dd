#pragma once

// The cases of bench_dxcccredits, each in its own file and joined to the
// bench when the file is there (see bench/CMakeLists.txt), and what they
// share: the generated log, the 5,000 credits drawn from its QSOs, the
// program started on a fresh copy of the log for every run, and the figures.
//
// Every run of a case starts the program anew on a fresh copy of the cached
// log (prepared as the case asks before the program opens it), so that each
// run does the same work; a case's figure is the median of its runs, printed
// with its goal, and goes into the goals table printed at the end.
#include "awards/credits/DXCCCreditRun.h"
#include "platform/dao/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace dxcccreditbench {

constexpr int kCredits = 5000;

// One credit of the award account, drawn from a QSO of the log.
struct Credit {
    enum Variant {
        Exact,     // the QSO's own values
        OtherCall, // the award desk's callsign differs (a minor link)
        OtherDate, // granted for the day after the QSO (a minor link)
        NoQSO,     // no QSO of the log has it
    };
    QString key;        // the number and the kind: "C" a card, "L" LoTW
    QString call;       // as the award desk recorded it
    QString entityCode; // the DXCC entity code
    QString entityName; // the entity's name on the detail page
    QString date;       // "yyyy-mm-dd" for a card, "yyyy-mm-dd hh:nn:ss" for LoTW
    QString band;       // "20M"
    QString mode;       // "CW", "PHONE" or "DATA"
    double freq = 0;    // MHz
    Variant variant = Exact;
    int index = 0; // in the order drawn, from 0
    // The QSO it was drawn from (its number 0 for NoQSO) and that QSO's
    // values, the snapshot a link to it holds.
    int qsoNumber = 0;
    QString loggedCall, loggedBegin, loggedBand, loggedMode;
    double begin = 0; // the QSO's begin at its whole second (loggedBegin)
    QString number() const { return key.left(key.size() - 1); }
    QChar kind() const { return key.back(); }
    QString prefix; // the entity's DXCC prefix
};

// The generated log of one size and its credits.
struct Log {
    int rows = 0;
    QString cached; // the recomputed log as generated (never changed)
    std::vector<Credit> credits;
};

// A run handed to the credit operations: keeps the account's lines, counts
// the progress calls, never asks for an abort.
class BenchRun final : public CorvelModule::DXCCCreditRun {
public:
    void SetCaption(const QString&) override { ++captions; }
    void SetProgress(int) override { ++progress; }
    void ReportLine(const QString& line) override { lines.append(line); }
    QStringList lines;
    int captions = 0;
    int progress = 0;
};

// The program on a fresh copy of the log: `prepare` runs on the copy before
// the program opens it (rows a case needs in place), then the main window is
// started with the LoTW login, the DXCC account and LoTW at `lotwBaseURL`
// (none answering when empty), ready for one run of a case. The destructor
// closes the program.
class Session {
public:
    Session(const Log& log, const QString& lotwBaseURL, const std::function<void(dao::Database&)>& prepare = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // The open log (the program's connection).
    dao::Database db() const;
    QString logPathname() const { return pathname_; }

private:
    QString pathname_;
};

// What one run of a case measured.
struct Measure {
    double wall = 0;     // s
    double cpu = 0;      // s of the whole process
    double peakGrowth = 0; // MB: the peak resident memory during the run over the memory before it
};

// Runs fn once, timed, the peak memory counted from its start.
Measure measure(const std::function<void()>& fn);

// The median of the runs printed (wall, CPU, peak growth, the outcome of
// the last run) beside the goal, and recorded in the goals table. Returns
// the median wall time.
double report(const char* operation, int rows, const std::vector<Measure>& runs, double goalSeconds,
              const QString& outcome);

// The goal of an operation at the size: the first below 1,000,000 QSOs,
// the second from there on.
inline double goal(int rows, double small, double large) { return rows >= 1000000 ? large : small; }

// The number of runs of each case (the bench's third argument).
int runs();

// Rows of a table of the open log that meet the criteria.
int countRows(dao::Database db, const QString& table, const QString& criteria);

// The credits written into the DXCCCredit table of the copy, in one
// transaction: unlinked as a download leaves them, or linked to their QSOs
// as AutoLink and the window's Link leave them (the snapshot of the QSO in
// the credit, "exact" for a credit of the QSO's own values and "minor" for
// the others, and the credit's number in the QSO). creditEdit changes a
// credit's row after it is written, qsoEdit the QSO of a credit (a credit
// drawn from one) besides.
using CreditEdit = std::function<void(dao::Recordset& rs, const Credit& credit)>;
void storeCredits(dao::Database& db, const std::vector<Credit>& credits, bool linked,
                  const CreditEdit& creditEdit = {}, const CreditEdit& qsoEdit = {});

// Edits the log's QSOs of the given numbers (APP_Varnoke_QSO_NUMBER), each
// saved with its dates as every save leaves them, in one transaction.
void editQSOs(dao::Database& db, const QList<int>& numbers,
              const std::function<void(dao::Recordset& qso, int number)>& edit);

} // namespace dxcccreditbench

// The download of the 5,000 credits from the fake award account (34 award
// pages and 5,000 detail pages) into an empty table.
void RunDXCCCreditDownloadBenchCases(const dxcccreditbench::Log& log);
// Matching alone: the 5,000 credits' values into an empty table and into the
// table holding them, without HTTP.
void RunDXCCCreditMatchBenchCases(const dxcccreditbench::Log& log);
// AutoLink of the 5,000 unlinked credits; the per-credit cost at each size.
void RunDXCCCreditLinkingBenchCases(const dxcccreditbench::Log& log);
// The repair of 5,000 links.
void RunDXCCCreditRepairBenchCases(const dxcccreditbench::Log& log);
// The verification report against a status page of the log's entities.
void RunDXCCCreditVerificationBenchCases(const dxcccreditbench::Log& log);
