#pragma once

#include "common/Link.h"

#include <QString>
#include <vector>

// What the log report asks of the main window: the log grid's shown columns
// (the progress frame that stands in the place of the tabs while a report
// runs is told through ReportProgressNotices.h). The neutral body reports
// every item, in item order, left aligned and as wide as its caption or text
// size.
class LogReportLink {
public:
    struct Column {
        int item = 0;
        QString caption;
        // Characters, and 0 left, 1 right, 2 centre.
        int width = 0;
        int alignment = 0;
        // The grid's number format of the column ("  0.000"); for FREQ_RX
        // that of the Freq column.
        QString numberFormat;
    };

    virtual ~LogReportLink() = default;
    // The columns the log grid shows, in their display order.
    virtual std::vector<Column> ShownColumns();
};
