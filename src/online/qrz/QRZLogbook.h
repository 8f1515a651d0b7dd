#pragma once

#include "logdb/qso/QSORecord.h"
#include "online/ConfirmationDownloader.h"
#include "online/QSOUploader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>

namespace Online {
class RequestChannel;
}
namespace platform::net {
class InetControl;
}
namespace dao {
class Recordset;
}

// The QRZ logbook's client: the record a QSO travels as, the one request
// channel to the logbook's API (insert and delete), the single-QSO upload and
// deletion, and the helpers of a synchronisation run.
namespace QRZModule {

// ---- The record ------------------------------------------------------------
// The QRZ logbook's ADIF record of a logged QSO, ending "<EOR> " and a CR.
// Values are held in Windows-1252 (a character the page lacks is "?"), so
// that each field's length counts the bytes sent. "" when the QSO's begin is
// no date (the error log then names the date text and the callsign).
QString QRZADIF(const QSORecord& qso);
// The same record of the main window's current QSO (its item boxes); a begin
// that is no date is reported under QRZModule.QRZCurrentADIF and gives "".
QString QRZCurrentADIF();

// The "Export ADIF for QRZ" file: its four header lines, written to the ADIF
// export's open file, and one QSO's record as a line of it. False when the
// QSO got no line (its record could not be built, or the write failed; the
// error log says why), so that only QSOs in the file are marked uploaded.
void WriteExportHeader();
bool ExportADIFRecord(const QSORecord& qso);

// ---- The request channel ---------------------------------------------------
// The logbook's API address ("<Services\QRZLogbookBaseURL>/api").
QString LogbookEndpoint();
// The channel and its transfer control (tests shorten the channel's times).
Online::RequestChannel& Channel();
platform::net::InetControl& ChannelControl();

// Inserts one QSO (replacement allowed) into the logbook whose key is given,
// waiting for the reply: "Inserted", "Replaced", the logbook's REASON, "No
// LogID", "" (a log ID but no result), "NoResponse", "TimeOut", "Aborted"
// (the long operations' abort flag), or why nothing was sent (a request
// already pending, an address that may not carry the key). Only a whole
// answer of a success status inserts: any other answer gives the reason it
// states, else "QRZ's reply could not be read (<its status>)".
QString SendQSO(const QString& stationCallsign, const QString& key, const QString& adif);
// Deletes the logbook's QSO of the log ID (digits only, checked by the
// caller): "Deleted", "Failed" (any other reply, and any answer of a failed
// status or cut short), "NoResponse", "TimeOut",
// or why nothing was sent. Not aborted by the abort flag.
QString DeleteRequest(const QString& key, const QString& logId);
// What SendQSO makes of a reply; lastLogId takes the reply's LOGID as the
// logbook gave it (emptied when the reply has none, kept after a refusal
// with a reason and after an empty reply).
QString DecodeInsertReply(const QString& reply, QString& lastLogId);
// The LOGID of the last insert reply that carried that field.
QString LastInsertLogID();

// The key of the logbook of the station callsign in the log's QRZLogKeys
// ("<call|key>" entries): the entry of exactly that callsign, else the first
// of it in another case; "" when it has none.
// found tells an entry with an empty key from no entry.
QString LogbookKey(const QString& stationCallsign, bool* found = nullptr);
// Why the QSO may not go to the selected logbook ("" when it may): no
// logbook selected, a STATION_CALLSIGN of another logbook, or a call
// beginning with "!" while such uploads are off; the texts the operator sees.
QString UploadRefusal(const QSORecord& qso, const QString& selected);
// The same checks for the QSO the main window is logging, in that upload's
// words: its STATION_CALLSIGN must be the selected logbook's callsign as it
// stands (no trimming, same case), since the record sends it so.
QString CurrentQSORefusal(const QSORecord& qso, const QString& selected);
// Stores the time of the last accepted upload as the selected logbook's
// QRZUploadDate, shown on the QSL tab while QRZ is its destination.
void StoreUploadStamp(double when);

// While one lives, the logbook uploader sends the QSO being logged: a
// missing key is logged under the current QSO's upload, naming the
// selector's text as it stands.
class CurrentQSOUpload {
public:
    CurrentQSOUpload();
    ~CurrentQSOUpload();
    CurrentQSOUpload(const CurrentQSOUpload&) = delete;
    CurrentQSOUpload& operator=(const CurrentQSOUpload&) = delete;
    static bool active();

private:
    bool previous_;
};

// The uploader the realtime uploads go through: the QSO is sent to the
// logbook selected on the QSL configuration's QRZ tab, with the checks and
// messages of the log grid's "Upload to QRZ"; Accepted carries the log ID.
std::unique_ptr<Online::QSOUploader> MakeLogbookUploader();

// ---- The batch upload --------------------------------------------------------
// What a batch upload counted (uploaded = inserted + replaced), and its
// report: the summary, or the outcome that ended it early.
struct BatchCounts {
    int toUpload = 0, ignored = 0, uploaded = 0, inserted = 0, replaced = 0, duplicates = 0, rejected = 0;
    QString firstRejection;
    QString outcome;
};
// The log's QSOs of the station a batch upload takes, as a criterion with
// bound literals, and its description: a click (any shift but 2 and 4) those
// neither "Y" nor "N" (empty and Null included), CTRL (2) all but "N", ALT
// (4) those the Log Page Display's filter selects; never a call beginning
// with "!" while such uploads are off.
QString UploadSelection(int shift, const QString& station, QString& description);
// "QSOs to upload: N[, ignored i], uploaded u[, inserted ...]...", or "No
// QSOs required uploaded" when nothing was taken or refused; when QSOs were
// refused and none taken, the failure and the first reason follow.
QString UploadSummary(const BatchCounts& counts);
// One run: each QSO chosen sent on its own (resent up to 8 times while it
// gets no answer), each one taken marked (status "Y", date, log ID, "R"
// received unless "Y"), a duplicate's status set "Y"; the report goes to the
// Sync All results file while Sync All runs, else to the results file
// (opened), and the display shows the QSOs sent. An empty log or selection,
// nine sends without answer or an Abort end the run early, told.
BatchCounts UploadQSOs(int shift, const QString& station, const QString& key);
// The results file of a batch run, in the program's folder.
QString UploadResultsPathname();

// ---- A synchronisation run's helpers ---------------------------------------
// The same text with every "_" made "/" (the logbook writes a callsign's "/"
// as "_").
QString ReplaceQRZUnderscores(const QString& text);

} // namespace QRZModule

