// Club Log's OQRS requests: the download and its counter, the report, the
// address layout, and the matching and marking of each request.
#include "online/clublog/ClubLogOQRS.h"

#include "adif/AdifParse.h"
#include "adif/import/ImportEnd.h"
#include "adif/import/ImportState.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/OnlineModules.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/QSLQueueLink.h"
#include "online/RequestChannel.h"
#include "online/SyncWindowNotices.h"
#include "online/clublog/ClubLogClient.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/net/InetControl.h"
#include "platform/sys/LineReader.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/BandTable.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/ModeTable.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <optional>

namespace ClubLogModule {

namespace {

// Both texts are only shown: kOQRSTitle heads the message boxes of oqrsTell, kOQRSCaption goes on
// the progress window when a fetch begins.
const QString kOQRSTitle = QStringLiteral("Varnoke OQRS");
const QString kOQRSCaption = QStringLiteral("Varnoke Club Log OQRS");
// One minute in the day-based dates used here, where 1.0 is a whole day; the 16 minutes of the
// search are thus 16/1440, about 0.0111.
constexpr double kOQRSMinute = 1.0 / 1440.0;

// Cuts before padding, so a value longer than its column cannot push the later columns out of
// line: "20M" at width 8 gets five leading spaces, a 20-character call at width 15 loses its last
// five.
QString oqrsColumn(const QString& text, int width) { return text.left(width).rightJustified(width); }

// The run whose file the tokenizer reads (its records come back through
// ProcessCurrentOQRSRecord).
struct RunContext {
    // Which of the three confirmation kinds a request may mark, copied from the options once per
    // run, so a change of the options midway does not split a run.
    OQRSMarks marks;
    OQRSReport* report = nullptr;
    OQRSRun* run = nullptr;
    // The divisor of the progress value; it starts at 1 and processOQRSFile keeps it at least 1.
    int expected = 1;
};
// Points at a RunContext on the stack of ProcessOQRSRequests, and is set only while
// processOQRSFile reads. It has to be null again before that context goes;
// ProcessCurrentOQRSRecord does nothing while it is null.
RunContext* currentRun = nullptr;

void oqrsTell(const QString& text) { MessageModule::DisplayMessageBox(text, 0, kOQRSTitle, true); }

// The header of the latest download since the program started: the report of
// an operator's file shows it too.
QString& latestOQRSHeader() {
    // Returned by reference, so a download assigns to the call itself. It lives as long as the
    // program and is empty until a download has delivered a header.
    static QString header;
    return header;
}

OnlineQSLSyncLink& OQRSOnlineWindow() { return Link<OnlineQSLSyncLink>::current(); }

} // namespace

// ---- The counter ----

void OQRSCounter::feed(const QString& piece) {
    // Pieces may end anywhere, even within a tag or a value. The unread rest stays in buffer_, and
    // resume_ is where the next scan starts: at the "<" of an unfinished field, or just past the
    // text already scanned.
    buffer_ += piece;
    qsizetype pos = resume_;
    qsizetype open = -1;
    // Drops the first through characters and starts again at the front. Positions into buffer_ are
    // worthless after the removal, so pos and open have to be reset along with it.
    auto restart = [&](qsizetype through) {
        buffer_.remove(0, through);
        pos = 0;
        open = -1;
    };
    while (pos < buffer_.size()) {
        if (open < 0) {
            if (buffer_.at(pos) == u'<')
                open = pos;
            ++pos;
            continue;
        }
        if (buffer_.at(pos) != u'>') {
            ++pos;
            continue;
        }
        // The text between the brackets as it came, such as "CALL:5". The upper-case copy serves
        // only to recognise the two tags without a length, EOH and EOR, in either case.
        const QString tag = buffer_.mid(open + 1, pos - open - 1);
        const QString name = tag.toUpper();
        if (name == u"EOH") {
            // The header is what stands in the buffer before the <EOH> tag, the tag itself left
            // out. From here on the fields read are dropped at once instead of being kept.
            header_ = buffer_.left(open);
            headerSeen_ = true;
            restart(pos + 1);
            continue;
        }
        if (name == u"EOR") {
            // The end tag counts the request, so one whose <EOR> has not arrived is not in the
            // count.
            ++count_;
            if (onCount)
                onCount(count_);
            restart(pos + 1);
            continue;
        }
        // The length stands between the first colon and a second one, if there is one: "CALL:5"
        // and "CALL:5:S" both give 5. Without a second colon the -1 makes mid take all the rest.
        const qsizetype colon = tag.indexOf(u':');
        bool ok = false;
        int length = 0;
        if (colon >= 0) {
            const qsizetype second = tag.indexOf(u':', colon + 1);
            length = tag.mid(colon + 1, second < 0 ? -1 : second - colon - 1).toInt(&ok);
        }
        // No colon, no number, zero and negative lengths all end here. The tag is reported and
        // dropped, and the scan goes on right behind it, so what would have been its value is read
        // as ordinary text.
        if (!ok || length <= 0) {
            if (onProblem)
                onProblem(QStringLiteral("field ") + tag + QStringLiteral(" is missing its length specification: ") +
                          buffer_);
            restart(pos + 1);
            continue;
        }
        // pos is at ">", so the value takes the next length characters. With "<CALL:5>K1" in the
        // buffer, pos is 7 and 7 + 1 + 5 = 13 exceeds the 10 characters there, so the scan waits
        // for the next piece. Values are skipped by length because one may itself contain "<" or
        // even "<EOR>".
        if (pos + 1 + length > buffer_.size()) {
            // The value is still on its way: the tag is read again with it.
            resume_ = open;
            return;
        }
        // Once the header is complete no field's text is needed any more, so a long download does
        // not pile up in memory.
        if (headerSeen_) {
            restart(pos + 1 + length);
        } else {
            // Before the header's end nothing goes, so that the header is
            // whole when its end arrives.
            pos += 1 + length;
            open = -1;
        }
    }
    // A "<" still without its ">" is where the next scan must begin; otherwise the tag's first
    // half would be passed over and the field, or the request's end, missed.
    if (open >= 0) {
        resume_ = open;
    } else {
        resume_ = pos;
    }
    // Cuts off what has been scanned and moves resume_ with it, so that it still points at the
    // same character.
    if (headerSeen_) {
        buffer_.remove(0, resume_);
        resume_ = 0;
    }
}

// Counts by a plain text search in either case, without regard to field lengths, so an "<EOR>"
// inside a value counts too; OQRSCounter steps over values and would not count that one.
int CountOQRSRecords(const QString& text) {
    int count = 0;
    for (qsizetype at = text.indexOf(u"<EOR>", 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(u"<EOR>", at + 1, Qt::CaseInsensitive))
        ++count;
    return count;
}

// Builds the form that asks for the requests. Without ranged the six date fields are left out and
// start and today are not looked at. The result holds the account's password, so it must be masked
// before it goes to a log.
QByteArray OQRSBody(const QString& callsign, bool ranged, double start, double today) {
    // The email is sent trimmed but the password exactly as entered, since blanks at its ends may
    // belong to it.
    std::vector<std::pair<QString, QString>> fields = {{QStringLiteral("email"), Options::ClubLogEmailAddress().trimmed()},
                                                       {QStringLiteral("password"), Options::ClubLogPassword()},
                                                       {QStringLiteral("call"), callsign},
                                                       {QStringLiteral("type"), QStringLiteral("dxqsl")},
                                                       {QStringLiteral("adifmode"), QStringLiteral("0")}};
    if (ranged) {
        // Only the day is sent, not the time: a stamp of 5 March 14:00 asks again from the start
        // of that day, as 3 and 5 without leading zeros. Requests can therefore come twice, which
        // ProcessOQRSRecord has to bear.
        const platform::ole::DateParts from = platform::ole::toParts(start);
        const platform::ole::DateParts to = platform::ole::toParts(today);
        fields.push_back({QStringLiteral("startyear"), QString::number(from.year)});
        fields.push_back({QStringLiteral("startmonth"), QString::number(from.month)});
        fields.push_back({QStringLiteral("startday"), QString::number(from.day)});
        fields.push_back({QStringLiteral("endyear"), QString::number(to.year)});
        fields.push_back({QStringLiteral("endmonth"), QString::number(to.month)});
        fields.push_back({QStringLiteral("endday"), QString::number(to.day)});
    }
    return FormBody(fields);
}

// ---- The address ----

QString FormatAddress(const QString& address, const std::function<void(const QString&)>& invalid) {
    // Splits the address at its commas and lays it out by the form of its last parts, with the
    // country expected last. Blank parts are dropped, so doubled commas and the one added at the
    // end leave no empty lines.
    QStringList parts;
    for (const QString& part : (address.trimmed() + u',').split(u',')) {
        const QString p = part.trimmed();
        if (p.isEmpty())
            continue;
        // Twenty parts are the limit. At the twenty-first the address is given back exactly as
        // received, and the optional callback is told; the caller may still store it.
        if (parts.size() == 20) {
            if (invalid)
                invalid(QStringLiteral("invalid address: ") + address);
            return address;
        }
        parts << p;
    }
    // With fewer than four parts there is no town line to put together, so each part gets its own
    // line. From here on n - 4 is at least 0 and the index sums below stay in range.
    const qsizetype n = parts.size();
    if (n < 4)
        return parts.join(QStringLiteral("\r\n"));
    QStringList lines;
    // Upper case only for the comparison; the line written keeps the country as it was received.
    const QString country = parts.last().toUpper();
    auto each = [&](qsizetype from, qsizetype to) { // parts from..to (0-based, inclusive), a line each
        for (qsizetype i = from; i <= to; ++i)
            lines << parts[i];
    };
    auto joined = [&](qsizetype from, qsizetype to) { return QStringList(parts.mid(from, to - from + 1)).join(u", "); };
    // Town and state share a line: "NAME, 1 ELM ST, SPRINGFIELD, IL 62701, USA" gives NAME, then 1
    // ELM ST, then "SPRINGFIELD, IL 62701", then USA.
    if (country == u"UNITED STATES" || country == u"USA" || country == u"US") {
        each(0, n - 4);
        lines << parts[n - 3] + QStringLiteral(", ") + parts[n - 2];
        lines << parts[n - 1];
    } else if (parts[n - 2].contains(u' ')) {
        // A space in the part before the country, as in "75001 PARIS", is taken to mean that code
        // and town are already together, so that part keeps a line of its own. Up to seven parts
        // get a line each.
        if (n <= 7) {
            each(0, n - 1);
        } else {
            // From eight parts on, the middle ones share a line so that the address stays at five
            // lines. With nine parts these are 1, 2, 3 to 7 joined by commas, 8 and 9.
            each(0, 1);
            lines << joined(2, n - 3);
            each(n - 2, n - 1);
        }
    } else {
        // Without a space there, the two parts before the country are put on one line: "NAME,
        // STREET, TOWN, 12345, ITALY" ends in "TOWN 12345" and "ITALY". The parts before them get
        // a line each while there are seven or fewer in all.
        if (n <= 7) {
            each(0, n - 4);
        } else {
            // The same limit of five lines: with eight parts these are 1, 2, 3 to 5 joined, 6 and
            // 7 with a space between, and 8.
            each(0, 1);
            lines << joined(2, n - 4);
        }
        lines << parts[n - 3] + u' ' + parts[n - 2];
        lines << parts[n - 1];
    }
    return lines.join(QStringLiteral("\r\n"));
}

// ---- The report ----

OQRSReport::OQRSReport(QString pathname, QString stationCallsign, double reportDate, QString header)
    : pathname_(std::move(pathname)), station_(std::move(stationCallsign)), header_(std::move(header)),
      date_(reportDate) {}

OQRSReport::~OQRSReport() { close(); }

// May be called more than once: the run closes the report before showing it, and the destructor
// calls this again. Problems reported after it are counted but no longer written.
void OQRSReport::close() {
    if (file_)
        file_->close();
}

// Counts and logs the problem, then adds a line for it to the report. The file is made by the
// first problem, so a run without one leaves no report behind.
void OQRSReport::problem(const QSORecord& record, const QString& text) {
    Common::DebugLog(QStringLiteral("ADIF.ReportOQRSError, Message = ") + text);
    ++problems_;
    // file_ stays set even when the open fails, so later problems neither try again nor repeat the
    // error log entry; the isOpen test below then passes over their lines.
    if (!file_) {
        file_ = std::make_unique<QFile>(pathname_);
        if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            Common::WriteErrorLog(QStringLiteral("ADIF.ReportOQRSError: unable to create ") + pathname_ +
                                  QStringLiteral(" - ") + file_->errorString());
            return;
        }
        // Written once, with header_ as it stands at the first problem; a setHeader after that
        // does not change the file.
        const QString heading = QStringLiteral("OQRS for ") + station_ + QStringLiteral(" on ") +
                                platform::ole::isoDateTime(date_) + QStringLiteral("\n\n") + header_ +
                                QStringLiteral("\n\n");
        file_->write(heading.toUtf8());
    }
    if (!file_->isOpen())
        return;
    const QString dateText = ADIF::ImportedDateText(record.import().ImportedQSODate.text);
    const QString timeText = ADIF::ImportedTimeText(record.import().ImportedTimeOn.text, true);
    // The columns are 12, 10, 15, 8, 14 and 19 wide, 78 in all; with the three blanks after them
    // each problem text begins at the 82nd character.
    const QString line = oqrsColumn(dateText, 12) + oqrsColumn(timeText, 10) + oqrsColumn(record[Item::Call], 15) +
                         oqrsColumn(record[Item::Band], 8) + oqrsColumn(record[Item::Mode], 14) +
                         oqrsColumn(record[Item::STATION_CALLSIGN], 19) + QStringLiteral("   ") + text +
                         u'\n';
    file_->write(line.toUtf8());
}

// ---- One request ----

OQRSOutcome ProcessOQRSRecord(const QSORecord& record, const OQRSMarks& marks, OQRSReport& report) {
    // Works in a fixed order: check the request, find its QSO, decide which marks apply, prepare
    // the values, and only then edit. A return before the edit leaves the QSO untouched.
    Common::DebugLog(QStringLiteral("ADIF.ProcessOQRSRecord"));
    // Lists the problem and yields the outcome, so that each failed check is a single return.
    auto problem = [&](const QString& text) {
        report.problem(record, text);
        return OQRSOutcome::Problem;
    };
    // An item counts as given only when the import flagged it as read for this request and it is
    // not blank; the record's text alone is not enough.
    auto given = [&](int item) { return record.import().ImportedFieldValid[item] && !record[item].trimmed().isEmpty(); };
    const QString date = record.import().ImportedQSODate.given ? record.import().ImportedQSODate.text.trimmed() : QString();
    const QString time = record.import().ImportedTimeOn.given ? record.import().ImportedTimeOn.text.trimmed() : QString();
    if (date.isEmpty())
        return problem(QStringLiteral("missing QSO date"));
    if (time.isEmpty())
        return problem(QStringLiteral("missing QSO time"));
    if (!given(Item::Call))
        return problem(QStringLiteral("missing Callsign"));
    if (!given(Item::Mode))
        return problem(QStringLiteral("missing Mode"));
    const QString call = record[Item::Call].trimmed().toUpper();
    const QString mode = record[Item::Mode].trimmed().toUpper();
    QString band = record[Item::Band].trimmed().toUpper();
    // The band is worked out from the frequency only when the request names none; a band that is
    // given is taken as it is, without comparing it with the frequency.
    if (!given(Item::Band)) {
        if (!given(Item::Freq))
            return problem(QStringLiteral("missing Band and Frequency"));
        bool ok = false;
        // A frequency that is no number is looked up as 0, and a message about it then shows 0
        // rather than the text received.
        double freq = record[Item::Freq].trimmed().toDouble(&ok);
        if (!ok)
            freq = 0;
        band = CorvelModule::GetBandNameForFreq(freq);
        if (band.isEmpty())
            return problem(QStringLiteral("can't determine missing Band from Frequency = ") + QString::number(freq));
    }
    const QString startText = ADIF::ImportedStartText(record);
    Common::DebugLog(QStringLiteral("ADIF.ProcessOQRSRecord ") + call + QStringLiteral(", ") + startText.left(16) +
                     QStringLiteral(", ") + band + QStringLiteral(", ") + mode);
    double start = 0;
    // An ADIF date is eight digits, as 20240305. The length is tested as well as the parse, so
    // that a shorter or longer text which happens to parse is still refused.
    if (!platform::ole::parse(startText, start) || date.size() != 8)
        return problem(QStringLiteral("invalid start date"));

    // The QSOs of the call and band within 16 minutes (both bounds
    // exclusive), in the display's order.
    auto quoted = [](QString value) { return u'\'' + value.replace(u'\'', QStringLiteral("''")) + u'\''; };
    const QString begin = CorvelModule::QSOFieldName(Item::QSO_Begin);
    // A request at 12:00 thus looks at QSOs that began after 11:44 and before 12:16. Call and band
    // must be equal to the logged ones; the mode is left to the loop below, where digital modes
    // can stand for each other.
    const QString filter = u'(' + CorvelModule::QSOFieldName(Item::Call) + u'=' + quoted(call) + QStringLiteral(") AND (") +
                           CorvelModule::QSOFieldName(Item::Band) + u'=' + quoted(band) + QStringLiteral(") AND (") +
                           begin + QStringLiteral(">#") + platform::ole::isoDateTime(start - 16 * kOQRSMinute) +
                           QStringLiteral("#) AND (") + begin + QStringLiteral("<#") +
                           platform::ole::isoDateTime(start + 16 * kOQRSMinute) + QStringLiteral("#)");
    Common::DebugLog(QStringLiteral("   theCriteria = ") + filter);
    // Only the sort order is taken from the display, not its filter: the search goes through the
    // whole QSOs table, so a QSO the operator has filtered out can still be marked.
    const dao::Recordset shown = logSession().display().displayRecordset();
    const QString sort = shown.isOpen() ? shown.sort() : QString();
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), filter, sort);
    auto field = [](int item) { return CorvelModule::QSOFieldName(item); };
    const bool requestDigital = CorvelModule::CountsForDXCCDIGI(mode);
    std::optional<dao::Bookmark> chosen;
    // Seconds, 32 minutes: more than any QSO inside the filter can differ, so the first one with a
    // fitting mode is accepted whatever its distance.
    qint64 best = 1920;
    for (rs.isEmpty() ? void() : rs.moveFirst(); !rs.isEmpty() && !rs.eof(); rs.moveNext()) {
        const dao::Value begin = rs.value(field(Item::QSO_Begin));
        if (begin.isNull())
            continue;
        const QString logged = rs.value(field(Item::Mode)).toString().trimmed().toUpper();
        // The modes must be equal, or both count as digital. There is no fallback to another mode:
        // when none agrees, the request is reported as not found even if a QSO of that call and
        // band lies within the minutes.
        if (logged != mode && !(requestDigital && CorvelModule::CountsForDXCCDIGI(logged)))
            continue;
        // Days to whole seconds, rounded because a time of day is seldom exact as a fraction: two
        // minutes apart is about 0.00138889, which gives 120.
        const qint64 difference = std::llround(std::abs(begin.toDouble() - start) * 86400.0);
        // Strictly less, so of two QSOs equally near the first in the display's order stays
        // chosen.
        if (difference < best) {
            best = difference;
            chosen = rs.bookmark();
        }
    }
    if (!chosen)
        return problem(QStringLiteral("requested QSO not found in log"));
    // The loop has run past the last record. Everything below reads and edits the current record,
    // so the chosen one must be made current first.
    rs.setBookmark(*chosen);

    const QString loggedCall = rs.value(field(Item::Call)).toString().trimmed();
    const QString qslSent = rs.value(field(Item::QSL_Sent)).toString().toUpper();
    const QString sentVia = rs.value(field(Item::QSL_SENT_VIA)).toString().toUpper();
    const QString eqslSent = rs.value(field(Item::APP_Varnoke_EQSL_QSL_SENT)).toString().toUpper();
    const QString lotwSent = rs.value(field(Item::APP_Varnoke_LotW_QSL_SENT)).toString().toUpper();
    auto noneOf = [](const QString& v, std::initializer_list<const char16_t*> values) {
        for (const char16_t* x : values)
            if (v == x)
                return false;
        return true;
    };
    const bool paper = marks.paper && qslSent != u"N" && qslSent != u"I" &&
                       !(qslSent == u"Y" && (sentVia == u"B" || sentVia == u"D" || sentVia == u"R"));
    // These two are stricter than the paper mark: Y and U also rule them out, whatever the route.
    // Blank and R pass, so a request that comes again simply sets the same R.
    const bool eqsl = marks.eqsl && noneOf(eqslSent, {u"N", u"I", u"U", u"Y"});
    const bool lotw = marks.lotw && noneOf(lotwSent, {u"N", u"I", u"U", u"Y"});
    // With no mark to set nothing of the request is stored, not even its email, address or
    // comment. This is a normal outcome and is not listed in the report.
    if (loggedCall.isEmpty() || CorvelModule::IgnoreQSO(loggedCall) || !(paper || eqsl || lotw)) {
        Common::DebugLog(QStringLiteral("   ") + loggedCall + QStringLiteral(" not added:QSL_Sent = ") + qslSent);
        return OQRSOutcome::Unchanged;
    }

    QString address;
    bool writeAddress = given(Item::ADDRESS);
    if (writeAddress) {
        const QString received = record[Item::ADDRESS];
        bool wide = false;
        // One character outside ASCII makes the address wide. Such an address is stored only when
        // the lookup of the logged call, for the QSO's date, does not give AS; the rest of the
        // request is handled either way.
        for (QChar c : received)
            wide = wide || c.unicode() > 127;
        if (wide) {
            // Has to come before the next line, which reads the result of the lookup from the
            // shared LookupResultLink.
            CorvelModule::Lookup(loggedCall, false, startText.left(10), true);
            writeAddress = Link<LookupResultLink>::current().Text(LookupResultLink::Cont).trimmed().toUpper() != u"AS";
        }
        // An address of too many parts is listed in the report, but it does not end the request:
        // the text goes on unformatted and can still be stored if it fits.
        if (writeAddress)
            address = FormatAddress(received, [&](const QString& text) { report.problem(record, text); });
    }
    // The request's comment follows the logged one; a comment the item
    // cannot hold stays out and is listed, and one already there (an
    // earlier run's) is not added again.
    QString comment;
    bool writeComment = false;
    if (given(Item::Comment)) {
        const QString requested = record[Item::Comment].trimmed();
        const QString logged = rs.value(field(Item::Comment)).toString();
        if (!logged.contains(requested)) {
            // With "TNX" logged and "PSE QSL" requested this gives "TNX | PSE QSL"; when the same
            // request comes again, the contains test above finds it and the comment stays as it
            // is.
            comment = logged.trimmed().isEmpty() ? requested : logged + QStringLiteral(" | ") + requested;
            writeComment = comment.size() <= CorvelModule::QSOFieldSize(Item::Comment);
            if (!writeComment)
                report.problem(record, QStringLiteral("comment not added, the QSO's Comment item cannot hold it: ") +
                                           requested);
        }
    }
    const QString email = record[Item::EMAIL].trimmed();
    // Unlike the comment, an email or address that does not fit fails the whole request. This is
    // tested before the edit, so none of the marks is set either.
    for (const auto& [item, value, wanted] :
         {std::tuple{Item::EMAIL, email, given(Item::EMAIL)}, std::tuple{Item::ADDRESS, address, writeAddress}})
        if (wanted && value.size() > CorvelModule::QSOFieldSize(item))
            return problem(CorvelModule::QSOFieldName(item) + QStringLiteral(" is longer than the QSO's item allows"));

    // The marks and texts are gathered in one edit and stored by the single update at the end, so
    // the QSO gets all of them or none.
    rs.edit();
    try {
        if (paper) {
            rs.setValue(field(Item::QSL_Sent), dao::Value(QStringLiteral("R")));
            Common::DebugLog(QStringLiteral("   QSL_Sent = R"));
            // Without a route in the request the QSO keeps the one it has.
            if (given(Item::QSL_SENT_VIA)) {
                rs.setValue(field(Item::QSL_SENT_VIA), dao::Value(record[Item::QSL_SENT_VIA].trimmed()));
                Common::DebugLog(QStringLiteral("   QSL_Sent_Via = ") + record[Item::QSL_SENT_VIA].trimmed());
            }
        }
        if (eqsl) {
            rs.setValue(field(Item::APP_Varnoke_EQSL_QSL_SENT), dao::Value(QStringLiteral("R")));
            Common::DebugLog(QStringLiteral("   eQSL_QSL_Sent = R"));
        }
        if (lotw) {
            rs.setValue(field(Item::APP_Varnoke_LotW_QSL_SENT), dao::Value(QStringLiteral("R")));
            Common::DebugLog(QStringLiteral("   LotW_QSL_Sent = R"));
        }
        // Email and address replace what is logged, whereas the comment is added to it. A request
        // without an email leaves the logged one alone.
        if (given(Item::EMAIL)) {
            rs.setValue(field(Item::EMAIL), dao::Value(email));
            Common::DebugLog(QStringLiteral("   Email = ") + email);
        }
        if (writeAddress) {
            rs.setValue(field(Item::ADDRESS), dao::Value(address));
            Common::DebugLog(QStringLiteral("   Address = ") + address);
        }
        if (writeComment) {
            rs.setValue(field(Item::Comment), dao::Value(comment));
            Common::DebugLog(QStringLiteral("   Comment = ") + comment);
        }
        rs.update();
    } catch (const std::exception& e) {
        // The QSO keeps none of the request's changes.
        try {
            // Its own failure is swallowed so that the operator is told the error which stopped
            // the save, not one from undoing it.
            rs.cancelUpdate();
        } catch (const std::exception&) {
        }
        return problem(QStringLiteral("the QSO could not be saved: ") + Common::ErrorDescription(e));
    }
    return OQRSOutcome::Marked;
}

