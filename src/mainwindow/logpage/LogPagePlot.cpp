// The Log Page Display's Plot button: the displayed QSOs on the
// entity-lookup sibling's world map, with a time filter by modifier key.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/ProcedureScope.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/ShellLink.h"
#include "logdb/logfile/LogSession.h"
#include "platform/ui/Dialogs.h"

void LogPageDisplay::BuildPlotLogCmd() {
    PlotLogCmd.onMouseDown = [this](int button, int shift, double x, double y) {
        PlotLogCmd_MouseDown(button, shift, x, y);
    };
    PlotLogCmd.onClick = [this] { PlotLogCmd_Click(); };
    PlotLogCmd.setShiftMenu({{QStringLiteral("Last 24 hours (Ctrl)"), 2},
                             {QStringLiteral("Last 7 days (Shift)"), 1},
                             {QStringLiteral("Last 30 days (Alt)"), 4}});
}

void LogPageDisplay::PlotLogCmd_MouseDown(int button, int shift, double x, double y) {
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    PlotLogShift = static_cast<qint16>(shift);
}

void LogPageDisplay::PlotLogCmd_Click() {
    Common::ProcedureScope scope("CorvelMain");
    if (logSession().lock().commandInProgress())
        return;
    try {
        // The lock on every way out; the plot itself sets the pointer.
        // The plot sends nothing for an empty display; the button says so.
        const dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        if (!display.isOpen() || display.recordCount() == 0) {
            platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display contains no QSOs"),
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        const CommandInProgressScope command;
        DDEClientModule::PlotLog(PlotLogShift);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
