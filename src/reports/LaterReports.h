#pragma once

#include <QString>

namespace CorvelModule {

// A command whose report or window this build does not have: says "<what>
// is not available in this build" in the message window and does nothing
// else. The commands that will run it call this in its place.
void NotAvailableInThisBuild(const QString& what);

} // namespace CorvelModule

// The award and log reports the Check Progress tab starts that this build
// does not have yet, each with the arguments its button gives it (the
// pathname, by reference, empty for the report's own name in the report
// folder). Until its report comes, each says so in the message window.
namespace LaterReports {

// The user-item award selector, from which a user item's report starts
// (reports/UserItemReportLink.h).
void ChooseUDIReport();
// Says "<what> is not available in this build".
void laterReport(const char* what);

} // namespace LaterReports
