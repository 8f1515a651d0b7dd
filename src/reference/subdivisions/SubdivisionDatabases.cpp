/*
 * Keeps two reference databases open, one of primary subdivisions (states and the like) and one of
 * secondary subdivisions (counties and the like), and looks up records in them by DXCC entity.
 * OpenSubdivisionDatabases must run first: it loads both catalogs into arrays indexed by entity,
 * which the Has and Kind queries then answer from memory. A caller next opens the table of one
 * entity, for the main window or for the Capture window, and searches it with the matching Find
 * function. All of this works on one shared state object, so opening another entity replaces what
 * the same window had open. Most failures are reported or logged here and come back as false or an
 * empty record, not as exceptions.
 */
#include "reference/subdivisions/SubdivisionDatabases.h"

#include "common/ErrorLog.h"
#include "common/ProgramEnd.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/Error.h"
#include "platform/dao/Errors.h"
#include "platform/sys/Paths.h"
#include "reference/RefDbHelpers.h"
#include "reference/subdivisions/SubdivisionSelectors.h"

#include <array>
#include <map>
#include <optional>

namespace SubdivisionDatabaseModule {

namespace {

// Builds the per-entity table name with at least three digits: 5 gives Primary_005, 291 gives
// Primary_291 and 1000 gives Primary_1000. The sign is written apart from the digits so that the
// zeros follow it, as in Primary_-005.
QString tableName(const char* prefix, qint16 dxccId) {
    // Widened to int first, so that negating the lowest qint16, -32768, still fits.
    const int n = dxccId;
    QString digits = QStringLiteral("%1").arg(n < 0 ? -n : n, 3, 10, QLatin1Char('0'));
    return QLatin1String(prefix) + (n < 0 ? QStringLiteral("-") : QString()) + digits;
}

// The fields of every table, built once.
const std::map<Table, std::vector<FieldDefinition>>& subdivisionTableDefinitions() {
    // A function-local static is built on the first call, so code that runs during static
    // initialization can use it without depending on the order of source files.
    static const std::map<Table, std::vector<FieldDefinition>> tables = [] {
        using T = dao::FieldType;
        // Width stays 0 for the types that are declared without one; the Text fields below state
        // theirs.
        auto f = [](const char* name, T type, int width = 0) {
            return FieldDefinition{QLatin1String(name), static_cast<int>(type), width};
        };
        std::map<Table, std::vector<FieldDefinition>> d;
        d[Table::Settings] = {f("Version", T::Text, 32), f("Date", T::Date), f("SourceFolder", T::Memo)};
        d[Table::Primaries] = {f("DXCCID", T::Long),
                               f("Country", T::Memo),
                               f("PrimarySubdivision", T::Text, 64),
                               f("HasOblasts", T::Text, 1),
                               f("HasSecondaries", T::Text, 1),
                               f("SecondarySubdivision", T::Text, 64)};
        d[Table::Primary] = {f("Code", T::Text, 16), f("Name", T::Memo), f("Oblast", T::Text, 16)};
        d[Table::Secondaries] = {f("DXCCID", T::Long), f("SecondarySubdivision", T::Text, 64)};
        // PrimaryCode ties a row to its primary subdivision and is the field that secondaryRows
        // filters on.
        d[Table::Secondary] = {f("DXCCID", T::Long), f("PrimaryCode", T::Text, 16), f("Name", T::Memo),
                               f("Code", T::Memo), f("Aux", T::Memo)};
        // Code is a number here, while in the Primary and Secondary tables it is text.
        d[Table::DeletedSecondary] = {f("Code", T::Long), f("Name", T::Text, 32), f("Date", T::Text, 20)};
        return d;
    }();
    return tables;
}

} // namespace

// Builds the definitions ahead of use. Calling it is optional and repeatable, since Fields
// triggers the same one-time construction.
void Initialize() { subdivisionTableDefinitions(); }

// The reference stays valid until program exit because the map is static and is not changed after
// construction. A Table value without an entry makes at() throw std::out_of_range.
const std::vector<FieldDefinition>& Fields(Table table) { return subdivisionTableDefinitions().at(table); }

QString GetPrimaryTableName(qint16 dxccId) { return tableName("Primary_", dxccId); }
QString GetSecondaryTableName(qint16 dxccId) { return tableName("Secondary_", dxccId); }
QString GetDeletedSecondaryTableName(qint16 dxccId) { return tableName("DeletedSecondary_", dxccId); }

} // namespace SubdivisionDatabaseModule

