#pragma once

// The Log Page Display filters on one QSO item's value that a Capture label's
// double-click applies: the expression in the filter language and the
// caption the display shows after "Filter: ". An empty expression is no
// filter (an item out of range, a value that is no number, a grid shorter
// than four characters).
#include <QString>

namespace CaptureFilters {

struct ItemFilter {
    QString expression;
    QString caption;
};

// A text value (quoted), a whole number, the 1 kHz step of a frequency in
// MHz, the four-character grid square. Item numbers run 0-125; another is
// reported under trace.
ItemFilter FilterWithString(int item, const QString& value, const QString& trace);
ItemFilter FilterWithNumber(int item, const QString& value, const QString& trace);
ItemFilter FilterWithFrequencyStep(int item, const QString& value);
ItemFilter FilterWithGrid(const QString& grid);

// Filters the Log Page Display (nothing for an empty filter).
void ApplyFilter(const ItemFilter& filter);

} // namespace CaptureFilters
