#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The QSL address editor's Save for a queue entry: the entry takes the
// address, manager, sent-via code and QSL message, its QSO in the log the
// same, and, when the operator agrees, the other entries of its callsign and
// their QSOs (the message stays theirs). Every enabled address keeps one
// entry marked as its address's one (UNIQUE_ADDRESS "Y"), found by the
// address's equality under the layer's collation (the table's index on
// ADDRESS); the entry's sort keys follow its manager or home callsign.
namespace DXQSLModule {

// False when nothing was written (the entry is gone, the manager too long).
bool UpdateQSLInfo(const dao::Bookmark& entry, const QString& theAddress, const QString& theManager,
                   const QString& theSentVia, const QString& theQSLMessage);

// The log QSO of call and start (to the second) found through the log's
// indexes and given the address, manager, sent-via code and, with
// updateMessage, the QSL message, each trimmed; false (and the operator told)
// when there is none. The display is not refreshed here.
bool UpdateLogQSLInfo(const QString& theCall, const QString& theStart, const QString& theAddress,
                      const QString& theManager, bool updateMessage, const QString& theQSLMessage,
                      const QString& theSentVia);

} // namespace DXQSLModule
