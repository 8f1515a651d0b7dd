#pragma once

#include <QObject>

// The advanced filter window's saved filters and sorts changed, told to the
// Log Page Display that keeps them: SQL filter index's expression or
// caption or its Filter button, advanced sort slot's items (its text is built from them), the
// selected slot; and the Log Page Display's commands that the window's
// filter and Select buttons start. The main window connects to these signals while it exists;
// one notifier serves the program. Slots do not yield.
class AdvancedFilterNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void sqlFilterChanged(int index);
    void sqlCaptionChanged(int index);
    // SQL filter index applied to the Log Page Display, ANDed with the
    // active filter when refine.
    void sqlFilterApplied(int index, bool refine);
    void advancedSortChanged(int slot);
    void advancedSortSelected(int slot);
    // The date, band, mode and contest filters of the Log Page Display
    // (refining the filter in force when layeredFilter), and the Select
    // updates, each asking its own question.
    void dateFilterRequested(bool layeredFilter);
    void bandFilterRequested(bool layeredFilter);
    void modeFilterRequested(bool layeredFilter);
    void contestFilterRequested();
    void selectSetRequested(const QString& value);
    void selectionResetRequested(int index);
};

AdvancedFilterNotices& advancedFilterNotices();
