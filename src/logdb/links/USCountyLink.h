#pragma once

#include "common/Link.h"

#include <QString>

// The subdivision corrections of the ADIF services, as the content migration
// corrects a log's counties and the recompute's checks its subdivisions. The
// ADIF area installs its own; until then a county or code stays as given.
class USCountyLink {
public:
    virtual ~USCountyLink() = default;

    // The county in the program's form "ST,County".
    virtual QString CorrectUSCounty(const QString& state, const QString& county) {
        (void)state;
        return county;
    }
    // The current primary subdivision code for an old or variant one of
    // Canada, Italy, Sardinia and China (the code itself when current).
    virtual QString CorrectCanadianProvince(const QString& code) { return code; }
    virtual QString CorrectItalianProvince(const QString& code) { return code; }
    virtual QString CorrectSardinianProvince(const QString& code) { return code; }
    virtual QString CorrectChineseProvince(const QString& code) { return code; }
};
