#include "awards/window/AwardWindowLayout.h"

#include <cmath>

namespace AwardWindowLayout {

namespace {
int nearest(double v) { return static_cast<int>(std::nearbyint(v)); } // half to even
} // namespace

bool Compute(const Input& in, Result& out) {
    if (in.tab < 0 || in.tab > 6)
        return false;
    const int b = in.border;
    const bool detail = in.tab == 0 || in.tab == 5;
    const bool was = in.tab == 4;
    const int k = detail ? 7 : 6;
    const double rows = was ? 4.25 : 3.25;
    out.tabWidth = in.frameWidth + in.frameLeft + in.margin / 2;
    out.windowWidth = in.keyFrameWidth + in.keyFrameLeft + in.margin;
    if (was)
        out.scrollWidth = in.filterWidth + 30;
    double available = double(in.height - in.titlebar) - in.tabTop - in.frameTop - in.filterHeight;
    if (detail)
        available -= in.detailHeight;
    double grid = available - double(k) * b;
    if (was)
        grid -= 1.25 * in.scrollHeight;
    // Plain ints (kept (b): a window taller than 32767 twips, about 2200
    // pixels, would overflow 16-bit heights, stop every layout with an error
    // report and leave its grid unfitted; it is laid out like any other).
    int g = nearest(grid);
    const int minimum = nearest(in.rowHeight * rows);
    out.grow = 0;
    if (g < minimum) {
        out.grow = minimum - g;
        g = minimum;
    }
    out.gridHeight = g;
    double gap = b;
    if (in.tab == 1)
        gap = 5.0 * b;
    else if (was)
        gap = b + 1.25 * in.scrollHeight;
    out.filterTop = nearest(g + in.gridTop + gap);
    if (was)
        out.scrollTop = nearest(out.filterTop - 1.5 * in.scrollHeight);
    if (detail) {
        out.detailTop = in.filterHeight + out.filterTop + b;
        if (in.tab == 0)
            out.summaryTop = out.detailTop + 2 * b;
        out.frameHeight = out.detailTop + in.detailHeight + b;
    } else if (in.tab == 1) {
        out.frameHeight = out.filterTop + in.filterHeight - 3 * b;
    } else {
        out.frameHeight = out.filterTop + in.filterHeight + b;
    }
    out.tabHeight = out.frameHeight + in.frameTop + b;
    out.configTop = nearest(out.tabHeight - 2.5 * in.buttonHeight);
    out.helpTop = out.configTop - in.buttonHeight - 240;
    return true;
}

int HeightForRows(const Input& in, double rows) {
    Result out;
    if (!Compute(in, out))
        return 0;
    // The grid the height gives, before the few rows' minimum raised it.
    const int natural = out.gridHeight - out.grow;
    return in.height + nearest(in.rowHeight * rows) - natural;
}

} // namespace AwardWindowLayout
