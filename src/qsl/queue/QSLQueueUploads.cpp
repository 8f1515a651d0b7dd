/*
 * Gives users of QSLQueueLink access to the QSL queue. The calls are passed on to DXQSLModule, and
 * presenting the queue combines showing the grid, sorting and freezing the QSL mode.
 * InstallQSLQueueUploadLinks has to run before the link is used.
 */
#include "qsl/queue/QSLQueueUploads.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/QSLQueueLink.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLLinks.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/print/QSLTags.h"

namespace {

class QueueUploads final : public QSLQueueLink {
public:
    dao::Recordset QueueRecordset() override {
        // A closed queue yields a default recordset, so PresentSortedQueue asks isOpen before it
        // counts entries.
        return DXQSLModule::GetQSLQueueOpen() ? DXQSLModule::GetQSLRecordset() : dao::Recordset();
    }
    void SortQSL(const QString& expression) override {
        DXQSLModule::ResetColumnSort();
        DXQSLModule::SortQSL(expression);
    }
    void PresentSortedQueue(const QString& expression) override {
        // The grid is shown before the sort, so that the sort lands on the
        // rows the operator sees.
        if (QSLTab* tab = DXQSLModule::QueueTab())
            tab->QSLGrid.setVisible(true);
        SortQSL(expression);
        dao::Recordset queued = QueueRecordset();
        // An empty or closed queue has no first entry to go to and does not freeze the mode here.
        if (queued.isOpen() && queued.recordCount() > 0) {
            queued.moveFirst();
            DXQSLModule::FreezeQSLMode(true);
        }
    }
    QString ExpandQSLQueueCommands(const QString& text) override { return DXQSLModule::ExpandQSLQueueCommands(text); }
    QString ExpandMainFieldboxCommands(const QString& text) override {
        return DXQSLModule::ExpandMainFieldboxCommands(text);
    }
    void ProcessPrintedQSLs() override { DXQSLModule::ProcessPrintedQSLs(); }
    // This is more than a removal: RestoreQueueEntries also takes back what queueing changed in
    // the log.
    void RemoveQueueEntries(const QList<qint64>& rowids) override { DXQSLModule::RestoreQueueEntries(rowids); }
};

} // namespace

void InstallQSLQueueUploadLinks() {
    // Static, because the link uses this object after the function has returned.
    static QueueUploads uploads;
    Link<QSLQueueLink>::install(&uploads);
}
