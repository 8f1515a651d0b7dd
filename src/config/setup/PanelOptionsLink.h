#pragma once

#include "common/Link.h"

#include <array>

// What the configuration's options for the main window's Log QSOs tab read
// of the main window: the measures of its layout. What the options tell the
// main window to do goes through ConfigNotices. The main window implements
// it; until it is installed (and while there is no main window) the
// measures are empty.
class PanelOptionsLink {
public:
    virtual ~PanelOptionsLink() = default;

    // What the main window's Log QSOs tab measures (twips).
    struct PanelArea {
        bool logQSOsShown = false; // the window is visible and shows its Log QSOs tab
        double windowHeight = 0;
        double screenHeight = 0;
        double logGridTop = 0;
        double logGridHeight = 0;
        double rowHeight = 0;
        double sortFrameTop = 0;
        int border = 120;
        double panelAreaHeight = 0; // bottom of the panels at the last layout
        double qsoPanelTop = 0;
        double qsoPanelHeight = 0;
        std::array<double, 8> panelHeights{};
        // Which item panels are shown.
        std::array<bool, 8> panelShown{};
        // The window state (0 normal, 1 minimised, 2 maximised).
        int windowState = 0;
        // The tops of the grid-2 and region item boxes.
        double grid2BoxTop = 0;
        double regionBoxTop = 0;
        // The QSL key frame's neighbours: the QSL panel and the panel
        // selectors' frame.
        double qslPanelTop = 0;
        double qslPanelLeft = 0;
        double qslPanelWidth = 0;
        double panelSelectorsLeft = 0;
        double panelSelectorsWidth = 0;
    };
    // The measures; with storedHeights the panels first take the heights the
    // window keeps for them (as a two-column layout gives them).
    virtual PanelArea MeasurePanelArea(bool storedHeights) {
        (void)storedHeights;
        return {};
    }
};
