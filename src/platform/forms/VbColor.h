#pragma once

#include <QColor>

namespace platform::forms {

// Colours are numbers red + 256*green + 65536*blue, as the rest of the program
// stores and compares them.
inline QColor toQColor(long colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF), static_cast<int>((colour >> 16) & 0xFF));
}

inline long fromQColor(const QColor& c) {
    return static_cast<long>(c.red()) + 256L * c.green() + 65536L * c.blue();
}

inline long rgb(int red, int green, int blue) { return red + 256L * green + 65536L * blue; }

} // namespace platform::forms
