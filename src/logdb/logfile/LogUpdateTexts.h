#pragma once

#include <QString>

// Texts shared by the log's schema and content updates.
namespace CorvelModule {

// Caption of the progress notices of the automatic update of an opened log.
inline const QString kAutomaticLogUpdateCaption = QStringLiteral("Automatic Log Update");
// An empty line between two parts of a message.
inline const QString kCrLf2 = QStringLiteral("\r\n\r\n");

} // namespace CorvelModule
