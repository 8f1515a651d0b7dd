#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform::forms {
class FlexGrid;
}

// The band-by-mode detail grid of one DXCC status string: 12 columns (the
// mode captions, then 160 m to 2 m) by 5 rows (the band captions, then
// phone, CW, digital and the digital mode family).
namespace StatusString {

// The band caption of a band field 3-13 ("160M" ... "2M"), "" otherwise.
QString BandProgressName(qint16 bandField);

// Lays the grid out: its size, the band and mode captions on the window's
// background, and the data cells bold or not.
void FormatGrid(platform::forms::FlexGrid& grid, bool bold);
// The width the layout gives the grid (twips): its first column and eleven
// band columns of five letters of the window's font with room to spare.
double GridWidth(const platform::forms::FlexGrid& grid);

// The layout the award detail grids share: the captions of the data columns
// in row 0 and of the data rows in column 0, on the window's background;
// each data column five letters of the window's font wide and centred; the
// grid as high as heightFactor x its first row's height x its rows and as
// wide as its first column and 1.2 x its data columns; the data cells bold
// or not.
void LayOutGrid(platform::forms::FlexGrid& grid, const QStringList& columnCaptions, const QStringList& rowCaptions,
                double heightFactor, bool bold);
// The window's background colour, for the header cells.
long WindowBackColour(const platform::forms::FlexGrid& grid);

// Paints a status string into a laid-out grid: "W" red, "R" blue, "F" as
// "C", "V", "E", "B" and "M" black; white marks the pursued modes and bands
// on which nothing is confirmed (and the family row wherever digital is
// needed while a family is configured); an empty string is needed
// everywhere. Runs no pending events: its callers are handlers that hold
// no command lock.
void UpdateGrid(platform::forms::FlexGrid& grid, const QString& status, const QString& family);

} // namespace StatusString
