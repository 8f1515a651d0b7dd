/*
 * Writes the zones now listed in the WAZ progress display to a text file and opens it. The
 * display's recordset, already filtered, supplies the rows; the filter panel is read just for the
 * heading line that names band, mode and statuses. Two refusals come first, for no checked status
 * and for no zones, and leave before the pointer or the report file is touched. After that both
 * success and failure run through to the last line, which puts the pointer back.
 */
#include "reports/awardreports/WAZReports.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"

#include <cmath>

namespace WAZModule {

void GenerateWAZProgressTableReport() {
    using namespace CorvelModule;
    try {
        AwardProgressUI& ui = awardProgressUI();
        // The box captions serve twice: an empty list refuses the run, and the joined list, such
        // as "A or B", goes into the heading. Indexes 0 to 5 may have gaps, hence the exists test.
        QStringList statuses;
        for (int i = 0; i <= 5; ++i)
            if (ui.WAZProgressStatusCheck.exists(i) && ui.WAZProgressStatusCheck[i].value() == 1)
                statuses << ui.WAZProgressStatusCheck[i].caption();
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (statuses.isEmpty()) {
            dialogs.msgBox(QStringLiteral("no status boxes checked in the WAZ Award Progress Filter panel"),
                           platform::vbOKOnly, GetProgramName());
            return;
        }
        dao::Recordset& shown = AwardDisplays::DisplayRecordset(AwardDisplays::WAZ);
        // A clone has its own current row, so the loop below doesn't move the row selected in the
        // display. A display not yet opened gives an unopened recordset, refused like an empty
        // one.
        dao::Recordset zones = shown.isOpen() ? shown.clone() : dao::Recordset();
        if (!zones.isOpen() || zones.recordCount() == 0) {
            dialogs.msgBox(QStringLiteral("no CQ zones match the specified criteria"), platform::vbOKOnly,
                           GetProgramName());
            return;
        }
        logSession().lock().SetMousePointer(11);
        // Read once, so that the file name and the heading carry the same moment.
        const double now = ReportLocalNow();
        const QString pathname =
            DefaultReportPathname(Options::MyCallsign(), QStringLiteral("WAZ Progress"), now, QStringLiteral(".txt"));
        // Thrown rather than returned, so that the failure is logged below and the busy pointer is
        // still reset.
        if (!OpenReportFileForOutput(pathname))
            throw std::runtime_error("unable to open " + pathname.toStdString());
        ReportFile& file = TheReportFile();
        file.writeLine(Options::MyCallsign().toUpper() + QStringLiteral(" WAZ Progress ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QString());
        file.writeLine(QStringLiteral("Band = ") + ui.WAZProgressBandFilterCombo.text() + QStringLiteral(", Mode = ") +
                       ui.WAZProgressModeFilterCombo.text() + QStringLiteral(", Status = ") +
                       statuses.join(QStringLiteral(" or ")));
        file.writeLine(QString());
        file.writeLine(QString());
        int line = 0;
        for (zones.moveFirst(); !zones.eof(); zones.moveNext()) {
            ++line;
            // Row number and zone are both padded to two digits: the third row, for zone 14, reads
            // "   03: zone 14".
            file.writeLine(QStringLiteral("   ") + QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0')) +
                           QStringLiteral(": zone ") +
                           QStringLiteral("%1").arg(static_cast<int>(zones.value(QStringLiteral("ZONE")).toDouble()), 2, 10,
                                                    QLatin1Char('0')));
            platform::forms::doEvents();
        }
        file.close();
        zones.close();
        // The file is closed first, so that the program opening it finds the complete text.
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.GenerateWAZProgressTableReport"));
        TheReportFile().close();
    }
    // The default pointer once the report ran (the two refusals above end
    // before the busy pointer).
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
}

} // namespace WAZModule
