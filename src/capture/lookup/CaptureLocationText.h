#pragma once

#include <QString>

namespace CaptureModule {

// A grid square as the Capture grid items hold it: up to 4 characters in
// upper case; longer, the field in upper case, the square's digits as they
// are and the subsquare in lower case; characters after the sixth dropped.
QString NormalizeGrid(const QString& text);
// The bearing of the other path: B + 180 up to 180, else B - 180 (a text
// that is no number counts as 0).
QString FlipBearing(const QString& bearing);
// An IOTA reference in its normal form (eu5 and eu-5 are EU-005); a text
// that is no reference of a continent with a number of 1-3 digits stays.
QString NormalizeIOTA(const QString& text);

} // namespace CaptureModule
