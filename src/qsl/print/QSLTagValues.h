#pragma once

#include "qsl/print/QSLTags.h"

#include <QString>

// The tags both kinds of values share (the queue entry's and the QSO's):
// the ones built from a few items, by the role of the item.
namespace DXQSLModule {

class BuiltTagValues : public TagValues {
public:
    enum class Role {
        Call,
        Via,
        RstRcvd,
        OwnerCall,
        OperatorCall,
        Grid,
        Latitude,
        Longitude,
        Ant,
        Band,
        PropMode,
        SatName,
        SatMode,
        RxFreq,
        RxBand,
        DXCCID,
        SFI,
        AIndex,
        KIndex,
        Distance,
        SentVia,
        DXCCSort
    };
    bool value(const QString& tag, QString& out) override;

protected:
    // A tag that inserts one value unchanged (false for none of them).
    virtual bool direct(const QString& tag, QString& out) = 0;
    // The value of a role.
    virtual QString role(Role r) = 0;
    // The tags of this kind of values only.
    virtual bool own(const QString& tag, QString& out) = 0;
};

// The distance text of "distance" ("DX: " + the rounded value + the unit)
// and "dx" (without "DX: "); "" unless the value is above 0.
QString DistanceTagText(const QString& distance, bool withPrefix);

} // namespace DXQSLModule
