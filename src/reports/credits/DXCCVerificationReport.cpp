/*
 * Runs the whole credit comparison: obtains the status page, pairs its rows with the entity file,
 * checks the log's progress against them, and writes and opens a report if anything differs. The
 * page reaches the reader through a file on disk, whether the operator saved it there or it was
 * downloaded, so both ways share the steps that follow. One function holds the sequence, and a
 * stage that cannot go on ends the run early. Exceptions are caught at the outermost call and
 * shown in the status window. The template file is written last and only on request.
 */
#include "reports/credits/DXCCVerificationReport.h"

#include "reports/credits/DXCCCreditReports.h"
#include "reports/credits/DXCCVerificationPage.h"
#include "reports/credits/DXCCVerificationProgressWindow.h"

#include "common/DataFolder.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/ServiceAddresses.h"
#include "common/WebShell.h"
#include "logdb/links/EntityDatabaseLink.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Clipboard.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/ReferenceFiles.h"
#include "reports/ReportFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace CorvelModule {

namespace {

using namespace DXCCVerification;

const QString kTrace = QStringLiteral("CorvelModule.GenerateDXCCVerificationReport");
// Used for message boxes and for the template file, which is opened without text translation and
// so needs its line ends spelled out.
const QString kCrLf = QStringLiteral("\r\n");
// Ctrl and Alt held together on the Compare button.
constexpr int kCtrlAltMask = 6;

void debug(const QString& text) { Common::DebugLog(kTrace + QStringLiteral(": ") + text); }

// A message for the status window that the debug log gets too.
void report(const QString& text) {
    ReportDXCCVerificationInfo(text);
    debug(text);
}

// The page file, the template and the copy of a download error page go here. The databases folder
// stands in when no data folder is set.
QString verificationFolder() {
    const QString data = Common::GetDataFolderPathname();
    return data.isEmpty() ? DatabasesFolder() : data;
}

// The result contains the password, so it has to pass through MaskURLCredentials before it is
// logged or shown. Name and password are escaped because a character such as an ampersand would
// otherwise start a new parameter. The account is inserted as it is, which relies on
// DXCCVerificationAccount() returning digits only.
QString statusURL(const QString& base, const QString& account) {
    return base + QStringLiteral("/lotwuser/awardaccount?login=") + Common::HTTP_Escape(Options::LotWName().trimmed()) +
           QStringLiteral("&password=") + Common::HTTP_Escape(Options::LotWPassword().trimmed()) +
           QStringLiteral("&awardaccountcmd=status&awg_id=DXCC&ac_acct=") + account + QStringLiteral("&bingo=1#list");
}

// The page file as it was before the operator was asked to save it.
struct PageStamp {
    explicit PageStamp(const QString& path) {
        const QFileInfo info(path);
        existed = info.exists();
        modified = info.lastModified();
        size = info.size();
    }
    // A page file that did not exist before is never the same, so a first save goes through
    // without a question. Otherwise both time and size have to be unchanged for the file to count
    // as not saved again.
    bool sameAs(const QFileInfo& now) const {
        return existed && now.exists() && modified == now.lastModified() && size == now.size();
    }
    bool existed = false;
    QDateTime modified;
    qint64 size = 0;
};

// No-internet mode: the operator fetches the page on another PC and saves it
// at the page file. False when the run ends here (Cancel, no page saved, or
// an earlier page the operator does not want compared).
bool pageSavedByOperator(const QString& url, const QString& pageFile) {
    debug(QStringLiteral("ManualQueryCheck is selected"));
    // Taken before the message box opens, because the operator saves the page while the box is
    // waiting.
    const PageStamp before(pageFile);
    // The clipboard and the box carry the address without the password,
    // which the operator types in on the other PC.
    const QString masked = Common::MaskURLCredentials(url);
    platform::sys::clearClipboard();
    platform::sys::setClipboardText(masked);
    platform::Dialogs& dialogs = platform::Dialogs::current();
    if (dialogs.msgBox(QStringLiteral("Perform the DXCC verification query: ") + masked + kCrLf + kCrLf +
                           QStringLiteral("(URL is in Windows Clipboard; replace ******** by your LotW password on "
                                          "the other PC)") +
                           kCrLf + kCrLf + QStringLiteral("save the resulting web page in ") + pageFile + kCrLf +
                           kCrLf + kCrLf +
                           QStringLiteral("(QSLConfig's LotW tab indicates that this PC has no internet connection)"),
                       platform::vbOKCancel, QStringLiteral("Varnoke Obtain DXCC Credit (no internet)")) !=
        platform::vbOK) {
        debug(QStringLiteral("ManualQuery is canceled"));
        return false;
    }
    DXCCVerificationProgressWindow& window = dxccVerificationProgressWindow();
    window.ShowStep(QString());
    // Examined only after the box has closed, so it describes the file as the operator left it.
    const QFileInfo now(pageFile);
    if (!now.exists()) {
        window.Notification.setCaption(QStringLiteral("inspecting DXCC Credit information"));
        report(QStringLiteral("no DXCC Credit information was saved in ") + pageFile +
               QStringLiteral("; save the web page there and click Compare again"));
        return false;
    }
    // The question is asked only when the file is unchanged, and any answer but Yes ends the run.
    if (before.sameAs(now) &&
        dialogs.msgBox(QStringLiteral("the DXCC Credit information in ") + pageFile + QStringLiteral(" was saved ") +
                           now.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                           QStringLiteral(", before this comparison began; compare your log with it anyway?"),
                       platform::vbYesNo, QStringLiteral("Varnoke Obtain DXCC Credit (no internet)")) != platform::vbYes) {
        window.Notification.setCaption(QStringLiteral("inspecting DXCC Credit information"));
        report(QStringLiteral("the DXCC Credit information in ") + pageFile +
               QStringLiteral(" was not saved anew, and was not compared"));
        return false;
    }
    return true;
}

// Download mode: the page file replaced by the status page. False when an
// earlier page file cannot be removed; otherwise the download's failure text
// (empty on success) is in failure.
bool pageDownloaded(const QString& url, const QString& pageFile, QString& failure) {
    // The earlier page goes first, so that a file found here afterwards cannot be left over from a
    // previous run. Having no earlier file is not an error.
    if (QFileInfo::exists(pageFile) && !QFile::remove(pageFile)) {
        DXCCVerificationProgressWindow& window = dxccVerificationProgressWindow();
        ReportDXCCVerificationInfo(QStringLiteral("Varnoke cannot delete the file ") + pageFile +
                                   QStringLiteral("; terminate any other application that has opened this file and "
                                                  "try again"));
        window.ShowStep(QString());
        return false;
    }
    platform::forms::doEvents();
    debug(QStringLiteral("initiating download from ") + Common::MaskURLCredentials(url));
    dxccVerificationProgressWindow().ShowStep(QStringLiteral("downloading DXCC Credit Information"));
    // A failed download still returns true from this function; generate() tests the failure text
    // after it has updated the step shown.
    failure = Common::GetFileFromURL(url, pageFile);
    debug(QStringLiteral("download complete"));
    return true;
}

// The entity's name as the entity database gives it.
QString entityName(const QString& code) { return Link<EntityDatabaseLink>::current().GetDXCCEntity(code); }

// The report's lines for the log's progress against the table, entity by
// entity in the Progress table's order.
QStringList compareWithLog(const QHash<int, RowCells>& table) {
    QStringList lines;
    dao::Recordset progress = GetLogDatabase().openRecordset(QStringLiteral("Progress"));
    std::array<QString, 15> statuses;
    while (!progress.eof()) {
        const QString code = progress.value(QStringLiteral("CountryCode")).toString().trimmed();
        // Trimmed and upper-cased because CompareEntity() tests for exactly V and F. All 15 places
        // are overwritten for each record, so nothing carries over from the entity before.
        for (size_t i = 0; i < kColumns.size(); ++i)
            statuses[i] = progress.value(QLatin1String(kColumns[i].field)).toString().trimmed().toUpper();
        // The lookup is by number, so a code stored with leading zeros, such as 006, still finds
        // the row for 6.
        const auto row = table.constFind(code.toInt());
        // An entity without a table row is still compared, with a null row: each V in its log
        // columns is then reported against a missing credit.
        QList<Discrepancy> found = CompareEntity(QString::number(code.toInt()),
                                                 progress.value(QStringLiteral("Prefix")).toString(), statuses,
                                                 row == table.constEnd() ? nullptr : &row.value());
        // The name is looked up only for an entity that has something to report.
        if (!found.isEmpty()) {
            const QString name = entityName(code);
            for (Discrepancy& d : found) {
                d.entityName = name;
                lines << DiscrepancyLine(d);
            }
        }
        progress.moveNext();
    }
    progress.close();
    return lines;
}

void writeReport(const QString& pathname, const QString& recordName, const QStringList& lines) {
    ReportFile& file = TheReportFile();
    if (!OpenReportFileForOutput(pathname)) {
        report(QStringLiteral("Varnoke cannot write the report ") + pathname);
        return;
    }
    // Created once the file is open and destroyed on return, so the report is closed before
    // generate() hands its path to the shell.
    ReportFileCloser closer;
    const QString callsign = Options::MyCallsign();
    file.writeLine(callsign.toUpper() + QStringLiteral(" DXCC Verification Discrepancies ") +
                   ReportDateFormat(ReportLocalNow(), QString()));
    file.writeLine(QString());
    file.writeLine(QStringLiteral("Log file     = ") + Options::LogPathname());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("DXCC Account = ") + recordName);
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(DiscrepancyHeadings());
    file.writeLine(QString());
    file.writeLine(QString());
    for (const QString& line : lines)
        file.writeLine(line);
}

