#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

class QIODevice;

// What the exports write with: the one open export file, the record text the
// ADIF record writers build a record in, the field appenders, the header
// writers and the small converters of the ADIF and tab-delimited files.
// Files are written in UTF-8 without a byte order mark; ADIF field lengths
// count characters.
namespace ADIF {

// ---- the export file ------------------------------------------------------
// Opens the export file, replacing its content (append false) or adding to
// it (append true, which creates a missing file). On failure nothing is open
// and error holds the system's description.
bool OpenExportFile(const QString& pathname, bool append, QString* error);
bool ExportFileOpen();
// Writes text as it is; raises platform::Error 57 when the file cannot take
// it (or none is open: 52).
void WriteExportText(const QString& text);
// Writes the line and CR LF.
void WriteExportLine(const QString& line);
// Closes the export file (nothing when none is open); raises a failure to
// write what was buffered.
void CloseExportFile();
// Hands what is buffered to the system (nothing when no file is open), so
// that a process that dies after this leaves it in the file; raises a
// failure to write it.
void FlushExportFile();
// True when the file was empty or did not exist when it was opened, or its
// last byte then was a line end.
bool ExportFileEndedWithLineEnd();

// ---- record text and field writers ----------------------------------------
// The record the ADIF record writers build (ExportRecordText).
QString& ExportRecordText();
// "<name:length>value " (length in characters); "" for an empty value.
QString EncodeField(const QString& name, const QString& value);
// Appends the field to ExportRecordText; nothing for an empty value.
void AppendField(const QString& name, const QString& value);
// Appends the item's text under name (its own name when name is empty),
// unless it reads -1; a text that is no number is reported and left out.
void AppendLongField(int item, const QSORecord& qso, const QString& name = QString());
// Appends a YYYYMMDD date unless it is 4000-01-01 (the log's "no date").
void AppendOptionalADIFDateField(const QString& name, const QString& value);
// Appends the item's text under the item's own name.
void ExportField(int item, const QSORecord& qso);

// ---- converters -----------------------------------------------------------
// The text with every "<" removed.
QString RemoveLeadingAngleBrackets(const QString& text);
// The frequency written "###.#####" in the user's locale, a second "." after
// the third decimal when there are more ("14.025.5").
QString DXBaseFreqFormat(double frequency);
// The state code ADIF carries for the entity (ZK -> CT for 15, TU -> NV for
// 54; a fixed code for 61, 147, 151, 153, 177 and 192); else the state.
QString ADIFStateCode(qint16 entity, const QString& state);
// The county of the US entities (6, 110, 291) in the form state,county.
QString USCountyForm(qint16 entity, const QString& state, const QString& county);
// The entity number of a DXCCID text; 0 when it is no number or does not fit.
qint16 EntityNumber(const QString& dxccId);
// A number item's value; 0 when it is no number.
double NumberValue(const QString& text);
// A number written "#,###,##0.000###" with "." and no group separators.
QString StandardFrequencyText(double value);
// A text of a date item (ISO date or date and time) as YYYYMMDD or HHNNSS;
// "" when it is no date.
QString ADIFDateText(const QString& text);
QString ADIFTimeText(const QString& text);
// A log latitude or longitude ("40 26' 46\" N") as an ADIF location
// ("N040 26.767"); "" when it is empty or cannot be read.
QString ConvertLatLonToLocation(const QString& latLon);

// ---- headers --------------------------------------------------------------
// The program's name for headers and created-by lines.
QString ExportProgramName();
// Writes the ADIF export header (lines "ADIF file" to "<EOH>"); adif1 picks
// ADIF_Ver 1.0, notes the header notes as typed.
void WriteExportHeader(bool adif1, const QString& notes);
// The header of the QRZ logbook's file of unmatched QSOs, written to file.
void WriteQRZExportHeader(QIODevice& file, double utcTime, qint32 processedCount);

// ---- myQTHs ---------------------------------------------------------------
inline constexpr int kQTHItemCount = 29;
// The log's myQTHs read once for an export, found by ID without regard to case.
class MyQTHMap {
public:
    // Reads the QTHs table of the open log (none when no log is open).
    void load();
    // The myQTH's 29 items; nullptr when none has the ID.
    const std::array<QString, kQTHItemCount>* find(const QString& myQTHID) const;
    void clear();
    ~MyQTHMap();

private:
    struct Data;
    std::shared_ptr<Data> data_;
};

} // namespace ADIF
