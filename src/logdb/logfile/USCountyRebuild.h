#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

namespace CorvelModule {

// The last content steps of the migration for the QSO being edited on the
// pass recordset: the US county item rebuilt as "ST,County", then the
// subdivision invalidity marks. Sets subdivisionAlert when the QSO keeps an
// invalid subdivision that the operator should look at.
void RebuildUSCountyAndCheckSubdivisions(dao::Recordset& qso, qint16 entityCode, const QString& entityCodeText,
                                         bool& subdivisionAlert);

} // namespace CorvelModule
