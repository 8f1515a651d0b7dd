// Fixed layouts placed from a table of anchors (see Anchors.h).
#include "platform/forms/Anchors.h"

#include "platform/forms/Control.h"

namespace platform::forms {

namespace {

// The near coordinate of a box along one axis.
double start(const Edge& e, double extent) {
    if (e.from != Edge::Far)
        return e.offset;
    const double at = extent - e.offset;
    return at > 0 ? at : 0;
}

// The box's extent along one axis, from its start and its far edge.
double span(double from, const Edge& e, double extent) {
    if (e.from == Edge::Size)
        return e.offset;
    const double to = e.from == Edge::Far ? extent - e.offset : e.offset;
    return to > from ? to - from : extent;
}

} // namespace

void ApplyAnchors(const std::vector<Anchor>& anchors, double clientWidth, double clientHeight) {
    for (const Anchor& a : anchors) {
        const double left = start(a.left, clientWidth);
        const double top = start(a.top, clientHeight);
        a.control.move(left, top, span(left, a.right, clientWidth), span(top, a.bottom, clientHeight));
    }
}

} // namespace platform::forms
