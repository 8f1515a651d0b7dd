#pragma once

#include <QString>

namespace platform::forms {
class FlexGrid;
}

// The band-mode detail of one CQ zone in a flex grid: rows 1-6 SSB ...
// DIGITAL, columns 1-10 160m ... 6m, row 0 and column 0 the headers.
namespace WAZStatusString {

// 11 columns and 7 rows, none fixed; the headers in the window's
// background colour, the columns as wide as "AAAAA" and centred, the grid
// sized to them; the data cells bold or not.
void FormatGrid(platform::forms::FlexGrid& grid, bool bold);

// Paints a zone's status string: "W" in red, "Q" and "R" in blue, "C" and
// "V" in black, anything else empty; the unconfirmed cells that a sought
// mode, band or band-mode award still needs on a white background. An
// empty or blank string leaves every cell blank and white.
void UpdateGrid(platform::forms::FlexGrid& grid, const QString& bandModes);

} // namespace WAZStatusString
