#include "reference/EntityDatabase.h"

#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "platform/dao/Database.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace CorvelModule {

namespace {

dao::Database dxccDatabase;
dao::Recordset dxccRecordset;
QHash<int, QString> entityNames;

struct SubdivisionDb {
    dao::Database db;
    QHash<int, std::optional<QSet<QString>>> codes; // per entity; nullopt: no table
};
SubdivisionDb primaryDb, secondaryDb;

QString databasesFile(const QString& name) {
    return platform::sys::joinPath(platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases")),
                                   name);
}

void closeDb(dao::Database& db) {
    try {
        if (db.isOpen())
            db.close();
    } catch (const std::exception&) {
    }
    db = dao::Database();
}

// The codes an entity's subdivision table holds, upper-cased; nullopt when
// the database has no table for the entity.
const std::optional<QSet<QString>>& codesOf(SubdivisionDb& s, const QString& kind, int entity) {
    auto it = s.codes.find(entity);
    if (it != s.codes.end())
        return *it;
    std::optional<QSet<QString>> set;
    const QString table = kind + QLatin1Char('_') + QStringLiteral("%1").arg(entity, 3, 10, QLatin1Char('0'));
    if (s.db.isOpen() && s.db.hasTable(table)) {
        set.emplace();
        dao::Recordset rs = s.db.openRecordset(table, dao::RecordsetType::Table, true);
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            while (!rs.eof()) {
                set->insert(rs.value(QStringLiteral("Code")).toString().toUpper());
                rs.moveNext();
            }
        }
        rs.close();
    }
    return *s.codes.insert(entity, std::move(set));
}

// Whether the code is one of the set; numeric codes are stored with a leading "#".
bool known(const QSet<QString>& set, const QString& code) {
    const QString c = code.toUpper();
    if (set.contains(c))
        return true;
    bool digits = !c.isEmpty();
    for (QChar ch : c)
        digits = digits && ch.isDigit();
    return digits && set.contains(QLatin1Char('#') + c);
}

} // namespace

bool OpenDXCCDatabase(const QString& pathname) {
    CloseDXCCDatabase();
    const QString path = pathname.isEmpty() ? databasesFile(QStringLiteral("DXCC.mdb")) : pathname;
    try {
        dxccDatabase = dao::Engine::instance().openDatabase(path);
        dao::Recordset names = dxccDatabase.openRecordset(QStringLiteral("DXCC"), dao::RecordsetType::Table, true);
        if (names.recordCount() > 0) {
            names.moveFirst();
            while (!names.eof()) {
                const dao::Value end = names.value(QStringLiteral("EndDate"));
                QString name = names.value(QStringLiteral("DXCCName")).toString();
                if (!end.isNull() && !end.toString().isEmpty())
                    name += QStringLiteral(" (deleted)");
                entityNames.insert(static_cast<int>(names.value(QStringLiteral("CountryCode")).toLongLong()), name);
                names.moveNext();
            }
        }
        names.close();
        dxccRecordset = dxccDatabase.openRecordset(QStringLiteral("DXCC"), dao::RecordsetType::Table, true);
        dxccRecordset.setIndex(QStringLiteral("PrimaryKey"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenDXCCDatabase"));
        CloseDXCCDatabase();
        return false;
    }
}

void CloseDXCCDatabase() {
    try {
        if (dxccRecordset.isOpen())
            dxccRecordset.close();
    } catch (const std::exception&) {
    }
    dxccRecordset = dao::Recordset();
    closeDb(dxccDatabase);
    entityNames.clear();
}

dao::Recordset GetDXCCRecordset() { return dxccRecordset; }

QString GetDXCCEntity(const QString& entityCode) {
    const QString code = entityCode.trimmed();
    bool ok = false;
    const int n = code.toInt(&ok);
    if (code.isEmpty() || (ok && n == 0))
        return QStringLiteral("[none]");
    return ok ? entityNames.value(n) : QString();
}

void OpenSubdivisionDatabases(const QString& primaryPathname, const QString& secondaryPathname) {
    CloseSubdivisionDatabases();
    auto open = [](SubdivisionDb& s, const QString& path) {
        try {
            if (platform::sys::fileExists(path))
                s.db = dao::Engine::instance().openDatabase(path);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.OpenSubdivisionDatabases"));
        }
    };
    open(primaryDb, primaryPathname.isEmpty() ? databasesFile(QStringLiteral("PrimarySubdivisionDatabase.mdb"))
                                              : primaryPathname);
    open(secondaryDb, secondaryPathname.isEmpty()
                          ? databasesFile(QStringLiteral("SecondarySubdivisionDatabase.mdb"))
                          : secondaryPathname);
}

void CloseSubdivisionDatabases() {
    for (SubdivisionDb* s : {&primaryDb, &secondaryDb}) {
        closeDb(s->db);
        s->codes.clear();
    }
}

QString CheckSubdivisionInvalidity(qint16 entityCode, const QString& primary, const QString& secondary) {
    if (corvelSetup().EnableSubdivisionInvalidityCheck.value() != 1 || entityCode < 1)
        return QStringLiteral("NN");
    try {
        const auto& primaries = codesOf(primaryDb, QStringLiteral("Primary"), entityCode);
        const auto& secondaries = codesOf(secondaryDb, QStringLiteral("Secondary"), entityCode);
        const QString p = primary.trimmed(), s = secondary.trimmed();
        const bool primaryInvalid = primaries && !p.isEmpty() && !known(*primaries, p);
        const bool secondaryInvalid = secondaries && !s.isEmpty() && !known(*secondaries, s);
        return QString(primaryInvalid ? QLatin1Char('Y') : QLatin1Char('N')) +
               (secondaryInvalid ? QLatin1Char('Y') : QLatin1Char('N'));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CheckSubdivisionInvalidity"));
        return QStringLiteral("NN");
    }
}

} // namespace CorvelModule
