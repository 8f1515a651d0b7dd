#pragma once

#include "common/Link.h"
#include "platform/dao/Recordset.h"

// The record handlers of the online services' downloads, which the ADIF
// tokenizer calls at each end of record of their import modes (the record is
// ADIF::importedRecord()). The online area installs them; while none is
// installed a record is left alone.
class OnlineImportLink {
public:
    virtual ~OnlineImportLink() = default;
    // Mode 1: an eQSL inbox entry.
    virtual void ImporteQSLRecord(dao::Recordset& /*rs*/) {}
    // Mode 2: a QSO LoTW accepted.
    virtual void ImportLotWQSORecord(dao::Recordset& /*rs*/) {}
    // Modes 3-5: a LoTW confirmation.
    virtual void ImportLotWQSLRecord(dao::Recordset& /*rs*/) {}
    // Mode 6: a Club Log OQRS request.
    virtual void ProcessOQRSRecord(dao::Recordset& /*rs*/) {}
    // Mode 9: a QRZ logbook confirmation.
    virtual void ImportQRZQSLRecord(dao::Recordset& /*rs*/) {}
};
