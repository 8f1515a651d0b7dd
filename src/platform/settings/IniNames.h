#pragma once

// Internal to the settings layer: how names are kept in the INI files.
//
// QSettings treats "/" and "\" in names as group separators, so those two and
// "%" (the escape itself) are written as %2F, %5C and %25. An encoded name
// therefore never holds "%" followed by anything but those escapes, which
// leaves names beginning with "%" free for the layer's own markers.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::ini {

// A key present in every group that stands for a registry key, so that an
// empty key still exists.
inline const QString kKeyMarker = QStringLiteral("%key");
// The stored name of a registry key's unnamed default value.
inline const QString kDefaultValue = QStringLiteral("%default");

QString encodeName(const QString& name);
QString decodeName(const QString& encoded);
bool isMarker(const QString& encoded);

// The stored (encoded) name among candidates that matches wanted without
// regard to case; an exact match wins over others.
std::optional<QString> findName(const QStringList& encodedCandidates, const QString& wanted);

// Encoded names as they are in the file → decoded names, markers left out.
QStringList decodedNames(const QStringList& encoded);

// Throws platform::Error 75 when the settings could not be written.
void syncOrThrow(QSettings& settings);

} // namespace platform::ini
