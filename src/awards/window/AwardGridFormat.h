#pragma once

#include <QString>

#include <vector>

namespace platform::forms {
class DataGrid;
}

// The columns of an award tab's grid: which fields are shown, in which
// order, under which captions and how wide; every other field hidden.
namespace AwardGridFormat {

struct Column {
    int field;
    QString caption;
    // The longest text the field holds, in characters; 0 for the usual
    // (six for a key column, two for a status cell).
    int chars = 0;
};

// Shows the given columns in that order (every other one hidden), each as
// wide as its caption with three blanks or as its longest text in "A"s; the first
// `keyColumns` left-aligned, the others centred and showing a stored "F"
// as "C"; cells bold with "Display Progress in bold font", headings never.
void Format(platform::forms::DataGrid& grid, const std::vector<Column>& shown, int keyColumns);

// The grid's cells in bold or regular type; its column headings regular.
void SetCellWeight(platform::forms::DataGrid& grid, bool bold);

} // namespace AwardGridFormat
