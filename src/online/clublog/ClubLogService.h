#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>

// Club Log's single-QSO operations as the operator starts them: the checks a
// QSO passes before it goes to the Club Log account, and the message window's
// account of the outcome.
namespace ClubLogModule {

// Uploads the QSO to the log of the Club Log callsign (trimmed, upper case)
// through the realtime uploader. Refused in the message window titled
// "Varnoke Club Log Upload" when the callsign is empty, the QSO's
// STATION_CALLSIGN (a logged QSO's in upper case, the item box's text as
// typed) is another, or its call begins
// with "!" while such uploads are off; the outcome is told there as the
// current QSO's (fromBoxes) or a logged QSO's upload tells it. True only
// when Club Log accepted the QSO.
bool UploadChecked(const QSORecord& qso, const QString& clubLogCallsign, bool fromBoxes);

} // namespace ClubLogModule