// Called for each request the tokenizer completes. It finds its run through currentRun, since the
// callback carries only the record.
void ProcessCurrentOQRSRecord(const QSORecord& record) {
    if (!currentRun)
        return;
    RunContext& c = *currentRun;
    ++c.run->processed;
    // In thousandths: the 25th of 100 requests gives 250. It is capped because the parser may find
    // more requests than were counted beforehand.
    Online::syncWindowNotices().setProgressValue(std::min(1000, 1000 * c.run->processed / std::max(1, c.expected)));
    switch (ProcessOQRSRecord(record, c.marks, *c.report)) {
    // An unchanged QSO adds to neither count, so marked and problems together can be less than
    // processed.
    case OQRSOutcome::Marked: ++c.run->marked; break;
    case OQRSOutcome::Problem: ++c.run->problems; break;
    case OQRSOutcome::Unchanged: break;
    }
}

// ---- The run ----

QString InboundOQRSFilename() {
    // The operator's own path wins; without one the file goes into the program's folder.
    const QString set = GetOQRSInboundPathname();
    return set.isEmpty() ? platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("InboundOQRS.ADI")) : set;
}

QString OQRSReportFilename(double date) {
    const platform::ole::DateParts d = platform::ole::toParts(date);
    // Month and day have no leading zeros, so 5 March 2024 gives "OQRS report 2024-3-5.txt". Runs
    // on the same day share the name, and the report's open empties the file.
    return platform::sys::joinPath(platform::sys::programFolder(),
                                   QStringLiteral("OQRS report %1-%2-%3.txt").arg(d.year).arg(d.month).arg(d.day));
}

