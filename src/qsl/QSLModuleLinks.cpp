// The QSL queue's side of what the log's opening and closing ask of it
// (logdb/QSLModuleLink.h).
#include "qsl/QSLLinks.h"

#include "logdb/QSLModuleLink.h"
#include "qsl/DXQSLModule.h"

namespace {

class QSLQueue final : public QSLModuleLink {
public:
    bool ConfigureQSLTable(const QString& pathname, bool onlyIfInLog) override {
        return DXQSLModule::ConfigureQSLTable(pathname, onlyIfInLog);
    }
    void OpenQSLRecordset(const QString& pathname, bool onlyWhenInLog) override {
        DXQSLModule::OpenQSLRecordset(pathname, onlyWhenInLog);
    }
    void CloseQSLRecordset() override { DXQSLModule::CloseQSLRecordset(); }
};

} // namespace

void InstallQSLModuleLinks() {
    static QSLQueue queue;
    Link<QSLModuleLink>::install(&queue);
}
