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

#include <cmath>

namespace {

class QueueUploads final : public QSLQueueLink {
public:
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

<<<<<<< HEAD
=======
namespace DXQSLModule {

void ProcessPrintedQSLs() {
    try {
        SentItems items{};
        if (!sentItemsOf(GetCurrentQSLMode(), items) || !GetQSLQueueOpen())
            return;
        dao::Recordset queue = GetQSLRecordset();
        dao::Recordset& log = CorvelModule::LogRecordset();
        if (!queue.isOpen() || queue.recordCount() == 0 || !log.isOpen())
            return;
        const QString sentName = CorvelModule::QSOFieldName(items.sent);
        const QString dateName = CorvelModule::QSOFieldName(items.sentDate);
        const QString rcvdName = CorvelModule::QSOFieldName(items.received);
        queue.moveFirst();
        while (!queue.eof()) {
            platform::forms::doEvents();
            const QString call = queue.value(QStringLiteral("CALL")).toString();
            const dao::Value begin = queue.value(QStringLiteral("QSO_BEGIN"));
            const dao::Value conveyed = queue.value(QStringLiteral("QSL_DATE"));
            const bool enabled = queue.value(QStringLiteral("ENABLED")).toString().toUpper() != u"N";
            const bool stamped = !conveyed.isNull() && std::floor(conveyed.toDouble()) != platform::ole::kNoDate;
            if (!enabled || call.isEmpty() || begin.isNull() || !stamped) {
                queue.moveNext();
                continue;
            }
            // The entry's begin is a copy of its QSO's, which may hold a
            // fraction of a second that a date written to the second
            // misses: the QSO is sought within a second of it.
            const double at = begin.toDouble();
            const double second = 1.0 / 86400;
            const QString criteria = QStringLiteral("Call = ") + literal(call) + QStringLiteral(" AND QSO_Begin >= #") +
                                     platform::ole::isoDateTime(at - second) + QStringLiteral("# AND QSO_Begin <= #") +
                                     platform::ole::isoDateTime(at + second) + u'#';
            log.findFirst(criteria);
            while (!log.noMatch() && std::abs(log.value(QStringLiteral("QSO_Begin")).toDouble() - at) >= second / 2)
                log.findNext(criteria);
            if (!log.noMatch()) {
                log.edit();
                log.setValue(sentName, dao::Value(QStringLiteral("U")));
                log.setValue(dateName, dao::Value::date(std::floor(conveyed.toDouble())));
                const QString rcvd = log.value(rcvdName).toString().toUpper();
                if (rcvd.isEmpty() || !QStringLiteral("IYSV").contains(rcvd))
                    log.setValue(rcvdName, dao::Value(QStringLiteral("R")));
                log.update();
                CorvelModule::UpdateProgress(log, false, true, false);
            } else {
                Common::DebugLog(QStringLiteral("DXQSLModule.ProcessPrintedQSLs: no logged QSO for ") + call);
            }
            queue.deleteRow();
            queue.moveNext();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.ProcessPrintedQSLs"));
    }
}

} // namespace DXQSLModule

>>>>>>> main
void InstallQSLQueueUploadLinks() {
    static QueueUploads uploads;
    Link<QSLQueueLink>::install(&uploads);
}
