#pragma once

#include "common/Link.h"
#include "logdb/qso/QSORecord.h"

#include <QString>

// The card submission's ADIF records, which the ADIF export writes. The
// neutral body offers none: "Card submission ADIF is not available in this
// build".
class SubmissionExportLink {
public:
    virtual ~SubmissionExportLink() = default;
    virtual bool Available() { return false; }
    // One QSO's record; false when it could not be made.
    virtual bool CardSubmissionRecord(const QSORecord& qso, QString& line) {
        (void)qso;
        line.clear();
        return false;
    }
};
