#pragma once

#include "common/Settings.h"

namespace testsupport {

// A stored default QTH (the centre of FN42), so that a start-up does not ask
// for the station's grid square.
inline void SaveDefaultQTHSettings() {
    const QString app = QStringLiteral("Varnoke"), section = QStringLiteral("QTH");
    const std::pair<const char*, const char*> keys[] = {{"LatDeg", "42"}, {"LatMin", "30"}, {"LatSec", "0"},
                                                        {"LatSign", "-1"}, {"LonDeg", "71"}, {"LonMin", "0"},
                                                        {"LonSec", "0"},   {"LonSign", "-1"}};
    for (const auto& [key, value] : keys)
        Common::SaveSetting(app, section, QString::fromLatin1(key), QString::fromLatin1(value));
}

} // namespace testsupport
