// Moving the current QSO through the Log Page Display's rows.
#include "mainwindow/LogPageDisplay.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"

namespace {

enum class LogMove { First, Previous, Next, Last };

// Carries out the four navigation buttons' moves on the data control's recordset. Without an open
// log, an open recordset or any rows it does nothing. The trace text names the button's handler in
// an error report.
void moveLogPosition(platform::forms::DataControl& position, LogMove move, const QString& trace) {
    try {
        if (!CorvelModule::LogOpen())
            return;
        dao::Recordset& rs = position.recordset();
        if (!rs.isOpen() || rs.recordCount() == 0)
            return;
        switch (move) {
        case LogMove::First: rs.moveFirst(); break;
        case LogMove::Last: rs.moveLast(); break;
        // Positions count from 0, so the first row has no previous one and the move is skipped
        // there instead of running before the start.
        case LogMove::Previous:
            if (rs.absolutePosition() > 0)
                rs.movePrevious();
            break;
        // The last row is at count - 1: with 5 rows, position 3 still moves to 4, and at 4 nothing
        // happens.
        case LogMove::Next:
            if (rs.absolutePosition() < rs.recordCount() - 1)
                rs.moveNext();
            break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

} // namespace

void LogPageDisplay::LogFirstCmd_Click() { moveLogPosition(LogPosition, LogMove::First, QStringLiteral("CorvelMain.LogFirstCmd_Click")); }
void LogPageDisplay::LogPrevCmd_Click() { moveLogPosition(LogPosition, LogMove::Previous, QStringLiteral("CorvelMain.LogPrevCmd_Click")); }
void LogPageDisplay::LogNextCmd_Click() { moveLogPosition(LogPosition, LogMove::Next, QStringLiteral("CorvelMain.LogNextCmd_Click")); }
void LogPageDisplay::LogLastCmd_Click() { moveLogPosition(LogPosition, LogMove::Last, QStringLiteral("CorvelMain.LogLastCmd_Click")); }
