#pragma once

#include <QString>
#include <functional>

// What a cell tip's rule knows of the pointed cell: its contents V (as the
// grid shows them), the row's callsign C, and the row's other cells by item
// ("" for a cell that cannot be read).
struct LogGridTipCell {
    int row = -1;
    QString V;
    QString C;
    std::function<QString(int item)> cell;
    QString U() const { return V.toUpper(); }
};

// The explanation of a QSL, online-service, award or LoTW-confirmation cell;
// false when the item is none of these. A rule may replace the contents
// shown in front (the dates that were never recorded).
bool QSLCellTipExplanation(int item, LogGridTipCell& cell, QString& explanation);
// The explanation of a descriptive, location or technical cell; false when
// the item has no rule here.
bool ItemCellTipExplanation(int item, const LogGridTipCell& cell, QString& explanation);
