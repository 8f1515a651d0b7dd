#include "reports/SOTAReport.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportProgressNotices.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One reported QSO.
struct SummitRow {
    QString Code, ActivatedCode, Call, StationCall;
    double Begin = 0;
    QString Band;
    double Freq = 0;
    QString Mode, QSLMsg;
};

// A field of the comma-separated file: quoted when it holds a comma, a quote
// or a line end, so that no text can shift the columns.
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void writeCsvLine(QTextStream& out, const SummitRow& r, bool chaser) {
    const platform::ole::DateParts p = platform::ole::toParts(r.Begin);
    const int year = p.year, month = p.month, day = p.day, hour = p.hour, minute = p.minute;
    // An activator's frequency: "." for the decimal mark and no digit
    // grouping whatever the locale, so that no comma enters the line.
    const QString band = chaser ? SOTAModule::SOTABand(r.Band)
                                : QString::number(r.Freq, 'g', 12) +
                                      QStringLiteral("MHz");
    const QStringList fields{QStringLiteral("V2"),
                             r.StationCall,
                             r.ActivatedCode,
                             twoDigits(day) + QLatin1Char('/') + twoDigits(month) + QLatin1Char('/') + twoDigits(year % 100),
                             twoDigits(hour) + QLatin1Char(':') + twoDigits(minute),
                             band,
                             SOTAModule::SOTAMode(r.Mode),
                             r.Call,
                             r.Code,
                             r.QSLMsg};
    QStringList written;
    for (const QString& f : fields)
        written << csvField(f);
    out << written.join(QLatin1Char(',')) << '\n';
}

} // namespace

namespace SOTAModule {

void GenerateSOTAReport(qint16 role, bool csv, QString& pathname) {
    bool progressShown = false;
    dao::Recordset copy;
    QFile file;
    try {
        if (role != kChaser && role != kActivator) {
            Common::DebugLog(QStringLiteral("SOTAModule.GenerateSOTAReport: terminating with invalid SOTARole = ") +
                             QString::number(role));
            return;
        }
        const qint16 myRefItem = CorvelModule::GetUserItemBinding(CorvelModule::MySOTARefBinding);
        if (role == kActivator && myRefItem < 0) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("a user-defined field captioned MY_SOTA_REF has not been created"), platform::vbOKOnly,
                QStringLiteral("Varnoke SOTA Report Generator"));
            return;
        }
        const bool chaser = role == kChaser;
        const QString roleWord = chaser ? QStringLiteral("Chaser") : QStringLiteral("Activator");
        const QString title = csv ? QStringLiteral("SOTA (") + roleWord + QLatin1Char(')')
                                  : QStringLiteral("Summits on the Air Progress Report (") + roleWord + QLatin1Char(')');
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        if (!display.isOpen() || display.recordCount() == 0) {
            if (pathname.isEmpty())
                platform::Dialogs::current().msgBox(QStringLiteral("No QSOs match the current filter"),
                                                    platform::vbOKOnly, title + QStringLiteral(" Report Generator"));
            return;
        }
        const double now = platform::ole::fromQDateTime(platform::Clock::current().nowUtc().toLocalTime());
        const QString callsign = Options::MyCallsign();
        if (pathname.isEmpty()) {
            const QString date = platform::ole::isoDate(std::floor(now));
            pathname = CorvelModule::ReportFolderName() + QLatin1Char('/') + Common::Safefilename(callsign) +
                       (csv ? QStringLiteral("_") + title + QLatin1Char('_') + date + QStringLiteral(".csv")
                            : QLatin1Char(' ') + title + QLatin1Char(' ') + date + QStringLiteral(".txt"));
        }
        const bool appending = CorvelModule::GetReportAppendFlag();
        file.setFileName(pathname);
        const QIODevice::OpenMode mode =
            QIODevice::WriteOnly | QIODevice::Text | (appending ? QIODevice::Append : QIODevice::Truncate);
        if (!file.open(mode)) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + pathname +
                                                    QStringLiteral(" for output; a log report cannot be generated"),
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        QTextStream out(&file);
        if (!csv) {
            out << callsign.toUpper() << ' ' << title << " Report " << CorvelModule::ReportDateFormat(now, QString())
                << '\n'
                << "Log " << Link<LogDisplayFilterLink>::current().FilterCaption() << '\n'
                << '\n';
        }

        // A copy of the display in begin order; the display keeps its own filter and sort.
        const QString displayFilter = display.filter(), displaySort = display.sort();
        display.setFilter(QString());
        display.setSort(QStringLiteral("QSO_Begin"));
        copy = display.openRecordset();
        display.setFilter(displayFilter);
        display.setSort(displaySort);
        reportProgressNotices().show((csv ? QStringLiteral("Generating SOTA .csv file (")
                                     : QStringLiteral("Generating SOTA Progress Report (")) +
                                    QString::number(copy.recordCount()) + QStringLiteral(" QSOs)"),
                                QStringLiteral("Progress of SOTA Report generation"));
        progressShown = true;
        CorvelModule::ClearAbortLogReport();

