#pragma once

#include <QString>

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace lotwsynctest {
inline QString s(const char* text) { return QString::fromUtf8(text); }
} // namespace lotwsynctest
