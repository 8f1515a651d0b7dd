#pragma once

#include <QObject>
#include <QString>

// What the Recompute command tells the main window about the current QSO's
// items as it checks them before it starts (RecomputeItemsLink.h asks the
// checks): an item's warning mark set or forgotten, and the entry panel of a
// marked item made visible, with the reason the diagnostic line gives
// (": invalid field in ", ": fielderror in "). The main window answers while
// it serves the recompute's link. One notifier serves the program
// (recomputeItemNotices()); connections are direct.
class RecomputeItemNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // Set: the warning mark, the label enabled and blue. Cleared: the
    // warning mark forgotten.
    void itemWarningMarked(int item, bool warning);
    // The entry panel the item lies on made visible (the further grid
    // squares' panel laid out again) and the diagnostic line "enabling panel"
    // written; nothing for an item of no entry panel.
    void itemPanelShown(int item, const QString& why);
};

RecomputeItemNotices& recomputeItemNotices();
