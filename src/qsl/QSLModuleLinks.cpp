// The QSL queue's side of the log's opening and closing: its table in the
// log (logdb/QSLModuleLink.h) and its recordset over it.
#include "qsl/QSLLinks.h"

#include "logdb/LogSession.h"
#include "logdb/QSLModuleLink.h"
#include "qsl/DXQSLModule.h"

namespace {

class QSLQueue final : public QSLModuleLink {
public:
    bool ConfigureQSLTable(const QString& pathname, bool onlyIfInLog) override {
        return DXQSLModule::ConfigureQSLTable(pathname, onlyIfInLog);
    }
};

} // namespace

void InstallQSLModuleLinks() {
    static QSLQueue queue;
    Link<QSLModuleLink>::install(&queue);
    // The queue's recordset over the log's table, for as long as the log is
    // open.
    LogSession& session = logSession();
    if (session.firstSubscription("qsl.queue")) {
        QObject::connect(&session, &LogSession::logTablesReady,
                         [](const QString& path) { DXQSLModule::OpenQSLRecordset(path, true); });
        QObject::connect(&session, &LogSession::logTablesClosing, DXQSLModule::CloseQSLRecordset);
    }
}
