#pragma once

class Capture;

// The Capture window's design apart from its places: what each control
// tells the operator and the order the Tab key takes them in.
namespace CaptureDesign {

// The controls' tool tips.
void SetToolTips(Capture& w);
// The Tab order: the entry boxes in the design's reading order, then the
// buttons.
void SetTabOrder(Capture& w);

} // namespace CaptureDesign
