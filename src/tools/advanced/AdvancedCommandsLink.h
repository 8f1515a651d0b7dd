#pragma once

#include "common/Link.h"

#include <QList>
#include <QString>
#include <QStringList>

// The main window's commands that the advanced window's buttons start: the
// date, band, mode and contest filters of the Log Page Display (refining
// the filter in force when layeredFilter), and the Select updates, each
// asking its own question. The main window installs its own; until then the
// neutral bodies record the requests.
class AdvancedCommandsLink {
public:
    virtual ~AdvancedCommandsLink() = default;
    virtual void AdvancedFilterDateCmd_Click(bool layeredFilter) { dateFilters << layeredFilter; }
    virtual void FilterBandCmd_Click(bool layeredFilter) { bandFilters << layeredFilter; }
    virtual void FilterModeCmd_Click(bool layeredFilter) { modeFilters << layeredFilter; }
    virtual void AdvancedFilterContestCmd_Click() { ++contestFilters; }
    virtual void SetSelectInLogPageDisplayQSOs(const QString& value) { selectValues << value; }
    virtual void ResetSelectionCmd_Click(int index) { selectionResets << index; }

    QList<bool> dateFilters;
    QList<bool> bandFilters;
    QList<bool> modeFilters;
    int contestFilters = 0;
    QStringList selectValues;
    QList<int> selectionResets;
};
