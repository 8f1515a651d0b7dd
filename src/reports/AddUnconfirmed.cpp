#include "reports/AddUnconfirmed.h"

#include "awards/AddUnconfirmedResults.h"
#include "common/ErrorLog.h"
#include "logdb/QSOEditState.h"

namespace {

// The report's pathname, set at start-up, and the add-unconfirmed mode.
struct AddUnconfirmedState {
    QString filename;
    bool toQSLQueue = false;
};

AddUnconfirmedState& addUnconfirmed() {
    static AddUnconfirmedState state;
    return state;
}

} // namespace

namespace CorvelModule {

void ResetAddUnconfirmedState() { addUnconfirmed() = AddUnconfirmedState(); }
void SetAddUnconfirmedFilename(const QString& pathname) { addUnconfirmed().filename = pathname; }
QString GetAddUnconfirmedFilename() { return addUnconfirmed().filename; }

void SetAddUnconfirmedToQSLQueue(bool flag) { addUnconfirmed().toQSLQueue = flag; }
bool GetAddUnconfirmedToQSLQueue() { return addUnconfirmed().toQSLQueue; }

void DisplayQSLAdditions(qint32& queueCount, const QString& award) {
    try {
        if (!addUnconfirmed().toQSLQueue)
            return;
        const std::function<qint32()>& counter = GetQSLQueueCounter();
        const qint32 now = counter ? counter() : 0;
        queueCount = now - queueCount;
        Common::DebugLog(QStringLiteral("CorvelModule.DisplayQSLAdditions, Award = ") + award +
                         QStringLiteral(", QSLCount = ") + QString::number(queueCount));
        addUnconfirmedResults().ReportQSLs(award, queueCount);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DisplayQSLAdditions"));
    }
}

void GenerateCQDXReport(const QString& pathname) { (void)pathname; }
void GenerateMaidenheadFieldReport(const QString& pathname) { (void)pathname; }
void GenerateWACReport(const QString& pathname) { (void)pathname; }
void GenerateCountiesReport(const QString& pathname) { (void)pathname; }

} // namespace CorvelModule
