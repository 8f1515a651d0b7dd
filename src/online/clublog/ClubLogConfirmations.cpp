// Club Log's matches: the reply's reader, the query that asks for them, and
// the recording of each match in the QSO it confirms.
#include "online/clublog/ClubLogConfirmations.h"

#include "awards/marathon/MarathonModule.h"
#include "awards/AwardModules.h"
#include "awards/kit/AwardUpdates.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/ConfirmationApply.h"
#include "online/ConfirmationAwards.h"
#include "online/LoTWSyncResults.h"
#include "online/SyncRun.h"
#include "online/clublog/ClubLogClient.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/myqth/MyQTHModule.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressDisplays.h"
#include "reference/ModeTable.h"

#include <QFile>

namespace ClubLogModule {

namespace {

// Turns a downloaded Club Log reply into confirmations stored in the operator's own QSOs.
// MatchesQuery builds the request and a masked twin for the log, FetchSince downloads the answer
// to a file, and ImportMatches has ReadMatches scan the reply's text and hand it one match at a
// time. Each match is paired with a logged QSO by findConfirmed, checked against that QSO's
// country, then stored and passed on to the awards. The counters in MatchesRun are shared by the
// import, the IOTA notes and the results lines, which also read them to tell whether the head is
// still to be written.
constexpr double kMinute = 1.0 / 1440.0;

QString bracket(int item) { return QLatin1Char('[') + CorvelModule::QSOFieldName(item) + QLatin1Char(']'); }

// Works by exclusion: whatever is not a listed voice or CW mode counts as digital, so RTTY and FT8
// both do. An empty mode does not, which keeps a QSO without a mode from agreeing with every
// digital match.
bool digital(const QString& mode) {
    const QString m = mode.toUpper();
    return m != u"CW" && m != u"SSB" && m != u"AM" && m != u"FM" && m != u"DIGVOICE" && !m.isEmpty();
}

// The match's mode and the logged one are the same, or both digital.
bool sameMode(const QString& matched, const QString& logged) {
    // Club Log may name another digital mode than the log does: a PSK31 match agrees with a QSO
    // logged as RTTY, while CW agrees only with CW.
    return matched.compare(logged, Qt::CaseInsensitive) == 0 || (digital(matched) && digital(logged));
}

// The lines of the results file in Club Log's layout (columns outside Sync
// All, a free form inside it), the head before the run's first line.
class ResultsLines {
public:
    // Keeps a reference to the run, so the run must outlive this object; its counters change while
    // the lines are written.
    explicit ResultsLines(MatchesRun& run) : run_(run) {}
    // The line goes out before the counter rises, because line() takes all-zero counters as the
    // sign that the head is still missing. Counting first would lose the head.
    void error(const ClubLogMatch& m, const QString& message) {
        line(m, message, true);
        ++run_.errors;
    }
    void note(const ClubLogMatch& m, const QString& text) {
        line(m, text, false);
        ++run_.notes;
    }

private:
    // Cuts from the right, then pads on the left, so the columns stay aligned whatever the length:
    // "20M" at width 8 becomes five spaces and "20M".
    static QString column(const QString& text, int width) { return text.left(width).rightJustified(width); }
    void line(const ClubLogMatch& m, const QString& message, bool isError) {
        const bool syncAll = SyncAll::InProgress();
        // The three counters stand in for a "head written" flag. A run in which nothing is
        // reported therefore leaves no head in the file.
        if (run_.errors == 0 && run_.notes == 0 && run_.confirmations == 0) {
            ADIF::WriteSyncResultsLine(QString());
            if (!syncAll) {
                ADIF::WriteSyncResultsLine(QStringLiteral("Sync Club Log QSLs"));
                ADIF::WriteSyncResultsLine(QString());
                ADIF::WriteSyncResultsLine(QString());
                ADIF::WriteSyncResultsLine(column(QStringLiteral("Date"), 20) + column(QStringLiteral("Call"), 15) +
                                           column(QStringLiteral("Band"), 8) + column(QStringLiteral("Mode"), 14) +
                                           column(QStringLiteral("IOTA"), 9) + QStringLiteral("    Result"));
                ADIF::WriteSyncResultsLine(QString());
            }
        }
        // In the Sync All form errors carry no "Error: " prefix, since isError is read only in the
        // column layout. There the IOTA column is filled with blanks to keep the result text under
        // its heading.
        if (syncAll)
            ADIF::WriteSyncResultsLine(QStringLiteral("Club Log Sync QSLs: ") + m.begin + u' ' + m.call + u' ' + m.band +
                                       u' ' + m.mode + u' ' + u' ' + message);
        else
            ADIF::WriteSyncResultsLine(column(m.begin, 20) + column(m.call, 15) + column(m.band, 8) + column(m.mode, 14) +
                                       column(QString(), 9) + QStringLiteral("    ") +
                                       (isError ? QStringLiteral("Error: ") : QString()) + message);
    }
    MatchesRun& run_;
};

// The QSO the match confirms among those the display shows: the one at the
// match's time, else the first within 16 minutes in the display's order
// whose mode agrees, else the first within them; positioned in rs. The mode
// Club Log names decides between QSOs of one call and band close in time
// (a CW and an SSB QSO minutes apart): the first by the display's order
// alone would confirm the QSO Club Log did not confirm, and leave the one it
// did unconfirmed.
bool findConfirmed(const ClubLogMatch& m, double begin, dao::Recordset& rs, int* others) {
    // Without an open log display there is neither filter nor sort, and the whole log is searched.
    // With one, a QSO that the display's filter hides cannot be confirmed and is reported as not
    // in the log.
    const QString shown = CorvelModule::LogRecordset().isOpen() ? CorvelModule::LogRecordset().filter() : QString();
    // Dates are counted in days, so kMinute is 1/1440 and the window is 16 minutes to either side,
    // ends included: a match at 14:00 looks at QSOs from 13:44 to 14:16.
    QString filter = CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Call), m.call) + QStringLiteral(" AND ") +
                     CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Band), m.band) + QStringLiteral(" AND ") +
                     bracket(Item::QSO_Begin) + QStringLiteral(" >= #") + platform::ole::isoDateTime(begin - 16 * kMinute) +
                     QStringLiteral("# AND ") + bracket(Item::QSO_Begin) + QStringLiteral(" <= #") +
                     platform::ole::isoDateTime(begin + 16 * kMinute) + QLatin1Char('#');
    // The parentheses are needed because the display's filter may contain an OR, which would
    // otherwise let QSOs past the call, band and time conditions.
    if (!shown.trimmed().isEmpty())
        filter = QLatin1Char('(') + shown + QStringLiteral(") AND ") + filter;
    // The display's sort is taken over because two of the three choices below depend on which
    // record comes first.
    const QString sort = CorvelModule::LogRecordset().isOpen() ? CorvelModule::LogRecordset().sort() : QString();
    rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), filter, sort);
    if (rs.isEmpty())
        return false;
    const QString beginField = CorvelModule::QSOFieldName(Item::QSO_Begin);
    const QString modeField = CorvelModule::QSOFieldName(Item::Mode);
    // One pass remembers the first record of each rank. It does not stop at an exact hit, since
    // the count of candidates is needed for others.
    std::optional<dao::Bookmark> exact, moded, first;
    int candidates = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++candidates;
        const dao::Bookmark here = rs.bookmark();
        if (!first)
            first = here;
        // The times are floating-point days, so they are compared to within half a second rather
        // than for equality.
        if (!exact && std::abs(rs.value(beginField).toDouble() - begin) < 0.5 / 86400.0)
            exact = here;
        if (!moded && sameMode(m.mode, rs.value(modeField).toString()))
            moded = here;
    }
    // An exact time wins even when the modes differ. The last choice is set whenever the recordset
    // has a record, which the isEmpty test above ensures. others must point to an int; it is
    // written only when a QSO is found.
    rs.setBookmark(exact ? *exact : moded ? *moded : *first);
    *others = candidates - 1;
    return true;
}

