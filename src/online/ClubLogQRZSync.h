#pragma once

#include <QString>
#include <QtGlobal>

// The confirmation synchronisations of Club Log and of the QRZ logbook, as
// the QSL tab's online confirmation command starts them.
namespace ADIF {

// Sync Club Log QSLs (full: every confirmation); reads "ClubLogGetQSLDate"
// into the stamp's copy and clears the command in progress when it ends or
// refuses.
void CheckClubLogQSLs(bool full, QString& query);
// The QRZ logbook's synchronisation: kind 0 the confirmations, 1 the
// accepted QSOs; reads the selected station callsign's stamps (the
// accepted-QSO stamp into its copy) and clears the command in progress when
// it ends or refuses.
void CheckQRZQSOsOrQSLs(bool full, qint16 kind);

} // namespace ADIF

namespace Online {
// The caption of the QSL tab's operations frame while Club Log or QRZ is the
// QSL destination: "Club Log operations for " + the callsign of the
// operator's log at Club Log, "QRZ operations for " + the selected
// logbook's station callsign; while there is none, where to set it. The
// service is "Club Log" or "QRZ".
QString OperationsCaption(const QString& service, const QString& callsign);
} // namespace Online
