#pragma once

#include <QString>
#include <QtGlobal>

namespace RDADatabaseModule {

// Where a callsign was issued, for the Russian district database: 1 Russia
// (R, UA-UI), 2 another former USSR republic (UJ-UZ, EK, ER, ES, EU-EZ, LY,
// YL, 4J-4L), 0 anywhere else, 4 for a text that is not an amateur
// callsign. A portable prefix ("UA/DL1ABC") decides.
qint16 CallsignRegion(const QString& callsign);

} // namespace RDADatabaseModule