// The note of a confirmed QSO whose IOTA group, or its band category,
// had no confirmation before.
void noteIOTA(const ClubLogMatch& m, const QString& group, bool ignored, ResultsLines& results, MatchesRun& run) {
    // Without an open progress table nothing can be called new, so the function ends with no line
    // and no count.
    dao::Recordset progress = IOTAModule::GetIOTAProgressRecordset();
    if (!progress.isOpen())
        return;
    progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("GROUP"), group));
    if (progress.noMatch()) {
        results.error(m, QStringLiteral("can't find ") + group + QStringLiteral(" in the IOTA progress table"));
        return;
    }
    // "W", "R", a blank and an empty cell count as unconfirmed; "V", "F", "C" and any other value
    // do not.
    auto unconfirmed = [&progress](const QString& column) {
        const QString cell = progress.value(column).toString();
        return cell != u"V" && cell != u"F" && cell != u"C" &&
               (cell == u"W" || cell == u"R" || cell == u" " || cell.isEmpty());
    };
    QString note;
    if (unconfirmed(QStringLiteral("MIXED")))
        note = QStringLiteral("New confirmation for IOTA ") + group + QStringLiteral(": Mixed");
    // Only categories 4 and 5 have a column examined here; for a band of any other category the
    // note can speak of Mixed alone.
    const qint16 category = IOTAProgressTableDefinitions::IOTABandCategoryProgressField(m.band);
    const QString column = category == 4 ? QStringLiteral("HF") : category == 5 ? QStringLiteral("VHF") : QString();
    // The text grows by what is new: with both cells open it ends in ": Mixed, HF", with only the
    // band's cell open in ": HF".
    if (!column.isEmpty() && unconfirmed(column))
        note += note.isEmpty() ? QStringLiteral("New confirmation for IOTA ") + group + QStringLiteral(": ") + column
                               : QStringLiteral(", ") + column;
    const QString why = QStringLiteral(" [QSO's IOTAVerified item is set to 'Ignore or Invalid']");
    // A QSO whose IOTAVerified is "I" still gets a note, even with nothing new to report, but it
    // never adds to run.confirmations.
    if (note.isEmpty()) {
        if (ignored)
            results.note(m, why);
        return;
    }
    if (ignored) {
        results.note(m, note + why);
        return;
    }
    // A new confirmation raises two counters: notes through results.note and confirmations here.
    results.note(m, note);
    ++run.confirmations;
}

} // namespace