namespace CorvelModule {

namespace {

constexpr int kSlots = 1001; // DXCCIDs 0-1000

// The two subdivision databases, their catalogs by entity, the tables open
// for the main and the Capture window, and the markers of what the main
// window's State and County selectors hold.
struct SubdivisionDatabasesState {
    // The recordsets below come from these two databases, so they are closed before the databases
    // are.
    dao::Database primaryDB, secondaryDB;
    QString primaryVersion, secondaryVersion;
    dao::Recordset primariesRs, secondariesRs;
    dao::Recordset mainPrimaryRs, mainSecondaryRs, capturePrimaryRs, captureSecondaryRs;
    // Both flags are filled from the primary catalog: a row there sets hasPrimary, and its
    // HasSecondaries column decides hasSecondary.
    std::array<bool, kSlots> hasPrimary{}, hasSecondary{};
    // Kinds are stored in lower case, and are empty when the catalog gives none.
    std::array<QString, kSlots> primaryKind, secondaryKind;

    // -1 means that no primary table counts as open; the State selector marker below uses -1 in
    // the same way.
    qint16 openPrimaryDXCCID = -1;
    // Holds the state in upper case, without the # that secondaryRows puts before numeric codes.
    QString openSecondaryState;
    qint16 mainStateComboDXCCID = -1;
    QString mainCountyComboState;
    QString primaryCountryName;
};

SubdivisionDatabasesState subdivisions;

QString subdivisionFile(const char* name) {
    return platform::sys::readablePath(QStringLiteral("Databases/") + QLatin1String(name));
}

// Error 9 for an entity outside the catalog arrays.
int slot(int dxccId) {
    if (dxccId < 0 || dxccId >= kSlots)
        throw platform::Error(9, QStringLiteral("Subscript out of range"));
    return dxccId;
}

// Reads Version and Date of the first Settings row.
void readSettings(dao::Database& db, QString& version, const QString& debugPrefix) {
    dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
    settings.moveFirst();
    version = refdb::text(settings, "Version");
    // A null date is logged as an empty string; only the version is kept.
    const dao::Value date = settings.value(QStringLiteral("Date"));
    Common::DebugLog(debugPrefix + version + QStringLiteral(", date = ") + (date.isNull() ? QString() : date.toString()));
    settings.close();
}

// Moves the recordset to the first match and copies its fields into a Record. Without a match the
// record comes back with its default values, so callers tell a miss by its empty fields.
template <class Record>
Record findIn(dao::Recordset& rs, const QString& criteria) {
    Record r;
    rs.findFirst(criteria);
    if (rs.noMatch())
        return r;
    // Each field is read under its own guard, so one that cannot be read yields an empty string
    // and the others still arrive.
    auto read = [&rs](const char* field) {
        try {
            return refdb::text(rs, field);
        } catch (const std::exception&) {
            return QString();
        }
    };
    // Resolved at compile time, so a record type needs just the members named in its own branch.
    if constexpr (std::is_same_v<Record, PrimarySubdivisionRecord>) {
        r.Code = read("Code");
        r.Oblast = read("Oblast");
        r.Name = read("Name");
    } else {
        r.Code = read("Code");
        r.Name = read("Name");
        r.Aux = read("Aux");
    }
    return r;
}

// Opens Secondary_<nnn> and narrows it to one primary code; nullopt when the
// table has no rows at all.
std::optional<dao::Recordset> secondaryRows(qint16 dxccId, const QString& theState) {
    dao::Recordset table = subdivisions.secondaryDB.openRecordset(
        SubdivisionDatabaseModule::GetSecondaryTableName(dxccId), dao::RecordsetType::Dynaset);
    // An empty table is told apart from a state without rows: the first gives nullopt, the second
    // a recordset with no records.
    if (table.recordCount() == 0) {
        table.close();
        return std::nullopt;
    }
    // Numeric codes carry a leading # in the criteria: state 12 is looked up as #12, while MA is
    // passed on unchanged.
    const QString code = Common::IsInteger(theState) ? QLatin1Char('#') + theState : theState;
    // In DAO a filter does not affect the recordset it is set on, only recordsets opened from it
    // afterwards. That is why a second recordset is opened from the first and returned in its
    // place.
    table.setFilter(SubdivisionCriteria(QStringLiteral("PrimaryCode"), code));
    dao::Recordset rows = table.openRecordset();
    table.close();
    return rows;
}

// Leaves the catalog positioned on the entity's row when it returns true. Callers rely on this to
// read further columns of that row without another search.
bool catalogHas(dao::Recordset& catalog, qint16 dxccId) {
    catalog.findFirst(QStringLiteral("DXCCID = ") + QString::number(dxccId));
    return !catalog.noMatch();
}

} // namespace

// Opens both databases and loads their catalogs; an empty pathname selects the standard file in
// the Databases folder. The primary database comes first, and an error while loading it ends the
// call before the secondary one is tried.
void OpenSubdivisionDatabases(const QString& primaryPathname, const QString& secondaryPathname) {
    SubdivisionDatabaseModule::Initialize();
    const QString primaryPath =
        primaryPathname.isEmpty() ? subdivisionFile("PrimarySubdivisionDatabase.mdb") : primaryPathname;
    const QString secondaryPath =
        secondaryPathname.isEmpty() ? subdivisionFile("SecondarySubdivisionDatabase.mdb") : secondaryPathname;
    // A second opening (a test, or a replaced database) starts from nothing.
    CloseSubdivisionDatabases();
    SubdivisionDatabasesState& d = subdivisions;
    // CloseSubdivisionDatabases releases just the recordsets, so the databases are closed here. A
    // failing close is ignored, and the handle is replaced by a fresh one either way.
    for (dao::Database* db : {&d.primaryDB, &d.secondaryDB}) {
        try {
            if (db->isOpen())
                db->close();
        } catch (const std::exception&) {
        }
        *db = dao::Database();
    }
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.OpenSubdivisionDatabases: opening Primary Subdivision database in ") +
                         primaryPath);
        try {
            d.primaryDB = refdb::openReference(primaryPath);
        } catch (const std::exception& e) {
            Common::TerminateProgram(QStringLiteral("Terminating: unable to open Subdivision database in ") +
                                     primaryPath + QStringLiteral(" - ") + refdb::describe(e));
            // Should TerminateProgram come back, the return keeps the load from going on with a
            // database that did not open.
            return;
        }
        readSettings(d.primaryDB, d.primaryVersion, QStringLiteral("   Primary Subdivision Database version "));
        refdb::closeQuietly(d.primariesRs);
        d.primariesRs = d.primaryDB.openRecordset(QStringLiteral("Primaries"), dao::RecordsetType::Dynaset);
        for (int i = 1; i < kSlots; ++i)
            d.hasPrimary[i] = d.hasSecondary[i] = false;
        if (d.primariesRs.recordCount() > 0) {
            for (d.primariesRs.moveFirst(); !d.primariesRs.eof(); d.primariesRs.moveNext()) {
                // A DXCCID outside 0-1000 throws from slot, and the outer catch reports it. The
                // rest of the load is then abandoned, including the secondary database.
                const int s = slot(static_cast<int>(d.primariesRs.value(QStringLiteral("DXCCID")).toLongLong()));
                d.hasPrimary[s] = true;
                // Emptied before the read, so that a null or unreadable column does not leave the
                // kind from an earlier opening.
                d.primaryKind[s].clear();
                d.hasSecondary[s] = false;
                try {
                    const dao::Value kind = d.primariesRs.value(QStringLiteral("PrimarySubdivision"));
                    if (!kind.isNull())
                        d.primaryKind[s] = kind.toString().toLower();
                } catch (const std::exception&) {
                }
                try {
                    // Just the exact value Y sets the flag; null, a lower-case y or a failed read
                    // leave it false.
                    const dao::Value has = d.primariesRs.value(QStringLiteral("HasSecondaries"));
                    if (!has.isNull())
                        d.hasSecondary[s] = has.toString() == QLatin1String("Y");
                } catch (const std::exception&) {
                }
            }
        }

