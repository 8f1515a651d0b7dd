// The reactions of the QSL and confirmation status selectors and of the
// location selectors to a choice (run inside the selector click reaction).
// Each item's own rules come with the QSL status and location panels; until
// then a choice sets the item and nothing around it.
#include "mainwindow/CorvelMain.h"

void CorvelMain::QSLStatusComboReaction(int item, int& state) {
    Q_UNUSED(item);
    Q_UNUSED(state);
}

void CorvelMain::MarathonLowRiskRule(int item) { Q_UNUSED(item); }

void CorvelMain::LocationComboReaction(int item, qint16 theDXCC, int& state) {
    Q_UNUSED(item);
    Q_UNUSED(theDXCC);
    Q_UNUSED(state);
}
