#pragma once

#include <QString>

// The LoTW and eQSL membership databases.
namespace CorvelModule {

// "Y" when the callsign is a LoTW participant whose last upload is recent
// enough; "" when not or when the LoTW membership database is not open.
QString QSLsViaLotW(const QString& callsign, const QString& qsoDate);
// "A" when the callsign is an eQSL Authenticity Guaranteed member; "" when
// not or when that database is not open.
QString QSLsViaeQSL(const QString& callsign);

} // namespace CorvelModule