// Gives callers outside this unnamed namespace the same choice of QSO that ImportMatches makes. On
// false, others keeps the value it had.
bool FindConfirmedQSO(const ClubLogMatch& match, double begin, dao::Recordset& rs, int* others) {
    return findConfirmed(match, begin, rs, others);
}

// "20" becomes "20M" and "70" becomes "70CM". An empty number would become a bare "M", which is
// why ReadMatches leaves an empty band empty instead of calling this.
QString MatchBand(const QString& number) {
    return number + (number == u"70" || number == u"23" || number == u"13" ? QStringLiteral("CM") : QStringLiteral("M"));
}

// Exact, case-sensitive names are translated and others pass unchanged. The voice names matter to
// sameMode: digital() knows only "SSB" and "DIGVOICE", so an untranslated "USB" or "DIGITALVOICE"
// would be taken for a digital mode.
QString MatchMode(const QString& mode) {
    if (mode == u"BPSK" || mode == u"BPSK31")
        return QStringLiteral("PSK31");
    if (mode == u"BPSK63")
        return QStringLiteral("PSK63");
    if (mode == u"BPSK125")
        return QStringLiteral("PSK125");
    if (mode == u"LSB" || mode == u"USB")
        return QStringLiteral("SSB");
    if (mode == u"DIGITALVOICE")
        return QStringLiteral("DIGVOICE");
    return mode;
}

