#include "reports/awardreports/WPXSubmission.h"

#include "awards/QSLConfirmationLetters.h"
#include "awards/QSOCreditPredicates.h"
#include "awards/DXCCProgressUpdate.h"
#include "awards/wpx/WPXModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSORecord.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/SubmissionLines.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace WPXModule {

namespace {

constexpr int kCards = 1, kLoTW = 2, kEQSL = 4;

bool oneOf(const QString& letter, const char* letters) {
    return letter.size() == 1 && QString::fromLatin1(letters).contains(letter);
}

QString yesOrNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

double dateValue(const dao::Recordset& q, int item, double none) {
    const dao::Value v = q.value(CorvelModule::QSOFieldName(item));
    bool ok = false;
    const double d = v.isNull() ? none : v.toDouble(&ok);
    return v.isNull() || !ok ? none : d;
}

// A displayed QSO that has a prefix, in the order the report reads them.
struct Entry {
    QString prefix;
    double key = 0;
    dao::Bookmark at;
};

// The caption the second line names: the display's, or the award's
// combined with it as the award's filter narrows the display.
QString awardCaption(const QString& award, const QString& awardFilter) {
    LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
    const QString caption = display.FilterCaption();
    const QString filter = display.GetLogFilter();
    if (awardFilter.isEmpty())
        return caption;
    if (filter.isEmpty())
        return award;
    const QString head = QStringLiteral("Filter: ");
    const QString old = caption.size() > head.size() && caption.startsWith(head) ? caption.mid(head.size()) : filter;
    return award + QStringLiteral(" and (") + old + QLatin1Char(')');
}

class SubmissionFile {
public:
    // Opens the file when asked; false (after telling why) when it cannot be written.
    bool open(const WPXSubmissionRequest& r, const QString& pathname) {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        file_.setFileName(pathname);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            dialogs.msgBox(QStringLiteral("Unable to generate Submission File in ") + pathname + QStringLiteral(", :") +
                               file_.errorString(),
                           platform::vbOKOnly, CorvelModule::GetProgramName());
            return false;
        }
        if (r.email.size() < 3 || !r.email.contains(QLatin1Char('@'))) {
            file_.close();
            dialogs.msgBox(QStringLiteral("Unable to generate Submission File: Email Address specified on the "
                                          "Configuration window's Default tab is not valid"),
                           platform::vbOKOnly, CorvelModule::GetProgramName());
            return false;
        }
        out_.setDevice(&file_);
        out_.setEncoding(QStringConverter::Latin1);
        out_ << r.email << "\r\ncall,WPX,date,band,mode,cont,card,LoTW,eQSL AG\r\n";
        return true;
    }
    bool isOpen() const { return file_.isOpen(); }
    void write(const QStringList& fields) { out_ << fields.join(QLatin1Char(',')) << "\r\n"; }
    void close() {
        if (!file_.isOpen())
            return;
        out_.flush();
        file_.close();
    }

private:
    QFile file_;
    QTextStream out_;
};

