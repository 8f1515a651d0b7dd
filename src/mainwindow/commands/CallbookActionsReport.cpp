// The callbook lookup actions report: one text line per change a CBA
// operation makes to a QSO, in a report file created with the first action
// and opened for the operator when the operation ends.
#include "logdb/Items.h"
#include "mainwindow/shared/CallbookQuery.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/FileNames.h"
#include "common/LocaleText.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "config/setup/CorvelSetup.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "reference/entities/EntityDatabase.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// While actionsOccurred is true, actionReportFilename names the report that further lines are
// appended to. The name outlives the flag: it stays readable after the report was opened or
// abandoned, until a new report or a reset replaces it.
struct CallbookActionsState {
    bool actionsOccurred = false;
    bool autoFillInProgress = false;
    QString actionReportFilename;
};

CallbookActionsState callbookActions;

QString reportBox(int item) { return qsoItemPanels().Fieldbox[item].text(); }

// A value padded with blanks to the width; a longer one stays whole.
QString padded(const QString& text, int width) { return text.size() >= width ? text : text.leftJustified(width); }

// The current QSO's begin as "yyyy-mm-dd hhnn", or the blank date.
QString reportDate() {
    double begin = 0;
    // The blank date has the same 15 characters as a real one such as "2024-03-05 0907", so the
    // columns after it stay in line when the begin does not read.
    if (!Common::LocaleTextToDate(reportBox(Item::QSO_Begin).trimmed(), begin))
        return QStringLiteral("    -  -       ");
    const platform::ole::DateParts p = platform::ole::toParts(begin);
    return QString::asprintf("%04d-%02d-%02d %02d%02d", p.year, p.month, p.day, p.hour, p.minute);
}

