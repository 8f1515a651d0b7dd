#include "awards/RealtimeProgress.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace CorvelModule {

qint16 GetRealtimeProgress(const QString& callsign, qint16 dxccId, const QString& band, const QString& mode,
                           const QString& cqZone, const QString& region, const QString& iota, const QString& grid,
                           const QString& primary, const QString& wpxPrefix, const QString& date,
                           bool leaveDisplays) {
    Q_UNUSED(callsign);
    Q_UNUSED(cqZone);
    Q_UNUSED(region);
    Q_UNUSED(iota);
    Q_UNUSED(grid);
    Q_UNUSED(primary);
    Q_UNUSED(wpxPrefix);
    Q_UNUSED(date);
    Q_UNUSED(leaveDisplays);
    try {
        if (!LogOpen() || dxccId <= 0)
            return NeedNothing;
        // One query over the entity's QSOs, served by the log's index on
        // DXCCID; reading stops as soon as every answer is known. A number
        // only: the criteria take no outside text. DXCCID is a text item,
        // compared with text (the engine refuses a number there).
        const QString criteria = QStringLiteral("DXCCID = '") + QString::number(dxccId) + QLatin1Char('\'');
        dao::Recordset rs = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), criteria);
        bool worked = false, bandWorked = false, modeWorked = false, confirmed = false;
        for (; rs.recordCount() > 0 && !rs.eof() && !(bandWorked && modeWorked && confirmed); rs.moveNext()) {
            worked = true;
            bandWorked = bandWorked || rs.value(QStringLiteral("Band")).toString().compare(band, Qt::CaseInsensitive) == 0;
            modeWorked = modeWorked || rs.value(QStringLiteral("Mode")).toString().compare(mode, Qt::CaseInsensitive) == 0;
            if (!confirmed) {
                const QString card = rs.value(QStringLiteral("QSL_Rcvd")).toString().toUpper();
                const QString lotw = rs.value(QStringLiteral("APP_Varnoke_LOTW_QSL_RCVD")).toString().toUpper();
                confirmed = card == QStringLiteral("Y") || card == QStringLiteral("V") || lotw == QStringLiteral("Y") ||
                            lotw == QStringLiteral("V");
            }
        }
        rs.close();
        if (!worked)
            return NeedNew;
        if (!bandWorked || !modeWorked)
            return NeedNewBandOrMode;
        return confirmed ? NeedNothing : NeedWorkedUnconfirmed;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetRealtimeProgress"));
        return NeedNothing;
    }
}

} // namespace CorvelModule