namespace ADIF {
// The value of a field of one ADIF record by its tag's length; the name
// "QSO_Begin" gives QSO_DATE and TIME_ON as "yyyy-mm-dd hh:nn". The tag is
// found in upper case; "" when the record has no such field or its length is
// no whole number (a type indicator after it).
QString ExtractFieldValue(const QString& record, const QString& name);
// The log search that finds the logged QSO of a QRZ logbook record: Band,
// Call and Mode equal and QSO_Begin within 60 seconds of the record's minute,
// as a criterion with bound literals; "" when the record lacks one of them.
QString GenerateADIFQuery(const QString& record);
// One reply of the logbook's FETCH: its first line (up to a CR) read
// character by character as NAME=value fields joined by "&" (the names
// RESULT, STATUS, COUNT, REASON, LOGIDS, ADIF and EXTENDED, any case; a value
// ends at the next "&"), and inside the ADIF value the tags
// "&lt;NAME:length&gt;" read by their lengths (a type indicator is no
// length) and each record told to onRecord at its "&lt;EOR&gt;". Values are
// taken as they stand. Tags after the last end of record are no record.
struct QRZReply {
    // RESULT or STATUS, the later one; AUTH reads "Authentication error".
    QString status;
    QString reason;
    QString countText;
    qint32 count = -1;
    QStringList logIds;
    // Each record as "<NAME:length>value" fields (names in upper case, the
    // "_" of CALL and STATION_CALLSIGN made "/") and "<EOR>", in the order
    // read, up to where the reading ended.
    QStringList records;
    // "" when the reply may be applied; else what the operator is told.
    QString error;
    // The reading itself stopped at error (a tag it could not read, or
    // onRecord's answer); the status was not looked at.
    bool scanError = false;
    // aborted() answered true inside the ADIF value: the reading stopped
    // there, the status not looked at.
    bool aborted = false;
    // FAIL with no reason and a count of 0: the logbook holds nothing new.
    bool nothingNew = false;
};
// onRecord answers "" to go on, else the error that ends the reading.
QRZReply ReadQRZReply(const QString& reply, const std::function<QString(const QString&)>& onRecord = {},
                      const std::function<bool()>& aborted = {});
// The text of a reply file: UTF-8 when it reads as such, else Windows-1252.
QString QRZReplyText(const QByteArray& bytes);

// What one synchronisation run applies to the log and keeps between its
// replies: the records and log IDs matched to logged QSOs (their QRZ items
// written), the log IDs still to fetch (a queue), the file of the records
// that matched nothing, and the run's totals.
class QRZSyncRun {
public:
    // syncMode 0: the logbook's confirmations; 1: the QSOs it holds.
    explicit QRZSyncRun(qint16 syncMode);
    ~QRZSyncRun();
    QRZSyncRun(const QRZSyncRun&) = delete;
    QRZSyncRun& operator=(const QRZSyncRun&) = delete;

