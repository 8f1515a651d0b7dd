#pragma once

#include <functional>

// Whether the Log Page Display's row-change work (the lookup that follows a
// move of its current row, run once the rows stop moving) is still to run.
// The window that runs it answers: the main window installs its answer for
// its lifetime; false while none is installed. The log's code that starts
// from the current QSO as that work leaves it waits on it.
namespace RowChangeWork {

void setPendingQuery(std::function<bool()> query);
bool pending();

} // namespace RowChangeWork
