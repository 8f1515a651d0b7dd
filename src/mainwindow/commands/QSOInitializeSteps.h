#pragma once

#include <QString>
#include <QtGlobal>

class QSOItemPanels;

// The initialisation of a new QSO from its callsign is one sequence of 44
// steps in three phases that share the working values of one run. A failure
// in any phase ends the whole run (CorvelModule::InitializeQSO reports it).
namespace QSOInitialize {

struct Run {
    qint16 potaItem = -1;    // the user-defined item bound to POTA, -1 none
    QString savedCaption;    // the Log/Save button's caption before the run
    qint16 entity = 0;       // the QSO's DXCC entity found so far
    bool mobile = false;     // maritime or aeronautical mobile
    QString callsign;        // the Call item as read in step 16
    QString lookupTime;      // the begin time given to the entity lookup
    bool siblingLookup = false; // the entity-lookup sibling answers
    bool callbookFound = false;
    QString rotorHeading;    // the rotator's heading from the sibling
    int step = 0;            // the step running, for the failure report
};

// Steps 1-7: carried-over items, the transceiver, QSL requests, station
// items and the realtime defaults.
void CarriedOverItemsAndDefaults(QSOItemPanels& items, Run& run);
// Steps 8-21: the previous QSOs with the callsign and the entity lookup.
void PreviousQSOsAndEntityLookup(QSOItemPanels& items, Run& run);
// Steps 22-44: the callbook, location, antenna, contest and signal-report
// items, the award displays, the store of the row and the transceiver again.
void CompletionAndStore(QSOItemPanels& items, Run& run);

// Realtime entry ("Optimize for realtime QSO entry") is on.
bool RealtimeEntry();
// The entity code an item text gives: its leading number, rounded to a
// 16-bit integer; 0 when it has none.
qint16 EntityNumber(const QString& text);
// Writes an item box directly (replacing its value) when the text differs.
void SetItem(QSOItemPanels& items, int item, const QString& text);
// A text as a number, or the conversion failure (runtime error 13) that
// ends the run.
double NumberOrFail(const QString& text);

} // namespace QSOInitialize
