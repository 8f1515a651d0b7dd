#pragma once

#include <QSizeF>
#include <utility>
#include <vector>

class QWidget;

// Twip designs shown in a font wider than the one they were drawn for.
namespace platform::forms {

// A place of a design: its row, left edge and width (twips), whether it is a
// caption (a label, check box or option that reaches the next control of its
// row), the width its text needs (twips; 0 for a box), and where its room
// ends when no control of its row follows it (0: at its own right edge).
struct DesignPlace {
    int row = 0;
    double left = 0;
    double width = 0;
    bool caption = false;
    double needed = 0;
    double end = 0;
};

// The design's columns spread by the smallest factor, never below 1, that
// gives every text the room it needs. The captions of a row between two other
// controls form a run (captions at one left edge are alternatives sharing a
// place); each caption of a run and those after it fit between its design
// left edge and the run's end. Any other place with a text fits between its
// left edge and the next place of its row.
struct SpreadDesign {
    double spread = 1;
    // Per place, in the order given: its left edge and width. Every left edge
    // and width is the design's, spread, except that a caption starts where
    // the one before it in its run needs to end when that lies further right
    // and reaches the next caption of its run or the run's end, and any other
    // place is at least as wide as its text needs.
    std::vector<std::pair<double, double>> placed;
};
SpreadDesign spreadDesignColumns(const std::vector<DesignPlace>& places);

// Fits the twip design of the controls in a container (a window's client
// area) to the font they are drawn in. A frame whose caption is taller than
// the room its design leaves above its controls grows by the difference, its
// controls moving down with it. Then the columns spread: every control of the
// container, of its frames, pictures and tab pages, hidden ones too, is a
// place of its container's rows (controls whose heights overlap by half the
// taller one's share a row); a label, check box or option with a text is a
// caption, a button or frame needs the room for its text; the room of the
// last place of a row ends at its container's right edge. Every control is
// moved to its spread place (its top and height kept) and the factor
// returned; sizing the window is left to the caller. A control whose width
// follows its content (a grid sized to its columns) can be given the width
// it will take (twips) in widths.
double fitDesignToFont(QWidget* container, const std::vector<std::pair<QWidget*, double>>& widths = {});

// The right and bottom edges (twips) of the farthest shown controls of a
// container, with a margin beyond them: the client size that holds them all.
QSizeF controlsExtent(QWidget* container, double margin = 120);

} // namespace platform::forms
