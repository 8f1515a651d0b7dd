#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QFile;
class QSORecord;

// Club Log's OQRS: the requests other stations placed for the operator's
// QSL cards, downloaded from Club Log (or read from a file the operator
// already has), each matched to one logged QSO and marked there as
// requested, with the problems listed in the OQRS report.
namespace ClubLogModule {

// The counter fed with each piece of the reply as it arrives: it counts the
// records by their end tags (any case), keeps the text before the header's
// end tag, and tells of a tag whose length is missing. Only the text not yet
// consumed is kept: the header until its end, then at most one record.
class OQRSCounter {
public:
    // Told of a tag that gives no usable length: the tag's text, then the
    // reply's text not yet read from it on.
    std::function<void(const QString&)> onProblem;
    // Told the count after each record.
    std::function<void(int)> onCount;

    void feed(const QString& piece);
    int count() const { return count_; }
    const QString& header() const { return header_; }
    bool headerSeen() const { return headerSeen_; }

private:
    QString buffer_;
    QString header_;
    bool headerSeen_ = false;
    int count_ = 0;
    // Where the scan goes on when the buffer is kept whole (the header).
    qsizetype resume_ = 0;
};

// The end-of-record tags of the text, in any case.
int CountOQRSRecords(const QString& text);

// The getadif body: the account (the password and every value encoded),
// and, unless ranged is false, the start day of the stamp ("yyyy-mm-dd
// hh:nn:ss") to today's UTC day (numbers without padding).
QByteArray OQRSBody(const QString& callsign, bool ranged, double start, double today);

// The address laid out on lines (CR LF between them) as the card wants it;
// more than 20 parts are told to invalid and the address comes back as given.
QString FormatAddress(const QString& address, const std::function<void(const QString&)>& invalid);

// The OQRS report of a run: created with its heading at the first problem,
// one line per problem, closed by its owner on every way out.
class OQRSReport {
public:
    OQRSReport(QString pathname, QString stationCallsign, double reportDate, QString header);
    ~OQRSReport();
    OQRSReport(const OQRSReport&) = delete;
    OQRSReport& operator=(const OQRSReport&) = delete;

    // One problem line for the record (its date, time, call, band, mode,
    // station in their columns, then the text).
    void problem(const QSORecord& record, const QString& text);
    void setHeader(const QString& header) { header_ = header; }
    bool created() const { return file_ != nullptr; }
    int problems() const { return problems_; }
    void close();
    const QString& pathname() const { return pathname_; }

private:
    QString pathname_, station_, header_;
    double date_;
    std::unique_ptr<QFile> file_;
    int problems_ = 0;
};

// The marks an OQRS run may set (the per-log OQRS options).
struct OQRSMarks {
    bool paper = false, eqsl = false, lotw = false;
};

// What one request did to the log.
enum class OQRSOutcome { Marked, Unchanged, Problem };

// Matches the request in the record to one QSO of the log (call, band, the
// nearest start within 16 minutes, the mode the same or both digital) and
// marks it; problems go to the report. The comment is appended after " | "
// (kept out, and listed, when the item cannot hold it).
OQRSOutcome ProcessOQRSRecord(const QSORecord& record, const OQRSMarks& marks, OQRSReport& report);

// The record step of the run under way: the record the tokenizer just read
// from the run's file (nothing when no run reads one).
void ProcessCurrentOQRSRecord(const QSORecord& record);

// The run's tallies.
struct OQRSRun {
    int received = 0;  // requests downloaded or counted
    int processed = 0; // requests read from the file
    int marked = 0;
    int problems = 0;
    bool aborted = false;
    // Why the stamp stays ("" when the run moved it on).
    QString stampHeld;
};

// The QSL tab's "Download OQRS": shift 2 (CTRL) downloads every request,
// 4 (ALT) processes a file the operator chooses, otherwise the requests
// since OQRSGetQSLDate are downloaded. aborted is polled between steps.
OQRSRun ProcessOQRSRequests(int shift, const std::function<bool()>& aborted);

// The inbound OQRS file and the report's pathname for a run at date.
QString InboundOQRSFilename();
QString OQRSReportFilename(double date);

} // namespace ClubLogModule
