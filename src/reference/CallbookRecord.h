#pragma once

#include <QString>
#include <QtGlobal>

namespace CallbookAccess {

// What one lookup found. An entry was found when ErrorNumber is 0 and
// Callsign (trimmed, upper case) is the callsign asked for; ErrorNumber 1101
// is "callsign not found"; any other number is a failure told by ErrorText.
// The reference data's lookups use it as a scratch record for the location
// of an entity, summit or park (State or Province, Grid, CQ, ITU, Country as
// the continent); Extra20 receives the offset from UTC in hours (west of
// Greenwich positive) that the zone deduction gives.
struct CallbookRecord {
    QString Callsign;
    QString FirstName;
    QString Name;
    QString QTH;
    QString County;
    QString State;
    QString Province;
    QString Address;
    QString Country;
    QString IOTA;
    QString Grid;
    QString QSLVia;
    QString Longitude;
    QString Latitude;
    QString Email;
    QString CQ;
    QString ITU;
    QString Web;
    QString Continent;
    QString Extra20;
    qint16 ErrorNumber = 0;
    QString ErrorText;
    qint16 DXCCID = 0;
};

} // namespace CallbookAccess
