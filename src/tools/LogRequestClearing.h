#pragma once

#include <QtGlobal>

// Clearing the QSL requests that inbound OQRS requests marked: the chosen sent
// items emptied and their dates set to 4000-01-01 in every QSO of the log.
namespace CorvelModule {

struct RequestClearing {
    bool qslSent = false;
    bool eQSLSent = false;
    bool lotwSent = false;
};

// The QSOs whose chosen items held a request or a date (the rows changed);
// -1 when the log could not be written (reported). Each item is one bound
// statement over the QSOs table; the Log Page Display reads its rows again.
// The caller holds the command lock.
qint64 ClearQSLeQSLLoTWRequests(const RequestClearing& which);

} // namespace CorvelModule
