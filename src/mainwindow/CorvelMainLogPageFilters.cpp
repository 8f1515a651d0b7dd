/*
 * Lays out the filter controls and keeps the custom sort's field and one direction per item.
 * Directions exist for items 0 to 125: a write outside that range is dropped and a read gives 0,
 * the value the reset also stores.
 */
#include "mainwindow/CorvelMain.h"

#include "common/ErrorLog.h"

void CorvelMain::buildLogPageFilters() {
    FilterFrame.move(2400, 60, 6000, 660);
    FilterSinceCmd.move(120, 240, 900, 315);
    FilterField.move(1140, 240, 2400, 315);
}

void CorvelMain::SetCustomSortDirection(int item, int direction) {
    if (item >= 0 && item <= 125)
        CustomSortDirection[item] = direction;
}

int CorvelMain::GetCustomSortDirection(int item) const {
    return item >= 0 && item <= 125 ? CustomSortDirection[item] : 0;
}

void CorvelMain::SetCustomSortField(int item) { CustomSortField = item; }

void CorvelMain::SelectFilterTextbox() {
    try {
        FilterField.setFocus();
        // The length counts from the start, so 0 plus the text's size selects the whole text.
        FilterField.setSelStart(0);
        FilterField.setSelLength(static_cast<int>(FilterField.text().size()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SelectFilterTextbox"));
    }
}

void CorvelMain::ResetLogPageFilterState() {
    for (int& direction : CustomSortDirection)
        direction = 0;
    CustomSortField = -1;
}
