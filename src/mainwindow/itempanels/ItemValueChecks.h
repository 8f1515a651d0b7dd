#pragma once

#include "logdb/ItemNumbers.h"
#include "logdb/qso/QSLStatusRank.h"

#include <QString>
#include <QtGlobal>

// Judging and reading item values: the accepted propagation modes, the
// stronger QSL-received status (QSLStatusRank.h) and the tolerant
// text-to-number conversions that never fail (ItemNumbers.h).
namespace CorvelModule {

// One of the 20 ADIF propagation mode codes (letter case ignored, blanks
// not removed); the empty text is not one.
bool ValidPropMode(const QString& propMode);

} // namespace CorvelModule