namespace {

// The requests of the reply (downloaded into the inbound file) or of the
// operator's file: their count, or -1 when the download failed (told).
int getOQRSFileSteps(const QString& callsign, int shift, const QString& path, OQRSCounter& counter,
                     OQRSReport& report, const std::function<bool()>& aborted, QString& held, int& state) {
    OnlineQSLSyncLink& window = OQRSOnlineWindow();
    Common::DebugLog(QStringLiteral("ClubLogModule.GetOQRSFile StationCallsign = ") + callsign +
                     QStringLiteral(", StartDate = ") + qslTabNotices().oqrsDate() + QStringLiteral(", Shift = ") +
                     QString::number(shift));
    Online::syncWindowNotices().setProgressVisible(false);
    Online::syncWindowNotices().setInfo2(QString());
    Online::syncWindowNotices().setCaption(kOQRSCaption);
    Online::syncWindowNotices().setAbortEnabled(shift == 4);
    Online::syncWindowNotices().setAbortVisible(false);
    // Numbers the step reached. It is the caller's variable, so getOQRSFile can still name the
    // step after an exception has left this function.
    state = 1;
    const QString stampText = CorvelModule::GetLogSetting(QStringLiteral("OQRSGetQSLDate")).trimmed();
    double start = 0;
    // Shift 2 and 4 ignore the stored stamp, and so does a log that has none; the request then
    // carries no dates.
    const bool ranged = shift != 2 && shift != 4 && !stampText.isEmpty();
    // A stamp that cannot be read ends the run instead of quietly turning it into a request for
    // everything.
    if (ranged && !platform::ole::parse(stampText, start)) {
        oqrsTell(QStringLiteral("Last OQRS request date ") + stampText + QStringLiteral(" is invalid"));
        held = QStringLiteral("the last OQRS request date is invalid");
        return -1;
    }
    // An operator's file needs no request and no account. The report gets the header of the latest
    // download, as the file's own is not read out here.
    if (shift == 4) {
        Common::DebugLog(QStringLiteral("ClubLogModule.GetOQRSFile processing existing file"));
        report.setHeader(latestOQRSHeader());
        QFile file(path);
        if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
            held = QStringLiteral("the file could not be read");
            return 0;
        }
        Online::syncWindowNotices().setInfo1(QStringLiteral("Processing OQRS Requests for ") + Options::ClubLogCallsign() +
                                             QStringLiteral(" from ") + path);
        Online::syncWindowNotices().setInfo1Visible(true);
        Online::syncWindowNotices().setInfo2Visible(true);
        Online::syncWindowNotices().showInFront(true);
        // The file is read whole, its lines joined without their ends, and
        // its requests counted by their end tags.
        QByteArray whole;
        int lines = 0;
        // doEvents lets a press of Abort through between the lines; what has been read until then
        // is still counted below, unless the abort stops that loop as well.
        while (!(aborted && aborted()) && !file.atEnd()) {
            QByteArray line = file.readLine();
            // Taking the line ends off lets a tag broken over two lines be found, "<EO" and "R>"
            // for instance.
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            whole += line;
            ++lines;
            Online::syncWindowNotices().setInfo2(QStringLiteral("Lines: ") + QString::number(lines));
            platform::forms::doEvents();
        }
        const QString text = DecodeReply(whole);
        int count = 0;
        for (qsizetype at = text.indexOf(u"<EOR>", 0, Qt::CaseInsensitive); at >= 0 && !(aborted && aborted());
             at = text.indexOf(u"<EOR>", at + 1, Qt::CaseInsensitive)) {
            ++count;
            Online::syncWindowNotices().setInfo2(QStringLiteral("Requests received: ") + QString::number(count));
            platform::forms::doEvents();
        }
        return count;
    }
    state = 3;
    const QString email = Options::ClubLogEmailAddress().trimmed();
    // When both are missing the message names the email first. A password of blanks counts as
    // missing, although a password is otherwise sent untrimmed.
    if (email.isEmpty() || Options::ClubLogPassword().trimmed().isEmpty()) {
        oqrsTell(QStringLiteral("No ") + (email.isEmpty() ? QStringLiteral("Email") : QStringLiteral("Password")) +
             QStringLiteral(" is specified in the 'Club Log' panel on the QSL Configuration window's 'Club Log' tab"));
        held = QStringLiteral("the account is incomplete");
        return -1;
    }
    const QByteArray body = OQRSBody(callsign, ranged, start, UTC::CurrentTime());
    state = 2;
    // The body holds the account's email and password, so only the masked form is logged.
    Common::DebugLog(QStringLiteral("ClubLogModule.GetOQRSFile requesting OQRSfile, parameters = ") +
                     Online::MaskCredentials(QString::fromLatin1(body)));
    state = 4;
    // The old file goes before the request, so that a failed download cannot leave an earlier
    // reply to be processed as this one.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        oqrsTell(QStringLiteral("Unable to open file ") + path + QStringLiteral(" - ") + file.errorString());
        held = QStringLiteral("the inbound OQRS file could not be written");
        return -1;
    }
    Online::syncWindowNotices().setInfo1(QStringLiteral("Requests received: 0"));
    Online::syncWindowNotices().setInfo1Visible(true);
    Online::syncWindowNotices().setInfo2Visible(false);
    Online::syncWindowNotices().showInFront(true);
    // The callbacks set here, onProblem above all, refer to locals of this function, while the
    // counter belongs to the caller: it must not be fed after the return.
    counter.onCount = [&window](int count) {
        Online::syncWindowNotices().setInfo1(QStringLiteral("Requests received: ") + QString::number(count));
    };
    // A field without a length is found while counting, before any request has been parsed, so it
    // is listed with an empty record.
    QSORecord none;
    counter.onProblem = [&](const QString& text) { report.problem(none, text); };
    Online::RequestChannel& channel = ClubLogChannel();
    bool written = true;
    channel.pieceSink = [&](const QByteArray& piece) {
        // Latin-1 gives one character per byte, so field lengths are counted in bytes here and a
        // multi-byte character split between two pieces does no harm. The file gets the bytes
        // unchanged.
        counter.feed(QString::fromLatin1(piece));
        // The write stands first so that it is done even after a failure; one short write leaves
        // written false for good.
        written = file.write(piece) == piece.size() && written;
    };
    // The channel is not owned here and its sink refers to locals, so the sink is taken off on
    // every way out, exceptions included. Declared after file and counter's callbacks, it goes
    // before the locals they use.
    struct Unsink {
        Online::RequestChannel& c;
        ~Unsink() { c.pieceSink = nullptr; }
    } unsink{channel};
    const QString url = ClubLogBaseURL() + QStringLiteral("/getadif.php");
    const QString headers = QStringLiteral("Accept: text/html, */*\r\nConnection: keep-alive\r\n"
                                           "Content-Type: application/x-www-form-urlencoded\r\n");
    state = 6;
    // The lambda keeps the request's name in force for just as long as Send runs.
    const Online::RequestChannel::Outcome outcome = [&] {
        const NamedClubLogRequest named(QStringLiteral("ClubLogModule.GetOQRSFile"), QStringLiteral("download"),
                                        {QStringLiteral("from"), QStringLiteral("downloaded initiated"), true});
        return channel.Send(url, QStringLiteral("POST"), body, headers);
    }();
    state = 20;
    // Closed before anything else, so that what is still buffered reaches the disk before the file
    // is read again.
    file.close();
    latestOQRSHeader() = counter.header();
    report.setHeader(latestOQRSHeader());
    using End = Online::RequestChannel::End;
    // What arrived is still counted for the result, but held is filled, so the stamp stays where
    // it was.
    if (outcome.end == End::Aborted || (aborted && aborted())) {
        Common::DebugLog(QStringLiteral("ClubLogModule.GetOQRSFile: aborted"));
        held = QStringLiteral("the run was aborted");
        return counter.count();
    }
    // The requests that came before the silence are returned and will be processed; the filled
    // held makes the next run ask for the same period again.
    if (outcome.end == End::TimedOut || outcome.end == End::None) {
        oqrsTell(QStringLiteral("no response from ") + url + QStringLiteral(" after ") + QString::number(outcome.retries) +
             QStringLiteral(" connection retries"));
        Common::DebugLog(QStringLiteral("ClubLogModule.GetOQRSFile: operation aborted after ") +
                         QString::number(outcome.retries) + QStringLiteral(" connection retries"));
        held = QStringLiteral("Club Log did not respond");
        return counter.count();
    }
    // A failure counts as total only when no request came through. With some received it goes on
    // to the early end below, and those are processed.
    if (outcome.end == End::Failed && counter.count() == 0) {
        oqrsTell(outcome.code == platform::net::InetCode::CannotConnect
                 ? QStringLiteral("error 12029: unable to connect to ") + url
                 : QStringLiteral("error ") + QString::number(outcome.code) + QStringLiteral(": ") + outcome.info);
        held = QStringLiteral("the download failed");
        return -1;
    }
    if (!written) {
        oqrsTell(QStringLiteral("Unable to write file ") + path);
        held = QStringLiteral("the inbound OQRS file could not be written");
        return -1;
    }
    // The requests that arrived whole are used, but the stamp is held. The branch after this one
    // tells an error page from an empty answer: a reply with an ADIF header and no requests is a
    // valid 0 and lets the stamp advance.
    if (outcome.end == End::Failed || outcome.cutShort) {
        held = QStringLiteral("the download ended early");
    } else if (outcome.code >= 400 || (counter.count() == 0 && !counter.headerSeen())) {
        // An error page or text instead of ADIF: saved in the inbound file.
        QFile saved(path);
        // The first 400 bytes are enough to show the operator what was answered, without filling
        // the screen with a whole page.
        const QString text = saved.open(QIODevice::ReadOnly) ? DecodeReply(saved.read(400)).trimmed() : QString();
        oqrsTell(QStringLiteral("Club Log sent no OQRS requests") +
             (outcome.code >= 400 ? QStringLiteral(" (HTTP ") + QString::number(outcome.code) + u')' : QString()) +
             (text.isEmpty() ? QString() : QStringLiteral(": ") + text));
        held = QStringLiteral("Club Log's reply held no OQRS requests");
        return -1;
    }
    Common::DebugLog(QStringLiteral("ClubLogModule.GetOQRSFile: complete"));
    return counter.count();
}