// Creates the file empty; an existing file of the name is replaced.
void createFile(const QString& filename) {
    QFile file(filename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::Error(75, QStringLiteral("Path/File access error"));
}

// The file is opened and closed for each call, so lines already reported are in the file even if a
// later action fails.
void writeLines(const QString& filename, const QStringList& lines) {
    QFile file(filename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw platform::Error(75, QStringLiteral("Path/File access error"));
    QTextStream out(&file);
    // The line end is written out in full because the file is not opened in text mode, where Qt
    // would translate it.
    for (const QString& line : lines)
        out << line << "\r\n";
    // The stream and the file each buffer, so a full disk may show only once both are flushed; the
    // status is therefore tested after that. Any write failure is raised as error 61.
    out.flush();
    if (out.status() != QTextStream::Ok || !file.flush())
        throw platform::Error(61, QStringLiteral("Disk full"));
}

// A name no earlier report of the same second holds: " (2)", " (3)" ...
// before the extension when the plain name is taken, so that a second CBA
// operation in the same second does not overwrite the first one's report.
QString freeReportName(const QString& stem) {
    QString name = stem + QStringLiteral(".txt");
    // With "X.txt" and "X (2).txt" present the result is "X (3).txt". The name is only looked for,
    // not claimed, so createFile should follow at once.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").txt");
    return name;
}

} // namespace

namespace CorvelModule {

// While this is set, actions are not recorded and a report already begun is not opened.
void SetCallbookAutoFillInProgress(bool inProgress) { callbookActions.autoFillInProgress = inProgress; }
bool GetCallbookAutoFillInProgress() { return callbookActions.autoFillInProgress; }

// The first action creates the file with its heading, and each action then appends one line made
// from the item boxes as they stand at that moment, so call it while they show the QSO concerned.
// Failures go to the error log with the last step reached and do not stop the lookup.
void ReportCallbookQueryAction(const QString& action) {
    Common::ProcedureScope scope("CorvelModule");
    scope.step(0);
    try {
        CorvelSetup& setup = corvelSetup();
        if (setup.CBAReportCheck.value() != 1 || callbookActions.autoFillInProgress)
            return;
        if (Common::GetDebug())
            Common::WriteErrorLog(scope.name() + QStringLiteral(": theCall = ") +
                                  reportBox(Item::Call) + QStringLiteral(", QSO Start = ") +
                                  reportBox(Item::QSO_Begin) + QStringLiteral(", Action = ") + action);
        if (!callbookActions.actionsOccurred) {
            scope.step(1);
            // Taken once, so the file name and the heading carry the same moment.
            const QDateTime now = platform::Clock::current().nowUtc().toLocalTime();
            const QString myCall = setup.MyCallsign.text();
            // The call goes through Safefilename because a callsign may hold a slash, as in a "/P"
            // suffix, and the time uses dashes because Windows allows no colon in a file name.
            callbookActions.actionReportFilename = freeReportName(
                ReportFolderName() + QLatin1Char('/') + Common::Safefilename(myCall) +
                QStringLiteral(" Callbook Lookup Actions ") + now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
            scope.step(2);
            createFile(callbookActions.actionReportFilename);
            scope.step(3);
            // The widths equal those of the lines below including their three blanks: date 15 + 3
            // = 18, band 6 + 3 = 9, mode 9 + 3 = 12, entity code 6 + 3 = 9, entity name 32 + 3 =
            // 35. Change both places together.
            const QString heading = padded(QStringLiteral("Call"), 18) + padded(QStringLiteral("Date"), 18) +
                                    padded(QStringLiteral("Band"), 9) + padded(QStringLiteral("Mode"), 12) +
                                    padded(QStringLiteral("DXCC ID"), 9) + padded(QStringLiteral("DXCC Entity"), 35) +
                                    QStringLiteral("Action");
            writeLines(callbookActions.actionReportFilename,
                       {myCall.toUpper() + QStringLiteral(" Callbook Lookup Actions Report ") +
                            ReportDateFormat(platform::ole::fromQDateTime(now), QString()),
                        QString(), QStringLiteral("   Log pathname: ") + setup.LogPathname.text(), QString(),
                        QStringLiteral("   ") + logPageDisplay().FilterFrame.caption(), QString(), QString(), heading,
                        QString()});
            // Set only after the heading is written; if creating the file or writing the heading
            // fails, the next action starts over with a new report.
            callbookActions.actionsOccurred = true;
        }
        scope.step(5);
        QString line = padded(reportBox(Item::Call), 18);
        scope.step(6);
        line += reportDate() + QStringLiteral("   ");
        scope.step(7);
        const QString entity = reportBox(Item::DXCCID);
        // Only the entity name is cut, to 32 characters; a longer band or mode stays whole and
        // pushes the rest of its line to the right.
        line += padded(reportBox(Item::Band), 6) + QStringLiteral("   ") + padded(reportBox(Item::Mode), 9) +
                QStringLiteral("   ") + padded(entity, 6) + QStringLiteral("   ") +
                padded(GetDXCCEntity(entity).left(32).trimmed(), 32) + QStringLiteral("   ") + action;
        writeLines(callbookActions.actionReportFilename, {line});
    } catch (const std::exception& e) {
        Common::ReportError(
            e, scope.name() + QStringLiteral(", CallbookQueryActionReportFilename = ") +
                   callbookActions.actionReportFilename + QStringLiteral(", State = ") + QString::number(scope.reached().value_or(0)));
    }
}

// False makes the next action begin a new report. True makes it append to the stored file name
// without creating a file or heading, so a name must have been set before.
void SetCallbookQueryActionsOccurred(bool value) { callbookActions.actionsOccurred = value; }
bool GetCallbookQueryActionsOccurred() { return callbookActions.actionsOccurred; }
QString GetCallbookQueryActionReportFilename() { return callbookActions.actionReportFilename; }

void ReportCallbookQueryActions() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        if (Options::CBAReportCheck() && !callbookActions.autoFillInProgress &&
            callbookActions.actionsOccurred) {
            // The flag is cleared after the file was handed to the shell, so the next action
            // starts a new report. During an automatic fill nothing is opened and the flag stays
            // as it is.
            Common::RunShellExecute(QStringLiteral("Open"), callbookActions.actionReportFilename);
            callbookActions.actionsOccurred = false;
        }
    });
}

// Ends the report without opening it; the file and its lines stay on disk, and the next action
// begins another one.
void AbandonCallbookQueryActions() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        if (callbookActions.actionsOccurred)
            callbookActions.actionsOccurred = false;
    });
}

// Unlike abandoning, this also clears the file name and the automatic fill mark.
void ResetCallbookActionsState() { callbookActions = CallbookActionsState(); }

} // namespace CorvelModule
