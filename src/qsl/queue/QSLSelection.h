#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// Which log QSOs the queue's filling takes for the current QSL destination,
// and the Stop button's request that ends a running Add pass.
//
// The destinations fall into groups: the card group (0 QSL cards, 1 and 2
// the label sheets, 5 ADIF file, 6 tab-delimited file, 7 single labels, 8
// reply cards) with the items QSL_Sent and QSL_Rcvd, eQSL (3) and LoTW (4)
// with their own sent and received items, and the others (9 Club Log, 10
// QRZ, -1 none chosen), for which no QSO is needed. Status letters compare
// exactly, upper case only.
namespace DXQSLModule {

// The Stop button: the running Add pass ends at its next QSO. The flag stays
// set until the next Add Needed, Add Requested or Add All starts.
void StopAdd();
bool GetStopAddFlag();
void ClearStopAddFlag();

// The sent and received item of a destination's group; -1 for the others.
int QSLSentItem(int destination);
int QSLReceivedItem(int destination);

// A QSL may still be sent for the QSO: its sent item is neither "N" nor "I"
// and, for the card group, its received item neither "I" nor "X".
bool QSLNeeded(int destination, const QString& sent, const QString& received);
// The QSO is neither requested (sent "Y" with received "R"), excluded (sent
// "N" or "I") nor confirmed or excluded by its received letter.
bool QSLUnrequestedUnconfirmed(int destination, const QString& sent, const QString& received);

// The same for the recordset's current QSO and the current destination.
bool QSLNeededInCurrentMode(const dao::Recordset& qsos);
bool QSLUnrequestedUnconfirmedInCurrentMode(const dao::Recordset& qsos);
// The filter of the QSOs whose sent item for the destination is "R", whose
// callsign is not empty and does not begin with "!" (for LoTW also made with
// the LoTW station location's callsign); "" after a failure.
QString QSLRequestedInCurrentModeFilter();
// The card status items and the award progress marks apply: every
// destination but eQSL and LoTW.
bool CardQSLMode();
bool CardQSLMode(int destination);
// (RemoveLeadingExclamation: online/ADIFFields.h.)

} // namespace DXQSLModule
