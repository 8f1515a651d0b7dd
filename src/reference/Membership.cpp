/*
 * Answers membership questions about a callsign. LastLotWUploadLotW looks it up in the recordset
 * kept by MembershipDatabases, while the two QSL questions ignore their arguments and return an
 * empty string.
 */
#include "reference/Membership.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "reference/MembershipDatabases.h"

namespace CorvelModule {

// The membership databases are not opened by this release: every callsign
// answers as with a closed database.
QString QSLsViaLotW(const QString& callsign, const QString& qsoDate) {
    Q_UNUSED(callsign);
    Q_UNUSED(qsoDate);
    return QString();
}

QString QSLsViaeQSL(const QString& callsign) {
    Q_UNUSED(callsign);
    return QString();
}

QString LastLotWUploadLotW(const QString& callsign) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        QString lastUpload;
        // A closed database, an unknown callsign and a failure all end in the same empty answer.
        if (LotWDatabaseOpen()) {
            dao::Recordset members = GetLotWRecordset();
            // The seek uses the index chosen when the database was opened, and noMatch must be
            // tested before a field is read.
            members.seek(QStringLiteral("="), dao::Value(callsign));
            if (!members.noMatch())
                lastUpload = members.value(QStringLiteral("LastUpload")).toString();
        }
        Common::DebugLog(QStringLiteral("CorvelModule.LastLotWUploadLotW: ") + callsign + QStringLiteral(" -> ") +
                         lastUpload);
        return lastUpload;
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}

} // namespace CorvelModule
