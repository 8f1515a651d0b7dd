#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The Log Page Display's rows narrowed by a further filter (its literals
// bound) and ordered as asked, opened beside the display, which stays as it
// is.
namespace CorvelModule {

dao::Recordset OpenDisplayChild(const QString& extraFilter, const QString& sort = QString());

} // namespace CorvelModule
