// The written QSO's entry in the QSL queue, brought up to date with the
// items just saved.
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "config/qslsetup/QSLSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSLStatusRank.h"
#include "platform/core/OleDate.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueueFields.h"
#include "reference/ItemAccess.h"
#include "mainwindow/shared/LogPageDisplay.h"

namespace {

// The queue fields rewritten from the QSO's items, in order; field 10
// (QSL_RCVD) follows the LoTW option.
constexpr struct {
    qint16 queueField;
    qint16 item;
} kQueueRefresh[] = {{5, Item::Mode},
                     {6, Item::Freq},
                     {7, Item::Band},
                     {1, Item::DXCCPrefix},
                     {3, Item::RST_Sent},
                     {4, Item::RST_Rcvd},
                     {8, Item::QSL_Via},
                     {10, Item::QSL_Rcvd},
                     {53, Item::STATION_CALLSIGN},
                     {9, Item::Operator},
                     {52, Item::OWNER_CALLSIGN},
                     {16, Item::QSLMsg},
                     {29, Item::ADDRESS},
                     {33, Item::BAND_RX},
                     {34, Item::FREQ_RX},
                     {35, Item::PROP_MODE},
                     {36, Item::SAT_NAME},
                     {37, Item::SAT_MODE},
                     {38, Item::DXCCID},
                     {39, Item::Name},
                     {40, Item::TX_Power},
                     {41, Item::QTH},
                     {42, Item::CONTEST_ID},
                     {55, Item::SRX_STRING},
                     {54, Item::STX_STRING},
                     {56, Item::SFI},
                     {57, Item::A_INDEX},
                     {58, Item::K_INDEX},
                     {59, Item::MS_SHOWER},
                     {60, Item::QSL_SENT_VIA},
                     {61, Item::DISTANCE}};

constexpr int kQueueCall = 0, kQueueBegin = 2, kQueueQSLRcvd = 10;

// Criteria finding the queue entry of a callsign and a begin date-time. The
// callsign is a text literal (quotes doubled), the date a date literal; the
// database layer binds both as values.
QString queueCriteria(const QString& call, double begin) {
    return CorvelModule::CriteriaEquals(QStringLiteral("CALL"), call) + QStringLiteral(" AND [QSO_BEGIN] = #") +
           platform::ole::isoDateTime(begin) + QLatin1Char('#');
}

// Finds the first queue row of the callsign and begin text, errors ignored.
bool findQueueEntry(dao::Recordset& queue, const QString& call, const QString& beginText) {
    try {
        double begin = 0;
        if (call.isEmpty() || !Common::LocaleTextToDate(beginText.trimmed(), begin))
            return false;
        queue.findFirst(queueCriteria(call, begin));
        return !queue.noMatch();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void QSOCommands::UpdateQSL(qint16 queueField, qint16 item) {
    try {
        dao::Recordset queue = DXQSLModule::GetQSLRecordset();
        const QString text = CorvelModule::GetQSOField(logPageDisplay().LogPosition.recordset(), item);
        const CorvelModule::FieldDefinition field = DXQSLModule::QSLQueueField(queueField);
        if (field.FieldName.isEmpty())
            throw platform::Error(9, QStringLiteral("Subscript out of range"));
        const QString value = item == Item::TX_Power ? DXQSLModule::QSLPower(text) : text.left(field.FieldSize);
        queue.setValue(field.FieldName, value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateQSL"));
    }
}

void QSOCommands::RefreshQSLQueueEntry(qint16& state, const QString& originalCall, const QString& originalBegin) {
    enterAfterSaveState(state, 201);
    dao::Recordset queue = DXQSLModule::GetQSLRecordset();
    int count = 0;
    try {
        count = queue.recordCount();
    } catch (const std::exception&) {
        count = 0;
    }
    if (count < 1)
        return;

    enterAfterSaveState(state, 202);
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    const QString call = CorvelModule::GetQSOField(rs, Item::Call);
    const QString begin = CorvelModule::GetQSOField(rs, Item::QSO_Begin);
    bool found = findQueueEntry(queue, call, begin);
    // An entry made under the callsign or begin the QSO had before this
    // save is the same QSO's entry: it is found under those values and
    // takes the new ones, rather than keeping stale contents.
    bool moved = false;
    if (!found && (originalCall != call || originalBegin != begin) && originalCall != QLatin1String("~") &&
        originalBegin != QLatin1String("~")) {
        found = findQueueEntry(queue, originalCall.trimmed(), originalBegin);
        moved = found;
    }
    if (!found)
        return;

    enterAfterSaveState(state, 203);
    queue.edit();
    if (moved) {
        double beginDate = 0;
        queue.setValue(DXQSLModule::QSLQueueField(kQueueCall).FieldName,
                       call.trimmed().left(DXQSLModule::QSLQueueField(kQueueCall).FieldSize));
        if (Common::LocaleTextToDate(begin.trimmed(), beginDate))
            queue.setValue(DXQSLModule::QSLQueueField(kQueueBegin).FieldName, dao::Value::date(beginDate));
    }
    for (const auto& row : kQueueRefresh) {
        if (row.queueField == kQueueQSLRcvd && Options::ConsiderLotWConfirmationsCheck()) {
            try {
                const QString stronger = CorvelModule::GetStrongerQSLStatus(CorvelModule::GetQSOField(rs, Item::QSL_Rcvd),
                                                                            CorvelModule::GetQSOField(rs, Item::APP_Varnoke_LotW_QSL_RCVD));
                queue.setValue(DXQSLModule::QSLQueueField(kQueueQSLRcvd).FieldName, stronger.left(1));
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("CorvelMain.UpdateQSL"));
            }
            continue;
        }
        UpdateQSL(row.queueField, row.item);
    }
    queue.update();
}