// A single pass over the characters, with no JSON tree. Each record is handed to the callback as
// soon as its bracket closes, so records before an abort or a malformed one have already been
// acted on when the result is returned.
MatchesRead ReadMatches(const QString& line, const std::function<bool(const ClubLogMatch&)>& each, QString* partialCall) {
    // An empty reply, "[]" and "[[]]" are all shorter than five characters and mean that there is
    // nothing new; this test must come before the bracket test, which would call the first two
    // malformed.
    if (line.size() < 5)
        return MatchesRead::NoNew;
    if (!line.startsWith(u"[[") || !line.endsWith(u"]]"))
        return MatchesRead::Malformed;
    // The outer brackets are dropped so that each "[" and "]" left marks the start and end of a
    // record.
    const QString text = line.mid(1, line.size() - 2);
    int fieldNumber = 0;
    bool inQuotes = false;
    QString value;
    ClubLogMatch match;
    for (QChar c : text) {
        if (c == u'[') {
            fieldNumber = 0;
            value.clear();
            inQuotes = false;
            match = ClubLogMatch();
        } else if (c == u']') {
            // A record with fewer than five fields is handed over too, its remaining fields empty;
            // the callback has to judge it. A false from the callback ends the reading at once.
            if (!each(match))
                return MatchesRead::Aborted;
            fieldNumber = 0;
            value.clear();
            inQuotes = false;
            match = ClubLogMatch();
        } else if (c == u',') {
            inQuotes = false;
        } else if (c == u'"') {
            if (!inQuotes) {
                inQuotes = true;
                continue;
            }
            inQuotes = false;
            // The number is that of the field just closed, counted from 0: the fifth closes with 4
            // and is kept, a sixth closes with 5 and ends the reading. The call read so far lets
            // the caller name the record.
            if (fieldNumber > 4) {
                if (partialCall)
                    *partialCall = match.call;
                return MatchesRead::TooManyFields;
            }
            switch (fieldNumber) {
            // JSON may write a slash as "\/", so a portable call arriving as "DL\/CALL" must
            // become "DL/CALL" to equal the logged one.
            case 0: match.call = QString(value).remove(u'\\'); break;
            case 1: match.dxcc = value; break;
            case 2: match.begin = value; break;
            case 3: match.band = value.isEmpty() ? value : MatchBand(value); break;
            case 4: match.mode = MatchMode(value); break;
            }
            // Only quoted strings advance the number; characters outside quotes are dropped.
            ++fieldNumber;
            value.clear();
        } else if (inQuotes) {
            value += c;
        }
    }
    return MatchesRead::Read;
}

// stamp is used only when full is false; a full query carries no start date. logForm may be null.
QString MatchesQuery(bool full, double stamp, QString* logForm) {
    std::vector<std::pair<QString, QString>> fields = {{QStringLiteral("email"), Options::ClubLogEmailAddress()},
                                                       {QStringLiteral("password"), Options::ClubLogPassword()},
                                                       {QStringLiteral("callsign"), Options::ClubLogCallsign()},
                                                       {QStringLiteral("api"), ApplicationKey()}};
    if (!full) {
        const double earliest = platform::ole::fromDate(1945, 1, 1);
        // Asks from the start of the day before the stamp, so the stamp's own day is covered
        // again: 10 May 18:00 gives 9 May. A very early stamp, such as 0, is raised to 1 January
        // 1945.
        const platform::ole::DateParts start = platform::ole::toParts(std::max(earliest, std::floor(stamp - 1.0)));
        fields.push_back({QStringLiteral("startyear"), QString::number(start.year)});
        fields.push_back({QStringLiteral("startmonth"), QString::number(start.month)});
        fields.push_back({QStringLiteral("startday"), QString::number(start.day)});
    }
    const QString query = QString::fromLatin1(FormBody(fields));
    // The log's form leaves out the application key altogether and masks the password, so neither
    // reaches the debug log through it.
    if (logForm) {
        std::vector<std::pair<QString, QString>> shown;
        for (const auto& f : fields)
            if (f.first != u"api")
                shown.push_back(f.first == u"password" ? std::pair{f.first, QStringLiteral("********")} : f);
        *logForm = QString::fromLatin1(FormBody(shown));
    }
    return query;
}

