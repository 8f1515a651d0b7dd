#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Captions and values of the DXCC progress table's field indexes (3-13 the
// bands 160 m to 2 m, 14-17 phone, CW, digital and the log's digital mode
// family, 19 the entity) and the raise predicates on them.
namespace CorvelModule {

// "160M" ... "2M" for the band fields 3-13, "" for any other index.
QString BandProgressName(qint16 index);
// The same caption held in a variant.
QVariant BandFieldName(qint16 index);
// "Phone", "CW", "RTTY", "PSK31" for 14-17; "" otherwise.
QVariant ModeFieldName(qint16 index);
// "Phone", "CW", "DIGI" and the configured digital mode family for 14-17.
QVariant ProgressReportModeFieldName(qint16 index);
// The level of a stored status letter, any case: "" and " " 0, "W" and "Q"
// 1, "R" 2, "F" and "C" 3, "V" 4, anything else 0.
qint16 ProgressValue(const QString& letter);

// Field 3-13 (a band) and 14-17 (a mode) are the ones the ARRL verifies.
bool ARRLVerifiedBand(qint16 field);
bool ARRLVerifiedMode(qint16 field);

// The operator pursues DXCC on the band or mode of a progress field 3-17
// (its box in the configuration's DXCC bands and modes); false otherwise.
bool AwardSought(qint16 field);

} // namespace CorvelModule
