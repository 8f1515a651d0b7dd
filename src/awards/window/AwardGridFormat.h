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
};

// Shows the given columns in that order (every other one hidden), each as
// wide as its caption with three blanks or as its longest text; the first
// `keyColumns` left-aligned, the others centred and showing a stored "F"
// as "C"; cells bold with "Display Progress in bold font", headings never.
void Format(platform::forms::DataGrid& grid, const std::vector<Column>& shown, int keyColumns);

// The grid's cells in bold or regular type; its column headings regular.
void SetCellWeight(platform::forms::DataGrid& grid, bool bold);

} // namespace AwardGridFormat
