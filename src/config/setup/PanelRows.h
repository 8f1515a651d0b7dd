#pragma once

#include <array>

namespace CorvelModule {

// The last row of the two-column arrangement of the Log QSOs tab's panels
// (twips): the QSO panel with the first shown panel beside it, then the
// shown panels in pairs in index order, each row as high as its taller
// member and the rows a border apart.
struct PanelRow {
    double top = 0;
    double height = 0;
};
PanelRow PredictLastPanelRow(double qsoTop, double qsoHeight, int border, const std::array<double, 8>& heights,
                             const std::array<bool, 8>& shown);

} // namespace CorvelModule
