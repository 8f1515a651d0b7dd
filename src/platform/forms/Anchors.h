#pragma once

#include <vector>

namespace platform::forms {

class Control;

// One coordinate of a control's box (twips), measured from the near edge of
// its container's client area (the left or the top), in from its far edge
// (the right or the bottom), or, for the right and the bottom, as the
// control's own width or height.
struct Edge {
    enum From { Near, Far, Size };
    From from = Near;
    double offset = 0;
};
inline Edge nearEdge(double offset) { return {Edge::Near, offset}; }
inline Edge farEdge(double offset) { return {Edge::Far, offset}; }
inline Edge extent(double twips) { return {Edge::Size, twips}; }

// Where a control of a fixed layout stands: its four edges.
struct Anchor {
    Control& control;
    Edge left;
    Edge top;
    Edge right;
    Edge bottom;
};

// A control that keeps its box (twips) in its container, whatever the
// container's size.
inline Anchor fixedBox(Control& control, double left, double top, double width, double height) {
    return {control, nearEdge(left), nearEdge(top), extent(width), extent(height)};
}
// A control that fills its container's client area.
inline Anchor filling(Control& control) { return {control, nearEdge(0), nearEdge(0), farEdge(0), farEdge(0)}; }

// Places every control of the table in a client area of the width and the
// height given. A left or top measured from the far edge that would fall
// before the near edge stands at the near edge; a width or height between
// two edges that would not be positive is the whole client width or height.
void ApplyAnchors(const std::vector<Anchor>& anchors, double clientWidth, double clientHeight);

} // namespace platform::forms