void writeHeader(CorvelModule::ReportFile& file) {
    QTextStream& out = file.stream();
    CorvelModule::PrintSubmissionHeader(out, QStringLiteral("WPX"), 14,
                                        {{"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"Sent Via", 10},
                                         {"Card Cfm", 11}, {"LotW Cfm", 11}, {"eQSL Cfm", 11}, {"WPX Status", 12}});
    file.endLine();
}

// The QSO at the row, listed as the count-th of the report (and of the file).
void writeQSO(CorvelModule::ReportFile& file, SubmissionFile& csv, const dao::Recordset& q, int count, const QString& prefix) {
    using namespace CorvelModule;
    const QString card = GetQSOField(q, Item::QSL_Rcvd);
    const QString lotw = LotWStatus(q);
    const QString eqsl = eQSLAGStatus(q);
    const bool cardYes = oneOf(card.toUpper(), "VSYEBM"), lotwYes = oneOf(lotw, "VSY");
    const double begin = dateValue(q, Item::QSO_Begin, std::numeric_limits<double>::quiet_NaN());
    const bool dated = !std::isnan(begin);
    QTextStream& out = file.stream();
    Common::PrintRightField(out, QString::number(count), 6, 0);
    out << "  ";
    Common::PrintLeftField(out, prefix, 14);
    Common::PrintField(out, GetQSOField(q, Item::Call), 16);
    Common::PrintField(out, dated ? ReportDateFormat(begin, QStringLiteral("hh:nn")) : QString(), 20);
    Common::PrintField(out, GetQSOField(q, Item::Band), 8);
    Common::PrintField(out, GetQSOField(q, Item::Mode), 8);
    Common::PrintField(out, GetQSOField(q, Item::QSL_SENT_VIA), 10);
    Common::PrintField(out, cardYes ? QStringLiteral("Y") : card, 11);
    Common::PrintField(out, lotwYes ? QStringLiteral("Y") : lotw, 11);
    Common::PrintField(out, eqsl, 11);
    Common::PrintField(out, GetQSOField(q, Item::WPXVerified), 12);
    PrintQSLNumber(out, GetQSOField(q, Item::APP_Varnoke_QSL_NUMBER));
    file.endLine();
    if (csv.isOpen())
        csv.write({GetQSOField(q, Item::Call), GetQSOField(q, Item::PFX),
                   dated ? platform::ole::isoDate(std::floor(begin)) : QString(), GetQSOField(q, Item::Band),
                   GetQSOField(q, Item::Mode), GetQSOField(q, Item::CONT), yesOrNo(cardYes), yesOrNo(lotwYes),
                   yesOrNo(oneOf(eqsl, "YSV"))});
}

bool confirmedThroughChosen(const dao::Recordset& q, int sources) {
    using namespace CorvelModule;
    return ((sources & kCards) && ConfirmedViaCard(q)) || ((sources & kEQSL) && ConfirmedViaeQSLAG(q)) ||
           ((sources & kLoTW) && ConfirmedViaLotW(q));
}

// The displayed QSOs with a prefix (an ignored call has none), grouped by
// prefix in the collation's order; within a prefix the newest first, or the
// earliest LoTW receipt first when LoTW alone is chosen.
std::vector<Entry> prefixOrder(dao::Recordset& scan, bool lotwOnly) {
    using namespace CorvelModule;
    std::vector<Entry> rows;
    for (scan.moveFirst(); !scan.eof(); scan.moveNext()) {
        if (IgnoreQSO(GetQSOField(scan, Item::Call)))
            continue;
        const QString prefix = GetQSOField(scan, Item::PFX).trimmed();
        if (prefix.isEmpty())
            continue;
        const double key = lotwOnly ? dateValue(scan, Item::APP_Varnoke_LotW_QSLRDATE, -1e300)
                                    : -dateValue(scan, Item::QSO_Begin, -1e300);
        rows.push_back({prefix, key, scan.bookmark()});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) {
        const int c = dao::compareText(a.prefix, b.prefix);
        return c != 0 ? c < 0 : a.key < b.key;
    });
    return rows;
}

} // namespace

