#pragma once

// Stand-ins the award report tests install: the QSL queue of the
// add-unconfirmed mode, and an operator who clicks Abort part way.
#include "awards/unconfirmed/AddUnconfirmed.h"
#include "logdb/qso/QSORecord.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"

#include <QStringList>

namespace reportfakes {

// The callsigns of the QSOs offered to the queue, each taken.
class QueueRecorder final : public AddUnconfirmedQueueLink {
public:
    bool QueueNeededQSO(dao::Recordset& qsos) override {
        offered << CorvelModule::GetQSOField(qsos, Item::Call);
        return true;
    }
    QStringList offered;
};

// Sets the abort flag once a scan's progress reaches the given share (0-1000).
class AbortAt final : public ReportFrameSpy {
public:
    explicit AbortAt(int permille = 500) : permille_(permille) {}
    void SetLogReportProgress(int permille) override {
        if (permille >= permille_)
            CorvelModule::SetAbortLogReport();
    }

private:
    int permille_;
};

} // namespace reportfakes
