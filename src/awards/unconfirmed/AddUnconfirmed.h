#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// The add-unconfirmed mode of the award reports: while Add Needed runs them,
// they write their report to the Add-Unconfirmed report and offer the QSOs
// their awards still need a confirmation for to the QSL queue.
namespace CorvelModule {

// The pathname of the Add-Unconfirmed report: the report folder followed by
// "/AddUnconfirmed.txt", set once at start-up.
void SetAddUnconfirmedFilename(const QString& pathname);
// Forgets the pathname and the mode (tests).
void ResetAddUnconfirmedState();
QString GetAddUnconfirmedFilename();

// Set while Add Needed runs: the award reports it calls write their report
// to the Add-Unconfirmed report and queue the needed unconfirmed QSOs they
// find.
void SetAddUnconfirmedToQSLQueue(bool flag);
bool GetAddUnconfirmedToQSLQueue();
// While the mode is set: the number of QSL queue entries added since
// queueCount was taken goes to the results window under the award's name,
// and queueCount becomes that number.
void DisplayQSLAdditions(qint32& queueCount, const QString& award);

// The QSO on the recordset's row, offered by an award report: nothing for a
// QSO whose QSL_Sent is "N" or "I". Otherwise, while the mode is set and the
// QSO holds no status from any source considered (its card status, with
// LoTW its LoTW status, with eQSL and an Authenticity Guaranteed member its
// eQSL status; a LoTW or eQSL "R" counts as none, a card "R" only while no
// card was sent), the QSO is queued as needed through
// AddUnconfirmedQueueLink. True when the queue took it.
bool AddUnconfirmedQSOIfNeeded(dao::Recordset& qsos, bool considerLoTW, bool considereQSL, const QString& award);

} // namespace CorvelModule

// The QSL queue's side of the add-unconfirmed mode, which the QSL area
// installs. Neutral: nothing is queued.
class AddUnconfirmedQueueLink {
public:
    virtual ~AddUnconfirmedQueueLink() = default;
    // The QSO on the recordset's row is queued as a needed QSL; once the
    // queue took it, it gets the Add Needed Sent Via and the Select mark and
    // is stored, and its same-call and same-manager variants are queued as
    // the QSL options ask. True when the queue took it.
    virtual bool QueueNeededQSO(dao::Recordset& qsos) {
        (void)qsos;
        return false;
    }
};
