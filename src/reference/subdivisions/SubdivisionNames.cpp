/*
 * Answers name lookups for subdivision codes from tables held in memory. A lookup goes through
 * find, which has load supply the entity's table and then searches its rows by folded code. load
 * stores an empty table before it reads anything, so a missing or unreadable table is remembered
 * too and yields empty names without another attempt. The caches last as long as the object, so
 * later changes to the databases are not seen for entities already loaded.
 */
#include "reference/subdivisions/SubdivisionNames.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "logdb/links/NotificationLink.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/dao/Collation.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QFileInfo>

namespace CorvelModule {

namespace {

bool allDigits(const QString& code) {
    if (code.isEmpty())
        return false;
    for (const QChar c : code)
        if (!c.isDigit())
            return false;
    return true;
}

QString databaseLabel(bool primary, const dao::Database& db) {
    const QString file = primary ? QStringLiteral("PrimarySubdivisionDatabase.mdb")
                                 : QStringLiteral("SecondarySubdivisionDatabase.mdb");
    if (db.isOpen())
        return QFileInfo(db.name()).absoluteFilePath();
    return QStringLiteral("Databases/") + file;
}

} // namespace

void SubdivisionNames::tell(const QString& notice) {
    notices_ << notice;
    Common::WriteErrorLog(notice);
    Link<NotificationLink>::current().NotifyUser(GetProgramName(), notice);
}

SubdivisionNames::Table& SubdivisionNames::load(bool primary, int dxccId) {
    QHash<int, Table>& tables = primary ? primaries_ : secondaries_;
    const auto found = tables.find(dxccId);
    if (found != tables.end())
        return *found;
    // The reference points into the hash, and Qt does not promise that it survives a later
    // insertion, so callers must be done with it before another entity is loaded.
    Table& table = tables[dxccId];
    const qint16 entity = static_cast<qint16>(dxccId);
    const QString name = primary ? SubdivisionDatabaseModule::GetPrimaryTableName(entity)
                                 : SubdivisionDatabaseModule::GetSecondaryTableName(entity);
    dao::Database db = primary ? GetPrimarySubdivisionDB() : GetSecondarySubdivisionDB();
    const QString where = databaseLabel(primary, db);
    if (!db.isOpen() || !db.hasTable(name)) {
        if (tellMissing_)
                tell(QStringLiteral("The table ") + name + QStringLiteral(" is missing from ") + where +
                 QStringLiteral(": its names stay empty in this report"));
        return table;
    }
    try {
        dao::Recordset rs = db.openRecordset(name);
        const int code = rs.fieldIndex(QStringLiteral("Code"));
        const int text = rs.fieldIndex(QStringLiteral("Name"));
        const int oblast = primary ? rs.fieldIndex(QStringLiteral("Oblast")) : -1;
        // This notice and the one for a failed read are given even when tellMissing_ is false;
        // that flag silences just the missing table and the missing oblast numbers.
        if (code < 0 || text < 0) {
            rs.close();
            tell(QStringLiteral("The table ") + name + QStringLiteral(" in ") + where +
                 QStringLiteral(" has no Code or no Name field: its names stay empty in this report"));
            return table;
        }
        table.oblastMissing = oblast < 0;
        for (; !rs.eof(); rs.moveNext()) {
            const QString key = dao::foldText(rs.value(code).toString());
            // The first row of a folded code wins: of ab and AB the second is skipped, and its
            // oblast has no effect on oblastMissing.
            if (table.rows.contains(key))
                continue;
            Entry entry;
            entry.name = rs.value(text).toString();
            if (oblast >= 0)
                entry.oblast = rs.value(oblast).toString();
            table.oblastMissing = table.oblastMissing || entry.oblast.isEmpty();
            table.rows.insert(key, entry);
        }
        rs.close();
    } catch (const std::exception& e) {
        tell(QStringLiteral("The table ") + name + QStringLiteral(" in ") + where +
             QStringLiteral(" cannot be read (") + QString::fromUtf8(e.what()) +
             QStringLiteral("): its names stay empty in this report"));
        // Rows read before the failure are dropped, so the names stay empty as the notice says
        // instead of being partly filled.
        table.rows.clear();
    }
    return table;
}

const SubdivisionNames::Entry* SubdivisionNames::find(bool primary, int dxccId, const QString& code) {
    Table& table = load(primary, dxccId);
    if (table.rows.isEmpty())
        return nullptr;
    const auto it = table.rows.constFind(dao::foldText(code));
    if (it != table.rows.constEnd())
        return &*it;
    // The code as written has priority; only then is 01 tried as #01. An empty code or one such as
    // 1A gets no second search.
    if (allDigits(code)) {
        const auto hashed = table.rows.constFind(dao::foldText(QLatin1Char('#') + code));
        if (hashed != table.rows.constEnd())
            return &*hashed;
    }
    return nullptr;
}

QString SubdivisionNames::primaryName(int dxccId, const QString& code) {
    const Entry* e = find(true, dxccId, code);
    return e ? e->name : QString();
}

QString SubdivisionNames::primaryNameWithOblast(int dxccId, const QString& code) {
    const Table& table = load(true, dxccId);
    // find meets the table that load has just cached, so nothing is inserted in between and the
    // reference above stays valid.
    const Entry* e = find(true, dxccId, code);
    // Decided before the row is looked at, so the notice comes even when this code has no row, but
    // at most once for the object. A table without rows is passed over.
    if (tellMissing_ && !oblastsTold_ && !table.rows.isEmpty() && table.oblastMissing) {
        oblastsTold_ = true;
        tell(QStringLiteral("The oblast numbers (field Oblast of the tables Primary_015, Primary_054, Primary_061, "
                            "Primary_126 and Primary_151 in Databases/PrimarySubdivisionDatabase.mdb) are missing: "
                            "the report's Subyekt (Oblast) column stays empty"));
    }
    if (!e || e->name.isEmpty() || e->oblast.isEmpty())
        return QString();
    return e->name + QStringLiteral(" (") + e->oblast + QLatin1Char(')');
}

QString SubdivisionNames::secondaryName(int dxccId, const QString& code) {
    const Entry* e = find(false, dxccId, code);
    return e ? e->name : QString();
}

} // namespace CorvelModule