void writeTemplate(const QList<StatusRow>& rows) {
    debug(QStringLiteral("creating template file"));
    const QString path = DXCCVerificationTemplateFile();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        report(QStringLiteral("Varnoke cannot write the file ") + path);
        return;
    }
    // The leading number is the row's position counted from 1, not an entity code. The name
    // follows as the page gives it, with its character references not decoded, and the line ends
    // with a tab.
    int n = 0;
    for (const StatusRow& row : rows)
        file.write((QString::number(++n) + QLatin1Char('\t') + row.name() + QLatin1Char('\t') + kCrLf).toUtf8());
    ReportDXCCVerificationInfo(QStringLiteral("the table's rows were written to ") + path);
}

void generate(bool wantTemplate) {
    DXCCVerificationProgressWindow& window = dxccVerificationProgressWindow();
    // The window may still hold the messages of the previous run.
    window.ClearInfo();
    const QString account = DXCCVerificationAccount(Options::DXCCAccount());
    ReportDXCCVerificationInfo(QStringLiteral("DXCC Account # ") + account);
    ReportDXCCVerificationInfo(QString());
    // Checked before anything is fetched, since the comparison reads the Progress table of the
    // open log.
    if (!LogOpen()) {
        window.ShowStep(QString());
        report(QStringLiteral("no log is open"));
        return;
    }
    const QString base =
        Common::ServiceBaseURL(QStringLiteral("LoTWBaseURL"), QStringLiteral("https://lotw.arrl.org"));
    const QString url = statusURL(base, account);
    const QString pageFile = DXCCVerificationPageFile();
    debug(QStringLiteral("theFilename = ") + pageFile);
    // Both ways of getting the page need this folder to exist, including the operator's own save.
    QDir().mkpath(QFileInfo(pageFile).absolutePath());

    QString failure;
    if (Options::ManualQueryCheck()) {
        if (!pageSavedByOperator(url, pageFile))
            return;
    } else {
        // Needed only on this branch, where the program itself sends the password; in manual mode
        // only the masked address is handed out.
        if (!Common::ServiceMayCarryCredentials(base, QStringLiteral("Varnoke DXCC Credit Comparison"))) {
            window.ShowStep(QString());
            report(QStringLiteral("Varnoke sends your LotW password only to an https address, not to ") + base);
            return;
        }
        if (!pageDownloaded(url, pageFile, failure))
            return;
    }

    window.Notification.setCaption(QStringLiteral("inspecting DXCC Credit information"));
    platform::forms::doEvents();
    // Can be set only by the download branch; after a manual save it is still empty.
    if (!failure.isEmpty()) {
        ReportDXCCVerificationInfo(QStringLiteral("cannot download DXCC Credit information: ") + failure);
        debug(QStringLiteral("download failed: ") + failure);
        // The site's own explanation, from the copy our client kept.
        if (Common::DownloadErrorOccurred())
            Common::ShowLastDownloadErrorPage(platform::sys::joinPath(verificationFolder(),
                                                                      QStringLiteral("DXCCVerification Error.htm")));
        return;
    }
    QString text;
    // Caught here rather than by the outer handler so that the message can name the page file.
    try {
        text = JoinPageLines(ReadTextLines(pageFile));
    } catch (const std::exception& e) {
        Common::ReportError(e, kTrace);
        report(QStringLiteral("Varnoke cannot read the DXCC Credit information in ") + pageFile + QStringLiteral(": ") +
               Common::ErrorDescription(e));
        return;
    }
    debug(QStringLiteral("downloaded ") + QString::number(text.size()) + QStringLiteral(" bytes"));
    // Tested before the page is read, so that the operator sees the site's reason instead of a
    // complaint about a missing table.
    if (const QString refusal = PageRefusal(text); !refusal.isEmpty()) {
        report(refusal);
        return;
    }
    const StatusPage page = ReadStatusPage(text);
    // The lines keep their order, and those marked as logged also go to the debug log.
    for (const InfoLine& line : page.info)
        line.logged ? report(line.text) : ReportDXCCVerificationInfo(line.text);
    // The failure was the last of the lines just shown, so nothing more needs to be said.
    if (!page.failure.isEmpty())
        return;

    const QString entityPath = DXCCVerificationEntityFile();
    if (!QFileInfo::exists(entityPath)) {
        ReportDXCCVerificationInfo(QStringLiteral("Required file is missing: ") + entityPath);
        debug(QStringLiteral("file does not exist ") + entityPath);
        return;
    }
    debug(QStringLiteral("processing ") + entityPath);
    const EntityFile entities = ReadEntityFile(ReadTextLines(entityPath));
    // The file's lines are the table's rows in its order: each row goes to
    // its line's entity, and a row whose name is not its line's stops the run.
    QHash<int, RowCells> table;
    for (qsizetype n = 0; n < page.rows.size(); ++n) {
        const StatusRow& row = page.rows[n];
        if (n >= entities.entries.size()) {
            if (!entities.failure.isEmpty()) {
                report(entities.failure);
                return;
            }
            // Every line was good but there are too few of them. The exception goes to
            // GenerateDXCCVerificationReport(), which reports it as a failed comparison.
            throw std::runtime_error(("the entity file " + entityPath + " has fewer lines than the table has rows")
                                         .toStdString());
        }
        const EntityFile::Entry& entry = entities.entries[n];
        // Both names go through EntityKey(), so letter case and character references make no
        // difference. The check guards the pairing by position: one row added or missing would
        // give the rows after it another entity's code.
        if (EntityKey(row.name()) != EntityKey(entry.name)) {
            report(QStringLiteral("DXCC Credit information mismatched Entity Name at file entry: ") + entry.line);
            return;
        }
        // If two lines carry the same code, the later row replaces the earlier one. Entity lines
        // beyond the last row are not used.
        table.insert(entry.code, row.cells);
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("   processed EntityCode = ") +
                             QStringLiteral("%1").arg(entry.code, 3, 10, QLatin1Char('0')) +
                             QStringLiteral(", EntityName = ") + entry.name.toUpper());
    }
    debug(QStringLiteral("DXCC Verification file processed"));

    const QStringList lines = compareWithLog(table);
    // When log and table agree, no report file is written and nothing is opened.
    if (!lines.isEmpty()) {
        const QString pathname = DefaultReportPathname(Options::MyCallsign(),
                                                       QStringLiteral("DXCC Verification Discrepancies"),
                                                       ReportLocalNow(), QStringLiteral(".txt"));
        writeReport(pathname, page.recordName, lines);
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
    }
    window.Notification.setCaption(QStringLiteral("DXCC Verification status inspection is complete"));
    debug(QStringLiteral("DXCC Verification status inspection is complete"));
    ReportDXCCVerificationInfo(QString());
    // Counts differing cells, not entities: one entity that differs on three bands adds 3.
    const qsizetype n = lines.size();
    ReportDXCCVerificationInfo(n == 0   ? QStringLiteral("No discrepancies were found")
                               : n == 1 ? QStringLiteral("1 discrepancy was found")
                                        : QString::number(n) + QStringLiteral(" discrepancies were found"));
    // Reached only when the comparison has run to its end, so a run stopped earlier, by a
    // mismatched name for instance, writes no template.
    if (wantTemplate)
        writeTemplate(page.rows);
    debug(QStringLiteral("complete"));
}

} // namespace

