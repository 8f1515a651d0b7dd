/*
 * Keeps the text twice: as UTF-8 for what(), unchanged for description().
 */
#include "platform/core/Error.h"

namespace platform {

Error::Error(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

} // namespace platform
