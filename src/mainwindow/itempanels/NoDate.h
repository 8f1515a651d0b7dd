#pragma once

#include <QString>

namespace CorvelModule {

// True when the text reads (in the user's date forms) as exactly 4000-01-01
// 00:00:00, the value a date item holds when it holds no date; False for any
// other date, a time on that day, and a text that is no date.
bool IsFutureDate(const QString& text);

} // namespace CorvelModule
