#pragma once

#include "awards/kit/AwardKit.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/was/WASModule.h"
#include "awards/waz/WAZModule.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The per-QSO entry points of the awards tracked in real time besides DXCC
// (WAZ, CQ DX Marathon, IOTA, VUCC, WAS, WPX) as saving, deleting and
// importing QSOs call them, and the date and band rules the analysis of a
// save asks of them.
//
// Each raise ("Update...Progress") does nothing while its award's realtime
// option is off, skips the QSOs the award never counts and, with notify,
// records the QSO's key for the award in the open spot-collector
// notification. Each recompute ("Recompute...") does nothing while
// automatic recompute or the award's realtime option is off, for an empty
// key, or while the award's recompute runs. Raising and rebuilding the
// award's own progress table follow the award's rules, which come with the
// award's subsystem as its descriptor's raise and rebuildKey; until then
// these entry points change no table.
//
// Every award's entry points are one loop each below, driven by the award's
// descriptor (awards/kit/AwardKit.h); the per-award functions give the loop the
// award's own rules: which QSOs it counts and what the notice says.

namespace AwardUpdates {
using Award = AwardDisplays::Award;
// A callsign no award counts: ignored ("!"), maritime or aeronautical mobile.
bool UncountedCall(const QString& call);
// A satellite QSO: a satellite named, or the propagation mode SAT in any case.
bool SatelliteQSO(const QString& satName, const QString& propMode);
// One award's raise for the QSO at the recordset's position: nothing while
// its option is off; the calls no award counts and the QSOs the award
// does not count are skipped; with notify its notice.
void UpdateAwardProgress(Award award, dao::Recordset& qsos, bool flagBroken, bool notify,
                         bool suppressGridUpdate = false);
// One award's recompute of its entries (zones, states, grid squares...):
// nothing while automatic recompute or the award's option is off or its
// recompute runs; empty keys (and the Marathon's bare "Z") are skipped.
void RecomputeAwardKeys(Award award, const QStringList& keys);
} // namespace AwardUpdates

namespace WAZProgressTableDefinitions {
// The WAZ band column (3 160m ... 12 6m) a QSO on the band at the begin
// credits, 2 when none; the WAZ mode column (15 SSB ... 20 digital), 14
// when none.
qint16 WAZBandIndex(const QString& band, double begin);
// The first QSO date a band column (3 160m ... 12 6m; 13 2m never) or a
// mode column (15 SSB ... 20 digital) counts from; the award's start
// otherwise. OLE dates.
double WAZBandStartDate(int column);
double WAZModeStartDate(int column);
qint16 WAZModeIndex(const QString& mode, double begin);
} // namespace WAZProgressTableDefinitions

namespace WAZModule {
// True when either text is not a date; else whether moving the QSO from the
// old to the new date takes it out of WAZ or out of its band or mode column.
bool CQZoneValidityChange(const QString& oldBegin, const QString& newBegin, const QString& band, const QString& mode);
void RecomputeWAZZoneProgress(const QString& zone, const QString& begin, const QString& qslRcvd,
                              const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                              const QString& mode, const QString& wazVerified);
void UpdateWAZProgress(dao::Recordset& qsos, bool flagBroken, bool notify, bool suppressGridUpdate);
// Not a satellite QSO (the raise judges the call, the date and the zone).
bool CountsForWAZ(const dao::Recordset& qsos);
// The call, band and mode upper-cased, the CQZ item as stored, the zone
// row's cells 1-20 each closed by "|" and the letter of the QSO's band-mode
// position (" " without one), from the row the raise left current.
ProgressNotice NoticeWAZ(const dao::Recordset& qsos);
// The raise of the per-QSO update (the loop's descriptor hook).
AwardKit::Descriptor::Raised RaiseWAZProgress(dao::Recordset& qsos, bool flagBroken);
// The update trace's items: the call, ", Satellite = " and the satellite,
// ", PropMode = " and the propagation mode.
QString WAZTraceItems(const dao::Recordset& qsos);
// The rebuild of one zone whatever the QSO's levels.
void RebuildWAZZone(const QString& zone);
} // namespace WAZModule

namespace MarathonProgressTableDefinitions {
// "0" for the DXCCID "0"; the DXCCID without a region; "522" for 296 with
// region YU8; DXCCID-region for 206, 248, 259, 279 and 390 with a region;
// else the DXCCID.
QString GetMarathonCode(const QString& dxccId, const QString& region);
} // namespace MarathonProgressTableDefinitions

namespace MarathonModule {
// True when either text is not a date; False for equal dates; else whether
// the years differ.
bool MarathonDateValidityChange(const QString& oldBegin, const QString& newBegin);
void RecomputeMarathonZoneProgress(const QString& code, const QString& begin, const QString& qslRcvd,
                                   const QString& band, const QString& mode);
void UpdateMarathonProgress(dao::Recordset& qsos, bool flagBroken, bool notify);
} // namespace MarathonModule

