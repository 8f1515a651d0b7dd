/*
 * Common steps for importing award credits from a file. An import would offer a backup, have the
 * operator choose the file, and then do its work in a body passed to Run, which holds the command
 * lock around it. In that body it can start the report, read the file's dates and look up matching
 * QSOs. The body reports back through a Result, and from this Run decides whether to recompute the
 * award progress and open the report.
 */
#include "reports/awardreports/CreditImport.h"

#include "awards/recompute/RecomputeProgress.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/sys/Paths.h"
#include "reports/ReportFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

namespace CreditImport {

bool OfferBackup(const BackupTexts& texts) {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    const int backup = dialogs.msgBox(texts.question, platform::vbYesNoCancel, texts.questionTitle);
    if (backup == platform::vbCancel) {
        dialogs.msgBox(QStringLiteral("The ") + texts.operation + QStringLiteral(" operation is cancelled"),
                       platform::vbOKOnly, CorvelModule::GetProgramName());
        return false;
    }
    // The backup is made only on Yes; No goes straight on to the import without one.
    if (backup == platform::vbYes && !CorvelModule::BackupLog(true, true)) {
        dialogs.msgBox(QStringLiteral("Backup failed; the ") + texts.operation + QStringLiteral(" operation is cancelled"),
                       platform::vbOKOnly, texts.failedTitle);
        return false;
    }
    return true;
}

QString ChooseFile(platform::FileRequest request, const QString& section, const QString& directoryKey,
                   const QString& filenameKey, const QString& defaultFilename) {
    const QString app = QStringLiteral("Varnoke");
    request.initDir = Common::GetStringSetting(app, section, directoryKey, platform::sys::programFolder());
    request.fileName = Common::GetStringSetting(app, section, filenameKey, defaultFilename);
    request.fileMustExist = true;
    request.overwritePrompt = false;
    // An empty path ends the choice before anything is saved, so the remembered folder and name
    // survive.
    const QString path = platform::Dialogs::current().openFile(request).trimmed();
    if (path.isEmpty())
        return QString();
    // Saved before the check that the file exists, so a path that turns out to be missing is still
    // offered the next time.
    Common::SaveSetting(app, section, directoryKey, Common::ContainingDirectory(path));
    Common::SaveSetting(app, section, filenameKey, Common::SimpleName(path));
    return QFileInfo::exists(path) ? path : QString();
}

void WriteHeading(CorvelModule::ReportFile& file, const QString& title, double now) {
    file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + title + QStringLiteral(" Report ") +
                   CorvelModule::ReportDateFormat(now, QString()));
    file.writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
    file.writeLine(QString());
}

// On success the shared report file is left open, placed after the column headings, for the caller
// to add its rows. On failure nothing has been written.
bool StartReport(const QString& path, const QString& title, double now, std::initializer_list<Column> columns) {
    if (!CorvelModule::OpenReportFileForOutput(path)) {
        platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + path +
                                                QStringLiteral(" for output; a log report cannot be generated"),
                                            platform::vbOKOnly, CorvelModule::GetProgramName());
        return false;
    }
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    WriteHeading(file, title, now);
    QTextStream& out = file.stream();
    for (const Column& c : columns)
        Common::PrintLeftField(out, QString::fromLatin1(c.heading), c.width);
    // The last column has no width, since nothing follows that would need aligning.
    out << QStringLiteral("Action");
    file.endLine();
    return true;
}

bool ReadDate(const QString& text, double& when) {
    // The fixed formats come before the locale's rules, so that such text is read alike on every
    // system. The whole text must match: "2024-03-05" fails the first format and is read by the
    // second as midnight of that day.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime iso = QDateTime::fromString(text, QString::fromLatin1(format));
        if (iso.isValid()) {
            when = platform::ole::fromQDateTime(iso);
            return true;
        }
    }
    return Common::LocaleTextToDate(text, when);
}

// Leaving out the end lets neighbouring ranges meet without sharing a QSO: from March 5 to March 6
// takes in 23:59:59 on the 5th but not midnight of the 6th.
QString BeginFrom(double from, double to) {
    const QString begin = CorvelModule::QSOFieldName(Item::QSO_Begin);
    return begin + QStringLiteral(" >= #") + platform::ole::isoDateTime(from) + QStringLiteral("# AND ") + begin +
           QStringLiteral(" < #") + platform::ole::isoDateTime(to) + QLatin1Char('#');
}

dao::Recordset FindShownQSOs(const QString& criteria, const QString& sort) {
    QString where = criteria;
    QString order = sort;
    const dao::Recordset shown = logSession().display().displayRecordset();
    if (shown.isOpen()) {
        // The brackets keep an OR within its own side: without them, the filter "A OR B" with the
        // criteria C would mean A OR (B AND C) and let in QSOs that miss the criteria.
        if (!shown.filter().isEmpty())
            where = QLatin1Char('(') + shown.filter() + QStringLiteral(") AND (") + criteria + QLatin1Char(')');
        if (order.isEmpty())
            order = shown.sort();
    }
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), where, order);
    // The empty result is closed here and an unset recordset returned, so callers must check for
    // that before reading a row.
    if (rs.eof()) {
        rs.close();
        return dao::Recordset();
    }
    return rs;
}

QString Run(const QString& trace, const std::function<void(Result&)>& body, const RunHooks& hooks) {
    // Declared outside the try block so that what the body had recorded before a failure is still
    // known afterwards.
    Result result;
    bool failed = false;
    {
        // The lock is held for this block only; the recompute, the hooks and the opening of the
        // report come after its release.
        Common::CommandLockScope<CommandLock> lock(logSession().lock());
        try {
            body(result);
        } catch (const std::exception& e) {
            failed = true;
            Common::ReportError(e, trace);
        }
    }
    // A failed run leaves its window as the failure found it.
    auto phase = [&hooks, failed](const char* text) {
        // The flag is captured by value, so this must be defined after the body has run; earlier
        // it would always see false.
        if (hooks.phase && !failed)
            hooks.phase(QString::fromLatin1(text));
    };
    // A failed run keeps the QSOs it saved but recomputes nothing.
    if (!failed && result.changed && (!hooks.recompute || hooks.recompute())) {
        phase("recomputing award progress");
        CorvelModule::RecomputeProgress(false, false);
    }
    // Without a report there is nothing to open, and the last two phases are not announced.
    if (failed || result.report.isEmpty())
        return result.report;
    phase("displaying report");
    Common::RunShellExecute(QStringLiteral("Open"), result.report);
    phase("complete");
    return result.report;
}

} // namespace CreditImport