// The same, its unexpected failures reported with the step reached: the
// inbound file is closed and nothing counts as received.
int getOQRSFile(const QString& callsign, int shift, const QString& path, OQRSCounter& counter, OQRSReport& report,
                const std::function<bool()>& aborted, QString& held) {
    // Outside the try, so that the handler can report the last step reached.
    int state = 0;
    try {
        return getOQRSFileSteps(callsign, shift, path, counter, report, aborted, held, state);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.GetOQRSFile, State = ") + QString::number(state));
        held = QStringLiteral("a program error");
        return 0;
    }
}

// Reads the file through the tokenizer, each request going to the record
// step; false when aborted.
bool processOQRSFile(const QString& path, int expected, RunContext& context, const std::function<bool()>& aborted) {
    Common::DebugLog(QStringLiteral("ADIF.ProcessOQRSQSOs: Filename = ") + path + QStringLiteral(", ExpectedRecords = ") +
                     QString::number(expected));
    Online::syncWindowNotices().setInfo1(expected == 1 ? QStringLiteral("Processing 1 OQRS request")
                                  : QStringLiteral("Processing ") + QString::number(expected) +
                                        QStringLiteral(" OQRS requests"));
    Online::syncWindowNotices().setProgressRange(0, 1000);
    Online::syncWindowNotices().setProgressValue(0);
    Online::syncWindowNotices().setProgressVisible(true);
    // The import state is shared with the other ADIF imports, so it is borrowed for this run and
    // must be handed back empty.
    ADIF::ImportState& s = ADIF::importState();
    // Clears the shared state and currentRun however the function ends, also when the parser
    // throws; a currentRun left set would point at a context that is gone.
    struct Tidy {
        ADIF::ImportState& s;
        ~Tidy() {
            currentRun = nullptr;
            if (s.InputFile)
                s.InputFile->close();
            s.InputFile.reset();
            s.InputBuffer.clear();
            s.ImportInProgress = false;
            s.OperationName.clear();
        }
    } tidy{s};
    context.expected = std::max(1, expected);
    currentRun = &context;
    s.ImportInProgress = true;
    s.OperationName = QStringLiteral("Process OQRS QSOs");
    s.InputFile = std::make_unique<platform::sys::LineReader>();
    try {
        s.InputFile->open(path);
    } catch (const std::exception& e) {
        Online::syncWindowNotices().setInfo1(QStringLiteral("Unable to open file ") + path + QStringLiteral(" - ") +
                        Common::ErrorDescription(e));
        // The result is still true, since false means aborted; the filled stampHeld is what tells
        // the run that nothing was read.
        context.run->stampHeld = QStringLiteral("the OQRS file could not be read");
        return true;
    }
    s.InputBuffer.clear();
    // The requests are read into the run's own import context's record.
    ADIF::ImportContext importing;
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    platform::forms::TimeSlicedYield yield(ADIF::BatchYieldSliceMs());
    bool wasAborted = false;
    for (;;) {
        // Yields before the abort test, so that a press of the button made meanwhile is seen
        // before the next request is touched.
        yield.yield();
        if (aborted && aborted()) {
            Online::syncWindowNotices().setInfo1(QStringLiteral("OQRS processing has been aborted"));
            wasAborted = true;
            break;
        }
        // A new line is read only when the parser has used up the buffer, so several requests on
        // one line are taken one after another before the file moves on.
        if (s.InputBuffer.isEmpty()) {
            QString line;
            if (!s.InputFile->readLine(line))
                break;
            s.InputBuffer = line;
        }
        // The callback ignores the recordset it is given: ProcessOQRSRecord opens its own for each
        // request, limited to the QSOs that can match.
        ADIF::Parse(importing, s.InputBuffer, rs, true, false, ADIF::ImportMode::OQRS, false,
                    [](QSORecord& record, dao::Recordset&) { ProcessCurrentOQRSRecord(record); });
    }
    Common::DebugLog(QStringLiteral("ADIF.ProcessOQRSQSOs: Processing complete"));
    const int n = context.run->processed;
    Online::syncWindowNotices().setInfo1(u' ' + QString::number(n) + (n == 1 ? QStringLiteral(" OQRS request") : QStringLiteral(" OQRS requests")) +
                    QStringLiteral(" processed"));
    Online::syncWindowNotices().setProgressVisible(false);
    // The queue shown in its operator order, its first entry current and the
    // destination frozen while it holds entries.
    QSLQueueLink& queue = Link<QSLQueueLink>::current();
    // Reached after an abort as well, because the QSOs marked until then stay marked.
    queue.PresentSortedQueue(QStringLiteral("OPERATOR, CALL, QSO_BEGIN"));
    logDisplayNotices().focusFilterBox();
    Common::DebugLog(QStringLiteral("ADIF.ProcessOQRSQSOs: complete"));
    return !wasAborted;
}

} // namespace

