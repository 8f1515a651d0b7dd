#include "mainwindow/CorvelMain.h"

void CorvelMain::buildLogPageFilters() {
    FilterFrame.move(2400, 60, 6000, 660);
    FilterSinceCmd.move(120, 240, 900, 315);
}

void CorvelMain::SetCustomSortDirection(int item, int direction) {
    if (item >= 0 && item <= 125)
        CustomSortDirection[item] = direction;
}

int CorvelMain::GetCustomSortDirection(int item) const {
    return item >= 0 && item <= 125 ? CustomSortDirection[item] : 0;
}

void CorvelMain::SetCustomSortField(int item) { CustomSortField = item; }

void CorvelMain::ResetLogPageFilterState() {
    for (int& direction : CustomSortDirection)
        direction = 0;
    CustomSortField = -1;
}
