#pragma once

#include "reports/RecomputeItemsLink.h"

class CorvelMain;

namespace MainWindowLinks {

// The Recompute command's look at the current QSO's items: the item boxes'
// checks and marks, and the Log QSOs tab's panels.
class MainRecomputeItems final : public RecomputeItemsLink {
public:
    explicit MainRecomputeItems(CorvelMain& main) : main_(main) {}
    bool ValidField(int item) override;
    bool FieldError(int item) override;
    void SetNonCriticalFieldError(int item, bool warning) override;
    int ShowFieldPanel(int item) override;

private:
    CorvelMain& main_;
};

} // namespace MainWindowLinks
