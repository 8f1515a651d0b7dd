#pragma once

#include "common/Link.h"
#include "reference/CallbookRecord.h"

// The CQ and ITU zones (and the UTC offset) of a US state or a Canadian
// province, chosen by the record's grid square where a state or province
// spans zones: the callbook access implements them and installs this link.
// While nothing is installed the record is left as it was.
class ZoneDeductionLink {
public:
    virtual ~ZoneDeductionLink() = default;
    // From the record's State and Grid: its CQ, ITU and Extra20.
    virtual void DeduceAmericanZones(CallbookAccess::CallbookRecord& record) { (void)record; }
    // From the record's Province and Grid: its CQ, ITU and Extra20.
    virtual void DeduceCanadianZones(CallbookAccess::CallbookRecord& record) { (void)record; }
};