        Common::DebugLog(
            QStringLiteral("CorvelModule.OpenSubdivisionDatabases: opening Secondary Subdivision database in ") +
            secondaryPath);
        try {
            d.secondaryDB = refdb::openReference(secondaryPath);
        } catch (const std::exception& e) {
            Common::TerminateProgram(QStringLiteral("Terminating: unable to open Secondary Subdivision database in ") +
                                     secondaryPath + QStringLiteral(" - ") + refdb::describe(e));
            return;
        }
        readSettings(d.secondaryDB, d.secondaryVersion, QStringLiteral("   SecondarySubdivisionDatabase version "));
        refdb::closeQuietly(d.secondariesRs);
        d.secondariesRs = d.secondaryDB.openRecordset(QStringLiteral("Secondaries"), dao::RecordsetType::Dynaset);
        if (d.secondariesRs.recordCount() > 0) {
            // This pass fills only the kind. Whether an entity has secondaries was already settled
            // by the primary catalog above.
            for (d.secondariesRs.moveFirst(); !d.secondariesRs.eof(); d.secondariesRs.moveNext()) {
                const int s = slot(static_cast<int>(d.secondariesRs.value(QStringLiteral("DXCCID")).toLongLong()));
                d.secondaryKind[s].clear();
                try {
                    const dao::Value kind = d.secondariesRs.value(QStringLiteral("SecondarySubdivision"));
                    if (!kind.isNull())
                        d.secondaryKind[s] = kind.toString().toLower();
                } catch (const std::exception&) {
                }
            }
        }
        Common::DebugLog(QStringLiteral("CorvelModule.OpenSubdivisionDatabases complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenSubdivisionDatabases"));
    }
}

