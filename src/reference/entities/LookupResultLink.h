#pragma once

#include "common/Link.h"

#include <QString>

#include <array>

// The entity lookup result: the twenty boxes through which the entity-lookup
// sibling's answers arrive and which the program's own callsign resolution
// (CallsignLookup.h) fills as well, writing each field through
// CorvelModule::WriteLookupResult (kept here and told through
// LookupResultNotices.h, which the boxes answer). The sibling's link installs
// its boxes; while nothing is installed the result is kept here.
class LookupResultLink {
public:
    // The result's fields, in the order of the sibling's boxes.
    enum Field : int {
        DXCCID,
        DXCCPrefix,
        Cont,
        CQ,
        ITU,
        IOTA,
        LotW,
        eQSL,
        Location,
        SpecialCallsignTags,
        Primary,
        Secondary,
        Region,
        Grid,
        GridSource,
        Grid2,
        Grid3,
        Grid4,
        POTA,
        SOTA,
        FieldCount
    };

    virtual ~LookupResultLink() = default;

    virtual QString Text(Field field) { return kept_[field]; }
    // The field's text kept here: what the neutral result answers, and the
    // result a resolution builds while it runs.
    void Keep(Field field, const QString& text) { kept_[field] = text; }
    // Every field at once, in field order (a resolution reads them all as it begins).
    virtual std::array<QString, FieldCount> Texts() {
        std::array<QString, FieldCount> all;
        for (int i = 0; i < FieldCount; ++i)
            all[i] = Text(static_cast<Field>(i));
        return all;
    }

private:
    std::array<QString, FieldCount> kept_;
};
