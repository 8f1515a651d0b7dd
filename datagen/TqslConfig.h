#pragma once

// Reader of TrustedQSL's configuration file (Debian package trustedqsl,
// /usr/share/TrustedQSL/config.xml). It holds the ARRL's lists of bands,
// modes, ADIF mode mappings, satellites, DXCC entities and the station
// location fields with their subdivision lists; the reference-data
// generators take everything they need from this one parse.

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace datagen {

// Failure of a generator step: unreadable input, data that does not have
// the expected shape, an output file that cannot be written.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& what) : std::runtime_error(what.toStdString()) {}
};

struct TqslBand {
    QString name;      // "160M", "70CM", ...
    QString spectrum;  // "HF" (edges in kHz), "VHF" or "UHF" (edges in MHz)
    QString low;       // edges exactly as written in the file
    QString high;
};

struct TqslMode {
    QString name;   // "FT8"
    QString group;  // "PHONE", "CW", "DATA" or "IMAGE"
};

// <adifmode adif-mode="PSK" adif-submode="BPSK31" mode="PSK31">BPSK31</adifmode>
struct TqslAdifMode {
    QString adifMode;
    QString adifSubmode;
    QString mode;  // the ARRL mode the ADIF mode counts as
    QString text;  // the ADIF mode or submode as logged
};

struct TqslSatellite {
    QString name;  // "AO-7"
    QString description;
    QString startDate;
    QString endDate;
};

struct TqslEntity {
    int arrlId = 0;
    bool deleted = false;
    QString name;     // "ABU AIL ISLANDS (DELETED)"
    QString valid;    // "1945-11-15 00:00:00"
    QString invalid;  // deletion date and time, empty for a current entity
    QString zonemap;  // "ITU:CQ" pairs joined by commas
};

struct TqslEnum {
    QString value;
    QString text;
    QString zonemap;
};

// One <enums> block; dependency is empty for a field that depends on nothing.
struct TqslEnumList {
    QString dependency;
    QList<TqslEnum> items;
};

struct TqslLocField {
    QString id;         // "US_STATE"
    QString label;      // "State"
    QString dependsOn;  // "DXCC", "US_STATE" or empty
    QList<TqslEnumList> enumLists;

    // The enums of the block for `dependency` (the only block when the
    // field depends on nothing); empty when there is no such block.
    QList<TqslEnum> enumsFor(const QString& dependency) const;
};

struct TqslLocPage {
    int id = 0;
    QString dependsOn;   // "DXCC" for the per-entity pages
    QString dependency;  // the entity number as text
    QStringList fields;
};

struct TqslConfig {
    int majorVersion = 0;
    int minorVersion = 0;
    QList<TqslBand> bands;
    QList<TqslMode> modes;
    QList<TqslAdifMode> adifModes;
    QList<TqslSatellite> satellites;
    QList<TqslEntity> entities;
    QList<TqslLocField> locFields;
    QList<TqslLocPage> locPages;

    const TqslLocField* field(const QString& id) const;
    const TqslMode* mode(const QString& name) const;  // compared case-insensitively
};

// Parses the file; throws Error when it cannot be read or is not the
// TrustedQSL configuration (no bands, modes or entities in it).
TqslConfig readTqslConfig(const QString& path);

} // namespace datagen
