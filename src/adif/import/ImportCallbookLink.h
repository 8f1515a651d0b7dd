#pragma once

#include "common/Link.h"
#include "reference/locations/Geography.h"

#include <QString>
#include <QtGlobal>

// What the record import asks of the callbook. The callbook access installs
// its own; while none is installed no callbook is enabled.
class ImportCallbookLink {
public:
    // One lookup's answer: ErrorNumber 0 found, 1101 not found, anything else
    // a failure told by ErrorText.
    struct Entry {
        QString Callsign, Name, QTH, County, State, Province, Address, IOTA, Grid, QSLVia, Latitude, Longitude,
            Email, Web;
        qint16 ErrorNumber = 1101;
        QString ErrorText;
    };

    virtual ~ImportCallbookLink() = default;
    // A callbook source is selected.
    virtual bool Enabled() { return false; }
    virtual Entry Lookup(const QString& callsign) {
        (void)callsign;
        return {};
    }
    // The source is paced (lookups through the QSL-route sibling): waits so
    // that successive lookups stay apart.
    virtual void PaceLookups() {}
    // Which location wins when the callbook's entry was used: 0 the imported
    // QSO's, 1 the callbook's.
    virtual int LocationPreference() { return 0; }
    // The position a callbook gives as decimal degrees; all zero when unreadable.
    virtual LatLonModule::Location Position(const QString& latitude, const QString& longitude) {
        (void)latitude;
        (void)longitude;
        return {};
    }
};
