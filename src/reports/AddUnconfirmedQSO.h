#pragma once

#include "common/Link.h"
#include "platform/dao/Recordset.h"

#include <QString>

// Offering one worked but unconfirmed QSO that an award report found to the
// QSL queue, while Add Needed runs the award reports.
namespace CorvelModule {

// Nothing but a debug line for a QSO whose QSL_Sent is "N" or "I". Else,
// while the Add-Unconfirmed mode is set, a QSO with no card status (an "R"
// counts as none unless QSL_Sent is "Y"), no LoTW status when LoTW is
// considered and no eQSL status when eQSL is considered and the sender is
// an AG member ("R" counting as none for both) gets Add Needed's Sent Via
// and the Select mark, is saved and queued as a needed QSL, through the QSL
// queue's link. True when it was offered.
bool AddUnconfirmedQSOIfNeeded(dao::Recordset& qsos, bool considerLoTW, bool considerEQSL, const QString& award);

} // namespace CorvelModule

// The QSL queue's side: queues the QSO at the recordset's row as needed
// (its Sent Via and Select mark, the row saved, its variants queued as the
// QSL configuration asks). Until the queue installs itself nothing is
// queued.
class AddNeededQueueLink {
public:
    virtual ~AddNeededQueueLink() = default;
    virtual void QueueNeededQSO(dao::Recordset& qsos, const QString& award) {
        (void)qsos;
        (void)award;
    }
};
