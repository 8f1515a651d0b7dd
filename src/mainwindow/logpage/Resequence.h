#pragma once

// Renumbering the QSOs of the open log.
namespace CorvelModule {

// After the operator confirms, gives every QSO of the open log (whatever
// the Log Page Display's filter shows) a new number in item 53, 1 for the
// earliest QSO_Begin onwards, and stores the last number as the log setting
// "LastQSONumber" (a log without that row keeps it missing). All of it is
// one transaction: a failure leaves every number and the setting as they
// were, and is reported. Nothing happens
// while a command is in progress, without a log or in an empty log; an
// invalid current QSO is pointed out instead.
void Resequence();

} // namespace CorvelModule
