/*
 * Gives the online clients their access to the QSL queue by forwarding the calls of QSLQueueLink
 * to DXQSLModule. The class keeps no state of its own, and InstallQSLQueueUploadLinks has to run
 * before a client uses the link.
 */
#include "qsl/QSLQueueUploads.h"

#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "logdb/QSLTabLink.h"
#include "logdb/QSOTableDefinitions.h"
#include "online/QSLQueueLink.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "qsl/DXQSLModule.h"
#include "qsl/QSLLinks.h"
#include "qsl/QSLQueue.h"
#include "qsl/QSLTags.h"

namespace {

class QueueUploads final : public QSLQueueLink {
public:
    // While the queue is closed, this returns a default recordset in place of the module's.
    dao::Recordset QueueRecordset() override {
        return DXQSLModule::GetQSLQueueOpen() ? DXQSLModule::GetQSLRecordset() : dao::Recordset();
    }
    void ResetColumnSort() override { DXQSLModule::ResetColumnSort(); }
    void SortQSL(const QString& expression) override { DXQSLModule::SortQSL(expression); }
    QString ExpandQSLQueueCommands(const QString& text) override { return DXQSLModule::ExpandQSLQueueCommands(text); }
    QString ExpandMainFieldboxCommands(const QString& text) override {
        return DXQSLModule::ExpandMainFieldboxCommands(text);
    }
    void ProcessPrintedQSLs() override { DXQSLModule::ProcessPrintedQSLs(true); }
    void RemoveQueueEntries(const QList<qint64>& rowids) override { DXQSLModule::RestoreQueueEntries(rowids); }
};

} // namespace

void InstallQSLQueueUploadLinks() {
    // Static because the link receives its address and uses it after this function has returned.
    static QueueUploads uploads;
    Link<QSLQueueLink>::install(&uploads);
}
