#pragma once

#include <QString>

// Rules of the online services that the ADIF export applies to every record;
// the online area's uploads use the same ones.
namespace LOTW {
// LoTW takes the propagation mode (an empty one too).
bool LoTWAcceptsPropMode(const QString& propMode);
} // namespace LOTW

namespace eQSL {
// The EQSL_AG value of a QSO from its eQSL membership and received statuses
// (compared exactly): "U" unless the card was received ("Y" or "V"); then
// "Y" for an Authenticity Guaranteed member ("A"), "N" for a member that is
// not ("Y"), and "U" when nothing is known.
QString GetEQSLAGValue(const QString& membership, const QString& received);
} // namespace eQSL
