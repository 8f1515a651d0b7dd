#include "reports/awardreports/WPXSummaryReport.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSOCreditPredicates.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "platform/dao/Collation.h"
#include "platform/sys/Shell.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/ReportSteps.h"
#include "reports/html/HtmlReport.h"

#include <QFileInfo>
#include <QHash>

#include <array>
#include <bitset>
#include <optional>

// The page's parts, apart from the other WPX reports' (one unity source).
namespace wpxsummary {

namespace {

const QString kReportName = QStringLiteral("Worked All Prefixes Summary");
const QString kFont = QStringLiteral("Arial");

// Status rows 0 worked, 1 confirmed, 2 submitted, 3 verified; band columns
// 0-10 (160 m ... 6 m) and 11 all bands; mode groups 0 all, 1 Phone, 2 CW,
// 3 Digital.
constexpr int kStatuses = 4, kColumns = 12, kAllBands = 11, kGroups = 4, kAllGroups = 0;
constexpr size_t kEntries = size_t(kStatuses) * kColumns * kGroups;

constexpr size_t entry(int status, int column, int group) {
    return (size_t(status) * kColumns + size_t(column)) * kGroups + size_t(group);
}

// Where one QSO counts: its status row, band column and mode group.
struct Place {
    int status = 0, column = 0, group = 0;
};

// The WPX mode group of each mode met (the mode table's Phone, then CW,
// then Digital flag; 0 for none), looked up once per mode text.
class ModeGroups {
public:
    int of(const QString& mode) {
        const auto found = known_.constFind(mode);
        if (found != known_.constEnd())
            return found.value();
        const int group = WPXModule::CountsForWPXPhone(mode)     ? 1
                          : WPXModule::CountsForWPXCW(mode)      ? 2
                          : WPXModule::CountsForWPXDigital(mode) ? 3
                                                                 : 0;
        known_.insert(mode, group);
        return group;
    }

private:
    QHash<QString, int> known_;
};

// A QSO marked "I" counts nowhere; "V" is verified, "S" submitted, a card,
// LoTW or a member's eQSL confirmation confirmed, anything else worked. A
// band outside the eleven or a mode in no group counts nowhere either.
std::optional<Place> classify(const dao::Recordset& q, ModeGroups& groups) {
    using namespace CorvelModule;
    const QString mark = GetQSOField(q, Item::WPXVerified).toUpper();
    if (mark == QLatin1String("I"))
        return std::nullopt;
    Place p;
    if (mark == QLatin1String("V"))
        p.status = 3;
    else if (mark == QLatin1String("S"))
        p.status = 2;
    else if (ConfirmedViaCard(q) || ConfirmedViaLotW(q) || ConfirmedViaeQSLAG(q))
        p.status = 1;
    p.column = WPXProgressTableDefinitions::WPXBandIndex(GetQSOField(q, Item::Band)) - 3;
    if (p.column < 0 || p.column >= kAllBands)
        return std::nullopt;
    p.group = groups.of(GetQSOField(q, Item::Mode));
    if (p.group == kAllGroups)
        return std::nullopt;
    return p;
}

// The counts, read in prefix order: the marks of the prefix being read (a
// prefix as the collation tells prefixes apart), added into the totals as
// its group ends; each entry's total is the prefixes marked there.
class Tallies {
public:
    // A submitted or verified QSO is confirmed and worked too; a verified
    // one is not submitted.
    void mark(const QString& prefix, const Place& p) {
        static constexpr int rows[kStatuses][3] = {{0, -1, -1}, {1, 0, -1}, {2, 1, 0}, {3, 1, 0}};
        if (!started_ || dao::compareText(prefix, lastPrefix_) != 0) {
            endGroup();
            started_ = true;
            lastPrefix_ = prefix;
        }
        for (const int row : rows[p.status]) {
            if (row < 0)
                break;
            for (const int column : {p.column, kAllBands})
                for (const int group : {p.group, kAllGroups})
                    marks_.set(entry(row, column, group));
        }
    }
    // The last group ends (once the scan is whole).
    void count() { endGroup(); }
    qint32 total(int status, int column, int group) const { return totals_[entry(status, column, group)]; }

private:
    void endGroup() {
        for (size_t i = 0; i < kEntries; ++i)
            totals_[i] += marks_.test(i) ? 1 : 0;
        marks_.reset();
    }

