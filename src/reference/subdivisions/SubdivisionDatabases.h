#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>
#include <map>
#include <memory>
#include <vector>

// The administrative subdivision databases in the program's Databases folder:
// PrimarySubdivisionDatabase.mdb (Settings, Primaries, Primary_<nnn>) and
// SecondarySubdivisionDatabase.mdb (Settings, Secondaries, Secondary_<nnn>,
// DeletedSecondary_<nnn>). Both are opened once at start-up; the per-entity
// tables are opened on demand into recordsets kept for the main window and,
// separately, for the Capture window.

namespace SubdivisionDatabaseModule {

enum class Table { Settings, Primaries, Primary, Secondaries, Secondary, DeletedSecondary };

struct FieldDefinition {
    QString name;
    int type;  // dao::FieldType code
    int width; // text width; 0 for other types
};

// Fills the declared layout of the six tables.
void Initialize();
const std::vector<FieldDefinition>& Fields(Table table);

// "Primary_", "Secondary_" or "DeletedSecondary_" and the entity as "000"
// (Primary_006, Secondary_291, Primary_1000).
QString GetPrimaryTableName(qint16 dxccId);
QString GetSecondaryTableName(qint16 dxccId);
QString GetDeletedSecondaryTableName(qint16 dxccId);

} // namespace SubdivisionDatabaseModule

namespace CorvelModule {

struct PrimarySubdivisionRecord {
    QString Code;
    QString Oblast;
    QString Name;
};

struct SecondarySubdivisionRecord {
    QString Code;
    QString Name;
    QString Aux;
};

// Opens both databases (empty pathnames: the files of the program's
// Databases folder), reads their versions and catalogs. A database that
// cannot be opened is told to the operator and ends the program.
void OpenSubdivisionDatabases(const QString& primaryPathname = QString(),
                              const QString& secondaryPathname = QString());
// Closes the per-window and catalog recordsets (shutdown); the connections stay.
void CloseSubdivisionDatabases();
// Closes the recordsets and the connections and forgets the catalogs, the
// versions and the markers: the module's start values (tests).
void ResetSubdivisionDatabasesState();

dao::Database GetPrimarySubdivisionDB();
dao::Database GetSecondarySubdivisionDB();
QString GetPrimarySubdivisionDatabaseVersion();
QString GetSecondarySubdivisionDatabaseVersion();

// From the catalogs, for DXCCIDs 0-1000 (false / "" outside): whether the
// entity has primary and secondary subdivisions and what they are called
// (lower case: "state", "county").
bool HasPrimarySubdivisions(int dxccId);
bool HasSecondarySubdivisions(int dxccId);
QString PrimarySubdivisionKind(int dxccId);
QString SecondarySubdivisionKind(int dxccId);

// The start-up values of the markers: no tables open, no selector filled.
void ResetSubdivisionMarkers();

// The main window's tables: the entity's Primary_<nnn>, and the rows of its
// Secondary_<nnn> that belong to one primary code. True when rows were found.
bool OpenSubdivisionPrimary(qint16 dxccId);
qint16 GetOpenSubdivisionPrimaryDXCCID();
QString GetPrimaryCountryName();
bool OpenSubdivisionSecondary(qint16 dxccId, const QString& theState);
QString GetOpenSubdivisionSecondaryStateD();
// The Capture window's twins (their own recordsets, no markers).
bool OpenCaptureSubdivisionPrimary(qint16 dxccId);
bool OpenCaptureSubdivisionSecondary(qint16 dxccId, const QString& theState);

// The entity and primary code for which the main window's State and County
// selectors were last filled (-1 / "": refill before use).
qint16 GetMainStateComboDXCCID();
void SetMainStateComboDXCCID(qint16 dxccId);
QString GetMainCountyComboState();
void SetMainCountyComboState(const QString& state);

// Criteria text "Field = 'value'" with the value's apostrophes doubled, so
// that the value is compared as a whole and can never alter the expression;
// the database layer binds it as a parameter.
QString SubdivisionCriteria(const QString& field, const QString& value);

// The first row meeting the criteria (the engine's filter syntax); the found
// row becomes current. An empty record when none does, or when the search
// cannot run (reported, except by FindSecondary).
PrimarySubdivisionRecord FindPrimary(const QString& criteria);
PrimarySubdivisionRecord FindCapturePrimary(const QString& criteria);
SecondarySubdivisionRecord FindSecondary(const QString& criteria);
SecondarySubdivisionRecord FindCaptureSecondary(const QString& criteria);

// The shared recordsets (handles; unset when not open).
dao::Recordset GetMainPrimaryRecordset();
dao::Recordset GetMainSecondaryRecordset();
dao::Recordset GetCapturePrimaryRecordset();
dao::Recordset GetCaptureSecondaryRecordset();
dao::Recordset GetDeletedSecondaryRecordset();
dao::Recordset GetPrimariesRecordset();
dao::Recordset GetSecondariesRecordset();

// Two letters Y/N: the primary subdivision is invalid, the secondary is
// invalid, for the entity. "NN" when checking is off, for entities without
// subdivisions and on any failure. Re-opens the main window's tables.
QString CheckSubdivisionInvalidity(qint16 entityCode, const QString& primary, const QString& secondary);
// The subdivision codes of the entities a pass over the log meets (the
// recompute's), each entity's primary and secondary tables read whole once,
// at the first check that needs them: its CheckSubdivisionInvalidity answers
// as the module's does, the same letters and the same stored secondary,
// without opening any table again and without re-opening the main window's.
// Its GetARRLSection answers as the module's does, a US county's section
// from the same rows. A table whose reading fails is checked table by
// table, as without it.
class SubdivisionCodes {
public:
    struct Entity;
    SubdivisionCodes();
    ~SubdivisionCodes();
    SubdivisionCodes(const SubdivisionCodes&) = delete;
    SubdivisionCodes& operator=(const SubdivisionCodes&) = delete;
    QString CheckSubdivisionInvalidity(qint16 entityCode, const QString& primary, const QString& secondary);
    QString GetARRLSection(qint16 dxccId, const QString& thePrimary, const QString& theSecondary,
                           const QString& theGrid, bool skipQTH);

private:
    Entity& entity(qint16 entityCode);
    std::map<qint16, std::unique_ptr<Entity>> entities_;
};
// The stored form (without "#") of the secondary matched by the last check.
QString GetCorrectlyCapitalizedSecondary();
// For entity 339: 1 when the secondary code was deleted on or before the
// date (a date text), 0 when current or for any other entity, -1 when the
// deleted-subdivision table cannot be opened.
qint16 IsInvalidSecondarySubdivision(qint16 dxccId, const QString& theCode, const QString& theDate);
// While one is alive (a report's run), IsInvalidSecondarySubdivision answers
// from the deleted areas read once into a map, not from the table per call.
class DeletedSecondaryScope {
public:
    DeletedSecondaryScope();
    ~DeletedSecondaryScope();
    DeletedSecondaryScope(const DeletedSecondaryScope&) = delete;
    DeletedSecondaryScope& operator=(const DeletedSecondaryScope&) = delete;
};
// Forgets what the last checks found (tests).
void ResetSubdivisionChecksState();

// The ARRL section of a QSO, upper case, or "": a fixed section for some
// entities, else the QTH parse of the primary, else (USA) the county's Aux,
// else the primary itself.
QString GetARRLSection(qint16 dxccId, const QString& thePrimary, const QString& theSecondary,
                       const QString& theGrid, bool skipQTH);
// The entities whose QSOs carry an ARRL section.
bool HasARRLSection(qint16 dxccId);

} // namespace CorvelModule
