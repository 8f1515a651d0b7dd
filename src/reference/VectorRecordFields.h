#pragma once

#include "platform/dao/Recordset.h"

// Location items of a QSO row derived from one another. Both work on the
// recordset's current row, which the caller has put into edit mode and
// saves; the distance and azimuth items are left as they are.
namespace CorvelModule {

// With a valid GRIDSQUARE: LAT and LON become the centre of the square
// (where they differ from it).
void UpdateVectorRecordFieldsFromGrid(dao::Recordset& qsos);
// With a valid LAT and LON: GRIDSQUARE becomes the six-character square
// of that point.
void UpdateVectorRecordFieldsFromLatLon(dao::Recordset& qsos);

} // namespace CorvelModule
