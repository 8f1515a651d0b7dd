#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "reference/CallbookRecord.h"
#include "reference/Geography.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// The hidden callbook window: its timers pace and time out callbook queries.
// Loaded by the callbook start-up, unloaded by shutdown.
class Callbook : public platform::forms::Form {
public:
    Callbook();

    platform::forms::Timer TimeoutTimer{0, false};
};

// The window's one instance.
Callbook& callbook();

namespace CallbookAccess {

// Restores the secondary callbook (Configuration\SecondaryCallbook, -1
// none) and sets the callbook window's timers.
void Initialize();
qint16 GetSecondaryCallbook();

// The primary callbook source (the configuration window's CallbookKind: 0
// QRZ through the QSL-route sibling, 1 RAC CD, 2 HamCall CD, 3 QRZ CD, 4 QRZ
// XML data, 5 none, 6 HamCall Online, 7 HamQTH; -1 none).
void SetCallbook(qint16 kind);
qint16 GetPrimaryCallbook();
// A primary source is selected: its code is neither -1 nor 5.
bool GetCallbookEnabled();
// The short name of a source ("" for none and unknown codes).
QString Name(qint16 kind);
// The short name of the primary source, "none" when it has none.
QString GetSelectedCallbookName();

// Looks the callsign up in the primary source. The record comes back in
// every case. The sources themselves (the web callbooks, the CD-ROM
// libraries, the QSL-route sibling) are reached through the installed
// source; with none installed every lookup answers -5 "the selected
// callbook is not installed".
CallbookRecord Lookup(const QString& callsign);
void SetLookupSource(std::function<CallbookRecord(qint16 kind, const QString& callsign)> source);

// The position a callbook gives as decimal degrees (negative south and
// west), in degrees, minutes and whole seconds. An empty text, one that is
// no number, a latitude beyond 90 or a longitude beyond 180 degrees give an
// all-zero position.
LatLonModule::Location CBPosition(const QString& latitude, const QString& longitude);

// The CQ zone, ITU zone and UTC offset (Extra20, hours west of Greenwich)
// of a US state (State, upper-case code) or a Canadian province (Province:
// AB, BC, LB, MB, NB, NF, NS, NT, NU, ON, PE, QC, SK, YT), the grid square
// (Grid, when it is one) choosing the zone of a state or province that spans
// two. An empty or unlisted code changes nothing; without a square a zone
// that depends on it keeps its value.
void DeduceAmericanZones(CallbookRecord& record);
void DeduceCanadianZones(CallbookRecord& record);

// Keeps successive lookups through the QSL-route sibling at least 4 seconds
// apart: after a lookup less than 4 seconds (and less than an hour) ago the
// caller is paused for the remainder. The pause goes through the installed
// sleeper (milliseconds); unset, the thread sleeps.
void SleepForQRZPacing();
void SetSleeper(std::function<void(int milliseconds)> sleeper);

// The callbooks, the lookup source, the sleeper and the pacing back to their
// start (tests).
void ResetCallbookAccessState();

} // namespace CallbookAccess
