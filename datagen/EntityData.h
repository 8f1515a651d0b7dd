#pragma once

// The rows of the entity database (DXCC.mdb), built in memory from cty.csv
// (prefixes, continents, zones) and TrustedQSL's entity list (every DXCC
// entity with its number and, for deleted ones, the deletion date).
//
//   DXCC      one row per entity, current or deleted, keyed by its DXCC prefix
//   Prefix    one row per callsign prefix: its entity and its location
//   Callsign  one row per whole callsign that cty.csv places apart from its
//             prefix (KL7CE in the United States, GB2INV in Scotland): its
//             entity and its location; the program looks a callsign up here
//             before it seeks the longest prefix
//   Location  one row per distinct continent/CQ/ITU combination of an
//             entity or WAE area; names carry "<CQ:n> <ITU:n>" codes when
//             they differ from the entity's own, so the name the program
//             shows (the text before the first "<") stays the entity's name
//   Settings  "Version" (see EntityData::version) and "Date"

#include "datagen/CtyCsv.h"
#include "datagen/TqslConfig.h"

#include <QList>
#include <QString>

namespace datagen {

struct DxccRow {
    QString dxccPrefix;    // unique key, at most 6 characters
    int countryCode = 0;
    QString name;
    QString endDate;       // "yyyy-mm-dd hh:mm:ss" for a deleted entity, else empty
    QString primeLocation;
};

struct PrefixRow {
    QString prefix;      // unique key
    QString dxccPrefix;
    QString location;
};

struct LocationRow {
    QString location;   // unique key
    QString continent;
    QString cqZone;
    QString ituZone;
    QString iota;       // no source: always empty
};

struct EntityData {
    QList<DxccRow> dxcc;        // by entity number
    QList<PrefixRow> prefixes;  // in cty.csv order, then the added keys
    QList<LocationRow> locations;
    // Whole callsigns of cty.csv ("=" entries): the entity and location of
    // exactly that callsign (prefix holds the callsign), by callsign.
    QList<PrefixRow> callsigns;
    // The version the program compares (the settings' "Version" row): the
    // days from 2000-01-01 to the date of the country file, "8522" for
    // 2023-05-02. Read as the program reads versions (the digits of a dotted
    // version, a 16-bit number), every date from 2000-01-02 to 2089-09-17
    // gives its own number, and newer data a larger one.
    QString version;
    QString date;               // the date of the country file, "2023-05-02" (the "Date" row)

    const DxccRow* entity(int countryCode) const;
    const DxccRow* entityByPrefix(const QString& dxccPrefix) const;
    const PrefixRow* prefix(const QString& key) const;
    const PrefixRow* callsign(const QString& call) const;  // case-insensitive
    const LocationRow* location(const QString& name) const;
};

inline constexpr int kDxccPrefixMax = 6;  // the log's DXCCPrefix and Progress.Prefix sizes
inline constexpr int kLocationMax = 64;
inline constexpr int kCallsignMax = 16;  // the Callsign table's key, as Prefix's

// The entity database's version for a country file's version "yyyy.mm.dd"
// (see EntityData::version); empty for any other text or a date outside the
// range the version can number.
QString entityDatabaseVersion(const QString& ctyVersion);

// The DXCC prefix under which an entity of cty.csv is stored: "/x" becomes
// "-X" (3D2/r -> 3D2-R), and the keys the program names itself are used for
// Franz Josef Land (R1F) and Alaska (KL7).
QString dxccKeyFor(const QString& ctyPrefix, int countryCode);

// A deleted entity's name as TrustedQSL writes it ("ABU AIL ISLANDS
// (DELETED)") in the mixed case of the current ones ("Abu Ail Islands").
QString deletedEntityName(const QString& tqslName);

// Throws Error when the sources disagree (an entity of cty.csv that
// TrustedQSL lists as deleted or not at all, a prefix of two entities, a
// key too long for its field).
EntityData buildEntityData(const CtyFile& cty, const TqslConfig& config);

} // namespace datagen