// Closes the catalog and window recordsets but leaves the databases, the catalog arrays, the
// versions and the markers as they are. ResetSubdivisionDatabasesState clears those too.
void CloseSubdivisionDatabases() {
    SubdivisionDatabasesState& d = subdivisions;
    for (dao::Recordset* rs :
         {&d.mainPrimaryRs, &d.capturePrimaryRs, &d.primariesRs, &d.mainSecondaryRs, &d.secondariesRs,
          &d.captureSecondaryRs})
        refdb::closeQuietly(*rs);
}

void ResetSubdivisionDatabasesState() {
    CloseSubdivisionDatabases();
    for (dao::Database* db : {&subdivisions.primaryDB, &subdivisions.secondaryDB})
        refdb::closeQuietly(*db);
    // Assigning a fresh object puts the markers back to -1 or empty and clears the versions, flags
    // and kinds in one step.
    subdivisions = SubdivisionDatabasesState{};
}

dao::Database GetPrimarySubdivisionDB() { return subdivisions.primaryDB; }
dao::Database GetSecondarySubdivisionDB() { return subdivisions.secondaryDB; }
QString GetPrimarySubdivisionDatabaseVersion() { return subdivisions.primaryVersion; }
QString GetSecondarySubdivisionDatabaseVersion() { return subdivisions.secondaryVersion; }

// Out-of-range numbers get a plain false here, unlike in slot, which throws. The Kind functions
// below answer them with an empty string.
bool HasPrimarySubdivisions(int dxccId) {
    return dxccId >= 0 && dxccId < kSlots && subdivisions.hasPrimary[dxccId];
}
bool HasSecondarySubdivisions(int dxccId) {
    return dxccId >= 0 && dxccId < kSlots && subdivisions.hasSecondary[dxccId];
}
QString PrimarySubdivisionKind(int dxccId) {
    return dxccId >= 0 && dxccId < kSlots ? subdivisions.primaryKind[dxccId] : QString();
}
QString SecondarySubdivisionKind(int dxccId) {
    return dxccId >= 0 && dxccId < kSlots ? subdivisions.secondaryKind[dxccId] : QString();
}

// Forgets what is recorded as open or shown without closing a recordset.
void ResetSubdivisionMarkers() {
    subdivisions.openPrimaryDXCCID = -1;
    subdivisions.mainStateComboDXCCID = -1;
    subdivisions.openSecondaryState.clear();
    subdivisions.mainCountyComboState.clear();
    subdivisions.primaryCountryName.clear();
}

