#pragma once

#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// The location reference databases that lie beside the entity database or
// where the entity-lookup sibling's settings name them: the US callsign-grid
// database (USAP.mdb), the RDA district database, and the POTA and SOTA
// databases. Each is opened once at start-up; a missing file leaves it closed
// and every lookup then answers that nothing was found.

namespace CallGridDatabaseModule {

struct CallGridEntry {
    bool Found = false;
    QString Grid;
    QString State;
};

struct CallGridInfo {
    bool Found = false;
    QString STATE, DXCC, LOCATION, CONT, CQ, ITU, IOTA;
    double TIME = 0;
    QString SEARCH, MAP;
};

QString GetUSAPFilename(); // "USAP.mdb"
// Opens folder/USAP.mdb with its tables CallGrid (index CallIndex), Info
// (index InfoIndex) and Settings. A missing file is silent; a file or table
// that cannot be opened is told to the operator; either leaves it closed.
void OpenCallGridDatabase(const QString& folder);
void CloseCallGridDatabase();
// Closed, with no pathname: the module's start values (tests).
void ResetCallGridDatabaseState();
bool Opened();
QString GetPathname(); // as last opened
// The Value of the Settings row "LastUpdate"; empty when closed or absent.
QString GetLastUpdate();
// The callsign's grid and state, exactly as passed. Found is false when
// closed, absent, or for the postal codes AA, AE and AP (Grid and State are
// still filled then); a state DC is given as MD.
CallGridEntry QueryCallGridDB(const QString& theCall);
CallGridInfo QueryCallGridInfo(const QString& state);
// The entities the database covers: 6, 9, 20, 103, 110, 123, 134, 138, 166,
// 174, 197, 202, 285, 291, 297.
bool AppropriateEntity(qint16 entity);
// 291 for the 48 contiguous states and DC, 6 AK, 110 HI, 202 PR, 166 MP,
// 103 GU, 9 AS, 285 VI, -1 AA/AE/AP, 0 anything else (upper-cased, not trimmed).
qint16 StateToEntity(const QString& state);

// The ITU zone of a US (291) or Alaskan (6) station from its state and grid
// square: for the states an ITU zone boundary crosses, the zone of the
// square's side; Alaska 2 in fields CO and CP, else 1 (BO99 and BP90 straddle
// and give ""). "" for a text that is no locator, another state or entity
// (case-sensitive: states and squares in capitals).
QString USStateGridToITUZone(qint16 dxccId, const QString& state, const QString& grid);

} // namespace CallGridDatabaseModule

namespace RDADatabaseModule {

struct OblastLocationInfo {
    bool Found = false;
    QString DXCCID, DXCCPrefix, Name, Cont, CQ, ITU, IOTA, Time, Map, Search;
};

// Reads the sibling's setting Quindle/RDADatabase/RDADatabasePathname and
// opens the database there when a file exists.
void Initialize();
void OpenRDADatabase();
void CloseRDADatabase();
// Closed, with no pathname or version: the module's start values (tests).
void ResetRDADatabaseState();
bool GetRDADatabaseOpen();
QString GetDatabasePathname();
QString GetDatabaseVersion();
double GetLastUSSRDate(); // 1994-01-01
// Whether the RDA database governs the entity at the QSO date (a date text):
// always for 15, 54, 61 and 126; for the other former USSR entities before
// 1994-01-01; for 151 before 2012-02-16; never for any other entity.
bool AppropriateDXCCID(qint16 entity, const QString& qsoDate);
// The same at a QSO date given as a date value (its day counts).
bool AppropriateDXCCID(qint16 entity, double qsoDate);
// The entity of an oblast or district code: 61 for AR-32, 54 European, 15
// Asiatic, 126 Kaliningrad, 0 for none.
qint16 OblastDXCCID(const QString& code);
// The district recorded for the callsign at the date-time: the plain code,
// or the one dated entry "<start,end,code>" active then (an end given as a
// day includes that whole day); empty when none
// applies, or when two different codes do.
QString GetRDA(const QString& callsign, double qsoDateTime);
// The oblast of a district code (its first two characters); AR-32 is Franz
// Josef Land whatever the table holds.
OblastLocationInfo GetOblastLocationInfo(const QString& code);

} // namespace RDADatabaseModule

namespace POTADatabaseModule {
// A park of the POTA database; every field at its default when not found.
struct POTAPark {
    bool Found = false;
    QString Name;
    bool Active = false;
    qint16 DXCCID = 0;
    // Country prefix, hyphen and subdivision ("US-ME"), or several such codes.
    QString Location;
    float Latitude = 0;
    float Longitude = 0;
    QString Grid;
    // The column holds exactly "Y".
    bool LocationValid = false;
};

// Reads the sibling's setting Quindle/POTADatabase/POTADatabasePathname and
// opens the park database there when a file exists.
void Initialize();
// Opens the database Initialize found (nothing while it is open).
void OpenPOTADatabase();
void ClosePOTADatabase();
// Closed, with no pathname, version or sibling support: the start values (tests).
void ResetPOTADatabaseState();
bool GetPOTADatabaseOpen();
bool GetQuindleSupportsPOTA();
QString GetDatabasePathname();
QString GetDatabaseVersion();
// The park of the reference (its letter case ignored) by one index seek; a
// column that is empty or of another type leaves its field at the default.
POTAPark GetPOTA(const QString& parkReference);
} // namespace POTADatabaseModule

namespace SOTADatabaseModule {
// A summit of the SOTA database; every field at its default when not found
// (the dates 4000-01-01 as OLE dates).
struct SOTASummit {
    QString Code;
    QString DXCCID;
    QString PrimarySubdivision;
    QString Association;
    QString Region;
    QString Name;
    qint16 AltitudeFeet = 0;
    float Latitude = 0;
    float Longitude = 0;
    qint16 Points = 0;
    qint16 BonusPoints = 0;
    double ValidFrom = platform::ole::kNoDate;
    double ValidTo = platform::ole::kNoDate;
    qint16 ActivationCount = 0;
    double ActivationDate = platform::ole::kNoDate;
    QString ActivationCall;
    bool Found = false;
};

// The same for the summit database (Quindle/SOTADatabase/SOTADatabasePathname).
void Initialize();
// Opens the database Initialize found (nothing while it is open).
void OpenSOTADatabase();
void CloseSOTADatabase();
void ResetSOTADatabaseState();
bool GetSOTADatabaseOpen();
bool GetQuindleSupportsSOTA();
QString GetDatabasePathname();
QString GetDatabaseVersion();
// The summit of the code (its letter case ignored) by one index seek; a
// column that is empty or of another type leaves its field at the default.
SOTASummit GetSOTA(const QString& summitCode);
} // namespace SOTADatabaseModule
