#pragma once

#include <QString>

// What the command server's queued commands do to the Capture window
// (reached from the command server through interop/InteropNotices.h, which
// the Capture window answers with these).
namespace DDEServerModule {

// "newentry": a sibling's station, from the last command's values, into the
// Capture window (and a new main-window QSO in realtime entry while the
// Capture window is hidden), looked up, the results published in the
// server's items, "S" or "E" in SearchComplete, the antenna turned.
void DoNewEntryLookup();
// "trackmerlodefreq": the Capture frequencies follow the digital-mode sibling.
void TrackModeServerFrequency();
// "initializecapture": the default myQTH selected when none is.
void InitializeCapture();

} // namespace DDEServerModule

namespace CaptureModule {

// "newcallsign": the Capture QSO started afresh for the callsign and its
// entity (a prefix of the entity selector), then looked up for the sibling.
void NewCallsign(const QString& callsign, const QString& entity);
// "clearcapture": the QSO's items emptied, the myQTH selector without a
// selection, the timing back to none.
void ClearForSibling();

} // namespace CaptureModule
