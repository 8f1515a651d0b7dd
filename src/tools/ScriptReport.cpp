// The script's report and appendreport commands: a report of the Log Page
// Display, by its name, into the file the line names.
#include "awards/iota/IOTAModule.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/vucc/VUCCModule.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "platform/core/OleDate.h"
#include "reports/LogReport.h"
#include "reports/ReportFile.h"
#include "reports/SOTAReport.h"
#include "reports/UserItemReportLink.h"
#include "reports/awardreports/AwardListReports.h"
#include "reports/awardreports/CanadaReport.h"
#include "reports/awardreports/GridChaseReport.h"
#include "reports/awardreports/HelvetiaReport.h"
#include "reports/awardreports/MaidenheadReports.h"
#include "reports/awardreports/UniquesReport.h"
#include "reports/awardreports/WASReports.h"
#include "reports/awardreports/WAZReports.h"
#include "reports/awardreports/WITUReport.h"
#include "reports/awardreports/WPXReports.h"
#include "reports/awardreports/WPXSubmission.h"
#include "reports/awardreports/WPXSummaryReport.h"
#include "reports/national/NPOTAReport.h"
#include "reports/national/NationalReports.h"
#include "reports/submission/DXCCSubmission.h"
#include "tools/ScriptPaths.h"
#include "tools/ScriptRun.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <functional>

