// The QSL queue's side of the log's opening and closing (the log session's
// signals): its table in the log and its recordset over it.
#include "qsl/QSLLinks.h"

#include "logdb/logfile/LogSession.h"
#include "qsl/queue/DXQSLModule.h"


void InstallQSLModuleLinks() {
    // The queue's table in the log brought to its layout (or the log
    // refused) before the log is opened, and the queue's recordset over it
    // for as long as the log is open.
    LogSession& session = logSession();
    if (session.firstSubscription("qsl.queue")) {
        session.lifeCycle().addLogTablesStep([](const QString& path) { return DXQSLModule::ConfigureQSLTable(path, true); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logTablesReady,
                         [](const QString& path) { DXQSLModule::OpenQSLRecordset(path, true); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logTablesClosing, DXQSLModule::CloseQSLRecordset);
    }
}
