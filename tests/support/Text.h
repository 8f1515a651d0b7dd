#pragma once

#include <QString>

namespace testsupport {

// A text from a UTF-8 literal: u("Brändö").
inline QString u(const char* s) { return QString::fromUtf8(s); }
// The same, for tests dense with literals: q("Configuration").
inline QString q(const char* s) { return QString::fromUtf8(s); }

} // namespace testsupport
