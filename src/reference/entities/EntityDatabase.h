#pragma once

#include "platform/dao/Recordset.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

// The entity database DXCC.mdb: DXCC entities (table DXCC), callsign
// prefixes (Prefix), locations (Location) and, in the databases the program
// generates, whole callsigns placed apart from their prefix (Callsign). It belongs to the entity-lookup
// sibling, which names it in its own settings; the program only reads it. It
// is opened once at start-up and its four shared recordsets stay open: every
// user moves the one current row of each.
namespace CorvelModule {

// The pathname to open: the sibling's setting Quindle/DXCCDatabase/
// DXCCDatabasePathname when it names another existing file, else
// Databases/DXCC.mdb in the program's folder. When no file exists there the
// operator is told and the program ends (Common::EndProgram); the pathname is
// then returned only because a test's handler let the call return.
QString GetDXCCDatabasePathname();

// Opens the entity database (the chosen pathname, or the given one) read only
// and without locking (refdb::openReference), its recordsets, its version and
// the location databases beside it. A database or
// table that cannot be opened is told to the operator and ends the program;
// false is returned only when a test's handler let the call return.
bool OpenDXCCDatabase(const QString& pathname = QString());
// Releases the database and its recordsets and forgets its pathnames, version
// and the last entity GetDXCCEntity named: the module's start values (at the
// end of the run; tests).
void CloseDXCCDatabase();

// The shared recordsets (handles: copies share the one cursor). DXCCRecordset,
// PrefixRecordset and LocationRecordset are read-only table-type recordsets
// with index PrimaryKey current; DXCCDynaset is searched by CountryCode.
dao::Recordset GetDXCCRecordset();
dao::Recordset GetDXCCDynaset();
dao::Recordset GetPrefixRecordset();
dao::Recordset GetLocationRecordset();
// The Callsign table (fields Callsign, DXCCPrefix, Location) on PrimaryKey,
// read-only; not open (isOpen false) when the database has no such table.
dao::Recordset GetCallsignRecordset();
// False when the Prefix table (the Callsign table) has no row of the key, as
// its PrimaryKey compares keys: answered from the table's keys, read at the
// first question after the database opened, so that a search need not seek
// a key that is not there. True when it may have one (seek to know).
bool PrefixKeyMayExist(QStringView key);
// The length of the Prefix table's longest key; -1 when it is not known.
qsizetype PrefixKeyLongest();
bool CallsignKeyMayExist(const QString& key);

// What the callsign resolution read from the open database, kept until it
// closes (it does not change while it is open): the entity number of a DXCC
// prefix, and the fields a location gives the lookup result. Only rows that
// were found are kept.
struct EntityReadings {
    struct Location {
        QString cont, cq, itu, iota, primary, region, name;
    };
    QHash<QString, QString> countryCodeOfPrefix; // by DXCC prefix as sought
    QHash<QString, Location> locations;          // by Location as sought
};
EntityReadings& GetEntityReadings();

// The pathname in use, its folder, its Settings "Version" ("" when absent),
// and IOTA.mdb beside it.
QString GetOpenDXCCDatabasePathname();
QString GetDXCCDatabaseFolder();
QString GetDXCCDatabaseVersion();
QString GetIOTADatabasePathname();

// The entity the entity-lookup sibling currently shows (Quindle/General/CurrentDXCCID).
QString GetQuindlePrefixID();

// The entity's name for a country code text (Val, rounded half to even):
// " (deleted)" appended for a deleted entity; "[none]" for an empty text or
// code 0; "" for a code no entity has. Remembers the code and its prefix.
QString GetDXCCEntity(const QString& entityCode);
// The entity's DXCC prefix for a country code text; the remembered prefix
// when the code is the last one GetDXCCEntity looked up; "" for 0 or none.
QString GetDXCCEntityPrefix(const QString& entityCode);
// The code and prefix GetDXCCEntity remembered (-1 and "" after ResetLastDXCCEntity).
qint16 GetLastDXCCEntityCode();
QString GetLastDXCCEntityPrefix();
void ResetLastDXCCEntity();

// From the open log's Progress table: the prefix stored for a country code
// (a 16-bit integer text; "007" and "+7" look for 7), and the country code
// stored for a prefix (compared literally, case ignored). "" when no log is
// open or nothing matches.
QString GetDXCCPrefix(const QString& entityCode);
QString GetCountryCode(const QString& prefix);

// True when the open log's Progress table lists exactly the entities of the
// DXCC table (same country codes and prefixes); false, and the failure in
// the error log, when either cannot be read (an empty Progress table).
bool DXCCProgressIsConsistent();

} // namespace CorvelModule
