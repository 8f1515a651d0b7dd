#pragma once

#include "common/Link.h"

#include <QString>

// What the log's opening asks of the QSL module: its queue table in the log
// (the recordset over it follows the log's session). The QSL area installs
// its own; until then there is no queue and nothing refuses a log.
class QSLModuleLink {
public:
    virtual ~QSLModuleLink() = default;

    // Brings the log's QSL queue table to its current layout before the log
    // is opened; false when the log may not be opened.
    virtual bool ConfigureQSLTable(const QString& pathname, bool onlyIfInLog) {
        (void)pathname;
        (void)onlyIfInLog;
        return true;
    }
};
