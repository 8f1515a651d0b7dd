#pragma once

#include "online/ConfirmationDownloader.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <functional>

// Club Log's confirmations: the matches Club Log reports for the operator's
// uploaded QSOs, read from the one line of its reply and recorded in the
// QSOs of the Log Page Display they confirm.
namespace ClubLogModule {

// One match as the reply gives it, its band and mode already as the log
// names them.
struct ClubLogMatch {
    QString call, dxcc, begin, band, mode;
};

enum class MatchesRead { Read, NoNew, Malformed, TooManyFields, Aborted };

// The matches of the reply's first line ("[[...],[...]]"), each handed to
// each in order; each returns false to stop (an abort). Fewer than 5
// characters is NoNew, a line not between "[[" and "]]" Malformed, a sixth
// value in a record TooManyFields (partialCall then holds the record's call
// so far); matches before it were handed on.
MatchesRead ReadMatches(const QString& line, const std::function<bool(const ClubLogMatch&)>& each,
                        QString* partialCall = nullptr);
// The band of a match's wavelength number ("20" 20M, "70" 70CM).
QString MatchBand(const QString& number);
// A match's mode as the log names it (USB and LSB SSB, BPSK31 PSK31...).
QString MatchMode(const QString& mode);

// The matches query: the account, the key and, unless full, the start date
// (the later of 1945-01-01 and the stamp's day before). logForm gets the
// query as the debug log may show it (password masked, no key).
QString MatchesQuery(bool full, double stamp, QString* logForm);

// Club Log's matches as a confirmation download: Club Log asks its matches
// by query items, the start date among them, so the stamp FetchSince takes
// is the matches query (MatchesQuery's); logForm is the query as the debug
// log shows it. The fetch deletes the old matches file, downloads the reply
// into it and returns; a failure is named in the result as the operator is
// to read it (FailureTitle the title it goes under), Club Log's error page
// shown outside Sync All. The fetch writes nothing to the log: the import
// applies the file's matches.
class MatchesDownloader final : public Online::ConfirmationDownloader {
public:
    MatchesDownloader(QString file, QString logForm) : file_(std::move(file)), logForm_(std::move(logForm)) {}
    Online::FetchResult FetchSince(const QString& query, const Online::AbortSignal& aborted) override;
    const QString& FailureTitle() const { return failureTitle_; }

private:
    QString file_, logForm_, failureTitle_;
};

// The QSO a match at the begin confirms among those the Log Page Display
// shows (the log recordset's filter, in its order): of the QSOs of the
// match's call and band within 16 minutes (both ends included), the one at
// the begin, else the first whose mode agrees with the match's (the digital
// modes agree with each other), else the first; positioned in rs, others
// the number of the other QSOs within the minutes. False when there is none.
bool FindConfirmedQSO(const ClubLogMatch& match, double begin, dao::Recordset& rs, int* others);

// What one run of the import did.
struct MatchesRun {
    int records = 0, updated = 0, errors = 0, notes = 0, confirmations = 0;
    // The records the reply holds (its "]" inside the outer brackets).
    int expected = 0;
    MatchesRead read = MatchesRead::Read;
    // The call so far of the record with a sixth value (TooManyFields).
    QString partialCall;
    bool aborted = false;
};

// What the import asks of the window that shows it: whether Abort was
// pressed (polled between the records), the number of records once the
// line is known to hold matches, and the records processed so far.
struct MatchesProgress {
    std::function<bool()> aborted;
    std::function<void(int expected)> started;
    std::function<void(int records, int expected)> processed;
    // What Club Log answered and what the run keeps, added to the results
    // line of a reply that is no list of matches.
    QString unreadable;
};

// Applies the matches of the reply's first line to the QSOs the Log Page
// Display shows (the log recordset's filter, in its order), each QSO
// stored through Online::StoreConfirmedQSO in one write batch, the results
// written to the open results file: the error and note lines of the
// records, the line of an early end (nothing new, a line not between "[["
// and "]]" with progress.unreadable, a record with a sixth value); an
// abort's line is the progress window's. The end lines of a run that read
// its matches are the caller's.
MatchesRun ImportMatches(const QString& line, const MatchesProgress& progress);

} // namespace ClubLogModule
