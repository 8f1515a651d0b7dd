#pragma once

namespace platform::forms {
class DataGrid;
}

// The my QTHs tab's grid of myQTHs: its columns as the operator arranged
// them (section "QTH" of the program's settings).
namespace CorvelModule {

// Lays out the grid's columns: each at its stored position ("QTHFieldOrder"
// followed by the column, default its own place), as wide as stored
// ("QTHColumnWidth", default the heading's width, at most three quarters of
// the grid), right-aligned and shown; the column of item 19 hidden; the grid
// scrolled to the left-most column.
void FormatQTHGrid(platform::forms::DataGrid& grid);
// True while FormatQTHGrid runs (its column moves and resizes are its own).
bool FormattingQTHGrid();
// The column at the smallest display position (the lower column on a tie).
int FindLeftMostQTHColumn(const platform::forms::DataGrid& grid);
// Stores each column's display position ("QTHFieldOrder" followed by the column).
void SaveQTHOrder(const platform::forms::DataGrid& grid);
// Stores each column's width in twips ("QTHColumnWidth" followed by the column).
void SaveQTHGridColumnWidths(const platform::forms::DataGrid& grid);

} // namespace CorvelModule
