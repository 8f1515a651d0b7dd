#pragma once

#include "common/Link.h"

#include <QString>

// The US county names of the ADIF services, as the content migration
// corrects a log's counties. The ADIF area installs its own; until then a
// county stays as given.
class USCountyLink {
public:
    virtual ~USCountyLink() = default;

    // The county in the program's form "ST,County".
    virtual QString CorrectUSCounty(const QString& state, const QString& county) {
        (void)state;
        return county;
    }
};
