#pragma once

// The award tracking window's layout as numbers (twips): the selected tab's
// grid fills the window's height above its filter (and detail) frame, at
// least a few rows high, the frames stack under it, and Config and Help sit
// above the tab control's bottom. Pure arithmetic in int and double.
namespace AwardWindowLayout {

struct Input {
    int tab = 0;           // 0 DXCC, 1 IOTA, 2 Marathon, 3 VUCC, 4 WAS, 5 WAZ, 6 WPX
    int border = 120;      // B
    int margin = 180;      // M
    int titlebar = 375;    // T
    double rowHeight = 0;  // R
    int height = 0;        // the window's outer height H
    int tabTop = 0;
    int frameLeft = 120, frameTop = 480, frameWidth = 10095;
    int gridTop = 240;
    int filterWidth = 9855, filterHeight = 1215;
    int detailHeight = 0;  // DXCC 1695, WAZ 2055
    int scrollHeight = 255;
    int keyFrameLeft = 10440, keyFrameWidth = 1215;
    int buttonHeight = 288;
};

struct Result {
    int tabWidth = 0, windowWidth = 0;
    int grow = 0; // how much taller the window must be (never shorter)
    int gridHeight = 0, filterTop = 0, frameHeight = 0, tabHeight = 0;
    int detailTop = -1, summaryTop = -1;      // DXCC and WAZ / DXCC
    int scrollTop = -1, scrollWidth = -1;     // WAS
    int configTop = 0, helpTop = 0;
};

// The places for a tab 0-6; false for another index (the buttons then stay).
bool Compute(const Input& in, Result& out);

// The outer height at which the tab's grid is the given number of rows
// high (in.height aside); 0 for an index that is no tab.
int HeightForRows(const Input& in, double rows);

} // namespace AwardWindowLayout