QString DXCCVerificationPageFile() {
    return platform::sys::joinPath(verificationFolder(), QStringLiteral("DXCCVerification.htm"));
}

QString DXCCVerificationEntityFile() {
    return ReadableDatabasesFile(QStringLiteral("DXCCVerification.txt"));
}

QString DXCCVerificationTemplateFile() {
    return platform::sys::joinPath(verificationFolder(), QStringLiteral("DXCCVerificationTemplate.txt"));
}

// Anything but plain digits, including an empty setting, gives account 1. Working on the text
// instead of converting it to a number means that a long account cannot overflow.
QString DXCCVerificationAccount(const QString& accountText) {
    const QString digits = accountText.trimmed();
    // The empty test has to be explicit, since all_of is true for an empty range. The comparison
    // with 0 to 9 also refuses digits of other scripts.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QStringLiteral("1");
    qsizetype first = 0;
    // Leading zeros go but the last digit stays: 007 becomes 7, and 000 becomes 0 rather than an
    // empty text.
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

void ReportDXCCVerificationInfo(const QString& text) { dxccVerificationProgressWindow().AppendInfo(text); }

// The outermost handler for standard exceptions, such as one thrown while the entity file or the
// log is read. The status window gets the reason as well as the error report.
void GenerateDXCCVerificationReport(bool writeTemplate) {
    try {
        generate(writeTemplate);
    } catch (const std::exception& e) {
        Common::ReportError(e, kTrace);
        ReportDXCCVerificationInfo(QStringLiteral("the comparison failed: ") + Common::ErrorDescription(e));
    }
}

// An exact match, not a bit test: a further key held along with Ctrl and Alt gives a run without
// the template.
void RunDXCCVerificationReport(int shift) { GenerateDXCCVerificationReport(shift == kCtrlAltMask); }

} // namespace CorvelModule
