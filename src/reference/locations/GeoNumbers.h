#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Number reading shared by the position and grid routines.
namespace GeoNumbers {

// Rounds to the nearest whole number, halves to the even one.
double RoundHalfEven(double x);

// A part of a position text as a decimal number in the operator's locale
// (or with a full stop), blanks and a sign allowed; none when it is empty or
// not a number.
std::optional<double> ReadDecimal(const QString& part);

// The same rounded to a whole number, halves to even; none outside the
// 16-bit range.
std::optional<qint16> ReadWhole(const QString& part);

} // namespace GeoNumbers
