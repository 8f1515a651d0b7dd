// The QSL, Check Progress, my QTHs, Import QSOs and Export QSOs tabs, worked
// out in twips.
#include "mainwindow/shared/MainLayout.h"

namespace MainLayout {

// Computes sizes and positions from the measurements passed in and hands them back as plain
// values, touching no control itself. The QSL and my QTHs layouts start from the window size, give
// the grid the height that is left over, and enlarge the window when that is too little. The fixed
// tabs go the other way and derive the window from their lowest and reference controls, with
// FixedTabDesign supplying that input for tabs 2, 4 and 5.
QSLTabLayout LayOutQSLTab(const QSLTabInput& in) {
    QSLTabLayout out;
    const Twips b = in.border;
    out.windowHeight = in.windowHeight;
    out.windowWidth = in.windowWidth;

    // The grid leaves room below it, inside the queue frame, for the two
    // button rows and below the frame for the process frames.
    const Twips buttonRows = in.enableAllTop + in.enableAllHeight - in.addNeededTop;
    out.gridHeight = Rounded(double(in.windowHeight) - in.titlebar - in.tabTop - in.queueFrameTop -
                             in.processFrameHeight - 5.0 * b - in.gridTop - buttonRows);
    const Twips minimum = Rounded(4.5 * in.gridRowHeight);
    // The window grows by exactly the shortfall, so everything outside the grid keeps its room:
    // with rows 240 high the minimum is 1080, and a computed height of 900 adds 180. grownHeight
    // is set on this path alone.
    if (out.gridHeight < minimum) {
        out.windowHeight = in.windowHeight + (minimum - out.gridHeight);
        out.grownHeight = out.windowHeight;
        out.gridHeight = minimum;
    }

    out.addNeededTop = in.gridTop + out.gridHeight + b;
    out.enableAllTop = out.addNeededTop + in.addNeededHeight + 3 * b;
    out.queueFrameHeight = out.enableAllTop + in.disableAllHeight + b;
    out.processTop = in.queueFrameTop + out.queueFrameHeight + 105;
    out.tabHeight = out.processTop + in.processFrameHeight + static_cast<Twips>(1.5) * b;
    out.helpTop = out.tabHeight - 600;
    out.configTop = out.helpTop - 480;
    out.syncAllTop = out.configTop - 1080;

    out.minimumWidth = Rounded(double(in.addressFrameLeft) + in.addressFrameWidth + 2.5 * in.queueFrameLeft);
    if (out.windowWidth < out.minimumWidth) {
        out.windowWidth = out.minimumWidth;
        out.widenedWidth = out.windowWidth;
    }
    // Must follow the widening above, because the tab, queue frame, grid and button positions all
    // derive from the final width.
    out.tabWidth = out.windowWidth;
    out.queueFrameWidth = out.tabWidth - static_cast<Twips>(3.5) * in.queueFrameLeft;
    out.gridWidth = out.queueFrameWidth - 2 * in.gridLeft;

    // The navigation buttons, right-aligned, half a margin apart.
    out.navLeft[3] = out.queueFrameWidth - in.navWidth[3] - in.queueFrameLeft;
    // Runs downwards because each button is placed from its right neighbour. With a frame 9000
    // wide, buttons of 400 and a margin of 120, button 3 stands at 8480 and button 2 at 8480 - 400
    // - 60 = 8020.
    for (int i = 2; i >= 0; --i)
        out.navLeft[i] = out.navLeft[i + 1] - in.navWidth[i] - in.queueFrameLeft / 2;
    return out;
}

MyQTHsTabLayout LayOutMyQTHsTab(const MyQTHsTabInput& in) {
    MyQTHsTabLayout out;
    const Twips b = in.border;
    out.windowHeight = in.windowHeight;
    out.windowWidth = in.windowWidth;

    out.gridHeight = Rounded(double(in.windowHeight) - in.titlebar - in.tabTop - in.gridTop - 2.0 * b);
    const Twips minimum = Rounded(4.5 * in.gridRowHeight);
    if (out.gridHeight < minimum) {
        out.windowHeight = in.windowHeight + (minimum - out.gridHeight);
        out.grownHeight = out.windowHeight;
        out.gridHeight = minimum;
    }
    // The same two borders were subtracted for the grid above, so titlebar, tabTop and this height
    // add up to windowHeight, also after the window has grown.
    out.tabHeight = in.gridTop + out.gridHeight + 2 * b;

    out.minimumWidth = Rounded(double(in.ituBoxLeft) + in.ituBoxWidth + 3.0 * b);
    if (out.windowWidth < out.minimumWidth) {
        out.windowWidth = out.minimumWidth;
        out.widenedWidth = out.windowWidth;
    }
    out.tabWidth = out.windowWidth;
    out.gridWidth = out.tabWidth - static_cast<Twips>(2.5) * in.gridLeft;
    return out;
}

FixedTabLayout LayOutFixedTab(const FixedTabInput& in) {
    FixedTabLayout out;
    // For tab 4 with a border of 60 this gives 10560 + 288 + 120 = 10968.
    out.tabHeight = in.bottomTop + in.bottomHeight + in.margin;
    out.windowHeight = in.tabTop + in.titlebar + out.tabHeight + in.margin;
    out.windowWidth = in.referenceLeft + in.referenceWidth + static_cast<Twips>(2.5) * in.marginFrameLeft;
    out.tabWidth = out.windowWidth;
    return out;
}

// A tab number without a case gets the input as FixedTabInput constructs it, with the border
// unused.
FixedTabInput FixedTabDesign(int tab, qint16 border) {
    FixedTabInput in;
    const Twips b = border;
    switch (tab) {
    case 2: // "Recompute" under the award frames; "CQ WPX" the top-right frame
        in.bottomTop = 7140;
        in.bottomHeight = 288;
        in.margin = b;
        in.referenceLeft = 7320;
        in.referenceWidth = 3495;
        in.marginFrameLeft = 120;
        break;
    case 4: // "Start" under the import options
        in.bottomTop = 10560;
        in.bottomHeight = 288;
        in.margin = 2 * b;
        in.referenceLeft = 120;
        in.referenceWidth = 9495;
        in.marginFrameLeft = 120;
        break;
    case 5: // "Start" under the export progress
        in.bottomTop = 5880;
        in.bottomHeight = 288;
        in.margin = 2 * b;
        in.referenceLeft = 120;
        in.referenceWidth = 9495;
        in.marginFrameLeft = 120;
        break;
    default:
        break;
    }
    return in;
}

} // namespace MainLayout
