#pragma once

#include <QString>

// The LoTW and eQSL AG membership items of the Log Page Display's QSOs
// brought up to date from the membership databases (reference/lookups/Membership.h),
// each run in a BatchFrame (the calling command holds the command lock).
// Each station whose item changed is listed in an actions report of the
// report folder, opened when the run ends; a run that changes nothing says
// "no new ... participants found". A run whose database is not open names
// the file and where it goes, and changes nothing.
namespace CorvelModule {

// The QSOs written; -1 when the run did not start.
qint64 UpdateLogPageDisplayLotWMembership();
qint64 UpdateLogPageDisplayeQSLMembership();

// The actions report's pathname: the report folder, the file-safe callsign,
// a blank, the title, a blank, the date as yyyy-mm-dd, ".txt".
QString MembershipActionsPathname(const QString& title, double localNow);

} // namespace CorvelModule
