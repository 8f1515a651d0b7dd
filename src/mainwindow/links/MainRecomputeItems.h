#pragma once

#include "reports/RecomputeItemsLink.h"

#include <QObject>

class CorvelMain;

namespace MainWindowLinks {

// The Recompute command's look at the current QSO's items: the item boxes'
// checks and marks, and the Log QSOs tab's panels. It answers the command's
// notices (reports/RecomputeItemNotices.h) while it is the link installed.
class MainRecomputeItems final : public RecomputeItemsLink {
public:
    explicit MainRecomputeItems(CorvelMain& main);
    bool ValidField(int item) override;
    bool FieldError(int item) override;

private:
    // Set: the warning mark, the label enabled and blue. Cleared: the
    // warning mark forgotten.
    void markWarning(int item, bool warning);
    // The entry panel the item lies on made visible (the further grid
    // squares' panel laid out again) and the diagnostic line written.
    void showFieldPanel(int item, const QString& why);
    CorvelMain& main_;
    QObject notices_;
};

} // namespace MainWindowLinks
