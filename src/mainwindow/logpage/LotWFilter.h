#pragma once

#include <QString>
#include <QtGlobal>

// The LotW filter of the Log Page Display and its missing-confirmation scan.
namespace CorvelModule {

// With shift 2 (Ctrl) or 4 (Alt) alone: every QSO of the log gets its
// Select item rewritten, "Y" when it is not confirmed through LoTW although
// the station's last LoTW upload lies after it (with 4 only when an award
// still needs it confirmed); a QSO without a valid begin gets BROKEN "Y"
// instead. The display is then sorted by callsign and shows the selected
// QSOs. Any other shift: the QSOs not yet sent to LoTW.
void FilterLotW(qint16 shift);
// The station's last LoTW upload (the membership database's text), the
// last answer kept for consecutive asks about one callsign.
QString CachedLastLotWUploadLotW(const QString& callsign);
// The cache forgets its callsign (the scan's start, tests).
void ResetLotWUploadCache();

} // namespace CorvelModule
