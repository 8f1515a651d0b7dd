// The VUCC tab's "Report": the grid squares its grid shows, numbered, headed
// by the panel's band and ticked statuses.
#include "reports/awardreports/VUCCReports.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"

#include <QStringList>

#include <stdexcept>

namespace VUCCModule {

// Returns the path of the report written, or an empty string when nothing was ticked, nothing was
// shown or a step failed before the file was complete.
QString GenerateVUCCProgressTableReport() {
    using namespace CorvelModule;
    // Kept for the end, so that whatever pointer was showing comes back, also after an error. The
    // two early returns leave before the pointer is changed and need no restoring.
    const int pointer = logSession().lock().mousePointer();
    QString written;
    try {
        AwardProgressUI& ui = awardProgressUI();
        QStringList statuses;
        // An index without a control is passed over. The captions of the ticked boxes later become
        // the status line, joined as "Worked or Confirmed" would be.
        for (int i = 0; i <= 5; ++i)
            if (ui.VUCCProgressStatusCheck.exists(i) && ui.VUCCProgressStatusCheck[i].value() == 1)
                statuses << ui.VUCCProgressStatusCheck[i].caption();
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (statuses.isEmpty()) {
            dialogs.msgBox(QStringLiteral("no status boxes checked in the VUCC Award Progress Filter panel"),
                           platform::vbOKOnly, GetProgramName());
            return written;
        }
        dao::Recordset& shown = AwardDisplays::DisplayRecordset(AwardDisplays::VUCC);
        // The loop below moves through a clone, so the position in the panel's own recordset is
        // not what it shifts. A display that is not open gives a closed recordset, which the next
        // test treats like an empty one.
        dao::Recordset grids = shown.isOpen() ? shown.clone() : dao::Recordset();
        if (!grids.isOpen() || grids.isEmpty()) {
            dialogs.msgBox(QStringLiteral("no VUCC Grids match the specified criteria"), platform::vbOKOnly,
                           GetProgramName());
            return written;
        }
        logSession().lock().SetMousePointer(11);
        // Read once, so the file name and the heading carry the same time.
        const double now = ReportLocalNow();
        // Not "VUCC Progress", the award report's name, which it would overwrite.
        const QString pathname =
            DefaultReportPathname(Options::MyCallsign(), QStringLiteral("VUCC Progress Table"), now, QStringLiteral(".txt"));
        if (!OpenReportFileForOutput(pathname))
            throw std::runtime_error("unable to open " + pathname.toStdString());
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        file.writeLine(Options::MyCallsign().toUpper() + QStringLiteral(" VUCC Progress ") +
                       ReportDateFormat(now, QString()));
        file.endLine();
        const QString band = ui.VUCCProgressBandFilterCombo.text();
        // ANY means no band was chosen, and then the heading has no band line.
        if (band != QLatin1String("ANY"))
            file.writeLine(QStringLiteral("Band = ") + band);
        file.writeLine(QStringLiteral("Status = ") + statuses.join(QStringLiteral(" or ")));
        file.endLine();
        file.endLine();
        int line = 0;
        platform::forms::TimeSlicedYield yield;
        // Rows come in the order the panel shows them. The number takes four places after three
        // spaces, so the seventh line starts with six spaces and a 7.
        for (grids.moveFirst(); !grids.eof(); grids.moveNext()) {
            // Four places for the number; more digits widen it.
            file.writeLine(QStringLiteral("   ") + QStringLiteral("%1").arg(++line, 4) + QStringLiteral(": ") +
                           grids.value(QStringLiteral("GRID")).toString());
            yield.yield();
        }
        file.close();
        grids.close();
        // Set only once the file is closed, so a path returned to the caller names a finished
        // report. The shell opens it after that for the same reason.
        written = pathname;
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.GenerateVUCCProgressTableReport"));
        TheReportFile().close();
    }
    // Reached both after success and after a caught exception, which is why it stands behind the
    // catch block.
    logSession().lock().SetMousePointer(pointer);
    return written;
}

} // namespace VUCCModule