    // "QSL" or "QSO".
    QString KindWord() const;
    // "Varnoke Sync QRZ QSLs" or "... QSOs", the title of the run's messages.
    QString Title() const { return QStringLiteral("Varnoke Sync QRZ ") + KindWord() + QLatin1Char('s'); }
    // One record of an ADIF reply: its QSO (the first of the recordset's
    // order with its call, band and mode within 60 s) takes the record's
    // log ID and the marks; a record that matches nothing goes to the
    // unmatched-records file. "" or the error that ends the reply.
    QString ApplyRecord(dao::Recordset& qsos, const QString& record);
    // The log IDs of a log-ID reply: each found QSO takes the marks, each
    // other ID is queued for its record. False (with the error) when an
    // empty ID ends the pass; the IDs before it stay applied. Stops early,
    // true, when aborted says so.
    // progress hears the number of log IDs the run processed before each.
    bool ApplyLogIDs(dao::Recordset& qsos, const QStringList& ids, const std::function<bool()>& aborted,
                     QString& error, const std::function<void(int processed)>& progress = {});
    // "" when the logbook's count equals the log IDs processed, else what
    // the operator is told (the stamp then stays).
    QString CountCheck(qint32 reported, bool aborted) const;

    std::deque<QString>& PendingLogIDs() { return pending_; }
    int RecordCount() const { return records_; }
    int UpdateCount() const { return updates_; }
    int MissingCount() const { return missing_; }
    // The unmatched-records file ("" while the run wrote none).
    QString UnmatchedFile() const { return unmatchedName_; }
    void CloseUnmatchedFile();

    // The errors the run met, and why its stamp stays ("" while it may
    // advance): the first reason given.
    int ErrorCount() const { return errors_; }
    void CountError() { ++errors_; }
    const QString& StampHeld() const { return holdStamp_; }
    void HoldStamp(const QString& why) {
        if (holdStamp_.isEmpty())
            holdStamp_ = why;
    }
    // From the progress window's showing on, the operator's Abort (its
    // button disabled) ends the run.
    void SetProgressShown() { progressShown_ = true; }
    bool Aborted() const;
    // The records the run's ADIF replies handled, one more (the progress
    // bar's value).
    int NextProgress() { return ++progress_; }

private:
    // The marks of a matched QSO; true when an item changed.
    bool mark(dao::Recordset& qsos, bool recordStep, const QString* logId);
    // Stores a marked QSO; a confirmation then reaches the awards.
    void store(dao::Recordset& qsos);
    void writeUnmatched(const QString& record);

    qint16 syncMode_;
    std::deque<QString> pending_;
    int records_ = 0, updates_ = 0, missing_ = 0;
    struct Unmatched;
    std::unique_ptr<Unmatched> unmatched_;
    QString unmatchedName_;
    bool alertShown_ = false;
    int errors_ = 0, progress_ = 0;
    QString holdStamp_;
    bool progressShown_ = false;
};

// Reads one downloaded reply of the logbook's FETCH (reportKind 0 the log
// IDs, 1 the ADIF records) and applies it to the QSOs (the Log Page
// Display's): true when the reply was applied; false, with the operator
// told why, when the run may not go on (a missing or empty file, a refusal,
// an error, or nothing new).
bool ImportQRZQSOsOrQSLs(QRZSyncRun& run, qint16 reportKind, dao::Recordset& qsos, const QString& pathname);

// The stamp of the last QSL synchronisation of this run of the program.
QString GetPreviousQRZQSLDateTimeStamp();
void SetPreviousQRZQSLDateTimeStamp(const QString& stamp);
} // namespace ADIF

namespace QRZModule {
// One FETCH of a synchronisation run: "<LogbookEndpoint()><query>" is
// downloaded into the file (an old one deleted first, the download a
// FetchDownloader's) and handed to
// ADIF::ImportQRZQSOsOrQSLs with the Log Page Display's QSOs. True when the
// reply was applied; false, with the operator told why, when the file could
// not be deleted, the download failed or left no file, or the import
// refused the reply. The debug log shows the query's key masked.
bool GetQRZReport(ADIF::QRZSyncRun& run, qint16 reportKind, const QString& query, const QString& pathname);

// The logbook's FETCH as a confirmation download: the logbook is asked by
// query items (the log IDs modified since the stamp's day, then the records
// of log IDs), so the stamp FetchSince takes is the FETCH query. The fetch
// deletes the old reply file, downloads the reply into it and returns; each
// failure is told as it happens, holds the run's stamp and is named in the
// result. The fetch writes nothing to the log: the run applies the reply.
class FetchDownloader final : public Online::ConfirmationDownloader {
public:
    FetchDownloader(ADIF::QRZSyncRun& run, QString file) : run_(run), file_(std::move(file)) {}
    Online::FetchResult FetchSince(const QString& query, const Online::AbortSignal& aborted) override;

private:
    ADIF::QRZSyncRun& run_;
    QString file_;
};
} // namespace QRZModule
