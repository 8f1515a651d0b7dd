#pragma once

// The rows of the two subdivision databases, built in memory from the
// station-location fields of TrustedQSL's config.xml: each per-entity page
// names the entity's subdivision field (US_STATE, CA_PROVINCE, JA_PREFECTURE,
// RU_OBLAST, ...) and, where there is one, the field that depends on it
// (US_COUNTY, JA_CITY_GUN_KU).
//
// PrimarySubdivisionDatabase.mdb:   Settings, Primaries, Primary_<nnn>
// SecondarySubdivisionDatabase.mdb: Settings, Secondaries, Secondary_<nnn>
// Numeric codes are stored with a leading "#" ("#01"); US counties as the
// state code, a comma and the county ("MA,Middlesex").

#include "datagen/EntityData.h"
#include "datagen/TqslConfig.h"

#include <QList>
#include <QMap>
#include <QString>

namespace datagen {

struct PrimariesRow {
    int dxccId = 0;
    QString country;
    QString primarySubdivision;    // "State", "Province", "Prefecture", "Oblast", "Kunta"
    QString hasOblasts;            // "Y" or "N"
    QString hasSecondaries;        // "Y" or "N"
    QString secondarySubdivision;  // "County", "City / Gun / Ku", or empty
};

struct PrimaryRow {
    QString code;  // "MA", "#01"
    QString name;
    QString oblast;  // no source: always empty
};

struct SecondariesRow {
    int dxccId = 0;
    QString secondarySubdivision;
};

struct SecondaryRow {
    int dxccId = 0;
    QString primaryCode;  // "MA", "#01"
    QString name;
    QString code;         // "MA,Middlesex", "#0101"
    QString aux;          // Alaska's judicial district (AlaskaDistricts.csv); else empty
};

struct SubdivisionData {
    QList<PrimariesRow> primaries;                  // by entity number
    QMap<int, QList<PrimaryRow>> primaryTables;     // entity -> Primary_<nnn> rows
    QList<SecondariesRow> secondaries;
    QMap<int, QList<SecondaryRow>> secondaryTables; // entity -> Secondary_<nnn> rows
    QString version;                                // "11.20"
};

inline constexpr int kSubdivisionCodeMax = 16;  // Code and PrimaryCode text size

// "Primary_006", "Secondary_291", "Primary_1000".
QString subdivisionTableName(const QString& kind, int dxccId);

// A code as the databases store it: "#" before an all-digit code.
QString storedSubdivisionCode(const QString& code);

// Entity names come from the entity rows when present. Throws Error when a
// code does not fit its field.
SubdivisionData buildSubdivisionData(const TqslConfig& config, const EntityData& entities);

// The rows of a subdivision list file: "code,name" lines, with "#" lines and
// blank lines left out. Throws Error for a line without its two fields or a
// code that does not fit.
QList<PrimaryRow> readPrimaryList(const QString& path);

// Gives Alaska's secondary rows (entity 6, state AK) the judicial district
// of their borough, read from a "borough,district" file ("#" lines and
// blank lines left out). Throws Error for a line without its two fields, a
// district other than the four, or a borough that the Alaska rows lack.
void applyAlaskaDistricts(SubdivisionData& data, const QString& path);

// Adds an entity's primary subdivisions that TrustedQSL's file does not hold
// (its Primaries row and its Primary_<nnn> table), unless the file holds
// them. The entity's name comes from the entity rows.
void addPrimarySubdivisions(SubdivisionData& data, const EntityData& entities, int dxccId, const QString& kind,
                            const QList<PrimaryRow>& rows);

} // namespace datagen
