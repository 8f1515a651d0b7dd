#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// What Update Log and Clear share: the check and settling of the current
// QSO before the queue is walked, the search for an entry's QSO, and the
// texts of their messages.
namespace DXQSLModule {

// The current QSO completed (an empty end time filled) and validated while
// the Log Page Display holds QSOs; when it has invalid items the Log QSOs tab
// is shown with the message "You must correct the items with flashing red
// labels in the current QSO before performing " + operation, and false.
bool CheckCurrentQSOForQueue(const QString& operation);
// An unsaved edit of the current QSO saved (BROKEN emptied), or an open edit
// without changes cancelled.
void SettleCurrentQSO(const QString& callerText);

// The criterion of an entry's QSO: call and begin to the second, with band
// and mode when given; the values are bound by the database layer.
QString EntryQSOCriteria(const QString& call, double begin, const QString& band, const QString& mode,
                         bool withBandMode);
// The first QSO of the log meeting the criterion, as a recordset positioned
// on it (found through the log's indexes); an unset recordset when none.
dao::Recordset FindEntryQSO(const QString& criteria);

// Saves the QSO row being edited, its zones written as plain whole numbers
// (0 or none as empty).
void SaveQSORow(dao::Recordset& qso);

// The entry's QSO start as the messages show it: "dd-mmm-yyyy,hh:nn:ss".
QString EntryMomentText(const QString& begin);

} // namespace DXQSLModule