bool GenerateWPXSubmission(qint16 kind, QString& reportPath, const WPXSubmissionRequest& request) {
    using namespace CorvelModule;
    if (kind != 1)
        return false;
    int state = 0;
    SubmissionFile csv;
    try {
        const double now = ReportLocalNow();
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (request.award.isEmpty()) {
            dialogs.msgBox(QStringLiteral("no WPX Award has been selected"), platform::vbOKOnly, GetProgramName());
            return false;
        }
        const QString title = QStringLiteral("Worked All Prefixes ") + request.award + QStringLiteral(" Submission");
        const QString callsign = Options::MyCallsign();
        if (reportPath.isEmpty())
            reportPath = DefaultReportPathname(callsign, title, now, QStringLiteral(".txt"));
        state = 1;
        if (!OpenReportFile(reportPath)) {
            dialogs.msgBox(QStringLiteral("Unable to open the file ") + reportPath +
                               QStringLiteral(" for output; a log report cannot be generated"),
                           platform::vbOKOnly, GetProgramName());
            return false;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        const int sources = request.sources & 7;
        if (sources == 0) {
            dialogs.msgBox(QStringLiteral("QSL cards and eQSL confirmations and LotW confirmations are all disabled "
                                          "for inclusion in submissions, which means that nothing will be submitted"),
                           platform::vbOKOnly, GetProgramName());
            return false;
        }
        Common::DebugLog(QStringLiteral("WPXModule.GenerateWPXSubmissionReport: start"));
        state = 2;
        const bool fileWritten =
            request.submissionFile &&
            csv.open(request, DefaultReportPathname(callsign, title + QStringLiteral(" File"), now, QStringLiteral(".csv")));
        const QString awardFilter = BuildWPXReportFilter(request.award);
        const QString caption = awardCaption(request.award, awardFilter);
        state = 4;
        dao::Recordset& display = LogDisplayRecordset();
        dao::Recordset scan;
        if (display.isOpen()) {
            scan = display.clone();
            if (!awardFilter.isEmpty()) {
                scan.setFilter(awardFilter);
                scan = scan.openRecordset();
            }
        }
        state = 3;
        const std::vector<Entry> order =
            scan.isOpen() && scan.recordCount() > 0 ? prefixOrder(scan, sources == kLoTW) : std::vector<Entry>();
        state = 6;
        ReportRun progress(QStringLiteral("Generating WPX Submission Report (") +
                               QString::number(scan.isOpen() ? scan.recordCount() : 0) + QStringLiteral(" QSOs)"),
                           QStringLiteral("Progress of WPX Submission generation"));
        file.writeLine(callsign.toUpper() + QLatin1Char(' ') + title + QStringLiteral(" Report ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QStringLiteral("Log ") + caption);
        file.writeLine(QString());
        QString via;
        if (sources & kCards)
            via = QStringLiteral("QSL card");
        if (sources & kEQSL)
            via += via.isEmpty() ? QStringLiteral("eQSL") : QStringLiteral(" and eQSL");
        if (sources & kLoTW)
            via += via.isEmpty() ? QStringLiteral("LotW") : QStringLiteral(" and LotW");
        file.writeLine(QStringLiteral("Limited to QSOs confirmed via ") + via);
        file.writeLine(QString());
        state = 10;
        file.writeLine(QStringLiteral("QSOs in submission"));
        file.writeLine(QString());
        writeHeader(file);
        state = 12;
        int listed = 0;
        const qint64 total = static_cast<qint64>(order.size());
        for (qint64 i = 0; i < total;) {
            // One prefix: its best submitted or verified QSO confirmed
            // through a chosen source, the first of the highest mark in the
            // group's order. (A better-marked QSO that no chosen source
            // confirms does not hide one that is.)
            qint16 best = 0;
            dao::Bookmark bestAt;
            qint64 end = i;
            bool aborted = false;
            for (; end < total && dao::compareText(order[size_t(end)].prefix, order[size_t(i)].prefix) == 0; ++end) {
                state = 14;
                if (progress.progress(end, total) || !LogOpen()) {
                    aborted = true;
                    break;
                }
                state = 15;
                scan.setBookmark(order[size_t(end)].at);
                const QString w = GetQSOField(scan, Item::WPXVerified).toUpper();
                const qint16 level = w == QLatin1String("V") ? 5 : w == QLatin1String("S") ? 4 : 0;
                if (level > best && confirmedThroughChosen(scan, sources)) {
                    best = level;
                    bestAt = order[size_t(end)].at;
                }
            }
            if (aborted)
                break;
            state = 16;
            if (best >= 4) {
                scan.setBookmark(bestAt);
                writeQSO(file, csv, scan, ++listed, GetQSOField(scan, Item::PFX).trimmed());
            }
            i = end;
        }
        state = 74;
        file.endLine();
        file.endLine();
        progress.end();
        csv.close();
        state = 80;
        CloseReportFile(reportPath);
        return fileWritten;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.GenerateWPXSubmission, State = ") + QString::number(state));
        csv.close();
        TheReportFile().close();
        return false;
    }
}

} // namespace WPXModule