    std::bitset<kEntries> marks_;
    bool started_ = false;
    QString lastPrefix_;
    std::array<qint32, kEntries> totals_{};
};

// Reads the QSOs into the tallies. False when aborted.
bool scanQSOs(dao::Recordset& scan, CorvelModule::ReportRun& run, Tallies& tallies) {
    using namespace CorvelModule;
    ModeGroups groups;
    const qint64 total = scan.isOpen() ? scan.recordCount() : 0;
    qint64 read = 0;
    if (total > 0)
        scan.moveFirst();
    for (; total > 0 && !scan.eof(); scan.moveNext(), ++read) {
        if (run.progress(read, total))
            return false;
        if (IgnoreQSO(GetQSOField(scan, Item::Call)))
            continue;
        const QString prefix = GetQSOField(scan, Item::PFX);
        if (prefix.trimmed().isEmpty())
            continue;
        if (const std::optional<Place> place = classify(scan, groups))
            tallies.mark(prefix, *place);
    }
    if (run.progress(read, total))
        return false;
    tallies.count();
    return true;
}

void writePage(const QString& title, const Tallies& tallies) {
    using namespace CorvelModule;
    HTMLReportStart(title, html::Raw{});
    HTMLTableTitle(QStringLiteral("WPX Summary"), QStringLiteral("Summary"));
    HTMLTableStart(1, 100);
    HTMLRowStart();
    for (const char* heading :
         {"Mode", "160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "Mixed"})
        HTMLTableHeading(QString::fromLatin1(heading), kFont);
    HTMLRowEnd();
    const char* const labels[kGroups] = {"Mixed", "Phone", "CW", "Digital"};
    const QString zero = QStringLiteral("0"), between = QStringLiteral(" / ");
    for (int group = 0; group < kGroups; ++group) {
        // A data row has no end tag: the next row's start or the table's end closes it.
        HTMLRowStart();
        HTMLTableData(QString::fromLatin1(labels[group]), 12, kFont, zero);
        for (int column = 0; column < kColumns; ++column) {
            QString cell;
            for (int status = 0; status < kStatuses; ++status)
                cell += (status ? between : QString()) + QString::number(tallies.total(status, column, group));
            HTMLTableData(cell, 7, kFont, zero);
        }
    }
    HTMLTableEnd();
    HTMLTableStart(0, 50);
    ReportFile& file = TheReportFile();
    file.writeLine(QStringLiteral("<tr><td >&nbsp;</td></tr>"));
    file.writeLine(QStringLiteral("<tr><td>"));
    HTMLData(QStringLiteral("worked / confirmed / submitted / verified"), QStringLiteral("h4"),
             QStringLiteral("center"), kFont);
    file.writeLine(QStringLiteral("</td></tr>"));
    HTMLTableEnd();
    HTMLReportEnd();
}

} // namespace

} // namespace wpxsummary

namespace WPXModule {

QString WPXSummaryReportPathname(const QString& callsign, double now) {
    return CorvelModule::DefaultReportPathname(callsign, wpxsummary::kReportName, now, QStringLiteral(".htm"));
}

void GenerateWPXSummaryReport(QString& pathname) {
    using namespace CorvelModule;
    try {
        Common::DebugLog(QStringLiteral("WPXModule.GenerateWPXSummaryReport: start"));
        const double now = ReportLocalNow();
        if (pathname.isEmpty())
            pathname = WPXSummaryReportPathname(Options::MyCallsign(), now);
        if (!OpenReportFileForOutput(pathname)) {
            reportsteps::TellCannotOpen(pathname, "a report");
            return;
        }
        const ReportFileCloser closer;
        const QString title = Options::MyCallsign().toUpper() + QLatin1Char(' ') + wpxsummary::kReportName +
                              QStringLiteral(" Report ") + ReportDateFormat(now, QString()) + QStringLiteral("  (Log ") +
                              Link<LogDisplayFilterLink>::current().FilterCaption() +
                              QStringLiteral(", includes LotW confirmations)");
        // The display sorted by prefix meanwhile (its own sort and position
        // put back however the scan ends); the displayed QSOs are read in
        // prefix order through a recordset of their own.
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        filters.SortLog(QStringLiteral("PFX"));
        const dao::Recordset& display = LogDisplayRecordset();
        dao::Recordset scan;
        if (display.isOpen()) {
            dao::Recordset copy = display.clone();
            copy.setSort(QStringLiteral("PFX"));
            scan = copy.openRecordset();
            copy.close();
        }
        wpxsummary::Tallies tallies;
        bool whole = false;
        {
            ReportRun run(QStringLiteral("Generating Worked All Prefixes Summary Report (") +
                              QString::number(display.isOpen() ? display.recordCount() : 0) + QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of WPX Summary Report generation"));
            whole = wpxsummary::scanQSOs(scan, run, tallies);
            if (whole)
                wpxsummary::writePage(title, tallies);
            if (scan.isOpen())
                scan.close();
        }
        filters.RestoreSort(false);
        filters.RestoreLogPosition();
        // An aborted scan leaves the file empty and unopened.
        if (!whole)
            return;
        TheReportFile().close();
        if (QFileInfo::exists(pathname))
            platform::sys::openLocalPage(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.GenerateWPXSummaryReport"));
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        TheReportFile().close();
    }
}

} // namespace WPXModule
