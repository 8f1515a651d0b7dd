#pragma once

#include <QString>
#include <QStringList>

// Comma-separated rows as spreadsheets and web services write them.
namespace Common {

// The fields of one row: split at the commas outside double quotes; a field
// in quotes loses them, a doubled quote inside it stands for one quote, and
// the blanks around a quoted field are dropped. A quote left open runs to the
// end of the row.
QStringList SplitCsvRow(const QString& row);

} // namespace Common
