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
// Greenwich positive) that the zone deduction gives. Street and PostalCode
// are the parts a source builds Address from; Extra14 to Extra27 carry
// fields of the library formats that nothing reads after the lookup (Extra21
// also the birth date the route finder reports).
struct CallbookRecord {
    QString Callsign;
    QString FirstName;
    QString Name;
    QString Street;
    QString QTH;
    QString County;
    QString State;
    QString Province;
    QString PostalCode;
    QString Address;
    QString Country;
    QString IOTA;
    QString Grid;
    QString QSLVia;
    QString Extra14;
    QString Extra15;
    QString Extra16;
    QString Longitude;
    QString Latitude;
    QString Extra19;
    QString Extra21;
    QString Extra22;
    QString Extra23;
    QString Extra24;
    QString Extra25;
    QString Extra26;
    QString Extra27;
    QString Email;
    QString CQ;
    QString ITU;
    QString Web;
    QString Continent;
    QString Extra20;
    qint16 ErrorNumber = 0;
    QString ErrorText;
    qint16 DXCCID = 0;
    // How the service located the station (user, grid, geocode, zip, ...).
    QString Geoloc;
};

} // namespace CallbookAccess
