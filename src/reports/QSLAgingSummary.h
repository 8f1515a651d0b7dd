#pragma once

#include <QString>
#include <QStringList>

// The count of outstanding requests per tracked award that heads the QSL
// aging report: the progress cells holding "R" (requested) in the award
// progress tables of the open log, for the bands and modes the operator
// tracks. DXCC's block is always there; IOTA, VUCC, WAS and WPX follow their
// realtime tracking options, WAZ its own. The progress tables are read, never
// changed: each is read through recordsets opened beside the module's own,
// whose filter and position stay as they were.
namespace CorvelModule {

// One line of the summary: the label left-aligned in 30 characters (cut to
// them), the count right-aligned in 6.
QString AgingSummaryLine(const QString& label, qint64 count);

// The blocks in the order DXCC, IOTA, VUCC, WAS, WAZ, WPX, each followed by
// an empty line. A table the log does not hold counts 0 on every line. The
// state number (for the report's error log) follows each step when given.
QStringList QSLAgingSummaryLines(int* state = nullptr);

} // namespace CorvelModule