namespace IOTAModule {
// After a QSO's change or deletion, with its items from before: the group
// rebuilt when the row may hold more than the group's other QSOs give it.
void RecomputeIOTAProgress(const QString& group, const QString& qslRcvd, const QString& lotwRcvd,
                           const QString& clubLogRcvd, const QString& iotaVerified, const QString& band,
                           const QString& begin);
void UpdateIOTAProgress(dao::Recordset& qsos, bool flagBroken, bool notify);
// The spot collector's notice of the QSO just raised: its group and the
// row's three letters (blanks for empty, three blanks when nothing counted).
ProgressNotice NoticeIOTA(const dao::Recordset& qsos);
} // namespace IOTAModule

namespace VUCCProgressTableDefinitions {
// The VUCC column of a band, any case (2 6m, 3 2m, 4 1.25m, 5 70cm, 6 33cm,
// 7 23cm, 8 sat), -1.
qint16 VUCCBandIndex(const QString& band);
// The VUCC band option governing a band, any case: the VUCC columns 2-7
// above, 0 ("13 CM and up") for the microwave bands 13cm to SUBMM; -1 for
// any other band, "sat" included.
qint16 ExtendedVUCCBandIndex(const QString& band);
} // namespace VUCCProgressTableDefinitions

namespace VUCCModule {
// The date text is not a date, or one on or after 1983-01-01.
bool ValidVUCCQSO(const QString& begin);
// Whether a change of band from old to new concerns VUCC: the old band is a
// VUCC band; else the new band is empty or a VUCC band.
bool VUCCImpact(const QString& oldBand, const QString& newBand);
void RecomputeVUCCProgressGrids(const QString& grid, const QString& grid2, const QString& grid3, const QString& grid4,
                                const QString& begin, const QString& qslRcvd, const QString& eqslRcvd,
                                const QString& lotwRcvd, const QString& band, const QString& propMode,
                                const QString& vuccVerified);
void UpdateVUCCProgress(dao::Recordset& qsos, bool flagBroken, bool notify);
// The notice of the QSO just raised: the band upper-cased, its grid squares
// joined by ", " and the letter of the last square's cell in its column.
ProgressNotice NoticeVUCC(const dao::Recordset& qsos);
} // namespace VUCCModule

namespace WASProgressTableDefinitions {
// 1-50 for a US state code in alphabetical order (DC counts as MD), any
// case; 0 otherwise.
qint16 GetStateIndex(const QString& state);
// The code of state index 1-50 ("AK" ... "WY"); "" otherwise.
QString StateCode(qint16 index);
// The first day a QSO with the state counts: 1959-01-03 for AK, 1959-08-21
// for HI, 1900-01-01 for the others.
double WASStateStartDate(qint16 index);
// The WAS band column of a band, any case: 3 160m ... 13 2m (the DXCC
// bands), 14 1.25m, 15 70cm; 2 (no band) for any other, 60m included.
qint16 WASBandIndex(const QString& band);
// The WAS mode column of a mode, any case: 19 phone (SSB, AM, FM, DIGVOICE),
// 20 CW, 21 RTTY, 22 digital (the PSK modes, DIGITAL and the modes the mode
// table marks WAS digital), 23 SSTV, 24 FT8, 25 FT4; 18 (no mode).
qint16 WASModeIndex(const QString& mode);
} // namespace WASProgressTableDefinitions

namespace WASModule {
// False for a code that is no WAS state; True when the date text is not a
// date; else whether the date is on or after the award's start.
bool ValidWASQSO(const QString& begin, const QString& state);
void RecomputeWASStateProgress(const QString& state, const QString& begin, const QString& qslRcvd,
                               const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                               const QString& mode, const QString& propMode, const QString& wasVerified);
void UpdateWASProgress(dao::Recordset& qsos, bool flagBroken, bool notify);
} // namespace WASModule

namespace WPXProgressTableDefinitions {
// The WPX band column of a band, any case: 3 160m, 4 80m, 5 60m, 6 40m,
// 7 30m, 8 20m, 9 17m, 10 15m, 11 12m, 12 10m, 13 6m; 2 (no band).
qint16 WPXBandIndex(const QString& band);
// The WPX mode column of a mode, any case: 1 "mixed", 15 SSB, 16 CW, 17 RTTY
// and PSK31; 14 (no mode) for any other.
qint16 WPXModeIndex(const QString& mode);
} // namespace WPXProgressTableDefinitions

namespace WPXModule {
void RecomputeWPXPrefixProgress(const QString& prefix, const QString& begin, const QString& qslRcvd,
                                const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                                const QString& mode, const QString& wpxVerified);
// A run over many QSOs (the full recompute, an import, a confirmation run)
// suppresses the display's filtering after each QSO and filters it once at
// its end.
void UpdateWPXProgress(dao::Recordset& qsos, bool flagBroken, bool notify, bool suppressGridUpdate = false);
ProgressNotice NoticeWPX(const dao::Recordset& qsos);
} // namespace WPXModule
