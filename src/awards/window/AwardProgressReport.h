#pragma once

#include <QString>
#include <QStringList>

namespace platform::forms {
class DataGrid;
}

// The text report of an award tab: the rows its grid shows, with the shown
// columns in their order, after a head naming the panel's band, mode and
// ticked statuses. Written as "<report folder>/<own call> <award> Progress
// <yyyy-mm-dd>.txt" and opened.
namespace AwardProgressReport {

struct Request {
    QString award;        // "WAZ"
    QString panel;        // "WAZ Award Progress Filter"
    QString entries;      // "CQ zones"
    QStringList head;     // "Band: 20M", "Mode: MIXED", ...
    QStringList statuses; // the ticked boxes' captions
};

// Nothing ticked or nothing shown: the operator is told and nothing is
// written ("" back). Else the pathname written.
QString Write(const platform::forms::DataGrid& grid, int rows, const Request& request);

// The WAS, WPX and IOTA progress table report: the keys of the rows the tab shows,
// one numbered line each ("   " + number in four + ": " + key), under the
// panel's band or mode and its ticked statuses, written as "<report
// folder>/<own call> <award> Progress <yyyy-mm-dd>.txt" (replaced) and opened.
// Nothing ticked or nothing shown: the operator is told and nothing is
// written. Other failures are logged under trace.
struct KeyListRequest {
    QString award;        // "WAS"
    QString keyField;     // "STATE"
    QString entries;      // "WAS States"
    QString band, mode;   // the panel's selector texts
    QStringList statuses; // the ticked boxes' captions
    QString trace;        // "WASModule.GenerateWASProgressTableReport"
    // IOTA: lines in place of the band or mode line, lines after the status
    // line, and a field written after each key ("  " + the group's name).
    QStringList head, afterStatus;
    QString nameField;
};
void WriteKeyList(const KeyListRequest& request);

} // namespace AwardProgressReport
