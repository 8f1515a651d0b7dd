#pragma once

#include "common/Link.h"

#include <QString>
#include <optional>
#include <utility>

// Latitudes, longitudes, grid squares and distances, as the content
// migration of the log reads and writes them (texts as the log keeps them).
// The reference data installs its own; until then nothing is a grid square
// and no text reads as a place.
class GeographyLink {
public:
    virtual ~GeographyLink() = default;

    // A 4-, 6- or 8-character Maidenhead locator.
    virtual bool IsGridSquare(const QString& text) {
        (void)text;
        return false;
    }
    // The centre of the square: its latitude and longitude texts.
    virtual std::pair<QString, QString> GridCenter(const QString& grid) {
        (void)grid;
        return {};
    }
    // The six-character square of the place the texts give ("" out of
    // range); none when either text cannot be read.
    virtual std::optional<QString> GridSquareAt(const QString& latitude, const QString& longitude) {
        (void)latitude;
        (void)longitude;
        return std::nullopt;
    }
    // The distance from a myQTH to the place along the antenna path ("S"
    // short, "L" long), in the unit of the distance option; none when the
    // place cannot be read or there is no path.
    virtual std::optional<double> PathDistance(const QString& myLatitude, const QString& myLongitude,
                                               const QString& latitude, const QString& longitude,
                                               const QString& antennaPath) {
        (void)myLatitude;
        (void)myLongitude;
        (void)latitude;
        (void)longitude;
        (void)antennaPath;
        return std::nullopt;
    }
};
