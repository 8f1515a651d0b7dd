#include "logdb/qso/MissingFields.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/FieldUpgrade.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Errors.h"

#include <functional>
#include <QSet>

namespace CorvelModule {

namespace {

// The items before PROVINCE are in every log; so are the myQTH fields 0-10.
constexpr int kQTHItemsAlwaysPresent = 11;

// Items whose field is appended with the storage size of its type rather
// than the item table's size.
bool appendedWithTypeSize(int item) {
    switch (item) {
    case Item::ADDRESS:
    case Item::EMAIL:
    case Item::WEB:
    case Item::APP_Varnoke_FILE:
    case Item::APP_Varnoke_TEMP: return true;
    default: return item >= Item::FirstUserDefined && item <= Item::LastUserDefined;
    }
}

// The table's column names, from its definition (no row is read); 3078
// when the table is missing.
QStringList columnsOf(dao::Database& db, const QString& table) {
    if (!db.hasTable(table))
        dao::err::raise(dao::err::TableNotFound, table);
    QStringList names;
    const dao::TableDef def = db.tableDef(table);
    for (const dao::FieldInfo& f : def.fields())
        names << f.name;
    return names;
}

// Columns that belong to the log: every column except a temporary column
// left by an interrupted field upgrade, which the upgrade itself settles.
int ownColumnCount(const QString& table, const QStringList& names) {
    int n = 0;
    for (const QString& name : names)
        if (FieldOfUpgradeTemporary(table, name).isEmpty())
            ++n;
    return n;
}

// The fields the table holds, in lower case: its own columns and those whose
// values the temporary column of an interrupted rebuild still carries.
QSet<QString> heldFields(const QString& table, const QStringList& names) {
    QSet<QString> held;
    for (const QString& n : names) {
        held.insert(n.toLower());
        const QString carried = FieldOfUpgradeTemporary(table, n);
        if (!carried.isEmpty())
            held.insert(carried.toLower());
    }
    return held;
}

struct Lock {};

// Appends the definitions' items that the table lacks, from firstAddable on,
// in item order. An item missing below firstAddable cannot be added.
void completeTable(dao::Database& db, const QString& table, const QStringList& names, int count,
                   int firstAddable, const std::function<FieldDefinition(int)>& item,
                   const std::function<bool(int)>& sized) {
    std::vector<int> missing;
    const QSet<QString> held = heldFields(table, names);
    for (int i = 0; i < count; ++i)
        if (!held.contains(item(i).FieldName.toLower()))
            missing.push_back(i);
    if (missing.empty())
        return;
    if (missing.front() < firstAddable)
        dao::err::raise(dao::err::ItemNotFound, item(missing.front()).FieldName);
    dao::TableDef def = db.tableDef(table);
    for (int i : missing) {
        FieldDefinition d = item(i);
        dao::FieldInfo f = MakeField(d);
        if (!sized(i))
            f.size = dao::storageSize(static_cast<dao::FieldType>(d.FieldType));
        try {
            def.appendField(f);
        } catch (const std::exception& e) {
            const int n = Common::ErrorNumber(e);
            if (n == dao::err::TableLocked || n == dao::err::TableLockedDdl)
                throw Lock{};
            throw;
        }
    }
}

} // namespace

bool HoldsEveryLogsItems(const QStringList& qsoFields) {
    const QSet<QString> held = heldFields(QStringLiteral("QSOs"), qsoFields);
    for (int i = 0; i < Item::PROVINCE; ++i)
        if (!held.contains(QSOTableDefinitions()[static_cast<size_t>(i)].FieldName.toLower()))
            return false;
    return true;
}

int AddMissingFieldDefinitions() {
    dao::Database db = GetLogDatabase();
    try {
        // Every check is made before anything is changed.
        QStringList qsos;
        try {
            qsos = columnsOf(db, QStringLiteral("QSOs"));
        } catch (const std::exception&) {
            return MissingFieldsNoQSOs;
        }
        if (ownColumnCount(QStringLiteral("QSOs"), qsos) > kQSOFieldCount)
            return MissingFieldsNewerLog;
        const QStringList qths = columnsOf(db, QStringLiteral("QTHs"));
        if (ownColumnCount(QStringLiteral("QTHs"), qths) > kQTHFieldCount)
            return MissingFieldsNewerLog;
        try {
            if (columnsOf(db, QStringLiteral("Progress")).size() > ProgressTableDefinitions::kProgressFieldCount)
                return MissingFieldsNewerLog;
        } catch (const std::exception&) {
            // A missing or unreadable Progress table is passed over.
        }

        // Items are recognised by name: a column that the field upgrade
        // rebuilt sits at the end of the table but is still its item.
        try {
            qsos = columnsOf(db, QStringLiteral("QSOs"));
        } catch (const std::exception&) {
            return MissingFieldsNoQSOs;
        }
        completeTable(
            db, QStringLiteral("QSOs"), qsos, kQSOFieldCount, Item::PROVINCE,
            [](int i) { return static_cast<FieldDefinition>(QSOTableDefinitions()[static_cast<size_t>(i)]); },
            [](int i) { return !appendedWithTypeSize(i); });
        completeTable(
            db, QStringLiteral("QTHs"), columnsOf(db, QStringLiteral("QTHs")), kQTHFieldCount,
            kQTHItemsAlwaysPresent, [](int i) { return QTHTableDefinitions()[static_cast<size_t>(i)]; },
            [](int) { return true; });
        return MissingFieldsComplete;
    } catch (const Lock&) {
        return MissingFieldsLocked;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AddMissingFieldDefinitions"));
        return MissingFieldsError;
    }
}

} // namespace CorvelModule