// Makes the entity's primary table the main window's current one and returns true if it has rows.
// A refusal by the catalog checks at the top leaves the previous table and its markers in place;
// past them, the previous table is closed before the new one is opened.
bool OpenSubdivisionPrimary(qint16 dxccId) {
    try {
        // The test for zero and below comes first so that those values return quietly. Entities
        // above 1000 throw from slot and are reported by the outer catch.
        if (dxccId <= 0 || !subdivisions.hasPrimary[slot(dxccId)])
            return false;
        Common::DebugLog(QStringLiteral("CorvelModule.OpenSubdivisionPrimary, theDXCC = ") + QString::number(dxccId));
        if (!catalogHas(subdivisions.primariesRs, dxccId))
            return false;
        // Both reads use the catalog row that catalogHas has just found, so no other search may
        // come between. The country name stays set even if the table then turns out to be missing
        // or empty.
        subdivisions.primaryCountryName = refdb::text(subdivisions.primariesRs, "Country");
        SetSubdivisionSelectorOblastsVisible(refdb::text(subdivisions.primariesRs, "HasOblasts") == QLatin1String("Y"));
        refdb::closeQuietly(subdivisions.mainPrimaryRs);
        // Whatever happens next, the selectors filled from the released table
        // must be refilled, and no caller may take the released table as open.
        subdivisions.mainStateComboDXCCID = -1;
        const QString table = SubdivisionDatabaseModule::GetPrimaryTableName(dxccId);
        try {
            subdivisions.mainPrimaryRs = subdivisions.primaryDB.openRecordset(table, dao::RecordsetType::Dynaset);
        } catch (const std::exception& e) {
            // A table that does not exist is an ordinary "no" and is merely logged; other errors
            // go to the outer catch and are reported.
            if (!refdb::isMissingTable(e))
                throw;
            subdivisions.openPrimaryDXCCID = -1;
            Common::DebugLog(QStringLiteral("CorvelModule.OpenSubdivisionPrimary missing table ") + table);
            return false;
        }
        if (subdivisions.mainPrimaryRs.recordCount() == 0) {
            subdivisions.openPrimaryDXCCID = -1;
            return false;
        }
        subdivisions.openPrimaryDXCCID = dxccId;
        Common::DebugLog(QStringLiteral("CorvelModule.OpenSubdivisionPrimary complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenSubdivisionPrimary theDXCC = ") +
                                   QString::number(dxccId));
        return false;
    }
}

qint16 GetOpenSubdivisionPrimaryDXCCID() { return subdivisions.openPrimaryDXCCID; }
QString GetPrimaryCountryName() { return subdivisions.primaryCountryName; }

// Opens the rows of one state for the main window and returns whether there are any. It does not
// need the primary table to be open.
bool OpenSubdivisionSecondary(qint16 dxccId, const QString& theState) {
    try {
        if (dxccId <= 0 || !subdivisions.hasSecondary[slot(dxccId)] || theState.isEmpty())
            return false;
        Common::DebugLog(QStringLiteral("CorvelModule.OpenSubdivisionSecondary, theDXCC = ") +
                         QString::number(dxccId) + QStringLiteral(", theState = ") + theState);
        if (!catalogHas(subdivisions.secondariesRs, dxccId))
            return false;
        // The new rows are fetched before the old recordset is closed, so a failure or an empty
        // table leaves the previous state's rows usable.
        std::optional<dao::Recordset> rows = secondaryRows(dxccId, theState);
        if (!rows)
            return false;
        refdb::closeQuietly(subdivisions.mainSecondaryRs);
        subdivisions.mainSecondaryRs = *rows;
        const bool found = subdivisions.mainSecondaryRs.recordCount() > 0;
        // Recorded even when the state has no rows, so false from this function does not mean the
        // marker is unchanged. State ma is remembered as MA, though the filter received it as
        // typed.
        subdivisions.openSecondaryState = theState.toUpper();
        // The County selector was filled from the recordset just closed, so its marker may no
        // longer match a state.
        subdivisions.mainCountyComboState.clear();
        Common::DebugLog(QStringLiteral("CorvelModule.OpenSubdivisionSecondary complete"));
        return found;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenSubdivisionSecondary"));
        return false;
    }
}

QString GetOpenSubdivisionSecondaryStateD() { return subdivisions.openSecondaryState; }

