#pragma once

#include <QString>
#include <QtGlobal>

// The SOTA report of the QSOs the Log Page Display shows: as a chaser (the
// QSO's SOTA_REF) or as an activator (the user item bound to MY_SOTA_REF), a
// text progress report grouped by summit or a comma-separated file in the
// SOTA programme's V2 log layout, in QSO order.
namespace SOTAModule {

inline constexpr qint16 kChaser = 0;
inline constexpr qint16 kActivator = 1;

// An empty pathname asks for the built name in the report folder, written
// back into it; a given pathname (a script's) is written silently when the
// display is empty. While the report append flag is set (a script's run of
// reports into one file) the report is added to the file, followed by five
// empty lines, and the file is not opened for viewing.
void GenerateSOTAReport(qint16 role, bool csv, QString& pathname);

} // namespace SOTAModule
