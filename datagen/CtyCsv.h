#pragma once

// Reader of the country file in CSV form (Debian package hamradio-files,
// /usr/share/hamradio-files/cty.csv). One line per DXCC entity, or per WAE
// area (prefix starting with "*"):
//   prefix,name,DXCC number,continent,CQ zone,ITU zone,lat,lon,UTC offset,prefix list;
// The prefix list holds blank-separated prefixes and "=" whole callsigns,
// each optionally followed by overrides: (CQ) [ITU] {continent} <lat/lon> ~offset~.

#include "datagen/TqslConfig.h"

#include <QList>
#include <QString>

namespace datagen {

struct CtyToken {
    QString text;      // the prefix or callsign without "=" and overrides
    bool exact = false; // "=" whole callsign
    QString cqZone;    // overrides; empty when the line's value holds
    QString ituZone;
    QString continent;
};

struct CtyEntity {
    QString prefix;     // "K", "3D2/r", "*IT9"
    QString name;       // "United States"
    int dxcc = 0;
    QString continent;  // "NA"
    QString cqZone;
    QString ituZone;
    QList<CtyToken> tokens;

    bool isWaeArea() const { return prefix.startsWith(QLatin1Char('*')); }
};

struct CtyFile {
    QList<CtyEntity> entities;
    QString version;  // from the pseudo-callsign "=VERyyyymmdd": "yyyy.mm.dd"; empty when absent
};

// Splits one prefix-list item into its text and overrides.
CtyToken parseCtyToken(const QString& item);

// Parses the file; throws Error when it cannot be read or a line is malformed.
CtyFile readCtyCsv(const QString& path);
CtyFile parseCtyCsv(const QString& text, const QString& sourceName);

} // namespace datagen
