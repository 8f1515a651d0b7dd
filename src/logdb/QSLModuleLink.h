#pragma once

#include "common/Link.h"

#include <QString>

// What the log's opening and closing ask of the QSL module: its queue table
// in the log and the recordset over it. The QSL area installs its own; until
// then there is no queue and nothing refuses a log.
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
    virtual void OpenQSLRecordset(const QString& pathname, bool onlyWhenInLog) {
        (void)pathname;
        (void)onlyWhenInLog;
    }
    virtual void CloseQSLRecordset() {}
};
