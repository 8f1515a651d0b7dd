#pragma once

// The plain-text reference lists of the Databases folder, made from the
// TrustedQSL configuration:
//   DefaultBands.txt       name,lower,upper   (MHz, "." decimal), by frequency
//   DefaultModes.txt       NAME[, TAGS]        award-group tags of each mode
//   Config.xml             <adifmap> of lines <ADIFMODE MODE="X">Y</ADIFMODE>
//   DefaultSatellites.txt  one satellite name per line
//   QTH.txt                Key,Area,SectionMark,KeyState,KeyProvince,KeyCQ,KeyITU
//   ValidZones.txt         entity,(CQ zones),(ITU zones)
//   DXCCVerification.txt   NAME<TAB>code
// The program reads these line by line, so the formats here are exact.

#include "datagen/TqslConfig.h"

#include <QList>
#include <QString>

namespace datagen {

struct BandRow {
    QString name;
    double lower = 0;  // MHz
    double upper = 0;  // MHz
};

// The bands with their edges in MHz (config.xml gives HF and MF edges in
// kHz, VHF and up in MHz), ordered by lower edge. Throws Error when a
// band's edges do not fit its name (a unit mix-up) or are out of order.
QList<BandRow> bandRows(const TqslConfig& config);

// A frequency in MHz as the band file writes it: "." decimal, no exponent,
// no trailing zeros ("1.8", "0.1357", "2000000000").
QString formatMHz(double mhz);

struct ModeRow {
    QString name;
    QString tags;  // "DXCC_DIGI, WAZ_DIGITAL, WPX_DIGITAL, WAS_DIGITAL", or empty
};

// The modes of the mode definition file: the ARRL modes, then the ADIF
// modes and submodes that config.xml maps to them, each with the tags of
// its ARRL mode group. Leaves out the modes the program defines itself
// (AM, FM, PSK31, RTTY, CW, SSB) and names longer than the 12 characters
// of the log's Mode item, which the program would refuse.
QList<ModeRow> modeRows(const TqslConfig& config);

// The award-group tags of a mode group; pskFamily adds "PSK".
QString modeTags(const QString& group, bool pskFamily);

struct AdifMapRow {
    QString adifMode;  // X: the ARRL mode
    QString mode;      // Y: the mode counted as X
};

// The ADIF mode map: for each <adifmode>, its mode attribute and its text,
// leaving out entries that map a mode onto itself and any text that would
// break the line format.
QList<AdifMapRow> adifMapRows(const TqslConfig& config);

struct QTHDefinitionRow {
    QString key;       // "MA", "QC"
    QString state;     // the US state the key names, or empty
    QString province;  // the Canadian province or territory, or empty
    QString cq;        // the CQ zone, "*" when the key spans several
    QString itu;       // the ITU zone, likewise
    QString area;      // "U" an ARRL section, "C" a RAC section, "P" a place only
    bool section = false; // the key is a section abbreviation
};

// The QTH definitions: the US states (of the United States, Alaska and
// Hawaii) and the Canadian provinces and territories of config.xml, with
// their zones, in ascending order of key by character code (the program
// searches them by halves). A key that spans several zones gets "*", which
// the program settles from the grid square where it can. config.xml's old
// province codes become the current ones (NF -> NL, PQ -> QC). The ARRL and
// RAC sections join them: a key that is both a state or province and a
// section is one section row keeping the place's zones. Throws Error on a
// key twice or more rows than the program reads (120).
QList<QTHDefinitionRow> qthDefinitionRows(const TqslConfig& config);

QString defaultBandsText(const TqslConfig& config);
QString defaultModesText(const TqslConfig& config);
QString configXmlText(const TqslConfig& config);
QString defaultSatellitesText(const TqslConfig& config);
QString qthDefinitionsText(const TqslConfig& config);
// The zones each entity's stations may be in, from the entities' zone maps
// (deleted entities included): one line "291,(3,4,5),(6,7,8)" per entity
// that has a map, in entity order, each list ascending without repeats.
QString validZonesText(const TqslConfig& config);

// The entities by name, for matching the rows of the LoTW award account's
// DXCC table: one line "UNITED STATES OF AMERICA\t291" per entity of
// config.xml (deleted ones included, the "-NONE-" placeholder left out),
// sorted by name (character code), then by code. Throws Error on a name
// that is empty or would break the line format.
QString dxccVerificationText(const TqslConfig& config);

// Writes the seven files into outDir (created when missing), each replaced
// atomically. Throws Error on failure.
void writeConfigFiles(const TqslConfig& config, const QString& outDir);

// Writes text as UTF-8 to path through a temporary file and a rename.
void writeTextFile(const QString& path, const QString& text);

} // namespace datagen
