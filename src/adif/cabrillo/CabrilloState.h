#pragma once

#include "adif/cabrillo/Cabrillo.h"

#include <QString>

class QTextStream;

namespace Cabrillo {

// The Cabrillo writer's state for the run: the contest chosen last, its
// layout and flags, the sent call of the lines and the line being built.
struct CabrilloModuleState {
    QString CurrentContest;
    CabrilloTemplate CurrentCabrilloTemplate = SweepstakesTemplate;
    bool ARRLSectionLocation = false;
    bool OmitSerialNumbers = false;
    bool DigitalAsDG = false;
    QString CabrilloCallsign;
    QString CabrilloEntry;
};

CabrilloModuleState& cabrilloState();

// A whole number with leading zeros up to the digits (the sign in front).
QString ZeroPadded(qint32 number, int digits);
// A text as a 16-bit whole number (halves to even); 0 when it is no number
// or out of range.
qint16 CabrilloInteger(const QString& text);

// Writes one line of the export file, ended by CR LF; false when it did not
// reach the file.
bool WriteCabrilloLine(QTextStream& out, const QString& line);

} // namespace Cabrillo
