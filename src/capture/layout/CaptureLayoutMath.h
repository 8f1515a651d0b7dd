#pragma once

#include <QtGlobal>

namespace CaptureModule {

// The quantities of one Capture layout that follow from the window's height
// (all in twips), with the design geometry as defaults.
struct CaptureGeometry {
    double callsignTop = 120;
    double callsignHeight = 315;
    double rowHeight = 360;
    double lookupHeight = 288;
    double rowGap = 45;
    double hiddenFrameTop = 0;
    double hiddenFrameHeight = 7245;
};

struct CaptureLayoutQuantities {
    qint32 minHeight = 0;
    qint32 maxHeight = 0;
    qint32 lookupTop = 0;
    qint32 lastQSOTop = 0;
    qint32 bottomSectionTop = 0;
    // Row places, row 1's included, between the callsign's top and the
    // bottom section (0-18).
    int lastEnabledRow = 0;
};

// Rounds to the nearest whole twip, a half going to the even neighbour.
qint32 RoundTwips(double value);
CaptureLayoutQuantities CaptureLayoutFor(double height, int nonClientHeight, bool lastQSOShown,
                                         const CaptureGeometry& geometry = {});

} // namespace CaptureModule