// Runs one whole OQRS pass: check that it can run, get the file, process its requests, show the
// report and move the stamp. Any reason not to move the stamp goes into run.stampHeld, and an
// empty stampHeld at the end is what lets it advance.
OQRSRun ProcessOQRSRequests(int shift, const std::function<bool()>& aborted) {
    OQRSRun run;
    Common::DebugLog(QStringLiteral("ClubLogModule.ProcessOQRSRequests: start, Shift = ") + QString::number(shift));
    const dao::Recordset shown = logSession().display().displayRecordset();
    if (!shown.isOpen() || shown.recordCount() == 0) {
        Common::DebugLog(QStringLiteral("   Log Page Display is empty"));
        MessageModule::DisplayMessageBox(QStringLiteral("the Log Page Display is empty, so no OQRS confirmation requests "
                                                        "can be added to the QSL Queue"),
                                         0, QStringLiteral("Varnoke"), true);
        run.stampHeld = QStringLiteral("the Log Page Display is empty");
        return run;
    }
    const QString callsign = Options::ClubLogCallsign().trimmed();
    if (callsign.isEmpty()) {
        MessageModule::DisplayMessageBox(
            QStringLiteral("no callsign specified on the 'QSL Configuration' window's 'Club Log' tab"), 0,
            QStringLiteral("Varnoke"), true);
        run.stampHeld = QStringLiteral("no Club Log callsign");
        return run;
    }
    // An empty text means requests are allowed; otherwise the text is both shown and kept as the
    // reason.
    const QString refusal = RequestRefusal(kOQRSTitle);
    if (!refusal.isEmpty()) {
        oqrsTell(refusal);
        run.stampHeld = refusal;
        return run;
    }
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    // Puts the pointer back on every return below, including the cancelled file choice.
    struct Pointer {
        ~Pointer() { logSession().lock().SetMousePointer(CommandLock::kDefaultPointer); }
    } pointer;
    QString path = InboundOQRSFilename();
    if (shift == 4) {
        platform::FileRequest request;
        request.title = QStringLiteral("Process Inbound OQRS Requests");
        request.filter = QStringLiteral("ADIF (*.adi or *.adf or *.adif or *.txt)|*.adi;*.adf;*.adif;*.txt");
        request.initDir = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("ADIF"),
                                                   QStringLiteral("OQRSDirectory"), platform::sys::programFolder());
        request.defaultExt = QStringLiteral(".adi");
        request.fileMustExist = true;
        const QString chosen = platform::Dialogs::current().openFile(request);
        if (chosen.isEmpty()) {
            // A cancelled choice ends the run quietly with the display as it was.
            Link<LogDisplayFilterLink>::current().RestoreDisplay(QString(), QString(), true);
            run.stampHeld = QStringLiteral("no file was chosen");
            return run;
        }
        // Remembered so that the dialog opens in the same folder next time; a cancelled choice
        // does not change it.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("ADIF"), QStringLiteral("OQRSDirectory"),
                            Common::ContainingDirectory(chosen));
        path = chosen;
    }
    // Taken before the download and stored at the end: a request that reaches Club Log while this
    // run works is then later than the stamp and falls into the next run's period.
    const double stamp = UTC::CurrentTime();
    // The previous run's report goes; this run's is made at its first problem.
    static QString previousReport;
    if (!previousReport.isEmpty())
        QFile::remove(previousReport);
    previousReport = OQRSReportFilename(stamp);
    OQRSCounter counter;
    OQRSReport report(previousReport, callsign, stamp, QString());
    run.received = getOQRSFile(callsign, shift, path, counter, report, aborted, run.stampHeld);
    Common::DebugLog(QStringLiteral("ClubLogModule.ProcessOQRSRequests, RecordCount = ") + QString::number(run.received));
    // Taken before the requests are processed. From then on the report's own count also grows with
    // their problems, which run.problems already gets from the outcomes; reading it later would
    // count those twice.
    const int lengthProblems = report.problems();
    // Both 0 and the -1 of a failed download skip the processing.
    if (run.received > 0) {
        RunContext context;
        context.marks = {Options::OQRSSetQSLSentCheck(), Options::OQRSSeteQSLQSLSentCheck(),
                         Options::OQRSSetLoTWQSLSentCheck()};
        context.report = &report;
        context.run = &run;
        if (!processOQRSFile(path, run.received, context, aborted)) {
            run.aborted = true;
            run.stampHeld = QStringLiteral("the run was aborted");
        }
    }
    // The -1 was only a signal between these functions; the caller of the run sees no negative
    // count.
    run.received = std::max(0, run.received);
    run.problems += lengthProblems;
    // Closed before it is opened for the operator, so that the viewer finds the last lines in the
    // file.
    report.close();
    if (report.created() && run.received > 0)
        Common::RunShellExecute(QStringLiteral("Open"), report.pathname());
    // Requests that could not be read or matched are in the report; they do
    // not hold the next run back to this period (one that never matches
    // would keep it there for good).
    if (run.stampHeld.isEmpty()) {
        // The time the run began, not the present one, is stored and then shown on the QSL tab.
        const QString text = platform::ole::isoDateTime(stamp);
        CorvelModule::UpdateLogSetting(QStringLiteral("OQRSGetQSLDate"), text);
        qslTabNotices().setOQRSDate(CorvelModule::SettingDateText(text, true));
        Common::DebugLog(QStringLiteral("ClubLogModule.ProcessOQRSRequests, Updated Timestamp = ") +
                         qslTabNotices().oqrsDate());
    } else {
        // The requests already marked stay marked; the operator is told why the same period will
        // be asked for again.
        Online::syncWindowNotices().setInfo2(QStringLiteral("OQRS stamp not advanced: ") + run.stampHeld);
        Online::syncWindowNotices().setInfo2Visible(true);
        Common::DebugLog(QStringLiteral("ClubLogModule.ProcessOQRSRequests: stamp not advanced: ") + run.stampHeld);
    }
    Online::syncWindowNotices().operationComplete();
    // Fetched again and requeried so that the marks written through other recordsets show up in
    // the display.
    dao::Recordset refreshed = logSession().display().displayRecordset();
    if (refreshed.isOpen())
        refreshed.requery();
    Link<LogDisplayFilterLink>::current().RestoreDisplay(QString(), QString(), true);
    Common::DebugLog(QStringLiteral("ClubLogModule.ProcessOQRSRequests: complete"));
    return run;
}

} // namespace ClubLogModule