        // Collecting: the QSOs of the display that the role reports, in begin order.
        std::vector<SummitRow> rows;
        const double earliest = platform::ole::fromDate(2004, 1, 1);
        int read = 0;
        if (copy.recordCount() > 0)
            copy.moveFirst();
        while (!copy.eof() && !CorvelModule::GetAbortLogReport()) {
            const QSORecord qso = QSORecord::fromRow(copy);
            const QString call = qso[Item::Call];
            const dao::Value beginValue = copy.value(QStringLiteral("QSO_Begin"));
            bool dated = false;
            double begin = beginValue.isNull() ? 0 : beginValue.toDouble(&dated);
            if (!dated)
                begin = platform::ole::fromDate(1900, 1, 1);
            const bool skipped = CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) ||
                                 CorvelModule::AeronauticalQSO(call) || begin < earliest;
            if (!skipped) {
                SummitRow r;
                r.Code = qso[Item::SOTA_REF].toUpper();
                r.ActivatedCode = myRefItem >= 0 ? qso[myRefItem].toUpper() : QString();
                if (!(chaser ? r.Code : r.ActivatedCode).trimmed().isEmpty()) {
                    r.Call = call;
                    r.StationCall = qso[Item::STATION_CALLSIGN].trimmed();
                    if (r.StationCall.isEmpty())
                        r.StationCall = callsign.trimmed();
                    r.Begin = begin;
                    r.Band = qso[Item::Band].toUpper();
                    r.Freq = qso[Item::Freq].toDouble();
                    r.Mode = qso[Item::Mode];
                    r.QSLMsg = qso[Item::QSLMsg];
                    rows.push_back(std::move(r));
                }
            }
            copy.moveNext();
            ++read;
            reportProgressNotices().setProgress(std::min(1000, read * 1000 / std::max(1, copy.recordCount())));
            platform::forms::doEvents();
        }

        if (!CorvelModule::GetAbortLogReport()) {
            auto group = [chaser](const SummitRow& r) -> const QString& { return chaser ? r.Code : r.ActivatedCode; };
            if (csv) {
                for (const SummitRow& r : rows)
                    writeCsvLine(out, r, chaser);
            } else {
                std::stable_sort(rows.begin(), rows.end(),
                                 [&group](const SummitRow& a, const SummitRow& b) { return group(a) < group(b); });
                int uniques = 0;
                for (size_t i = 0; i < rows.size(); ++i)
                    if (i == 0 || group(rows[i]) != group(rows[i - 1]))
                        ++uniques;
                out << roleWord << " Uniques: " << uniques << '\n'
                    << roleWord << " QSOs   : " << rows.size() << '\n'
                    << '\n'
                    << '\n';
                Common::PrintLeftField(out, chaser ? QStringLiteral("Summit") : QStringLiteral("My Summit"), 16);
                Common::PrintLeftField(out, chaser ? QStringLiteral("My Summit") : QStringLiteral("Summit"), 16);
                Common::PrintLeftField(out, QStringLiteral("Call"), 16);
                Common::PrintLeftField(out, QStringLiteral("QSO Begin"), 24);
                Common::PrintRightField(out, QStringLiteral("Freq"), 16, 2);
                Common::PrintLeftField(out, QStringLiteral("Band"), 11);
                Common::PrintLeftField(out, QStringLiteral("Mode"), 10);
                Common::PrintLeftField(out, QStringLiteral("SOTA Mode"), 10);
                out << '\n';
                for (size_t i = 0; i < rows.size(); ++i) {
                    const SummitRow& r = rows[i];
                    const bool first = i == 0 || group(r) != group(rows[i - 1]);
                    Common::PrintLeftField(out, first ? group(r) : QString(), 16);
                    Common::PrintLeftField(out, chaser ? r.ActivatedCode : r.Code, 16);
                    Common::PrintLeftField(out, r.Call, 16);
                    Common::PrintLeftField(out, Common::ISODateTime(r.Begin, QStringLiteral(" ")), 24);
                    Common::PrintRightField(out, PanelFormat::FormatNumber(r.Freq * 1000, QStringLiteral("#,###,###,###.00")),
                                            16, 2);
                    Common::PrintLeftField(out, SOTAModule::SOTABand(r.Band), 11);
                    Common::PrintLeftField(out, r.Mode, 10);
                    Common::PrintLeftField(out, SOTAModule::SOTAMode(r.Mode), 10);
                    out << '\n';
                    if (i + 1 == rows.size() || group(rows[i + 1]) != group(r))
                        out << '\n';
                }
            }
        }
        const bool aborted = CorvelModule::GetAbortLogReport();
        // A script's reports into one file stand apart by five empty lines.
        if (appending)
            out << "\n\n\n\n\n";
        out.flush();
        file.close();
        copy.close();
        reportProgressNotices().hide();
        platform::forms::doEvents();
        if (!appending && !aborted)
            CorvelModule::OpenFinishedReport(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SOTAModule.GenerateSOTAReport"));
        try {
            if (file.isOpen())
                file.close();
            if (copy.isOpen())
                copy.close();
            if (progressShown)
                reportProgressNotices().hide();
            Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        } catch (...) {
        }
    }
}

} // namespace SOTAModule
