#pragma once

#include "awards/AwardProgressDisplays.h"
#include "common/Link.h"

#include <QString>
#include <QStringList>

// What the award updates tell the sibling programs about a QSO's progress:
// the spot collector (Pelvatch) hears each award's keys and progress in the
// notification an operation has open, the entity-lookup sibling (Quindle) an
// entity's new band-mode status. The sibling links (interop) install the
// implementation; while none is installed nothing is told.
// An award update's notice of a QSO to the spot collector: the call, band
// and mode, the award's keys (DXCC: the entity prefix; WAZ: the zone; IOTA:
// the group; VUCC: the grid list; WAS: the state; WPX: the prefix;
// Marathon: the entity prefix, its code, the region and the zone), and the
// progress texts where the award sends them.
struct ProgressNotice {
    QString call;
    QString band;
    QString mode;
    QStringList keys;
    QString progress;
    QString bandModeProgress;
};

class SiblingProgressLink {
public:
    virtual ~SiblingProgressLink() = default;

    // Opens the spot collector's notification of one operation (the award
    // updates with notify then add to it) and closes it, sending what they
    // added (interop/PelvatchProgress.h).
    virtual void StartPelvatchProgressUpdate() {}
    virtual void CompletePelvatchProgressUpdate() {}
    // The spot collector's notification: an award update's record of a QSO
    // (see interop/PelvatchProgress.h for what each award records).
    virtual void PelvatchUpdateProgress(AwardDisplays::Award award, const ProgressNotice& notice) {
        (void)award, (void)notice;
    }
    // Adds a filter to the open notification's recompute filter (joined by
    // "OR", never twice), sent with the notification while automatic
    // recompute is on.
    virtual void PelvatchRecomputeProgress(const QString& filter) { (void)filter; }
    // The spot collector's filters of an entity prefix, a CQ zone, up to four
    // grid squares, a comma list of grid squares, a US state and a WPX prefix
    // (interop/PelvatchProgress.h); "" while none is installed.
    virtual QString GetPLEntityPrefixFilter(const QString& prefix) { return (void)prefix, QString(); }
    virtual QString GetPLCQZoneFilter(const QString& zone) { return (void)zone, QString(); }
    virtual QString GetPLGridFilter(const QString& grid1, const QString& grid2, const QString& grid3,
                                    const QString& grid4) {
        (void)grid1, (void)grid2, (void)grid3, (void)grid4;
        return QString();
    }
    virtual QString GetPLGridListFilter(const QString& grids) { return (void)grids, QString(); }
    virtual QString GetPLStateFilter(const QString& state) { return (void)state, QString(); }
    virtual QString GetPLWPXFilter(const QString& prefix) { return (void)prefix, QString(); }
    // Suppresses (or allows again) the spot collector's notification; a
    // failed update clears the suppression.
    virtual void IgnorePLUpdate(bool flag) { (void)flag; }

    // The entity-lookup sibling: an entity's DXCC band-mode status string.
    virtual void QuindleUpdateStatus(const QString& dxccId, const QString& statusString) {
        (void)dxccId, (void)statusString;
    }
};
