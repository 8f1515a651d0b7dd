/*
 * Turns rows held in memory into finished database files. Layout functions describe the tables,
 * and the two write functions pair each layout with a row list and a small function that copies
 * one row into a recordset. buildDatabase supplies a temporary database inside one transaction and
 * swaps it into place at the end, while writeTable creates and fills each table in it. Column
 * names in a layout and in its row function meet as text at run time, so the two must change
 * together.
 */
#include "datagen/RefDb.h"

#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace datagen {

using dao::FieldInfo;
using dao::FieldType;
using dao::IndexInfo;
using dao::Value;

namespace {

FieldInfo text(const char* name, int size) {
    return FieldInfo::make(QLatin1String(name), FieldType::Text, size);
}
FieldInfo field(const char* name, FieldType type) {
    return FieldInfo::make(QLatin1String(name), type);
}
// The two flags mark the index as primary and unique. The name is fixed because readers select
// this index by name, whichever table they open.
IndexInfo primaryKey(const char* field) {
    return {QStringLiteral("PrimaryKey"), {QLatin1String(field)}, true, true};
}
IndexInfo index(const char* name, const char* field, bool unique) {
    return {QLatin1String(name), {QLatin1String(field)}, false, unique};
}

// An absent value is stored as Null rather than as an empty text.
Value textOrNull(const QString& s) {
    return s.isEmpty() ? Value::null() : Value(s);
}

// An unreadable date stops the build instead of being stored as day 0. Callers store Null for an
// empty date and do not pass it here.
double oleDate(const QString& iso) {
    double d = 0;
    if (!platform::ole::parse(iso, d))
        throw Error(QStringLiteral("date \"%1\" cannot be read").arg(iso));
    return d;
}

// The suffixes are those of SQLite's side files. They go together with the main file, since a log
// left behind could be taken to belong to the next database of that name. Results are ignored
// because any of the files may be absent.
void removeFileSet(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// Creates the database at a temporary path beside `path`, lets `fill`
// write it, and moves it into place once it is closed and whole.
void buildDatabase(const QString& path, const std::function<void(dao::Database&)>& fill) {
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw Error(QStringLiteral("cannot create folder %1").arg(dir));
    // "DXCC.mdb" gives "DXCC.mdb.part"; staying in the same folder keeps the final rename within
    // one file system.
    const QString temp = path + QStringLiteral(".part");
    removeFileSet(temp);
    auto& engine = dao::Engine::instance();
    try {
        // db lives inside the try block, so on a throw it is destroyed before the handler deletes
        // its files.
        dao::Database db = engine.createDatabase(temp);
        // One transaction covers all tables and rows of the file; a throw in fill skips the
        // commit.
        db.beginTrans();
        fill(db);
        db.commitTrans();
        db.close();
        engine.releaseFile(temp);
    } catch (...) {
        removeFileSet(temp);
        throw;
    }
    // QFile::rename does not overwrite, so the old database has to go first. By now the new one is
    // complete; a throw in fill leaves the old file untouched.
    removeFileSet(path);
    if (!QFile::rename(temp, path)) {
        removeFileSet(temp);
        throw Error(QStringLiteral("cannot move the new database to %1").arg(path));
    }
}

// Fields are appended before the indexes that name them, and the table is added to the database
// last, when its definition is complete.
void createTable(dao::Database& db, const TableLayout& layout) {
    dao::TableDef def = db.createTableDef(layout.name);
    for (const FieldInfo& f : layout.fields)
        def.appendField(f);
    for (const IndexInfo& i : layout.indexes)
        def.appendIndex(i);
    db.appendTableDef(def);
}

// Creates the table and adds one row per item, each through AddNew/Update.
template <typename Rows, typename SetRow>
void writeTable(dao::Database& db, const TableLayout& layout, const Rows& rows, SetRow setRow) {
    // The table has to exist before a recordset can be opened on it by name. An empty row list
    // still leaves an empty table.
    createTable(db, layout);
    dao::Recordset rs = db.openRecordset(layout.name, dao::RecordsetType::Dynaset);
    for (const auto& row : rows) {
        rs.addNew();
        setRow(rs, row);
        rs.update();
    }
    rs.close();
}

} // namespace

// The second index is unique too, so an entity can be found by prefix or by number, and two rows
// with the same CountryCode cannot both be stored.
TableLayout dxccLayout() {
    return {QStringLiteral("DXCC"),
            {text("DXCCPrefix", kDxccPrefixMax), field("CountryCode", FieldType::Integer),
             text("DXCCName", 64), field("EndDate", FieldType::Date), text("PrimeLocation", kLocationMax)},
            {primaryKey("DXCCPrefix"), index("CountryCode", "CountryCode", true)}};
}

TableLayout prefixLayout() {
    return {QStringLiteral("Prefix"),
            {text("Prefix", 16), text("DXCCPrefix", kDxccPrefixMax), text("Location", kLocationMax)},
            {primaryKey("Prefix")}};
}

TableLayout callsignLayout() {
    return {QStringLiteral("Callsign"),
            {text("Callsign", kCallsignMax), text("DXCCPrefix", kDxccPrefixMax), text("Location", kLocationMax)},
            {primaryKey("Callsign")}};
}

// Location has the size kLocationMax here and in the DXCC, Prefix and Callsign tables, so a text
// that fits one fits them all.
TableLayout locationLayout() {
    return {QStringLiteral("Location"),
            {text("Location", kLocationMax), text("Continent", 2), text("CQZone", 8),
             text("ITUZone", 8), text("Iota", 16)},
            {primaryKey("Location")}};
}

TableLayout entitySettingsLayout() {
    return {QStringLiteral("Settings"), {text("Name", 64), text("Value", 255)}, {primaryKey("Name")}};
}

TableLayout primariesLayout() {
    return {QStringLiteral("Primaries"),
            {field("DXCCID", FieldType::Long), field("Country", FieldType::Memo),
             text("PrimarySubdivision", 64), text("HasOblasts", 1), text("HasSecondaries", 1),
             text("SecondarySubdivision", 64)},
            {primaryKey("DXCCID")}};
}

TableLayout primaryLayout(int dxccId) {
    return {subdivisionTableName(QStringLiteral("Primary"), dxccId),
            {text("Code", kSubdivisionCodeMax), field("Name", FieldType::Memo), text("Oblast", 16)},
            {primaryKey("Code")}};
}

TableLayout secondariesLayout() {
    return {QStringLiteral("Secondaries"),
            {field("DXCCID", FieldType::Long), text("SecondarySubdivision", 64)},
            {primaryKey("DXCCID")}};
}

// Many rows share one PrimaryCode, so the index on it is not unique and there is no primary key.
// Code is a Memo, so "MA,Middlesex" and longer codes are not held to kSubdivisionCodeMax.
TableLayout secondaryLayout(int dxccId) {
    return {subdivisionTableName(QStringLiteral("Secondary"), dxccId),
            {field("DXCCID", FieldType::Long), text("PrimaryCode", kSubdivisionCodeMax),
             field("Name", FieldType::Memo), field("Code", FieldType::Memo), field("Aux", FieldType::Memo)},
            {index("PrimaryCode", "PrimaryCode", false)}};
}

TableLayout subdivisionSettingsLayout() {
    return {QStringLiteral("Settings"),
            {text("Version", 32), field("Date", FieldType::Date), field("SourceFolder", FieldType::Memo)},
            {}};
}

// The five tables are filled inside one buildDatabase call, so an error in the last row of the
// last table discards them all.
void writeEntityDatabase(const EntityData& data, const QString& path) {
    buildDatabase(path, [&](dao::Database& db) {
        writeTable(db, dxccLayout(), data.dxcc, [](dao::Recordset& rs, const DxccRow& r) {
            rs.setValue(QStringLiteral("DXCCPrefix"), r.dxccPrefix);
            // The cast matches the 16-bit Integer column, so codes have to stay at or below 32767.
            rs.setValue(QStringLiteral("CountryCode"), Value(qint16(r.countryCode)));
            rs.setValue(QStringLiteral("DXCCName"), r.name);
            rs.setValue(QStringLiteral("EndDate"),
                        r.endDate.isEmpty() ? Value::null() : Value::date(oleDate(r.endDate)));
            rs.setValue(QStringLiteral("PrimeLocation"), r.primeLocation);
        });
        writeTable(db, prefixLayout(), data.prefixes, [](dao::Recordset& rs, const PrefixRow& r) {
            rs.setValue(QStringLiteral("Prefix"), r.prefix);
            rs.setValue(QStringLiteral("DXCCPrefix"), r.dxccPrefix);
            rs.setValue(QStringLiteral("Location"), r.location);
        });
        writeTable(db, callsignLayout(), data.callsigns, [](dao::Recordset& rs, const PrefixRow& r) {
            // PrefixRow is reused here: its prefix member carries the whole callsign.
            rs.setValue(QStringLiteral("Callsign"), r.prefix);
            rs.setValue(QStringLiteral("DXCCPrefix"), r.dxccPrefix);
            rs.setValue(QStringLiteral("Location"), r.location);
        });
        writeTable(db, locationLayout(), data.locations, [](dao::Recordset& rs, const LocationRow& r) {
            rs.setValue(QStringLiteral("Location"), r.location);
            rs.setValue(QStringLiteral("Continent"), textOrNull(r.continent));
            rs.setValue(QStringLiteral("CQZone"), textOrNull(r.cqZone));
            rs.setValue(QStringLiteral("ITUZone"), textOrNull(r.ituZone));
            rs.setValue(QStringLiteral("Iota"), textOrNull(r.iota));
        });
        // Each setting becomes a row of its own. The date goes unparsed into the text column
        // Value, unlike the Date column of the subdivision Settings.
        const QList<std::pair<QString, QString>> settings = {{QStringLiteral("Version"), data.version},
                                                             {QStringLiteral("Date"), data.date}};
        writeTable(db, entitySettingsLayout(), settings,
                   [](dao::Recordset& rs, const std::pair<QString, QString>& r) {
                       rs.setValue(QStringLiteral("Name"), r.first);
                       rs.setValue(QStringLiteral("Value"), textOrNull(r.second));
                   });
    });
}

void writeSubdivisionDatabases(const SubdivisionData& data, const SourceInfo& source,
                               const QString& primaryPath, const QString& secondaryPath) {
    // Converted before either file is begun, so an unreadable date throws with both existing
    // databases untouched.
    const Value date = source.date.isEmpty() ? Value::null() : Value::date(oleDate(source.date));
    auto writeSettings = [&](dao::Database& db) {
        // The list holds one dummy item, so writeTable adds exactly one row; the item's value is
        // ignored.
        writeTable(db, subdivisionSettingsLayout(), QList<int>{0}, [&](dao::Recordset& rs, int) {
            rs.setValue(QStringLiteral("Version"), data.version);
            rs.setValue(QStringLiteral("Date"), date);
            rs.setValue(QStringLiteral("SourceFolder"), textOrNull(source.sourceFolder));
        });
    };

    // This file is in place before the secondary one is started, so an error in the second does
    // not undo the first.
    buildDatabase(primaryPath, [&](dao::Database& db) {
        writeSettings(db);
        writeTable(db, primariesLayout(), data.primaries, [](dao::Recordset& rs, const PrimariesRow& r) {
            rs.setValue(QStringLiteral("DXCCID"), Value(r.dxccId));
            rs.setValue(QStringLiteral("Country"), r.country);
            rs.setValue(QStringLiteral("PrimarySubdivision"), r.primarySubdivision);
            rs.setValue(QStringLiteral("HasOblasts"), r.hasOblasts);
            rs.setValue(QStringLiteral("HasSecondaries"), r.hasSecondaries);
            rs.setValue(QStringLiteral("SecondarySubdivision"), textOrNull(r.secondarySubdivision));
        });
        // One table per entity, named from the map key: key 6 gives Primary_006. QMap iterates in
        // key order, so the tables are created by ascending entity number.
        for (auto it = data.primaryTables.begin(); it != data.primaryTables.end(); ++it)
            writeTable(db, primaryLayout(it.key()), it.value(), [](dao::Recordset& rs, const PrimaryRow& r) {
                rs.setValue(QStringLiteral("Code"), r.code);
                rs.setValue(QStringLiteral("Name"), r.name);
                rs.setValue(QStringLiteral("Oblast"), textOrNull(r.oblast));
            });
    });

    buildDatabase(secondaryPath, [&](dao::Database& db) {
        writeSettings(db);
        writeTable(db, secondariesLayout(), data.secondaries, [](dao::Recordset& rs, const SecondariesRow& r) {
            rs.setValue(QStringLiteral("DXCCID"), Value(r.dxccId));
            rs.setValue(QStringLiteral("SecondarySubdivision"), r.secondarySubdivision);
        });
        // buildSubdivisionData enters an entity in this map only when it has secondary rows, so an
        // entity marked "N" in HasSecondaries gets no table from it.
        for (auto it = data.secondaryTables.begin(); it != data.secondaryTables.end(); ++it)
            writeTable(db, secondaryLayout(it.key()), it.value(), [](dao::Recordset& rs, const SecondaryRow& r) {
                rs.setValue(QStringLiteral("DXCCID"), Value(r.dxccId));
                rs.setValue(QStringLiteral("PrimaryCode"), r.primaryCode);
                rs.setValue(QStringLiteral("Name"), r.name);
                rs.setValue(QStringLiteral("Code"), r.code);
                rs.setValue(QStringLiteral("Aux"), textOrNull(r.aux));
            });
    });
}

} // namespace datagen
