#pragma once

namespace dao {
class Recordset;
}

// Keeping a QSO row's GRIDSQUARE, LAT, LON, ANT_AZ and DISTANCE (kilometres)
// consistent. The caller has started the row's edit and stores it afterwards.
namespace CorvelModule {

// LAT and LON from the row's grid square (emptied without one), then azimuth
// and distance from the row's myQTH for its antenna path. While the log holds
// myQTHs a row without a known myQTH gets DISTANCE 0 and ANT_AZ -1; in a log
// without myQTHs the default QTH is the station.
void UpdateVectorRecordFieldsFromGrid(dao::Recordset& qso);
// GRIDSQUARE (six characters) from valid LAT and LON (emptied otherwise),
// then azimuth and distance from the row's myQTH, or the default QTH.
void UpdateVectorRecordFieldsFromLatLon(dao::Recordset& qso);

} // namespace CorvelModule
