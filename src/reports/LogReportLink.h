#pragma once

#include "common/Link.h"

#include <QString>
#include <vector>

// What the log report asks of the main window: the log grid's shown columns
// and the progress frame that stands in the place of the tabs while the
// report runs. The neutral bodies report every item, in item order, left
// aligned and as wide as its caption or text size, and show no progress.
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
    // The progress frame shown for a report of this many QSOs, its bar set
    // to a share of 1000, and the frame hidden again (the tabs back).
    void ShowLogReportProgress(int qsoCount) {
        ShowReportProgress(QStringLiteral("Generating Log Report (") + QString::number(qsoCount) +
                               QStringLiteral(" QSOs)"),
                           QStringLiteral("Progress of Log Report generation"));
    }
    virtual void SetLogReportProgress(int permille) { (void)permille; }
    void HideLogReportProgress() { HideReportProgress(); }
    // The same frame for any long report: its caption and the bar's tool
    // tip, the frame in the place of the hidden tab control; hidden again
    // with the tabs back on the tab that was shown before. The neutral
    // bodies keep what they were given.
    virtual void ShowReportProgress(const QString& caption, const QString& toolTip) {
        shownCaption = caption;
        shownToolTip = toolTip;
        reportProgressShown = true;
    }
    virtual void HideReportProgress() { reportProgressShown = false; }

    QString shownCaption;
    QString shownToolTip;
    bool reportProgressShown = false;
};
