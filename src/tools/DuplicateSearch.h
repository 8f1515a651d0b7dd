#pragma once

#include <QString>

#include <functional>

// The duplicate QSO search of the Log Page Display: QSOs sharing callsign,
// band and mode whose begin times lie within a range of minutes. In each
// group the first QSO in the display's order is kept (the others' items may
// first be merged into it) and the others get Select "Y"; the display then
// shows the selected QSOs. Nothing is deleted.
namespace CorvelModule {

// What the search reads from and shows in the window that starts it. The
// range and the merge option are read again for every group.
struct DuplicateSearchWindow {
    std::function<QString()> range; // minutes, 0-32767; anything else counts 0
    std::function<bool()> merge;
    std::function<void(const QString&)> caption;
    std::function<void(int permille)> progress;
};

// The range box's text as minutes: a whole number of 0-32767, else 0.
int DuplicateRangeMinutes(const QString& text);

// Runs the search in a BatchFrame (the caller holds the command lock): the
// Select "Y" marks of the whole log cleared, then one pass over the display
// with the pre-check table, a group query for each possible duplicate. The
// number of QSOs marked; -1 when the search did not run or failed (the marks
// written stay, the display keeps its filter).
qint64 FlagDuplicateQSOs(const DuplicateSearchWindow& window);

// The search's Abort: it stops after the QSO it is at.
void AbortDupCheck();
bool DupCheckAborted();

} // namespace CorvelModule