// Counterpart of OpenSubdivisionPrimary for the Capture window. It leaves the main window's table
// and markers alone, sets no marker of its own and asks the catalog directly instead of the
// hasPrimary array. The catalog recordset is shared, so its current row still moves.
bool OpenCaptureSubdivisionPrimary(qint16 dxccId) {
    try {
        if (!catalogHas(subdivisions.primariesRs, dxccId))
            return false;
        refdb::closeQuietly(subdivisions.capturePrimaryRs);
        const QString table = SubdivisionDatabaseModule::GetPrimaryTableName(dxccId);
        try {
            subdivisions.capturePrimaryRs = subdivisions.primaryDB.openRecordset(table, dao::RecordsetType::Dynaset);
        } catch (const std::exception& e) {
            if (!refdb::isMissingTable(e))
                throw;
            Common::DebugLog(QStringLiteral("CorvelModule.OpenCaptureSubdivisionPrimary missing table ") + table);
            return false;
        }
        return subdivisions.capturePrimaryRs.recordCount() > 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenCaptureSubdivisionPrimary"));
        return false;
    }
}

// Returns true once the entity's table has any rows, even if none belong to the given state.
// OpenSubdivisionSecondary returns false in that case.
bool OpenCaptureSubdivisionSecondary(qint16 dxccId, const QString& theState) {
    try {
        if (theState.isEmpty())
            return false;
        if (!catalogHas(subdivisions.secondariesRs, dxccId))
            return false;
        std::optional<dao::Recordset> rows = secondaryRows(dxccId, theState);
        if (!rows)
            return false;
        refdb::closeQuietly(subdivisions.captureSecondaryRs);
        subdivisions.captureSecondaryRs = *rows;
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenCaptureSubdivisionSecondary"));
        return false;
    }
}

qint16 GetMainStateComboDXCCID() { return subdivisions.mainStateComboDXCCID; }
// The code that fills the State selector records the entity here. OpenSubdivisionPrimary sets it
// back to -1 when it releases the table, which shows that a refill is due.
void SetMainStateComboDXCCID(qint16 dxccId) { subdivisions.mainStateComboDXCCID = dxccId; }
QString GetMainCountyComboState() { return subdivisions.mainCountyComboState; }
void SetMainCountyComboState(const QString& state) { subdivisions.mainCountyComboState = state; }

QString SubdivisionCriteria(const QString& field, const QString& value) { return CriteriaEquals(field, value); }

// Searches the table last opened by OpenSubdivisionPrimary. A failed search is reported and gives
// the same empty record as a miss.
PrimarySubdivisionRecord FindPrimary(const QString& criteria) {
    try {
        return findIn<PrimarySubdivisionRecord>(subdivisions.mainPrimaryRs, criteria);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindPrimary"));
        return {};
    }
}

PrimarySubdivisionRecord FindCapturePrimary(const QString& criteria) {
    try {
        return findIn<PrimarySubdivisionRecord>(subdivisions.capturePrimaryRs, criteria);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindCapturePrimary"));
        return {};
    }
}

SecondarySubdivisionRecord FindSecondary(const QString& criteria) {
    try {
        // Works on the rows already narrowed to one state, so the criteria need not name the
        // state. A failure here gives an empty record without a report, unlike in the other three
        // Find functions.
        return findIn<SecondarySubdivisionRecord>(subdivisions.mainSecondaryRs, criteria);
    } catch (const std::exception&) {
        return {};
    }
}

SecondarySubdivisionRecord FindCaptureSecondary(const QString& criteria) {
    try {
        return findIn<SecondarySubdivisionRecord>(subdivisions.captureSecondaryRs, criteria);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindCaptureSecondary"));
        return {};
    }
}

// Fetch these after the matching Open call, since opening another table closes the recordset held
// until then.
dao::Recordset GetMainPrimaryRecordset() { return subdivisions.mainPrimaryRs; }
dao::Recordset GetMainSecondaryRecordset() { return subdivisions.mainSecondaryRs; }
dao::Recordset GetCapturePrimaryRecordset() { return subdivisions.capturePrimaryRs; }
dao::Recordset GetCaptureSecondaryRecordset() { return subdivisions.captureSecondaryRs; }
dao::Recordset GetPrimariesRecordset() { return subdivisions.primariesRs; }
dao::Recordset GetSecondariesRecordset() { return subdivisions.secondariesRs; }

} // namespace CorvelModule
