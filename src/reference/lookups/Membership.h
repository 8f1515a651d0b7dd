#pragma once

#include <QString>

// The LoTW and eQSL membership databases.
namespace CorvelModule {

// "Y" when the callsign is a LoTW participant whose last upload is recent
// enough; "" when not or when the LoTW membership database is not open.
QString QSLsViaLotW(const QString& callsign, const QString& qsoDate);
// A callsign's row of the LoTW membership database: whether it is listed
// and its last upload (when the row has one).
struct LotWStation {
    bool listed = false;
    bool uploaded = false;
    double lastUpload = 0;
};
LotWStation FindLotWStation(const QString& callsign);
// QSLsViaLotW's answer for a station already found (a walk by callsign
// seeks each station once). Raises for a maximum age beyond 32767.
QString LotWAnswer(const LotWStation& station, const QString& qsoDate);

// "A" when the callsign is an eQSL Authenticity Guaranteed member; "" when
// not or when that database is not open.
QString QSLsViaeQSL(const QString& callsign);
// The station's last upload in the LoTW membership database, as its text;
// "" when the callsign is not there or the database is not open.
QString LastLotWUploadLotW(const QString& callsign);

} // namespace CorvelModule