// An empty failure in the result means success. logForm_ must already belong to this query, since
// it is used for the log lines but not worked out here.
Online::FetchResult MatchesDownloader::FetchSince(const QString& query, const Online::AbortSignal& aborted) {
    Online::FetchResult result;
    result.file = file_;
    failureTitle_.clear();
    if (aborted && aborted()) {
        result.failure = QStringLiteral("aborted");
        return result;
    }
    Common::DebugLog(QStringLiteral("ClubLog.GetClubLogReport, Query = ") + logForm_ + QStringLiteral(", QSLReportFilename = ") +
                     file_);
    // Removes an earlier run's file; otherwise the existence test at the end could pass on old
    // matches when nothing was downloaded.
    QFile::remove(file_);
    const QString base = ClubLogBaseURL() + QStringLiteral("/getmatches.php?");
    Common::DebugLog(QStringLiteral("ClubLog.GetClubLogReport: initiating download from ") + base + logForm_);
    // The real query goes only into the first argument; the third carries the masked form of the
    // same address.
    const QString failure = Common::GetFileFromURL(base + query, file_, base + logForm_, aborted);
    // The word "aborted" is passed on unchanged and without a failure title, which sets the
    // operator's abort apart from a download error.
    if (failure == u"aborted") {
        Common::DebugLog(QStringLiteral("ClubLog.GetClubLogReport: download aborted"));
        result.failure = failure;
        return result;
    }
    if (!failure.isEmpty()) {
        Common::DebugLog(QStringLiteral("ClubLog.GetClubLogReport: download failed: ") + failure);
        const QByteArray page = Common::LastDownloadErrorPage();
        // The error page is not shown during Sync All.
        if (Common::DownloadErrorOccurred() && !SyncAll::InProgress())
            Common::ShowLastDownloadErrorPage(
                platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("ClubLogError.htm")));
        failureTitle_ = QStringLiteral("Varnoke ClubLog Synchronization");
        // Club Log's own words when it explained itself in text; otherwise
        // what failed and what it answered.
        const QString text = DecodeReply(page).trimmed();
        const platform::net::DownloadReply answer = Common::LastDownloadReply();
        // Text counts as Club Log's own words only if it is not empty, does not begin with "<" and
        // was not sent as HTML. An HTML page with status 403 thus gives the failure followed by a
        // description of the reply; with a status below 400 the failure stands alone.
        const bool plain = !text.isEmpty() && !text.startsWith(u'<') && !answer.contentType.toLower().contains("html");
        result.failure = QStringLiteral("Unable to download from ClubLog: ") +
                         (plain ? text
                          : answer.status >= 400
                              ? failure + QStringLiteral(" (") + Common::DescribeReply(answer, page) + u')'
                              : failure);
        return result;
    }
    if (!QFile::exists(file_)) {
        Common::DebugLog(QStringLiteral("ClubLog.GetClubLogReport: no file downloaded"));
        failureTitle_ = CorvelModule::GetProgramName();
        result.failure = QStringLiteral("No file downloaded from ClubLog");
        return result;
    }
    return result;
}

