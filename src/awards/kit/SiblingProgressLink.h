#pragma once

#include "awards/window/AwardProgressDisplays.h"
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
    // added (interop/siblings/PelvatchProgress.h).
    virtual void StartPelvatchProgressUpdate() {}
    virtual void CompletePelvatchProgressUpdate() {}
    // The spot collector's notification: an award update's record of a QSO
    // (see interop/siblings/PelvatchProgress.h for what each award records).
    virtual void PelvatchUpdateProgress(AwardDisplays::Award award, const ProgressNotice& notice) {
        (void)award, (void)notice;
    }
    // Adds a filter to the open notification's recompute filter (joined by
    // "OR", never twice), sent with the notification while automatic
    // recompute is on.
    virtual void PelvatchRecomputeProgress(const QString& filter) { (void)filter; }
    // The spot collector's filter of an award's keys (interop/siblings/PelvatchProgress.h):
    // DXCC an entity prefix, WAZ a CQ zone, VUCC up to four grid squares or
    // one comma list of them, WAS a US state, WPX a prefix; "" for the other
    // awards and while none is installed.
    virtual QString GetPLFilter(AwardDisplays::Award award, const QStringList& keys) {
        (void)award, (void)keys;
        return QString();
    }
    // Suppresses (or allows again) the spot collector's notification; a
    // failed update clears the suppression.
    virtual void IgnorePLUpdate(bool flag) { (void)flag; }
    // Hands the spot collector a named spot filter ("updatefilter"), while
    // it is connected.
    virtual void UpdatePLFilter(const QString& name, const QString& value) { (void)name, (void)value; }

    // The entity-lookup sibling: an entity's DXCC band-mode status string.
    virtual void QuindleUpdateStatus(const QString& dxccId, const QString& statusString) {
        (void)dxccId, (void)statusString;
    }
};
