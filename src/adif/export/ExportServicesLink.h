#pragma once

#include "common/Link.h"
#include "logdb/qso/QSORecord.h"

#include <QString>

// What the exports ask of the services above the ADIF area: the QSL texts'
// substitution tags (the QSL area) and the Club Log and QRZ logbook files
// (the online area). Until those areas install theirs, a QSL text is written
// as stored and the Club Log and QRZ files are not available.
class ExportServicesLink {
public:
    virtual ~ExportServicesLink() = default;
    // The QSL message with its substitution tags replaced by the QSO's own
    // items; "" after a malformed tag (the QSL area says why).
    virtual QString ExpandQSORecordSetCommands(const QSORecord& qso, int item) { return qso[item]; }
    // The Club Log (clubLog true) or QRZ logbook export can be written.
    virtual bool ServiceExportAvailable(bool clubLog) {
        (void)clubLog;
        return false;
    }
    // Writes the service's header to the open export file.
    virtual void WriteServiceExportHeader(bool clubLog) { (void)clubLog; }
    // Writes the QSO as one record of the service's file; true when it was
    // written (the export then marks the QSO uploaded to the service).
    virtual bool ExportServiceRecord(bool clubLog, const QSORecord& qso) {
        (void)clubLog;
        (void)qso;
        return false;
    }
};
