#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

#include <functional>

// The frame of a report that scans the Log Page Display once: its own cursor
// over the shown QSOs, "the Log Page Display contains no QSOs" when there is
// none, the file "<callsign> <name> <yyyy-mm-dd>.txt" in the report folder
// always replaced, the progress frame over the scan (its Abort does not stop
// it), and the file opened for the operator when it is complete. An error
// is logged under the trace name and leaves the partial file unopened.
namespace CorvelModule {

struct DisplayScan {
    // Run once the file is open, before the scan.
    std::function<void()> begin;
    // The report's heading, written after begin and before the scan, so that
    // a scan that fails leaves it in the file.
    std::function<QStringList(double now)> heading;
    // The fields `add` reads (by their names in the log table); only they
    // are read of each row. Empty: every field.
    QStringList fields;
    // One QSO, at the cursor's row (a QSO deleted behind the display is skipped).
    std::function<void(const dao::Recordset& qsos)> add;
    // The report's lines after the heading, given the time that names it.
    std::function<QStringList(double now)> lines;
    // The progress bar's tool tip; empty: "Progress of " + the name + " Report generation".
    QString toolTip;
};

void RunDisplayScanReport(const QString& name, const QString& trace, const DisplayScan& scan);

} // namespace CorvelModule
