#include "qsl/DXQSLModule.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"

namespace DXQSLModule {

namespace {

dao::Recordset qslQueueRecordset;
dao::Recordset qslQueueDisplay;

} // namespace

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
        qslQueueRecordset = db.openRecordset(QStringLiteral("PrintQueue"));
        qslQueueRecordset.setSort(QStringLiteral("OPERATOR, CALL, MYQTHID, QSO_BEGIN"));
        qslQueueDisplay = qslQueueRecordset.openRecordset();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.OpenQSLRecordset"));
    }
}

void CloseQSLRecordset() {
    CorvelModule::CloseQuietly(qslQueueDisplay);
    CorvelModule::CloseQuietly(qslQueueRecordset);
}

dao::Recordset GetQSLRecordset() { return qslQueueDisplay; }

} // namespace DXQSLModule
