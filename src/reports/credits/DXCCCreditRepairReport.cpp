// The DXCC Credits window's Repair button: the repair of the credits' links
// with its repair report, and the removal of every link or every credit.
#include "reports/credits/DXCCCreditReports.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditRepair.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"
#include "reports/credits/DXCCCreditReportHead.h"
#include "reports/credits/FrameCreditRun.h"

namespace CorvelModule {

namespace {

int ask(const QString& text, int style, const QString& title) {
    return platform::Dialogs::current().msgBox(text, style, title);
}

// The credit display sorted again, and the Log Page Display read anew from
// the log with the current QSO's boxes following it.
void refreshDisplays() {
    SortDXCCCredits();
    logDisplayNotices().formatLogGrid();
    Link<LogDisplayFilterLink>::current().RestoreSort(false);
    logDisplayNotices().reloadCurrentQSO();
    logSession().display().announceQSOsChanged();
}

// Header and entries of the repair report, replacing the day's earlier one;
// opened for the operator. A failure is the report writer's.
void writeRepairReport(const QStringList& entries, double runDate) {
    try {
        const QString callsign = Options::MyCallsign();
        const QString pathname = DefaultReportPathname(callsign, QStringLiteral("DXCC Repair"), runDate,
                                                       QStringLiteral(".txt"));
        if (!OpenReportFileForOutput(pathname)) {
            ask(QStringLiteral("Unable to open the file ") + pathname +
                    QStringLiteral(" for output; the DXCC Credit Repair report cannot be written"),
                platform::vbOKOnly, QStringLiteral("DXCC Credit Repair"));
            return;
        }
        ReportFile& file = TheReportFile();
        {
            const ReportFileCloser closer;
            WriteDXCCCreditReportHead(file, callsign, QStringLiteral("DXCC Credit Repair Actions"), runDate,
                                      DXCCCreditRepairHeading());
            for (const QString& entry : entries) {
                file.writeLine(entry);
                file.writeLine(QString());
            }
        }
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportDXCCCreditRepair"));
    }
}

// The repair's own steps around the inspection (the question, the refresh,
// the closing message or report) carry its trace name and their states.
void repair() {
    DXCCCreditState state("RepairDXCCCredits");
    try {
        state.set(0);
        const QString program = GetProgramName();
        if (ask(QStringLiteral("Repair linked QSOs and DXCC Credits?"), platform::vbYesNo, program) !=
            platform::vbYes) {
            ask(QStringLiteral("operation aborted"), platform::vbOKOnly, program);
            return;
        }
        dao::Recordset& credits = DXCCCreditBase();
        if (!credits.isOpen() || credits.isEmpty()) {
            ask(QStringLiteral("No DXCC credits have been downloaded"), platform::vbOKOnly, program);
            Common::DebugLog(QStringLiteral("CorvelModule.RepairDXCCCredits: complete"));
            return;
        }
        const double runDate = UTC::CurrentTime();
        bool complete = false;
        QStringList entries;
        {
            FrameCreditRun run(QStringLiteral("Inspecting ") + QString::number(credits.recordCount()) +
                                   QStringLiteral(" DXCC Credits"),
                               QStringLiteral("Progress of repairing DXCC Award Credits"));
            complete = RepairDXCCCredits(run);
            entries = run.lines;
        }
        state.set(31);
        refreshDisplays();
        state.set(32);
        if (!entries.isEmpty())
            writeRepairReport(entries, runDate);
        else if (complete)
            ask(QStringLiteral("No DXCC Credit repairs were required"), platform::vbOKOnly,
                QStringLiteral("DXCC Credit Repair"));
    } catch (const std::exception& e) {
        Common::ReportError(e, state.traceName());
    }
}

void removeLinks(bool deleteCredits) {
    DXCCCreditState state(deleteCredits ? "DeleteDXCCCredits" : "UnlinkDXCCCredits");
    try {
        state.set(0);
        const QString program = GetProgramName();
        const QString question = deleteCredits ? QStringLiteral("Unlink all QSOs and DXCC Credits, and then delete "
                                                                "all downloaded DXCC Credits?")
                                               : QStringLiteral("Unlink all QSOs and DXCC Credits?");
        if (ask(question, platform::vbYesNo, program) != platform::vbYes) {
            ask(QStringLiteral("operation aborted"), platform::vbOKOnly, program);
            return;
        }
        DXCCCreditRun run;
        // After a reported failure too the displays show what was saved.
        if (deleteCredits)
            DeleteDXCCCredits(run);
        else
            UnlinkDXCCCredits(run);
        state.set(deleteCredits ? 12 : 13);
        refreshDisplays();
    } catch (const std::exception& e) {
        Common::ReportError(e, state.traceName());
    }
}

} // namespace

void RunDXCCCreditRepair(int which) {
    switch (which) {
    case 0: repair(); break;
    case 1: removeLinks(false); break;
    case 2: removeLinks(true); break;
    default: break;
    }
}

} // namespace CorvelModule
