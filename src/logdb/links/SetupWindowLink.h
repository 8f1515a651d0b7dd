#pragma once

#include "common/Link.h"
#include "common/Options.h"

#include <QString>
#include <QStringList>

// The default myQTH ID of the main configuration window: composed of the
// root ID and the radio's name, or chosen in its selector.
class DefaultMyQTHLink {
public:
    virtual ~DefaultMyQTHLink() = default;

    // Composes the ID anew; true when its label is red (the composed ID
    // names no myQTH).
    virtual bool UpdateDefaultMyQTHID() { return false; }
    // The default myQTH ID selector's change handling: stores the log's
    // "DefaultMyQTHID" and publishes the default myQTH's items anew.
    virtual void DefaultMyQTHID_Change() { ++defaultMyQTHIDChanges; }

    int defaultMyQTHIDChanges = 0;
};

// What the log's settings loading and the QSL tab ask of the QSL
// configuration window beyond its options: where the TQSL station
// location's callsign comes from (the window's pages, its list of station
// locations and the one chosen are told through logdb/QSLSetupNotices.h).
// The window follows the log's session for the rest (the QRZ logbook keys,
// the status labels, the suspension of its handlers' stores while a log's
// values are loaded).
class QSLSetupLink {
public:
    virtual ~QSLSetupLink() = default;

    // Adds a QRZ logbook: refused, told, when the station callsign selector
    // already lists the callsign (any case); else the pair is listed and
    // selected and all pairs are stored with the log (QRZLogKeys, the keys
    // protected).
    virtual void AddQRZLogbookKey(const QString& callsign, const QString& key) {
        addedQRZLogbooks << callsign + QLatin1Char('|') + key;
    }
    // Where the station location's callsign comes from: 0 the location names
    // it, 1 it names "[NONE]" and the operator must type one, 2 the operator
    // typed one.
    virtual int StationCallsignState() { return stationCallsignState; }
    // Puts the stored QSL print settings (section "QSL") into the window's
    // layout controls; the opening of the QSL queue calls it at each log.
    virtual void InitializeQSLInfo() { ++qslInfoLoads; }

    int qslInfoLoads = 0;
    QStringList addedQRZLogbooks;
    int stationCallsignState = 0;
};
