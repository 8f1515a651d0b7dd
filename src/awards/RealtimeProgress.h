#pragma once

#include <QString>
#include <QtGlobal>

// What a callsign would bring for the awards being tracked.
namespace CorvelModule {

// Need codes of GetRealtimeProgress.
enum AwardNeed : qint16 {
    NeedNew = 0,              // the entity was never worked
    NeedNewBandOrMode = 1,    // not yet worked on this band or in this mode
    NeedWorkedUnconfirmed = 2, // worked, not yet confirmed
    NeedNothing = 4,
    NeedAllVerified = 7,
};

// The need code of the callsign for the awards being tracked; 4 when no log
// is open. Of the awards this covers the DXCC entity (by band and mode, and
// whether any QSO with it is confirmed by card or LoTW); the award displays
// are positioned on it unless leaveDisplays.
qint16 GetRealtimeProgress(const QString& callsign, qint16 dxccId, const QString& band, const QString& mode,
                           const QString& cqZone, const QString& region, const QString& iota, const QString& grid,
                           const QString& primary, const QString& wpxPrefix, const QString& date,
                           bool leaveDisplays);

} // namespace CorvelModule
