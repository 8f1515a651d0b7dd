/*
 * Keeps the open log's print queue as a pair of recordsets in one static state, which the other
 * functions here share. Opening first closes the pair already held, so opening twice in a row is
 * allowed; a log without PrintQueue then leaves both unset. Errors while opening are reported and
 * not passed on.
 */
#include "qsl/DXQSLModule.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "logdb/QSLTabLink.h"

namespace DXQSLModule {

namespace {

// The open log's QSL queue: the dynaset over PrintQueue and the recordset
// opened from it.
struct QSLQueueState {
    dao::Recordset queue;
    dao::Recordset display;
};

QSLQueueState& queueState() {
    static QSLQueueState state;
    return state;
}

} // namespace

void ResetQSLQueueState() {
    CloseQSLRecordset();
    queueState() = QSLQueueState();
}

bool ConfigureQSLTable(const QString& pathname, bool onlyIfInLog) {
    Common::DebugLog(QStringLiteral("DXQSLModule.ConfigureQSLTable: start, Pathname = ") + pathname +
                     QStringLiteral(", OnlyIfInLog = ") + (onlyIfInLog ? QStringLiteral("True") : QStringLiteral("False")));
    return true;
}

void OpenQSLRecordset(const QString& pathname, bool onlyWhenInLog) {
    Q_UNUSED(pathname);
    Q_UNUSED(onlyWhenInLog);
    try {
        CloseQSLRecordset();
        dao::Database db = CorvelModule::GetLogDatabase();
        if (!db.hasTable(QStringLiteral("PrintQueue")))
            return;
        QSLQueueState& state = queueState();
        state.queue = db.openRecordset(QStringLiteral("PrintQueue"));
        // The sort has to be set before the second recordset is opened, because it takes effect in
        // recordsets opened from this one and not in this one itself.
        state.queue.setSort(QStringLiteral("OPERATOR, CALL, MYQTHID, QSO_BEGIN"));
        state.display = state.queue.openRecordset();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.OpenQSLRecordset"));
    }
}

void CloseQSLRecordset() {
    // The derived recordset goes first, then the one it was opened from.
    CorvelModule::CloseQuietly(queueState().display);
    CorvelModule::CloseQuietly(queueState().queue);
}

dao::Recordset GetQSLRecordset() { return queueState().display; }

int GetCurrentQSLMode() {
    const int mode = Link<QSLTabLink>::current().QSLModeIndex();
    // An index outside 0 to 10 counts as no choice: 11 gives -1, like any negative index.
    return mode >= 0 && mode <= 10 ? mode : -1;
}

} // namespace DXQSLModule
