#pragma once

#include <QString>

// The QSO numbers of the open log (item APP_Varnoke_QSO_NUMBER): every QSO
// added takes one no other QSO of the log holds.
namespace CorvelModule {

// The highest QSO number the open log holds, read from the end of its QSO
// number index (no row is read); false when no QSO holds a number.
bool HighestQSONumber(qint64& highest);

// The number the next QSO added to the open log takes, from the text of the
// log's counter (the setting LastQSONumber): the counter plus one, raised
// above the highest number the log holds, so that a counter that lags behind
// the log (an older log, a file another program wrote) or that does not read
// as a number never gives a number twice; a counter that does not read, with
// no number in the log, gives 1. -1 when no 32-bit number is left above the
// highest one. counterRead, when given, tells whether the counter read as a
// 32-bit number with room for one more.
qint64 NextQSONumber(const QString& counter, bool* counterRead = nullptr);

} // namespace CorvelModule