// A match that cannot be used costs one error line and the run goes on; only an abort or a
// malformed reply ends it early.
MatchesRun ImportMatches(const QString& line, const MatchesProgress& progress) {
    MatchesRun run;
    ResultsLines results(run);
    const QString today = Common::ISODate(UTC::CurrentTime());
    // The same test that ReadMatches makes, so progress is started only for a reply that will be
    // scanned. With the outer brackets off, the closing brackets left are the records: two matches
    // give 2.
    if (line.size() >= 5 && line.startsWith(u"[[") && line.endsWith(u"]]")) {
        run.expected = static_cast<int>(line.mid(1, line.size() - 2).count(u']'));
        Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: QSLs = ") + QString::number(run.expected));
        if (progress.started)
            progress.started(run.expected);
        Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: parsing JSON"));
        // Only logs the abort. The run is ended by the callback's own test, which comes before the
        // first record is looked up.
        if (progress.aborted && progress.aborted())
            Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: aborted"));
    }
    // The matched QSOs' stores are committed at the run's yields and its end
    // (a failure that leaves the run keeps what was stored before it).
    dao::WriteBatch batch(CorvelModule::GetLogDatabase());
    platform::forms::TimeSlicedYield yield;
    const MatchesRead read = ReadMatches(
        line,
        [&](const ClubLogMatch& m) {
            // Counts the records seen, including those refused below, so that progress can reach
            // the expected number.
            ++run.records;
            if (progress.processed)
                progress.processed(run.records, run.expected);
            yield.yield();
            // Tested before the lookup and the edit, so an abort never leaves a QSO half changed.
            if (progress.aborted && progress.aborted())
                return false;
            double begin = 0;
            if (!platform::ole::parse(m.begin, begin)) {
                results.error(m, QStringLiteral("Invalid QSO Begin date"));
                return true;
            }
            if (platform::ole::toParts(begin).year < 1930) {
                results.error(m, QStringLiteral("start date is earlier than 1930"));
                return true;
            }
            dao::Recordset rs;
            int others = 0;
            if (!findConfirmed(m, begin, rs, &others)) {
                results.error(m, QStringLiteral("No matching QSO in log"));
                return true;
            }
            const QString prefix = CorvelModule::GetDXCCPrefix(m.dxcc);
            // No prefix means that the code names no entity. Codes 997 to 999 get their own
            // explanation, and the code itself is appended to the message in each case.
            if (prefix.isEmpty()) {
                const QString why = m.dxcc == u"997"   ? QStringLiteral("Club Log reports this QSO to have been made by "
                                                                        "Satellite, Internet, or Repeater ")
                                    : m.dxcc == u"998" ? QStringLiteral("Club Log reports your QSO partner to have been "
                                                                        "aeronautical mobile")
                                    : m.dxcc == u"999" ? QStringLiteral("Club Log reports your QSO partner to have been "
                                                                        "maritime mobile")
                                                       : QStringLiteral("Club Log reports invalid DXCC country code ");
                results.error(m, why + m.dxcc + QStringLiteral("; the Club Log confirmation will be ignored"));
                return true;
            }
            // A QSO logged under another country is left untouched, as the confirmation would
            // otherwise credit the wrong one. The codes are compared as text.
            const QString logged = CorvelModule::GetQSOField(rs, Item::DXCCID);
            if (logged != m.dxcc) {
                results.error(m, QStringLiteral("Club Log reports DXCC Prefix ") + prefix +
                                     QStringLiteral(", but Logged QSO specifies DXCC Prefix ") +
                                     CorvelModule::GetDXCCPrefix(logged) +
                                     QStringLiteral("; the Club Log confirmation will be ignored"));
                return true;
            }
            // A text beginning with kNoDateText stands for no date and counts as unset, just as an
            // empty one does.
            auto unset = [&](int item) {
                const QString v = CorvelModule::GetQSOField(rs, item);
                return v.isEmpty() || v.startsWith(platform::ole::kNoDateText);
            };
            auto field = [](int item) { return CorvelModule::QSOFieldName(item); };
            // Both dates are examined before the edit, and one already present is kept, so a
            // repeated import does not move it to today.
            const bool setUploadDate = unset(Item::APP_Varnoke_ClubLogDate);
            const bool setReceivedDate = unset(Item::APP_Varnoke_ClubLog_QSLRDate);
            rs.edit();
            // A match can exist only if Club Log holds the QSO, so the upload is marked as done
            // along with the confirmation.
            rs.setValue(field(Item::APP_Varnoke_ClubLog), dao::Value(QStringLiteral("Y")));
            if (setUploadDate)
                rs.setValue(field(Item::APP_Varnoke_ClubLogDate), dao::Value(today));
            rs.setValue(field(Item::APP_Varnoke_ClubLog_QSL_Rcvd), dao::Value(QStringLiteral("Y")));
            if (setReceivedDate)
                rs.setValue(field(Item::APP_Varnoke_ClubLog_QSLRDate), dao::Value(today));
            // Applies only to a QSO of the year set up for the Marathon, and only if at least one
            // risk is not yet "L"; with country at "L" and zone blank, both are written.
            const bool lowRisk = Options::MarathonConfirmedLowRiskCheck() && Options::MarathonProgressDisplayCheck() &&
                                 MarathonModule::MarathonSetupYearNumber() ==
                                     platform::ole::toParts(rs.value(field(Item::QSO_Begin)).toDouble()).year &&
                                 (CorvelModule::GetQSOField(rs, Item::MarathonCountryRisk) != u"L" ||
                                  CorvelModule::GetQSOField(rs, Item::MarathonZoneRisk) != u"L");
            if (lowRisk) {
                rs.setValue(field(Item::MarathonCountryRisk), dao::Value(QStringLiteral("L")));
                rs.setValue(field(Item::MarathonZoneRisk), dao::Value(QStringLiteral("L")));
                // The note shows Club Log's call, band and mode.
                QSORecord matched;
                matched[Item::Call] = m.call;
                matched[Item::Band] = m.band;
                matched[Item::Mode] = m.mode;
                ADIF::NoteMarathonLowRisk(rs, QStringLiteral("Club Log"),
                                          QStringLiteral("Setting Marathon Country and Zone Risk to Low"), &matched);
                // This note does not pass through results, so it has to be counted by hand.
                ++run.notes;
                Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs Setting Marathon Country and Zone Risk to Low"));
            }
            // A QSO of an undefined myQTH is confirmed all the same.
            const QString myQTH = CorvelModule::GetQSOField(rs, Item::MYQTHID);
            const MyQTHModule::MyQTHQueryResult qth = MyQTHModule::QueryCache(myQTH);
            // With fewer than two myQTHs the QSO counts for IOTA whatever it names. With more, its
            // myQTH must be defined and flagged for IOTA, so an undefined one gets no IOTA note.
            const bool iotaQTH = MyQTHModule::GetMyQTHRecordCount() < 2 || (qth.Found && qth.IOTA);
            if (!myQTH.isEmpty() && !qth.Found)
                results.error(m, QStringLiteral("QSO specifies an undefined myQTHID: ") + myQTH);
            Online::StoreConfirmedQSO(rs);
            // Counted after the store, so a store that throws is not counted as an update.
            ++run.updated;
            const QString iota = CorvelModule::GetQSOField(rs, Item::IOTA).toUpper();
            if (Common::IsIOTATag(iota) && iotaQTH && Options::RealtimeProgressDisplayCheck(0))
                noteIOTA(m, iota, CorvelModule::GetQSOField(rs, Item::IOTAVerified) == u"I", results, run);
            // The awards tracked in real time hear of the confirmed QSO.
            Online::TellAwardsOfConfirmation(rs);
            rs.close();
            return true;
        },
        &run.partialCall);
    // What was stored is in the file before the run counts it: a commit that
    // fails (a full disk) fails the run.
    batch.commit();
    run.read = read;
    run.aborted = read == MatchesRead::Aborted;
    switch (read) {
    case MatchesRead::NoNew:
        ADIF::WriteSyncResultsLine(QString());
        ADIF::WriteSyncResultsLine(QStringLiteral("Club Log  Sync QSLs: no new confirmations downloaded"));
        break;
    case MatchesRead::Malformed:
        ADIF::WriteSyncResultsLine(QString());
        ADIF::WriteSyncResultsLine(QStringLiteral("Club Log Sync QSLs: information downloaded from Club Log is malformed "
                                                  "(missing starting or ending brackets)") +
                                   (progress.unreadable.isEmpty() ? QString() : QStringLiteral("; ") + progress.unreadable));
        break;
    case MatchesRead::TooManyFields:
        // Goes through results and so counts as an error, unlike the two cases above, whose lines
        // leave the counters alone. Only the call is known, and the other columns stay blank.
        results.error(ClubLogMatch{run.partialCall, {}, {}, {}, {}},
                      QStringLiteral("the information downloaded from Club Log is malformed (too many fields per record: ") +
                          run.partialCall + u')');
        break;
    // The progress window's Abort wrote its own line.
    case MatchesRead::Aborted: break;
    case MatchesRead::Read: break;
    }
    return run;
}

} // namespace ClubLogModule
