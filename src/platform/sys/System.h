#pragma once

#include <QString>

namespace platform::sys {

// Blocks the calling thread (no events are processed).
void sleepMs(int milliseconds);

// The environment variable's value, or the empty text when unset.
QString environment(const QString& name);

// The login name of the user running the program.
QString userName();

// This machine's host name.
QString hostName();

// The character set of the program's locale, as the system names it
// ("UTF-8"): what stands here for a Windows locale's ANSI code page.
QString localeCodeset();

} // namespace platform::sys
