#include "awards/RealtimeProgress.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "platform/dao/Database.h"

#include <QStringList>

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
        // Each answer is its own question to the log, served by the indexes on
        // DXCCID and answered by the first QSO found: worked at all, on the
        // band, in the mode, confirmed (by card or LoTW, Y or V in either
        // case). The values are quoted by the criteria; an empty band or mode
        // matches QSOs without one, as the item's empty text does. DXCCID is a text
        // item, compared with text (the engine refuses a number there).
        dao::Database db = GetLogDatabase();
        const QString entity = CriteriaEquals(QStringLiteral("DXCCID"), QString::number(dxccId));
        const auto any = [&db, &entity](const QString& also) {
            return db.hasRows(QStringLiteral("QSOs"),
                              also.isEmpty() ? entity : entity + QStringLiteral(" AND (") + also + QLatin1Char(')'));
        };
        // An empty text is asked as two questions (none, or the empty
        // text), so that each is an index lookup of the entity's QSOs.
        const auto anySameText = [&any](const char* field, const QString& value) {
            const QString name = QString::fromLatin1(field);
            return value.isEmpty() ? any(QLatin1Char('[') + name + QStringLiteral("] Is Null")) || any(CriteriaEquals(name, value))
                                   : any(CriteriaEquals(name, value));
        };
        if (!any(QString()))
            return NeedNew;
        if (!anySameText("Band", band) || !anySameText("Mode", mode))
            return NeedNewBandOrMode;
        const QStringList confirmations = {CriteriaEquals(QStringLiteral("QSL_Rcvd"), QStringLiteral("Y")),
                                           CriteriaEquals(QStringLiteral("QSL_Rcvd"), QStringLiteral("V")),
                                           CriteriaEquals(QStringLiteral("APP_Varnoke_LOTW_QSL_RCVD"), QStringLiteral("Y")),
                                           CriteriaEquals(QStringLiteral("APP_Varnoke_LOTW_QSL_RCVD"), QStringLiteral("V"))};
        return any(confirmations.join(QStringLiteral(" OR "))) ? NeedNothing : NeedWorkedUnconfirmed;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetRealtimeProgress"));
        return NeedNothing;
    }
}

} // namespace CorvelModule