namespace CorvelModule {

namespace {

// One report the commands can run. The generator gets the path by reference, so if it changes the
// path, ScriptReportCommand afterwards examines the changed one.
struct ScriptReport {
    std::function<void(QString& pathname, double reportDate)> generate;
    bool appends = true; // false: an HTML page that appendreport leaves alone
};

using Generator = std::function<void(QString&)>;

// Fits a generator that needs no date to the table's signature by dropping the report date. The
// "log" entry is built without this helper because it passes the date on.
ScriptReport plain(Generator g, bool appends = true) {
    return {[g = std::move(g)](QString& p, double) { g(p); }, appends};
}

// The reports by name. Keys must be in lower case, since ScriptReportCommand lowers the name
// before it looks it up; a key with a capital would never be found.
const QHash<QString, ScriptReport>& scriptReports() {
    // Built on the first call and then kept, so each call returns the same hash and iterators
    // taken from separate calls can be compared.
    static const QHash<QString, ScriptReport> reports = {
        {QStringLiteral("log"), {[](QString& p, double date) { GenerateLogReport(p, date); }, true}},
        {QStringLiteral("waz"), plain([](QString& p) { WAZModule::GenerateWAZReport(p); }, false)},
        {QStringLiteral("waz-summary"), plain([](QString& p) { WAZModule::GenerateWAZSummary(p); })},
        {QStringLiteral("wac"), plain([](QString& p) { GenerateWACReport(p); })},
        {QStringLiteral("iota"), plain([](QString& p) { IOTAModule::GenerateIotaReport(0, p); })},
        {QStringLiteral("dxcc"), plain([](QString& p) { GenerateLogProgressReport(false, false, p); })},
        {QStringLiteral("wia"), plain([](QString& p) { GenerateLogProgressReport(true, false, p); })},
        {QStringLiteral("qrz-dx-world"), plain([](QString& p) { GenerateLogProgressReport(false, true, p); })},
        {QStringLiteral("qrz-united-states"), plain([](QString& p) { WASModule::GenerateUSStatesReport(true, p); })},
        {QStringLiteral("marathon"), plain([](QString& p) {
             // The year is that of the moment the command runs, not that of the run's report date.
             MarathonModule::GenerateMarathonProgressReport(platform::ole::toParts(UTC::CurrentTime()).year, false,
                                                            false, 0, p);
         })},
        {QStringLiteral("vucc"), plain([](QString& p) { VUCCModule::GenerateVUCCReport(0, false, p); })},
        {QStringLiteral("trga"), plain([](QString& p) { VUCCModule::GenerateVUCCReport(0, true, p); })},
        {QStringLiteral("fields"), plain([](QString& p) { MaidenheadModule::GenerateMaidenheadFieldReport(p); })},
        {QStringLiteral("grids"), plain([](QString& p) { MaidenheadModule::GenerateMaidenheadGridReport(p); })},
        {QStringLiteral("us_states"), plain([](QString& p) { WASModule::GenerateUSStatesReport(false, p); })},
        {QStringLiteral("was"), plain([](QString& p) { WASModule::GenerateWASReport(p); })},
        {QStringLiteral("us_counties"), plain([](QString& p) { GenerateCountiesReport(p); })},
        {QStringLiteral("canadian_provinces"), plain([](QString& p) { CanadaModule::GenerateCanadianProvincesReport(p); })},
        {QStringLiteral("wpx"), plain([](QString& p) { WPXModule::GenerateWPXProgressReport(p); })},
        {QStringLiteral("wpx-summary"), plain([](QString& p) { WPXModule::GenerateWPXSummaryReport(p); }, false)},
        {QStringLiteral("wpx-submission"), plain([](QString& p) {
             // The choices come from the controls of the DXCC submission window as they stand when
             // the script runs, not from the script line. The last value is a callback that clears
             // the window's check box; it holds a reference to the window, so the window must
             // still exist when it is called.
             DXCCSubmission& window = dxccSubmission();
             WPXModule::GenerateWPXSubmission(1, p,
                                              {window.SourceMask(DXCCSubmission::kWPX), window.WPXAwardSelector.text(),
                                               window.GenerateWPXSubmissionFile.value() == 1, Options::EmailAddress(),
                                               [&window] { window.GenerateWPXSubmissionFile.setValue(0); }});
         })},
        {QStringLiteral("dok"), plain([](QString& p) { GenerateDOKReport(p); })},
        {QStringLiteral("wae"), plain([](QString& p) { GenerateWAEReport(p); })},
        {QStringLiteral("cqdx"), plain([](QString& p) { GenerateCQDXReport(p); })},
        {QStringLiteral("arrl_entities_progress"), plain([](QString& p) { GenerateARRLEntitiesReport(true, p); })},
        {QStringLiteral("arrl_entities_submission"), plain([](QString& p) { GenerateARRLEntitiesReport(false, p); })},
        {QStringLiteral("rda"), plain([](QString& p) { GenerateRDAReport(false, p); })},
        {QStringLiteral("rda_submission"), plain([](QString& p) { GenerateRDAReport(true, p); })},
        {QStringLiteral("ddfm"), plain([](QString& p) { GenerateDDFMReport(p); })},
        {QStringLiteral("helvetia"), plain([](QString& p) { HelvetiaModule::GenerateHelvetiaReport(p); })},
        {QStringLiteral("srr"), plain([](QString& p) { GenerateOblastReport(false, p); })},
        {QStringLiteral("srr_submission"), plain([](QString& p) { GenerateOblastReport(true, p); })},
        {QStringLiteral("waja"), plain([](QString& p) { GenerateWAJAReport(p); })},
        {QStringLiteral("jcc"), plain([](QString& p) { GenerateJCCReport(p); })},
        {QStringLiteral("jcg"), plain([](QString& p) { GenerateJCGReport(p); })},
        {QStringLiteral("aja"), plain([](QString& p) { GenerateAJAReport(p); })},
        {QStringLiteral("wab"), plain([](QString& p) { GenerateWABReport(p); })},
        {QStringLiteral("wahuc"), plain([](QString& p) { GenerateWAHUCReport(p); })},
        {QStringLiteral("holyland"), plain([](QString& p) { GenerateHolylandReport(p); })},
        {QStringLiteral("waip"), plain([](QString& p) { GenerateWAIPReport(p); })},
        {QStringLiteral("uniques_callsign"), plain([](QString& p) { UniquesModule::GenerateUniquesReport(0, p); })},
        {QStringLiteral("uniques_qso"), plain([](QString& p) { UniquesModule::GenerateUniquesReport(1, p); })},
        {QStringLiteral("uniques_bandtotal"), plain([](QString& p) { UniquesModule::GenerateUniquesReport(2, p); })},
        {QStringLiteral("witu"), plain([](QString& p) { WITUModule::GenerateWITUReport(p); }, false)},
        {QStringLiteral("kdn"), plain([](QString& p) { GenerateKDNReport(false, p); })},
        {QStringLiteral("kdn_submission"), plain([](QString& p) { GenerateKDNReport(true, p); })},
        {QStringLiteral("wabp"), plain([](QString& p) { GenerateWABPReport(false, p); })},
        {QStringLiteral("wabp_submission"), plain([](QString& p) { GenerateWABPReport(true, p); })},
        {QStringLiteral("npota"), plain([](QString& p) { GenerateNPOTAReport(p); })},
        {QStringLiteral("gridchase"), plain([](QString& p) { GridChaseModule::GenerateGridChaseReport(p); })},
        {QStringLiteral("sota"), plain([](QString& p) { SOTAModule::GenerateSOTAReport(SOTAModule::kChaser, false, p); })},
        {QStringLiteral("sota_activator"),
         plain([](QString& p) { SOTAModule::GenerateSOTAReport(SOTAModule::kActivator, false, p); })},
        {QStringLiteral("yasme"), plain([](QString& p) { GenerateYASMEReport(p); })},
    };
    return reports;
}

} // namespace

// Runs one report in three stages: split the argument and resolve the path, check folder, file
// name, report name and permission, then generate and judge the outcome by the file on disk. The
// checks all come before the generator, so a refused command writes no report.
void ScriptReportCommand(const QString& argument, bool append, ScriptRun& run,
                         const std::function<bool(const QString&)>& allowed) {
    // Generators are not passed append, so this flag is what carries it. It is set on each
    // command, false included, so that a report following an appendreport does not inherit the
    // earlier setting.
    SetReportAppendFlag(append);
    // Only the first space separates, so a path may hold spaces: "WPX D:\Logs\my report.txt" gives
    // the name "wpx" and the path "D:/Logs/my report.txt".
    const qsizetype second = argument.indexOf(QLatin1Char(' '));
    if (second < 0)
        return;
    const QString name = argument.left(second).toLower();
    // Tags are resolved first, so that the checks below and the generator see the same final path.
    QString pathname = ScriptSubstitution(argument.mid(second + 1).trimmed(), run.ReportDate);
    const QString folder = Common::ContainingDirectory(pathname);
    if (folder.isEmpty()) {
        run.fail(QStringLiteral("filename does not specify a containing folder: ") + pathname, true);
        return;
    }
    // Nothing is logged here on a refusal; ScriptFolderFound is given the run for that.
    if (!ScriptFolderFound(run, folder))
        return;
    // Catches a path that ends at its folder, such as "D:/Logs/", which has passed the folder
    // checks.
    if (Common::SimpleName(pathname).isEmpty()) {
        run.fail(QStringLiteral("report filename is missing"));
        return;
    }
    const auto found = scriptReports().constFind(name);
    // A name missing from the table may still be a user report: "user" and a digit, so "user7"
    // asks for report 7. The length test must come before at(4), which needs a fifth character.
    // Comparing with '0' to '9' keeps out the digits of other scripts, which QChar::isDigit would
    // accept.
    const bool user = found == scriptReports().constEnd() && name.size() >= 5 && name.startsWith(QLatin1String("user")) &&
                      name.at(4) >= QLatin1Char('0') && name.at(4) <= QLatin1Char('9');
    if (found == scriptReports().constEnd() && !user) {
        run.fail(name + QStringLiteral(" is not a valid report name"));
        return;
    }
    // Asked with the resolved path and before the generator can touch the file. A refusal adds no
    // result here, so giving the reason is up to the callback.
    if (!allowed(pathname))
        return;
    // An appendreport of such a page, "waz" for one, counts as done without running the generator,
    // and the file stays as it is. The test for user comes first because found is then the end
    // iterator and must not be dereferenced.
    if (!user && append && !found->appends) {
        run.log.result(QStringLiteral("succeeded"));
        return;
    }
    // The report is judged by its file: written (or extended) by this
    // command, else it failed. Kept (b): "succeeded" for a report that left
    // no file would log a failure as success.
    const QFileInfo before(pathname);
    // Read now, because the generator may overwrite the file. The -1 stands for no file, so that
    // even a new file of 0 bytes counts as a change.
    const qint64 sizeBefore = before.exists() ? before.size() : -1;
    // One second of slack for file systems that store coarser times than the clock gives: a file
    // written at 12:00:05.7 may be stamped 12:00:05.0, which is still later than a start of
    // 12:00:05.6 less one second.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    if (user)
        Link<UserItemReportLink>::current().GenerateUDIReport(name.mid(4, 1).toInt(), pathname);
    else
        found->generate(pathname, run.ReportDate);
    // A fresh object is needed, since QFileInfo caches what it has read and the earlier one could
    // still give the old size.
    const QFileInfo after(pathname);
    // Either sign is enough. The size helps where the file's clock runs behind this one, as on a
    // network share: a report grown from 1200 to 1500 bytes passes even if its time looks too old.
    if (after.isFile() && (after.lastModified() >= started || after.size() != sizeBefore))
        run.log.result(QStringLiteral("succeeded"));
    else
        run.fail(QStringLiteral("failed"));
}

} // namespace CorvelModule
