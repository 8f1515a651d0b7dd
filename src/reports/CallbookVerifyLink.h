#pragma once

#include "common/Link.h"

#include <QString>

// The callbook as the Marathon submission's callsign verification asks it.
// The neutral body has no callbook: the verification is skipped.
class CallbookVerifyLink {
public:
    struct Answer {
        QString callsign;
        // 0 found, 1101 not found, any other: the callbook's error.
        int errorCode = 0;
        QString errorText;
    };
    virtual ~CallbookVerifyLink() = default;
    virtual bool Enabled() { return false; }
    virtual Answer Lookup(const QString& callsign) {
        (void)callsign;
        return {};
    }
};
