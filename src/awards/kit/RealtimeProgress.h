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

// The most needed code the looked-up station gives for the awards being
// tracked (DXCC, WAZ, Marathon, IOTA, VUCC, WAS, WPX, each only while
// tracked): 4 when no log is open; DXCC's code stands unless a later award
// gives a lower one (the Marathon only 0 or 1); 0 ends the query; a VUCC
// grid never worked on a tracked band gives 1 at once. A DC station of
// entity 291 counts as MD. The displays follow the station unless
// leaveDisplays. A failure is logged and the code reached is returned.
qint16 GetRealtimeProgress(const QString& callsign, qint16 dxccId, const QString& band, const QString& mode,
                           const QString& cqZone, const QString& region, const QString& iota, const QString& grid,
                           const QString& state, const QString& wpxPrefix, const QString& date,
                           bool leaveDisplays);

// The DXCC code of an entity on a band and mode field (the slots tracked
// by the DXCC award boxes): 0 entity unworked, 1 a tracked slot unworked,
// 2 worked but unconfirmed, 7 all verified, else 4.
qint16 GetDXCCProgress(const QString& entity, qint16 band, const QString& bandStatus, qint16 mode,
                       const QString& modeStatus);

} // namespace CorvelModule
