#pragma once

#include <QObject>

// The advanced filter window's saved filters and sorts changed, told to the
// Log Page Display that keeps them: SQL filter index's expression or
// caption or its Filter button, advanced sort slot's items (its text is built from them), the
// selected slot. The main window connects to these signals while it exists;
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
};

AdvancedFilterNotices& advancedFilterNotices();
